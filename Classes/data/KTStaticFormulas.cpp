// Attack, defence, toughness and damage reduction from the static tables, the small
// range tables and the element-advantage rules.
#include <algorithm>
#include <cmath>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"

using kt::json::doubleAt;
using kt::json::element;
using kt::json::intAt;
using kt::json::member;

// Computes hero and equipment values as a base plus growth per level step, then layers renewal,
// star-step and gem bonuses on top. Static rows supply the numbers, while ReturnBaseData supplies
// the player's owned pieces, gems and cards. The remaining lookups scan small range tables or the
// style-pair table, where the first matching row wins. Results that depend on owned data change
// with the player's record, so nothing is cached here.
void KTStatic::getHeroStaticAttackAndDefenseByLevel(int heroId, int level, double& attack, double& defense,
                                                    int renewal) const {
    const Json::Value& hero = getHeroJson(heroId);
    attack = std::floor(doubleAt(hero, "atk") + kt::clamped::steps(level) * doubleAt(hero, "atkGrowth"));
    defense = std::floor(doubleAt(hero, "def") + kt::clamped::steps(level) * doubleAt(hero, "defGrowth"));
    if (renewal > 0) {
        const Json::Value& coefficients = member(getConfigJson("rebirth"), "rebirthBasisCoefficient");
        // Renewal counts from 1 while the coefficients count from 0, so renewal 1 reads the first
        // one. It scales the value already floored above: 101 with a coefficient of 1.25 gives
        // 126.25, kept as 126.
        double k = kt::json::toDouble(element(coefficients, renewal - 1));
        attack = std::floor(k * attack);
        defense = std::floor(k * defense);
    }
}

void KTStatic::getEquipmentStaticAttackAndDefenseByLevel(int itemId, int level, double& attack, double& defense,
                                                         int ownedId, int starStep) const {
    // Type 100 is the key under which owned equipment is looked up; the overload below does the
    // arithmetic and also takes an entry the caller already holds.
    getEquipmentStaticAttackAndDefenseOfEntry(itemId, level, attack, defense,
                                              ReturnBaseData::instance()->getCardJson(100, ownedId), starStep);
}

void KTStatic::getEquipmentStaticAttackAndDefenseOfEntry(int itemId, int level, double& attack, double& defense,
                                                         const Json::Value& owned, int starStep) const {
    const Json::Value& item = getItemJson(itemId);
    const double baseAttack =
        std::floor(doubleAt(item, "para1") + kt::clamped::steps(level) * doubleAt(item, "atkGrowth"));
    const double baseDefense =
        std::floor(doubleAt(item, "para2") + kt::clamped::steps(level) * doubleAt(item, "defGrowth"));
    // Set before the star steps are examined, so the early return below still leaves the plain
    // level values in both outputs.
    attack = baseAttack;
    defense = baseDefense;

    // The star effects may belong to another item: the one named by "pid", or, when that reads as
    // 0, the one in the owned entry's "props_index".
    int baseItem = kt::json::textToInt(member(item, "pid"));
    if (baseItem == 0) baseItem = intAt(owned, "props_index");
    const Json::Value& effects = member(getItemJson(baseItem), "starStepEffect");
    if (kt::json::size(effects) == 0 || !effects.isArray()) return;

    // Steps past the effect list add nothing; the list bounds the walk.
    int steps = std::min(starStep != 0 ? starStep : intAt(owned, "starStep"), static_cast<int>(effects.size()));
    // Whole numbers, saturated at the int range as each step adds.
    int attackSum = 0;
    int defenseSum = 0;
    for (int i = 0; i < steps; ++i) {
        // An effect is a triple of kind, attack amount and defence amount. Kinds other than 1 and
        // 2 add nothing.
        const Json::Value& effect = element(effects, i);
        int kind = kt::json::toInt(element(effect, 0));
        const Json::Value& a = element(effect, 1);
        const Json::Value& d = element(effect, 2);
        // Kind 1 is a percentage of the level value, not of the running total, and is floored step
        // by step. With a base of 205, two steps of 10 add 20 each, 40 in all, where a single step
        // of 20 would add 41.
        if (kind == 1) {
            if (kt::json::toDouble(a) != 0.0) {
                float share = kt::clamped::toFloat(kt::json::toDouble(a)) / 100.0f;
                attackSum = kt::clamped::toInt(attackSum + std::floor(share * baseAttack));
            }
            if (kt::json::toDouble(d) != 0.0) {
                float share = kt::clamped::toFloat(kt::json::toDouble(d)) / 100.0f;
                defenseSum = kt::clamped::toInt(defenseSum + std::floor(share * baseDefense));
            }
        } else if (kind == 2) {
            // Kind 2 adds flat amounts, with no scaling by the base.
            attackSum = kt::clamped::add(attackSum, kt::json::toInt(a));
            defenseSum = kt::clamped::add(defenseSum, kt::json::toInt(d));
        }
    }
    attack += attackSum;
    defense += defenseSum;
}

float KTStatic::getBodySkillByLevel(int heroId, int level) const {
    const Json::Value& hero = getHeroJson(heroId);
    return kt::clamped::toFloat(
        std::floor(doubleAt(hero, "tough") + kt::clamped::steps(level) * doubleAt(hero, "toughGrowth")));
}

namespace {
// Gem-slot count counted for an owned piece: its slots, at most the first four.
int countedSlots(int ownedId) {
    // A piece without a slot array counts as having no slots, so the gem loops below don't run for
    // it.
    const Json::Value& piece = ReturnBaseData::instance()->getCardJson(100, ownedId);
    const Json::Value& slots = member(piece, "props_slot");
    return std::min(4, slots.isArray() ? static_cast<int>(slots.size()) : 0);
}
}  // namespace

float KTStatic::getEquipTishuValue(int itemId, int level, int ownedId) const {
    const Json::Value& item = getItemJson(itemId);
    double t = doubleAt(item, "tough") + kt::clamped::steps(level) * doubleAt(item, "toughGrowth");
    // Owned id 0 means a bare catalogue item: no gems, and the result is floored. The owned path
    // keeps the fraction, so 12.5 shows as 12 here but as 15.5 for an owned piece with a gem worth
    // 3.
    if (ownedId == 0) return kt::clamped::toFloat(std::floor(t));
    ReturnBaseData* record = ReturnBaseData::instance();
    for (int p = 0; p < countedSlots(ownedId); ++p) {
        const Json::Value& gem = record->getGemByEquipPos(ownedId, p);
        // An empty slot is skipped rather than ending the loop, since a later position may still
        // hold a gem.
        if (gem.isNull()) continue;
        t += intAt(getGemJson(intAt(gem, "gem_index")), "bodyskill");
    }
    return kt::clamped::toFloat(t);
}

// Adds up the "y" value of the gems set in the counted slots. Unlike getEquipTishuValue, the piece
// itself contributes nothing, so owned id 0 gives 0.
float KTStatic::getEquipSkillEffectValue(int ownedId) const {
    if (ownedId == 0) return 0.f;
    ReturnBaseData* record = ReturnBaseData::instance();
    float sum = 0.f;
    for (int p = 0; p < countedSlots(ownedId); ++p) {
        const Json::Value& gem = record->getGemByEquipPos(ownedId, p);
        if (gem.isNull()) continue;
        sum += kt::clamped::toFloat(doubleAt(getGemJson(intAt(gem, "gem_index")), "y"));
    }
    return sum;
}

float KTStatic::getMianShangLvValue(int toughness) const {
    const Json::Value& cut = getConfigJson("skillYCut");
    int k1 = intAt(cut, "k1");
    int k2 = intAt(cut, "k2");
    // Without a positive k1 the rate is undefined; no reduction is shown.
    if (k1 <= 0) return 0.f;
    // The rate is x / (x + k2) with x = toughness / k1. For toughness 300, k1 100 and k2 2, x is 3
    // and the rate 0.6. With a positive k2 the gain shrinks as toughness grows and the rate stays
    // below 1.
    float x = static_cast<float>(toughness) / static_cast<float>(k1);
    float denominator = x + static_cast<float>(k2);
    // Reached, for example, when toughness and k2 are both 0; dividing would give NaN.
    if (denominator == 0.f) return 0.f;
    return x / denominator;
}

int KTStatic::getCurrRankScore(int value) const {
    const Json::Value& rows = table(KTTable::Score);
    for (int i = 0; i < kt::json::size(rows) && rows.isArray(); ++i) {
        const Json::Value& row = element(rows, i);
        // The lower bound is excluded and the upper included, so adjoining rows can share a limit:
        // with rows 0 to 100 and 100 to 200, a value of 100 falls in the first. A value outside
        // the rows scores 0.
        if (kt::json::toInt(element(row, 0)) < value && value <= kt::json::toInt(element(row, 1)))
            return kt::json::toInt(element(row, 2));
    }
    return 0;
}

std::string KTStatic::getEnemyMoneyIntroduce(int value) const {
    const Json::Value& rows = getGameBaseJson("enemyMoneyState");
    int n = rows.isArray() ? static_cast<int>(rows.size()) : 0;
    for (int i = 0; i < n; ++i) {
        const Json::Value& row = element(rows, i);
        const Json::Value& need = member(row, "need");
        int low = kt::json::toInt(element(need, 0));
        int high = kt::json::toInt(element(need, 1));
        // Both bounds are inclusive, except that the last row ignores its upper bound and takes
        // everything from its lower bound up. The last row must therefore stay the highest tier.
        bool match = (i == n - 1) ? value >= low : (low <= value && value <= high);
        if (match) return kt::json::stringAt(row, "test");
    }
    return std::string();
}

// Level picks the row and star the column; the two unnamed parameters have no effect on the
// result.
int KTStatic::getCurrStarOfCardExp(int, int level, int star, int) const {
    return kt::json::toInt(element(element(table(KTTable::Exp), kt::clamped::row(level)), kt::clamped::row(star)));
}

int KTStatic::getCurrTypeHorns(int talkType) const {
    const Json::Value& talk = getConfigJson("talk");
    if (talkType == 0) return intAt(talk, "benfutalk");
    if (talkType == 1) return intAt(talk, "worldtalk");
    return 0;
}

namespace {
// The pair is ordered: a row for (a, b) does not answer for (b, a). The result points at the
// table's own row, not at a copy, and is nullptr when no row fits.
const Json::Value* styleRow(const KTStatic& s, int a, int b) {
    const Json::Value& rows = s.getGameBaseJson("heroStyleBaseOn");
    for (int i = 0; i < kt::json::size(rows) && rows.isArray(); ++i) {
        const Json::Value& row = element(rows, i);
        const Json::Value& first = element(row, 0);
        const Json::Value& second = element(row, 1);
        // The null checks keep a row with a missing style from matching on whatever number null
        // converts to.
        if (!first.isNull() && !second.isNull() && kt::json::toInt(first) == a && kt::json::toInt(second) == b)
            return &row;
    }
    return nullptr;
}
}  // namespace

bool KTStatic::isBasedOnMark(int styleA, int styleB) const { return styleRow(*this, styleA, styleB) != nullptr; }

bool KTStatic::isDefendBeforeAttack(int styleA, int styleB) const {
    const Json::Value* row = styleRow(*this, styleA, styleB);
    // An unlisted pair and a listed one with flag 0 both give false, so ask isBasedOnMark first
    // where the difference matters, as showBasedOnMark does.
    if (!row) return false;
    int flag = kt::json::toInt(element(*row, 2));
    engine::log("=== %i", flag);
    return flag != 0;
}

bool KTStatic::isKeltoMirror(int index, int heroId) const {
    return kt::json::toInt(element(member(getHeroJson(heroId), "mirror"), index)) != 0;
}

int KTStatic::getHeroAndEquipCarsNums() const {
    const Json::Value& record = ReturnBaseData::instance()->readBaseDataJson();
    int equipment = 0;
    const Json::Value& bag = member(record, "propsListJson");
    if (bag.isObject()) {
        for (const Json::Value& entry : bag) {
            int type = intAt(entry, "props_type");
            // Only these bag types take up capacity, one per entry. With 20 cards, 3 gems and 6
            // bag entries of which 4 are such types, the total is 27.
            if (type == 0 || type == 1 || type == 33) ++equipment;
        }
    }
    const Json::Value& cards = member(record, "cardListJson");
    const Json::Value& gems = member(record, "gemListJson");
    return (cards.isObject() ? kt::json::size(cards) : 0) + equipment + (gems.isObject() ? kt::json::size(gems) : 0);
}

int KTStatic::getCardCapacity() const { return intAt(getConfigJson("cardMax"), "cardMaxNumber"); }

// Being exactly full already counts as too many, leaving no room for one more.
bool KTStatic::tooManyCards() const { return getHeroAndEquipCarsNums() >= getCardCapacity(); }
