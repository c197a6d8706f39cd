// The coalition boss event: the boss state and the live ranking ("vb"), the final
// ranking and its reward texts ("va"), the prices and the refresh interval of the
// configuration, and what the fight screen and the hall share. Made on first use, kept
// for the run; nothing clears it at logout.
//
// This build holds the fields; the readers come with the coalition boss screens.
#pragma once

#include <json/json.h>

#include <cstdint>

#include "engine/Object.h"
#include "framework/KTShared.h"

class ReturnCoalitionBossData : public engine::Object, public KTShared<ReturnCoalitionBossData> {
public:
    using KTShared<ReturnCoalitionBossData>::shared;
    virtual bool init() { return true; }

    Json::Value bossState;
    Json::Value finalRanking;
    Json::Value liveRanking;
    // Rank 1, 2, 3, the participation and the last-hit rewards.
    Json::Value rewardTexts;
    int revivePrice = 0;
    int goldInspirePrice = 0;
    int silverInspirePrice = 0;
    int refreshInterval = 0;
    bool bossKilled = false;
    int64_t rankingEndTime = 0;
    bool bossValueChanged = false;
    bool previousBossValueKnown = false;
    int previousBossValue = 0;
    // 0 when the coalition hall sent "vb", 1 when the fight screen's refresh did.
    int requestOrigin = 0;
    bool inFight = false;

private:
    friend class KTShared<ReturnCoalitionBossData>;
    ReturnCoalitionBossData() = default;
};
