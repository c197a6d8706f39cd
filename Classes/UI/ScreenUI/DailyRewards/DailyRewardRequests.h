// The daily-reward requests whose replies do not name what they answer: the seven-day day
// claimed ("db") and the welfare good bought ("xd"). Each value is kept per request, in
// send order, and taken by its own reply (also a refused one), so a second request sent
// before the first reply cannot make the first reply apply to the wrong day or good.
#pragma once

namespace kt::daily {

// Sets the seven-day model's selected day and sends "db" with it.
void claimSevenDay(int day);
// The day of the oldest "db" still waiting for its reply; false when none is.
bool takeClaimedDay(int& day);

// Sets the welfare model's good being bought and sends "xd" with it.
void buyWelfareGood(int id);
bool takeBoughtGood(int& id);

}  // namespace kt::daily
