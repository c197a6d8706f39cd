/*
 * Works out which gates are open and what percent bonuses they give, from the "open" and "effect"
 * tables of the configuration and the player record. isOpenWithIndex answers for one gate with its
 * prerequisites, while countOpenGates walks up from gate 0. getCurrentLevel stores that count in
 * currentLevel, which the getAllPlus sums read as it stands, so call it again after the squad,
 * level or VIP level changes.
 */
#include "Classes/data/EightInnerGatesData.h"

#include "Classes/data/KTHero.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::element;
using kt::json::toInt;

namespace {
const Json::Value& gateRow(const char* table, int gate) {
    return element(kt::json::member(KTStatic::shared()->getConfigJson("eightdoor"), table), gate);
}
}  // namespace

EightInnerGatesData* EightInnerGatesData::shared() {
    static EightInnerGatesData* instance = nullptr;
    if (!instance) {
        instance = new EightInnerGatesData();
        instance->init();
    }
    return instance;
}

bool EightInnerGatesData::init() {
    currentLevel = 0;
    return true;
}

int EightInnerGatesData::getConditionsTypeWithIndex(int gate) const { return toInt(element(gateRow("open", gate), 0)); }

// An "open" row holds the condition type in column 0, the player level in 1, the hero count in 2,
// the training level in 3 and the VIP level in 4. Only the columns of the row's own type are
// returned.
Json::Value EightInnerGatesData::getConditionsValueWithIndex(int gate) const {
    const Json::Value& row = gateRow("open", gate);
    Json::Value out(Json::objectValue);
    switch (getConditionsTypeWithIndex(gate)) {
    case 1: out["userlevel"] = toInt(element(row, 1)); break;
    case 2:
        out["heroNum"] = toInt(element(row, 2));
        out["traninglevel"] = toInt(element(row, 3));
        break;
    // Every type other than 1 and 2 counts as a VIP condition, here and in conditionMet; keep the
    // two switches in step.
    default: out["viplevel"] = toInt(element(row, 4)); break;
    }
    return out;
}

bool EightInnerGatesData::isOpenWithIndex(int gate) const {
    return isOpenWithIndex(gate, ReturnBaseData::instance()->getHerosArmed());
}

bool EightInnerGatesData::isOpenWithIndex(int gate, const std::vector<KTHero>& squad) const {
    if (gate < 0 || gate >= kGates) return false;
    // Gate 3 hangs on gates 0 and 1, not on gate 2; 0 and 1 stand alone.
    if (gate == 3) {
        if (!isOpenWithIndex(0, squad) || !isOpenWithIndex(1, squad)) return false;
    } else if (gate >= 2 && !isOpenWithIndex(gate - 1, squad)) {
        // The check recurses downward: gate 5 asks 4, which asks 3, which asks 0 and 1. Gate 2
        // asks only gate 1.
        return false;
    }
    return conditionMet(gate, squad);
}

bool EightInnerGatesData::conditionMet(int gate, const std::vector<KTHero>& squad) const {
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& row = gateRow("open", gate);
    switch (getConditionsTypeWithIndex(gate)) {
    case 1: return record->getLevel() >= toInt(element(row, 1));
    case 2: {
        const int trainingLevel = toInt(element(row, 3));
        int trained = 0;
        for (const KTHero& h : squad) {
            if (record->getBodyArtLevel(h.toughExp) >= trainingLevel) ++trained;
        }
        // A required count of 0 is met even by an empty squad.
        return trained >= toInt(element(row, 2));
    }
    default: return record->getVipLevel() >= toInt(element(row, 4));
    }
}

// Stops at the first gate whose condition fails: with gates 0, 1 and 3 met but not 2, the count is
// 2, although isOpenWithIndex(3) is true.
int EightInnerGatesData::countOpenGates(const std::vector<KTHero>& squad) const {
    // Counting up from gate 0, every gate below is open, so each gate's prerequisites hold
    // and only its own condition is left to test (the power rule counts on every change).
    int level = 0;
    while (level < kGates && conditionMet(level, squad)) ++level;
    return level;
}

int EightInnerGatesData::getCurrentLevel() { return getCurrentLevel(ReturnBaseData::instance()->getHerosArmed()); }

int EightInnerGatesData::getCurrentLevel(const std::vector<KTHero>& squad) {
    currentLevel = countOpenGates(squad);
    return currentLevel;
}

int EightInnerGatesData::getEffectTypeWithIndex(int gate) const { return toInt(element(gateRow("effect", gate), 0)); }
int EightInnerGatesData::getEffectValueWithIndex(int gate) const { return toInt(element(gateRow("effect", gate), 1)); }

// A level of 0 or less sums to 0, and one above kGates stops at the last gate.
float EightInnerGatesData::sumOfTypes(int level, int typeA, int typeB) const {
    float sum = 0.f;
    for (int gate = 0; gate < level && gate < kGates; ++gate) {
        int type = getEffectTypeWithIndex(gate);
        if (type == typeA || type == typeB) sum += static_cast<float>(getEffectValueWithIndex(gate));
    }
    return sum;
}

// Type 4 feeds both hero sums: open gates of type 1 with value 5 and type 4 with value 3 give
// attack 8 and defence 3.
float EightInnerGatesData::plusHeroAtk(int level) const { return sumOfTypes(level, 1, 4); }
float EightInnerGatesData::plusHeroDef(int level) const { return sumOfTypes(level, 2, 4); }
// Passing 3 twice still adds a gate once, as both comparisons share one test.
float EightInnerGatesData::plusEquipAtk(int level) const { return sumOfTypes(level, 3, 3); }
float EightInnerGatesData::plusEquipDef(int level) const { return sumOfTypes(level, 3, 3); }
