// Another player's squad as the "ct" reply (and the contest's "en") gives it: the
// player's cards, items, gems, buildings and pets, the squad members split from the rest,
// and the squad's totals, for the read-only squad view. Made on first use, kept for the
// run; a layer only to hold data, never shown.
//
// The viewed squad keeps its own hero list: reading a reply never touches the player's
// armed heroes.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/data/KTHero.h"
#include "Classes/data/KTLaterFrees.h"
#include "engine/Layer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnChoiceSquadData : public engine::Layer, public KTShared<ReturnChoiceSquadData> {
public:
    using KTShared<ReturnChoiceSquadData>::shared;
    bool init() override { return true; }
    // The login state: the squad the last account viewed goes with it.
    void clearForLogin() {
        kt::frees::moveOut(othersData, squadJson, secondCardsJson, recycled, secondHeroes, viewedHeroes);
        viewedGroup = totalAttack = totalDefence = 0;
    }
    // Hands the record the squad viewed last (for the pets and bonds of "another player"),
    // at the game's start; before any reply the viewed squad is empty.
    static void installViewedSquadSource();

    // Reads the reply, then opens the view on it. A cut or malformed reply keeps the model
    // as it was, opens nothing and gives false.
    bool returnChoiceSquadDataSuccess(TMInputStream* stream);
    // The reading alone (what the view's opener and the benchmarks use).
    bool readReply(TMInputStream* stream);
    // A reply read as readReply reads it into `others` (the keys of othersData) and the
    // viewed group, leaving the model alone; false for a cut or malformed reply.
    static bool readOthersInto(TMInputStream* stream, Json::Value& others, int& group);

    const Json::Value& getChoiceSquadJson() const { return squadJson; }
    // Whether bond `bond` (0-based) of a squad member is active; false for a card that is
    // not a member.
    bool isHeroSkillActivated(int cardId, int bond) const;
    // Final attack and defence of a squad member; 0, 0 when no hero matches.
    void getHeroTotalAttackAndDefense(int cardId, int& attack, int& defense) const;
    // 0 for a card the viewed player does not own.
    int getTotalBodyArtValue(int cardId) const;
    const std::vector<KTHero>& getViewedHeroes() const { return viewedHeroes; }

    // n of the "card_pos<n>" and "props_pos<n>" keys that place the viewed squad.
    int viewedGroup = 0;
    // "id", "level", "name", "cardListJson", "propsListJson", "gemListJson",
    // "buildListJson", "monsterListJson"; once read, its "propsListJson", "gemListJson"
    // and "monsterListJson" have moved to squadJson (empty lists stay).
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

    const KTHero* heroAt(int position) const;

    // The viewed squad's heroes with their final values (the player's own list stays).
    std::vector<KTHero> viewedHeroes;
    // The received data before the last, with its view lists: the next reply is read over
    // it, so its entries are written over rather than freed and made anew. Nothing reads it;
    // a cut reply leaves it half written.
    Json::Value recycled;
};
