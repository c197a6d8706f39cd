// The potential conversion and activation screens' model: the cards chosen on them, the
// side chosen, and the cards fed into the pending "hj". Made on first use, kept for the
// run.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnPotentialData : public KTShared<ReturnPotentialData> {
public:
    virtual ~ReturnPotentialData() = default;
    virtual bool init() {
        potentialSelectId = 0;
        competenceTransferId = 0;
        potentialChoice = 0;
        return true;
    }

    int potentialSelectId = 0;
    // Card ids fed into the pending "hj", written just before it is sent.
    Json::Value PotentialItemId;
    int competenceTransferId = 0;
    // 0 attack, 1 defence.
    int potentialChoice = 0;

private:
    friend class KTShared<ReturnPotentialData>;
    ReturnPotentialData() = default;
};
