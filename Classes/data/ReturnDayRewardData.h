// The daily sign-in model: the days signed this month, the make-up sign-ins left and
// whether a day was signed just now. Made on first use, kept for the run.
//
// The server signs the player in itself: the login answer's base block writes the three
// values, and a make-up sign-in ("un") rewrites the first two and sets the flag. The flag
// stays set until a thing-detail screen opened from the calendar, the seven-day popup or
// the monthly top-up closes; while it is set, every build of the calendar shows the reward
// of the day signed last.
#pragma once

#include "framework/KTShared.h"

class TMInputStream;

class ReturnDayRewardData : public KTShared<ReturnDayRewardData> {
public:
    virtual ~ReturnDayRewardData() = default;
    virtual bool init() { return true; }
    void clearForLogin() {
        signInValue1 = signInValue2 = 0;
        claimedToday = false;
    }

    // "un": the signed count and the make-ups left, then a reward block without its gem
    // list (the player's totals, the hero cards and the items, added to the record). The
    // calendar shows the reward, so nothing here toasts or opens a display. A reply cut
    // anywhere changes nothing and answers false.
    bool returnDayRewardSuccess(TMInputStream* stream);

    // Days signed this month: day i (from 0) is signed when i < signInValue1.
    int signInValue1 = 0;
    // Make-up sign-ins the player may still buy.
    int signInValue2 = 0;
    // A day was signed just now and its reward has not been shown yet.
    bool claimedToday = false;

private:
    friend class KTShared<ReturnDayRewardData>;
    ReturnDayRewardData() = default;
};
