// Another player's squad as the "ct" reply (and the contest's "en") gives it: the
// player's cards, items, gems, buildings and pets, the squad members split from the rest,
// and the squad's totals, for the read-only squad view. Made on first use, kept for the
// run; a layer only to hold data, never shown.
//
// This build holds the fields; the reader and the view's questions come with the squad
// view.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/data/KTHero.h"
#include "engine/Layer.h"
#include "framework/KTShared.h"

class ReturnChoiceSquadData : public engine::Layer, public KTShared<ReturnChoiceSquadData> {
public:
    using KTShared<ReturnChoiceSquadData>::shared;
    bool init() override { return true; }

    // n of the "card_pos<n>" and "props_pos<n>" keys that place the viewed squad.
    int viewedGroup = 0;
    // "id", "level", "name", "cardListJson", "propsListJson", "gemListJson",
    // "buildListJson", "monsterListJson".
    Json::Value othersData;
    // What the view shows: the squad members only, with copies of the rest.
    Json::Value squadJson;
    // "cardListJson" of the cards seated in the squad's love room (position 101 and up).
    Json::Value secondCardsJson;
    std::vector<KTHero> secondHeroes;
    int totalAttack = 0;
    int totalDefence = 0;

    const char* typeName() const override { return "ReturnChoiceSquadData"; }

private:
    friend class KTShared<ReturnChoiceSquadData>;
    ReturnChoiceSquadData() = default;
    ~ReturnChoiceSquadData() override = default;
};
