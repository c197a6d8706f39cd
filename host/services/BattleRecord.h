// Battle records, described by field and written as the server's nested arrays
// (NestedArrays.h): a record is [attack name, attack level, defend name, defend level,
// [six side lists], [phases]], a phase eighteen elements in wire order, which is not the
// order of the phase key list the player indexes.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/NestedArrays.h"

namespace kt::services {

using Ints = std::vector<int>;

struct BattleCard {
    int id = 0;
    int index = 0;
    int style = 0;
    int level = 1;
    int attack = 100;
    int starStep = 0;
    int renewal = 0;
};

struct BattlePet {
    int index = 0;
    int level = 1;
    int main = 0;  // as the server sends it: above 100 it is offset by 96
};

struct BattleBuilding {
    int index = 0;
    int level = 1;
    int mode = 0;
};

// A pair of per-side lists.
struct SidePair {
    Ints attacker;
    Ints defender;
};

struct BattlePhase {
    Ints fighters;  // "heros_in_phass": [attacker card id, defender card id]
    Ints init;      // "heros_init"
    Ints petSkill;
    SidePair petTargets;
    SidePair petEffects;
    Ints heroSkill;  // [attacker skill, defender skill]
    SidePair heroTargets;
    SidePair heroEffects;
    Ints buffed;
    Ints afterStyle;
    Ints afterBattle;
    SidePair heroEffects2;
    Ints result;  // "phase_result"
    Ints equipSkill;
    SidePair equipTargets;
    SidePair equipPetTargets;
    SidePair equipEffects;
    Ints surplus;
};

struct BattleRecordSpec {
    std::string attackName = "Attacker";
    int attackLevel = 10;
    std::string defendName = "Defender";
    int defendLevel = 12;
    std::vector<BattleCard> attackers{};
    std::vector<BattleCard> defenders{};
    std::vector<BattlePet> attackerPets{};
    std::vector<BattlePet> defenderPets{};
    std::vector<BattleBuilding> attackerBuildings{};
    std::vector<BattleBuilding> defenderBuildings{};
    std::vector<BattlePhase> phases{};
};

inline Json::Value nestedInts(const Ints& v) {
    Json::Value a(Json::arrayValue);
    for (int x : v) a.append(x);
    return a;
}

inline Json::Value nestedPair(const SidePair& p) {
    Json::Value a(Json::arrayValue);
    a.append(nestedInts(p.attacker));
    a.append(nestedInts(p.defender));
    return a;
}

inline Json::Value nestedPhase(const BattlePhase& p) {
    Json::Value a(Json::arrayValue);
    a.append(nestedInts(p.fighters));
    a.append(nestedInts(p.init));
    a.append(nestedInts(p.petSkill));
    a.append(nestedPair(p.petTargets));
    a.append(nestedPair(p.petEffects));
    a.append(nestedInts(p.heroSkill));
    a.append(nestedPair(p.heroTargets));
    a.append(nestedPair(p.heroEffects));
    a.append(nestedInts(p.buffed));
    a.append(nestedInts(p.afterStyle));
    a.append(nestedInts(p.afterBattle));
    a.append(nestedPair(p.heroEffects2));
    a.append(nestedInts(p.result));
    Json::Value equip(Json::arrayValue);
    equip.append(nestedInts(p.equipSkill));
    a.append(equip);
    a.append(nestedPair(p.equipTargets));
    a.append(nestedPair(p.equipPetTargets));
    a.append(nestedPair(p.equipEffects));
    a.append(nestedInts(p.surplus));
    return a;
}

inline Json::Value nestedRecord(const BattleRecordSpec& r) {
    auto cards = [](const std::vector<BattleCard>& list) {
        Json::Value a(Json::arrayValue);
        for (const BattleCard& c : list)
            a.append(nestedInts({c.id, c.index, c.style, c.level, c.attack, c.starStep, c.renewal}));
        return a;
    };
    auto pets = [](const std::vector<BattlePet>& list) {
        Json::Value a(Json::arrayValue);
        for (const BattlePet& p : list) a.append(nestedInts({p.index, p.level, p.main}));
        return a;
    };
    auto buildings = [](const std::vector<BattleBuilding>& list) {
        Json::Value a(Json::arrayValue);
        for (const BattleBuilding& b : list) a.append(nestedInts({b.index, b.level, b.mode}));
        return a;
    };
    Json::Value sides(Json::arrayValue);
    sides.append(cards(r.attackers));
    sides.append(cards(r.defenders));
    sides.append(pets(r.attackerPets));
    sides.append(pets(r.defenderPets));
    sides.append(buildings(r.attackerBuildings));
    sides.append(buildings(r.defenderBuildings));
    Json::Value phases(Json::arrayValue);
    for (const BattlePhase& p : r.phases) phases.append(nestedPhase(p));
    Json::Value record(Json::arrayValue);
    record.append(r.attackName);
    record.append(r.attackLevel);
    record.append(r.defendName);
    record.append(r.defendLevel);
    record.append(sides);
    record.append(phases);
    return record;
}

// The same bytes as nestedBytes(nestedRecord(r)), written with their layout: the arrays the
// client reads by their count are lists, the ones of a fixed shape (the record, its sides,
// an entry, a phase, a pair of side lists), whose counts it steps over, are groups.
inline void writeSidePair(Wire& w, const SidePair& p) {
    w.group(2, [&](Wire& g) { g.intList(p.attacker).intList(p.defender); });
}

inline void writePhase(Wire& w, const BattlePhase& p) {
    w.group(18, [&](Wire& g) {
        g.intList(p.fighters).intList(p.init).intList(p.petSkill);
        writeSidePair(g, p.petTargets);
        writeSidePair(g, p.petEffects);
        g.intList(p.heroSkill);
        writeSidePair(g, p.heroTargets);
        writeSidePair(g, p.heroEffects);
        g.intList(p.buffed).intList(p.afterStyle).intList(p.afterBattle);
        writeSidePair(g, p.heroEffects2);
        g.intList(p.result);
        g.group(1, [&](Wire& e) { e.intList(p.equipSkill); });
        writeSidePair(g, p.equipTargets);
        writeSidePair(g, p.equipPetTargets);
        writeSidePair(g, p.equipEffects);
        g.intList(p.surplus);
    });
}

inline Wire recordWire(const BattleRecordSpec& r) {
    auto cards = [](Wire& w, const BattleCard& c) {
        w.group(7, [&](Wire& g) { g.ints({c.id, c.index, c.style, c.level, c.attack, c.starStep, c.renewal}); });
    };
    auto pets = [](Wire& w, const BattlePet& p) { w.group(3, [&](Wire& g) { g.ints({p.index, p.level, p.main}); }); };
    auto buildings = [](Wire& w, const BattleBuilding& b) {
        w.group(3, [&](Wire& g) { g.ints({b.index, b.level, b.mode}); });
    };
    Wire w;
    w.group(6, [&](Wire& record) {
        record.str(r.attackName).i32(r.attackLevel).str(r.defendName).i32(r.defendLevel);
        record.group(6, [&](Wire& sides) {
            sides.list(r.attackers, cards).list(r.defenders, cards);
            sides.list(r.attackerPets, pets).list(r.defenderPets, pets);
            sides.list(r.attackerBuildings, buildings).list(r.defenderBuildings, buildings);
        });
        record.list(r.phases, writePhase);
    });
    return w;
}

inline Bytes recordBytes(const BattleRecordSpec& r) { return recordWire(r).bytes; }

// A phase in which nothing but the duel happens: the two fighters, their values, and the
// phase result (0 for a fighter that falls).
inline BattlePhase quietPhase(int attackerId, int defenderId, int attackerValue, int defenderValue,
                              Ints result = {1, 0}) {
    BattlePhase p;
    p.fighters = {attackerId, defenderId};
    p.init = {attackerValue, defenderValue};
    p.heroSkill = {0, 0};
    p.buffed = {attackerValue, defenderValue};
    p.afterStyle = {attackerValue, defenderValue};
    p.result = std::move(result);
    p.surplus = {0, 0};
    return p;
}

// Two squads of `cards` each (ids 1.. and 101..) and `phases` quiet phases.
inline BattleRecordSpec quietBattle(int phases, int cards = 3) {
    BattleRecordSpec r;
    for (int i = 0; i < cards; ++i) {
        r.attackers.push_back({.id = 1 + i, .index = 10101});
        r.defenders.push_back({.id = 101 + i, .index = 10101});
    }
    for (int i = 0; i < phases; ++i) r.phases.push_back(quietPhase(1 + i % cards, 101 + i % cards, 500, 300));
    return r;
}

// The fields of the common fight reply's result block, and its drop.
struct ResultFields {
    int canFight = 1;
    int exp = 10;
    int level = 5;
    int newExp = 20;
    int rank = 30;
    int credit = 3;
    int totalCredit = 40;
    int silver = 50;
    int totalSilver = 600;
    int totalGold = 70;
    int looted = 80;
    int petIndex = 0;
    int petSplit = 0;
    int dropType = 0;
    // The ints of each drop item after its skipped int.
    std::vector<Ints> dropItems;
    int lastRecovery = 99;
};

// The result's first int, the one before the drop's kind and each drop item's first are
// passed over by every reader.
inline void writeResult(Wire& w, const ResultFields& r) {
    w.passedOver(0);
    w.ints({r.canFight, r.exp, r.level, r.newExp, r.rank, r.credit, r.totalCredit, r.silver, r.totalSilver, r.totalGold,
            r.looted, r.petIndex, r.petSplit});
    w.passedOver(0).i32(r.dropType);
    w.list(r.dropItems, [](Wire& e, const Ints& item) {
        e.passedOver(0);
        for (int v : item) e.i32(v);
    });
    w.i32(r.lastRecovery);
}

// "cb", "tl", "mr" and "lz": energy, stamina, win, the record, and the result block
// unless the reply is a coalition position's (null).
inline Wire commonWire(const BattleRecordSpec& record, const ResultFields* result, int energy = 31, int stamina = 32,
                       int win = 1) {
    Wire w;
    w.ints({energy, stamina});
    if (win == 0 || win == 1) {
        w.flag(win == 1);
    } else {
        w.i32(win);
    }
    w.raw(recordWire(record));
    if (result) writeResult(w, *result);
    return w;
}

inline Bytes commonReply(const BattleRecordSpec& record, const ResultFields* result, int energy = 31, int stamina = 32,
                         int win = 1) {
    return commonWire(record, result, energy, stamina, win).bytes;
}

}  // namespace kt::services
