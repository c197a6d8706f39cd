// The holiday lottery: the player's score, the draws the pending "as" asked for, what the
// last draws gave and the score tiers claimed. Made on first use, kept for the run.
//
// This build holds the fields; the readers come with the lottery screens.
#pragma once

#include <json/json.h>

#include <optional>
#include <vector>

#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTShared.h"

class ReturnChristmasData : public KTShared<ReturnChristmasData> {
public:
    virtual ~ReturnChristmasData() = default;
    virtual bool init() {
        score = 0;
        drawMode = 1;
        oneDrawRewards.reset();
        return true;
    }

    int score = 0;
    // 1 or 10, set by the lottery window before it sends "as".
    int drawMode = 1;
    // One {"index", "count"} per draw of the last ten-draw reply.
    Json::Value chrestmasRewardData;
    // What the last one-draw reply gave; none before the first.
    std::optional<std::vector<KTReward>> oneDrawRewards;
    // {"receive": one claim flag per score tier}.
    Json::Value receiveJson;

private:
    friend class KTShared<ReturnChristmasData>;
    ReturnChristmasData() = default;
};
