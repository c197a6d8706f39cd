// The battle record store: the battle being played, its replay copy, the cards out of
// the fight, and a series of team-arena battles. Every kind of fight reply is read here
// and opens the battle player. Made on first use, kept for the run; a layer only to hold
// data, never shown.
//
// This build holds the fields and the picture mapping of the boss pets that the card
// faces use; the readers come with the battle player.
#pragma once

#include <json/json.h>

#include <vector>

#include "engine/Layer.h"
#include "framework/KTShared.h"

class ReturnWarsProcessData : public engine::Layer, public KTShared<ReturnWarsProcessData> {
public:
    using KTShared<ReturnWarsProcessData>::shared;
    bool init() override {
        isReplay = false;
        teamPlayableCount = 0;
        teamBattleIndex = 0;
        teamBattleCount = 0;
        return true;
    }
    virtual Json::Value get_warsReplayMeta() const { return warsReplayMeta; }
    virtual Json::Value get_deadUserJson() const { return deadUserJson; }

    // The nineteen boss pets from 19961 on show another pet's pictures: the second element
    // of the first [from, to] pair of the base table "bossPetIndex" whose first element is
    // the id. Every other id, and an id without a pair, comes back unchanged.
    int getPetBossIndex(int index) const;

    static constexpr int kFirstBossPet = 19961;
    static constexpr int kBossPetCount = 19;

    // The player values of the last common battle reply, handed to the player record.
    Json::Value playerUpdateJson;
    bool isReplay = false;
    // The battle being played: the reply's own fields and the battle record.
    Json::Value battleJson;
    // The copy a replay plays again.
    Json::Value warsReplayMeta;
    // Per side, the card ids out of the fight.
    Json::Value deadUserJson;
    // The last "yh" series: battles announced, battles with a record, one tree each.
    int teamBattleCount = 0;
    int teamPlayableCount = 0;
    std::vector<Json::Value> teamBattles;
    int teamBattleIndex = 0;

    const char* typeName() const override { return "ReturnWarsProcessData"; }

private:
    friend class KTShared<ReturnWarsProcessData>;
    ReturnWarsProcessData() = default;
    ~ReturnWarsProcessData() override = default;
};
