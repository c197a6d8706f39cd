// What the last level gift claimed ("ur") gave: the hero cards, items and gems added to the
// player record. Made on first use, kept for the run; each claim replaces the three lists.
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnGotLevelupRewardData : public KTShared<ReturnGotLevelupRewardData> {
public:
    virtual ~ReturnGotLevelupRewardData() = default;
    virtual void init() {}
    void clearForLogin() {
        kt::frees::moveOut(gotHeroCards, gotItems, gotGems);
        gotHeroCards = gotItems = gotGems = Json::Value(Json::arrayValue);
    }

    // "ur": the new status text (one character per level), then a reward block whose gains
    // make no toast. Posts 46 once it is applied; a reply cut anywhere changes nothing and
    // answers false.
    bool returnGotLevelupRewardData(TMInputStream* stream);

    // Each with "card_index".
    Json::Value gotHeroCards{Json::arrayValue};
    // Each with "props_index" and "props_count_added".
    Json::Value gotItems{Json::arrayValue};
    // Each with "gem_index".
    Json::Value gotGems{Json::arrayValue};

private:
    friend class KTShared<ReturnGotLevelupRewardData>;
    ReturnGotLevelupRewardData() = default;
};
