// Which timed activities are on, and the state of the recruiting festival (a limited-time
// recruiting event with a free draw on a timer, a score and a ranking).
//
// Replies read here: "al" (the activity flags), "aa" (the festival status) and "ab" (a
// festival draw, applied to the player and shown on the reward display); the dispatcher
// turns single activities off on the push "a8". A reply cut short changes nothing it has
// not read whole. Made on first use, kept for the run. Main thread only.
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnActivityData : public KTShared<ReturnActivityData> {
public:
    // Indexes the client checks.
    static constexpr int kRecruitingFestival = 0;
    static constexpr int kBigWheel = 2;
    static constexpr int kLuckyCat = 4;
    static constexpr int kBloodBattleGift = 5;
    static constexpr int kTaskChapters = 6;
    static constexpr int kCellsCulture = 12;
    static constexpr int kDailySignIn = 13;
    static constexpr int kGroupBuy = 14;
    static constexpr int kDiamondGift = 18;
    static constexpr int kChristmas = 23;
    static constexpr int kContinuousRecharge = 24;

    virtual ~ReturnActivityData() = default;
    virtual bool init() { return true; }
    // The login state: the next account (maybe on another server) reads its own flags.
    void clearForLogin() {
        kt::frees::moveOut(activityFlags, festivalState);
        bestRewardKind = bestRewardId = 0;
    }

    // "al": count, then one int flag per activity; replaces every flag.
    void returnActivityData(TMInputStream* stream);
    // Turns an activity of the list off; an index outside the list changes nothing.
    // False when nothing was changed.
    bool disableActivity(int index);
    bool isActivityOn(unsigned int index) const;

    // "aa": the festival state and its best reward.
    void returnRecruitingFestivalData(TMInputStream* stream);
    // "ab": the draw's money, cards and items go to the player, the festival state is
    // replaced, and the gains open the reward display.
    void returnRecruitingFestivalChouQu(TMInputStream* stream);
    // Seconds to the next free draw; 0 once it is due (or when the last free draw lies
    // in the future).
    int getRemainSecondsForFree() const;

    // Element i non-zero while activity i is on.
    Json::Value activityFlags;
    // "start_time", "end_time", "last_free_time", "my_score", "my_remain_score" and
    // "rank" ([{"user_id", "user_name", "user_score"}], best first).
    Json::Value festivalState;
    // The festival's top reward: kind 2 (hero card) or 4 (item), and its static id.
    int bestRewardKind = 0;
    int bestRewardId = 0;

private:
    friend class KTShared<ReturnActivityData>;
    ReturnActivityData() = default;
};
