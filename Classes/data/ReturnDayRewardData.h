// The daily sign-in model. Made on first use, kept for the run.
//
// This build holds the three values the login answer's base block writes; the sign-in
// replies and the calendar come with the sign-in screen.
#pragma once

#include "framework/KTShared.h"

class ReturnDayRewardData : public KTShared<ReturnDayRewardData> {
public:
    virtual ~ReturnDayRewardData() = default;
    virtual bool init() { return true; }

    // The two sign-in integers of the base block, in wire order.
    int signInValue1 = 0;
    int signInValue2 = 0;
    // True when today's sign-in reward was claimed.
    bool claimedToday = false;
    // True once a sign-in reply ("un") was read in this run.
    bool signInRead = false;
    // Cleared by the launcher's sign-in button: the calendar opens without the claim.
    bool justClaimed = false;

private:
    friend class KTShared<ReturnDayRewardData>;
    ReturnDayRewardData() = default;
};
