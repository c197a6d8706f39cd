// The pet replies' model: pet fragments, their recovery and the pets being compounded.
// Made on first use, kept for the run.
//
// This build holds what every base block of the player record writes (the last fragment
// recovery time and the compounding list); the pet replies' readers come with the pet
// screens.
#pragma once

#include <json/json.h>

#include "engine/Layer.h"
#include "framework/KTShared.h"

class ReturnUpdateSplitsData : public engine::Layer, public KTShared<ReturnUpdateSplitsData> {
public:
    using KTShared<ReturnUpdateSplitsData>::shared;

    bool init() override;

    // Stores the value and does nothing else.
    virtual int get_lastRecoveryTime() const { return lastRecoveryTime_; }
    virtual void set_lastRecoveryTime(int time) { lastRecoveryTime_ = time; }
    // The protection item bought last (0 item 47137, 1 item 47138); stored only.
    virtual int get_AvoidWarTimeType() const { return avoidWarTimeType_; }
    virtual void set_AvoidWarTimeType(int type) { avoidWarTimeType_ = type; }

    // True while the beasts' protection time runs, as the pet screen's countdown last saw
    // it; the not-enough popup and the bag ask before using more protection then.
    bool avoidWarActive = false;

    // [{"index": static pet id, "endTime": server time the compounding ends}, ...]
    Json::Value petsInCompounding;
    // "endTime" of the pet's first entry; 0 when it has none.
    int getThePetLastTime(int monsterIndex) const;
    // Seconds until that end time (0 or less once it has passed).
    int getCountDownSecondsToZeroBySplits(int monsterIndex) const;

    const char* typeName() const override { return "ReturnUpdateSplitsData"; }

private:
    friend class KTShared<ReturnUpdateSplitsData>;
    ReturnUpdateSplitsData() = default;
    ~ReturnUpdateSplitsData() override = default;

    int lastRecoveryTime_ = 0;
    int avoidWarTimeType_ = 0;
};
