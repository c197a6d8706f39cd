// The limited-time top-up activity: whether it is live, its base values and its tiers.
// Made on first use, kept for the run; switched off when the game returns to the login
// screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnLimitTimeRewardData : public KTShared<ReturnLimitTimeRewardData> {
public:
    virtual ~ReturnLimitTimeRewardData() = default;
    virtual bool init();
    virtual bool get_activityStatus() const { return activityStatus_; }
    virtual void set_activityStatus(bool on) { activityStatus_ = on; }

    Json::Value base;
    Json::Value tiers;

private:
    friend class KTShared<ReturnLimitTimeRewardData>;
    ReturnLimitTimeRewardData() = default;
    bool activityStatus_ = false;
};
