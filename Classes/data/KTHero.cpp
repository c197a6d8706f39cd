/*
 * Builds a hero from its card entry and the static tables, then puts equipment on it. The
 * constructor fills in identity, growth and snake values; the setArmed functions have the player
 * record value a piece and pass the result to wear, which writes the fields for its kind. Values
 * and slots that come from the record depend on its state at the time of the call.
 */
#include "Classes/data/KTHero.h"

#include <cmath>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::intAt;

namespace {
// Casting a double outside the int range is undefined in C++, so the limits are tested first.
// Fractions drop toward zero: 12.9 gives 12 and -12.9 gives -12.
int32_t truncated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}
}  // namespace

KTHero::KTHero(int32_t index, const Json::Value& card) {
    listIndex = index;
    static constexpr const char* kPositions[6] = {"card_pos0", "card_pos1", "card_pos2",
                                                  "card_pos3", "card_pos4", "card_pos5"};
    for (int g = 0; g < 6; ++g) cardPos[g] = intAt(card, kPositions[g]);
    cardId = intAt(card, "card_id");
    cardAtkPlus = intAt(card, "card_atk_plus");
    cardDefPlus = intAt(card, "card_def_plus");
    cardIndex = intAt(card, "card_index");
    transAtk = intAt(card, "trans_atk");
    transDef = intAt(card, "trans_def");
    activateAtk = intAt(card, "activate_atk");
    activateDef = intAt(card, "activate_def");

    KTStatic* st = KTStatic::shared();
    const Json::Value& hero = st->getHeroJson(cardIndex);
    pid = kt::json::textToInt(kt::json::member(hero, "pid"));
    star = intAt(hero, "star");
    cardLevel = intAt(card, "card_level");
    gender = intAt(hero, "gender");
    group = intAt(hero, "group");
    toughExp = intAt(card, "toughExp");

    // Fills baseAtk and baseDef through references, and needs cardIndex and cardLevel to be set
    // already.
    st->getHeroStaticAttackAndDefenseByLevel(cardIndex, cardLevel, baseAtk, baseDef, intAt(card, "renewal_times"));

    ReturnBaseData* record = ReturnBaseData::instance();
    // Two steps for each bonus: the card's snake level for the type, then the effect of that
    // level. Type 1 goes to attack and type 2 to defence.
    snakeAtk = truncated(record->getCardSnakeEffectByType(record->getCardSnakeLevelByType(cardId, 1, card, 0), 1));
    snakeDef = truncated(record->getCardSnakeEffectByType(record->getCardSnakeLevelByType(cardId, 2, card, 0), 2));
}

// Star and pid come from the item table, the rest from the caller. A second piece of the same kind
// overwrites all six fields of the first; nothing is added up.
void KTHero::wear(int kind, int32_t index, int32_t level, double attack, double defense) {
    const Json::Value& item = KTStatic::shared()->getItemJson(index);
    int32_t itemStar = intAt(item, "star");
    int32_t itemPid = kt::json::textToInt(kt::json::member(item, "pid"));
    switch (kind) {
    case 0:
        weaponIndex = index;
        weaponStar = itemStar;
        weaponPid = itemPid;
        weaponLevel = level;
        weaponAtk = attack;
        weaponDef = defense;
        break;
    case 1:
        armorIndex = index;
        armorStar = itemStar;
        armorPid = itemPid;
        armorLevel = level;
        armorAtk = attack;
        armorDef = defense;
        break;
    case 33:
        cowryIndex = index;
        cowryStar = itemStar;
        cowryPid = itemPid;
        cowryLevel = level;
        cowryAtk = attack;
        cowryDef = defense;
        break;
    default: break;
    }
}

namespace {
void armCurrent(KTHero& hero, int kind, int32_t ownedId, int32_t index, int32_t level) {
    double attack = 0;
    double defense = 0;
    ReturnBaseData::instance()->getInsetEquipTotalAttackAndDefense(ownedId, index, level, attack, defense);
    hero.wear(kind, index, level, attack, defense);
}
}  // namespace

void KTHero::setArmedWeapon(int32_t ownedId, int32_t index, int32_t level) {
    armCurrent(*this, 0, ownedId, index, level);
}
void KTHero::setArmedArmor(int32_t ownedId, int32_t index, int32_t level) {
    armCurrent(*this, 1, ownedId, index, level);
}
void KTHero::setArmedCowry(int32_t ownedId, int32_t index, int32_t level) {
    armCurrent(*this, 33, ownedId, index, level);
}

// The result follows the player's current squad, so KTHeroComparor's order changes with it; the
// squad must not change during a sort.
int32_t KTHero::getHeroPos() const {
    int g = ReturnBaseData::instance()->getCurrentSquad();
    return (g >= 1 && g <= 5) ? cardPos[g] : cardPos[0];
}

// The sets are taken out before the assignment, which would otherwise copy them, and put in after
// it, as it overwrites this hero's own sets. A scalar field added to the class is carried over
// without a change here. An added container would be copied, and an exception from that copy would
// end the program, because the function is noexcept.
void KTHero::moveFrom(KTHero& o) noexcept {
    std::set<std::string> skills = std::move(o.appliedSkills);
    std::set<int32_t> owners = std::move(o.appliedOwners);
    o.appliedSkills.clear();
    o.appliedOwners.clear();
    // Scalars are copied member-wise (the source's sets are empty by now).
    *this = static_cast<const KTHero&>(o);
    appliedSkills = std::move(skills);
    appliedOwners = std::move(owners);
}
