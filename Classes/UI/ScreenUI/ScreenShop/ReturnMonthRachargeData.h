// The monthly cumulative top-up: 25 reward days, the days claimed and the days of this
// month on which the player topped up. Made on first use, kept for the run.
//
// The claim ("ro") keeps its day with its request, so its reply records the day it
// claimed. The refresh flag is set whenever the dispatcher asks for the ladder itself
// (after "da" and "rs"): that reply refreshes the model and the badge without opening the
// popup. It starts set, so a ladder that comes before any other only refreshes.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <deque>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnMonthRachargeData : public KTShared<ReturnMonthRachargeData> {
public:
    static constexpr int kDays = 25;
    static constexpr int kSilverId = 49108;
    static constexpr int kGoldId = 49113;

    virtual ~ReturnMonthRachargeData() = default;
    virtual bool init() {
        claimIndex = 0;
        autoRefresh = false;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(rewardsJson, keptClaims_);
        init();
    }

    // "rn": false, with the model as it was, when the reply is cut.
    bool returnRewardsListData(TMInputStream* stream);
    // "ro": the claimed day into "receives", then the reward bundle; false, with nothing
    // claimed, when the reply is cut before the bundle's totals.
    bool returnTheReward(TMInputStream* stream);
    // The "ro" builder keeps the day (1-based) its reply claims.
    void keepClaim(int day);
    // One [thing id, count] per reward day: the last of silver, gold, card, item and gem
    // that is there; [0, 0] for a day with none.
    Json::Value returnErgodicListMeta() const;
    bool hasClaimed(int day) const;

    // "rewardsList", "receives", "rdays".
    Json::Value rewardsJson;
    int claimIndex = 0;
    // Set by the dispatcher before the "rn" it asks for itself ("da", "rs"), cleared by every
    // "rn" reply: such a refresh announces no ladder (167).
    bool autoRefresh = false;

private:
    friend class KTShared<ReturnMonthRachargeData>;
    ReturnMonthRachargeData() = default;

    struct Kept {
        uint64_t session;
        int day;
    };
    std::deque<Kept> keptClaims_;
};
