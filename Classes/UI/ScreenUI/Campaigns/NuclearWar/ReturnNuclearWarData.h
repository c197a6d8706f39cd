// The nuclear-war campaign: the score, the furthest stage open, today's attempts, what
// the last stage fight gained and the score shop's rows. Made on first use, kept for the
// run.
//
// This build holds the fields; the readers come with the campaign screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnNuclearWarData : public KTShared<ReturnNuclearWarData> {
public:
    virtual ~ReturnNuclearWarData() = default;
    // The first stage is open to every player.
    virtual bool init();

    int score = 0;
    int currentLevelId = 0;
    int privilegeGroup = 0;
    int attemptsLeft = 0;
    int attemptsBought = 0;
    int lastScoreGained = 0;
    int lastSilverGained = 0;
    // "silver", "gold", "hero", "item", "gem".
    Json::Value lastGains;
    // {"index", "cnt", "price"} per row.
    Json::Value shopRows;

private:
    friend class KTShared<ReturnNuclearWarData>;
    ReturnNuclearWarData() = default;
};
