// The consecutive top-up activity: the days and the amount the player has topped up, the
// tiers with what each needs and gives, and the seconds left, which the open screen counts
// down. Made on first use, kept for the run; each "xp" reply replaces all of it.
#pragma once

#include <json/json.h>

#include <cstdint>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnContineChargeData : public KTShared<ReturnContineChargeData> {
public:
    virtual ~ReturnContineChargeData() = default;
    virtual bool init() {
        secondsLeft = 0;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(progress, tiers);
        init();
    }

    // "xp": false, with the model as it was, when the reply is cut.
    bool initRewardData(TMInputStream* stream);

    // "curChargeDay", "curChargeNum".
    Json::Value progress;
    // "reward_needDay", "reward_needNum", "reward_type" (1 when an amount is needed),
    // "reward_silver", "reward_gold", "reward_item" ([thing id, count] pairs).
    Json::Value tiers;
    int32_t secondsLeft = 0;

private:
    friend class KTShared<ReturnContineChargeData>;
    ReturnContineChargeData() = default;
};
