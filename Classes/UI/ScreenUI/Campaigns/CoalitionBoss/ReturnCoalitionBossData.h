// The coalition boss event: the boss state and the live ranking ("vb"), the final
// ranking and its reward texts ("va"), the prices and the refresh interval of the
// configuration, and what the fight screen and the hall share. Made on first use, kept
// for the run; nothing clears it at logout.
//
// Each reader reads its whole reply into locals first: a cut reply changes nothing and
// posts nothing. A count from the wire ends its list as soon as the bytes do.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;

// A coalition of the live ranking, in the server's order.
struct CoalitionBossRank {
    std::string server;
    std::string coalition;
    int hurt = 0;
    bool operator==(const CoalitionBossRank&) const = default;
};

class ReturnCoalitionBossData : public engine::Object, public KTShared<ReturnCoalitionBossData> {
public:
    enum Origin { kOriginHall = 0, kOriginFight = 1 };

    using KTShared<ReturnCoalitionBossData>::shared;
    // The prices and the refresh interval of "unionBoss"; the flags cleared.
    virtual bool init();
    void clearForLogin() {
        kt::frees::moveOut(bossState, finalRanking, rewardTexts, liveRanking);
        rankingEndTime = 0;
        bossValueChanged = false;
        previousBossValue = requestOrigin = 0;
        init();
    }

    // Readers, the stream right after a status 0; false (nothing changed) for a cut reply.
    bool returnBossBaseData(TMInputStream* s);  // "vb": posts 169 or 170 by the origin
    bool returnRankData(TMInputStream* s);      // "va": posts 171
    bool returnInspiring(TMInputStream* s);     // "ve": posts 173
    bool returnReviveData(TMInputStream* s);    // "vd": posts 172

    // The refresh interval in whole seconds; below 1 s the refresh waits 3 s.
    float refreshSeconds() const;

    Json::Value bossState;
    Json::Value finalRanking;
    // Read on every refresh of the fight screen, hundreds of entries: plain values.
    std::vector<CoalitionBossRank> liveRanking;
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
