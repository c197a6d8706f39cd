// The diamond gift activity: its start and end as sent, the tiers with the amount each
// needs and the things it gives (gold and silver among them), and the amount the player
// has topped up. Made on first use, kept for the run; each "an" reply replaces all of it.
#pragma once

#include <json/json.h>

#include <cstdint>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnDiamondGiftData : public KTShared<ReturnDiamondGiftData> {
public:
    // The static ids that stand for gold and silver among a tier's things.
    static constexpr int kGoldId = 49113;
    static constexpr int kSilverId = 49108;

    virtual ~ReturnDiamondGiftData() = default;
    virtual bool init() {
        currentAmount = 0;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(base, tiers);
        init();
    }

    // "an": false, with the model as it was, when the reply is cut.
    bool initRewardData(TMInputStream* stream);

    // "start_time", "end_time" (the screen counts down from "end_time" as seconds).
    Json::Value base;
    // "reward_need", "reward_item" ([thing id, count] pairs, gold then silver first).
    Json::Value tiers;
    int32_t currentAmount = 0;

private:
    friend class KTShared<ReturnDiamondGiftData>;
    ReturnDiamondGiftData() = default;
};
