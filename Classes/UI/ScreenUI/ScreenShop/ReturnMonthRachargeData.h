// The monthly top-up rewards: the reward tiers, the claimed tiers and the days.
// Made on first use, kept for the run.
//
// This build holds the refresh flag the dispatcher's activity chain reads and writes; the
// reader of the reward list comes with the top-up screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnMonthRachargeData : public KTShared<ReturnMonthRachargeData> {
public:
    virtual ~ReturnMonthRachargeData() = default;
    virtual bool init() { return true; }

    // "rn": the reward tiers. Reads nothing in this build.
    void returnRewardsListData(TMInputStream* stream);

    Json::Value rewardsJson;
    // Set while an "rn" asked for by the dispatcher (after "da" or "rs") is on its way:
    // its reply refreshes the rewards without telling the screens to open them.
    bool autoRefresh = false;

private:
    friend class KTShared<ReturnMonthRachargeData>;
    ReturnMonthRachargeData() = default;
};
