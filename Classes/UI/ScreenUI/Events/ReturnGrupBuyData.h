// The group-buy model: the participants so far, the event's end and the reward tiers.
// Made on first use, kept for the run; each "av" replaces it whole.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnGrupBuyData : public KTShared<ReturnGrupBuyData> {
public:
    virtual ~ReturnGrupBuyData() = default;
    virtual bool init() {
        noticeFlag = 0;
        buyerCount = 0;
        endTime = 0;
        tierCount = 0;
        targetCount = 0;
        grupBuyBaseData = Json::Value(Json::arrayValue);
        return true;
    }
    void clearForLogin() { init(); }

    // "av": the state and the reward tiers. A reply cut short changes nothing and gives false.
    bool ReturnGrupBuyBaseDate(TMInputStream* stream);

    // The part of the tree that is filled: participants over the last tier's need, 1 when
    // reached (also with no tiers).
    static float fillFraction(int buyers, int target);
    // A tier's heading numbers: its need for tier 0, else the previous need plus 1 and its own.
    std::string headingOf(int tier) const;
    int needOf(int tier) const;

    int noticeFlag = 0;
    int buyerCount = 0;
    long endTime = 0;
    int tierCount = 0;
    int targetCount = 0;
    // {"needNums", "rewardSilver", "rewardGold", "reward_item": [[thing id, count], ...]}.
    Json::Value grupBuyBaseData{Json::arrayValue};

private:
    friend class KTShared<ReturnGrupBuyData>;
    ReturnGrupBuyData() = default;
};
