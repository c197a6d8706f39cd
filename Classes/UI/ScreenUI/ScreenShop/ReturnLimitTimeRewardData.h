// The limited-time top-up activity: whether it is live, its base values and its tiers.
// Made on first use, kept for the run; switched off when the game returns to the login
// screen.
//
// The server pushes one "xo" on its own when the activity starts: that first reply after
// the switch-off only marks the activity live (the hub's button then works); every later
// one, asked for by that button, opens the screen (message 163).
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnLimitTimeRewardData : public KTShared<ReturnLimitTimeRewardData> {
public:
    virtual ~ReturnLimitTimeRewardData() = default;
    virtual bool init();
    virtual bool get_activityStatus() const { return activityStatus_; }
    virtual void set_activityStatus(bool on) { activityStatus_ = on; }

    // "xo": false, with the model and the status as they were, when the reply is cut.
    bool initRewardData(TMInputStream* stream);

    // "start_time", "end_time" (absolute server seconds), "singleMaxRecharged",
    // "multipleRecharged".
    Json::Value base;
    // "reward_type" (0 single, 1 cumulative top-up), "reward_needNum", "reward_silver",
    // "reward_gold", "reward_item" ([thing id, count] pairs).
    Json::Value tiers;

private:
    friend class KTShared<ReturnLimitTimeRewardData>;
    ReturnLimitTimeRewardData() = default;
    bool activityStatus_ = false;
};
