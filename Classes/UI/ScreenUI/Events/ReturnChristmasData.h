// The holiday lottery: the player's score, the draws the pending "as" asked for, what the
// last draws gave and the score tiers claimed. Made on first use, kept for the run.
//
// The readers take a reply whole or not at all: a reply cut short changes nothing and
// gives false, so its message is not posted.
#pragma once

#include <json/json.h>

#include <optional>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnChristmasData : public KTShared<ReturnChristmasData> {
public:
    virtual ~ReturnChristmasData() = default;
    virtual bool init() {
        score = 0;
        drawMode = 1;
        oneDrawRewards.reset();
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(chrestmasRewardData, receiveJson);
        init();
    }

    // The lottery ticket. The world boss's item already holds the id the event first had.
    static constexpr int kTicketId = 47190;

    // "ar": the score and the claim flags.
    bool returnChristmasData(TMInputStream* stream);
    // "as": the tickets left, the score and the draws, applied to the player record.
    bool returnChristmasReward(TMInputStream* stream);
    // "at": the claim flags, then the tier's reward bundle.
    bool returnReceiveScoreReward(TMInputStream* stream);

    // Score tiers reached and not yet claimed.
    static int getRewardCnt();
    // The claim flag of a tier; a tier without one reads 0.
    int claimFlag(int tier) const;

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
