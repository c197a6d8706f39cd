// One hero card of a squad while the squad's combat power is worked out: the card's
// positions and identity, its equipment and the values the power rule fills in.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <set>
#include <string>

class KTHero {
public:
    KTHero() = default;
    KTHero(const KTHero&) = default;
    KTHero& operator=(const KTHero&) = default;
    // Moving hands both sets over; the source keeps its scalar fields.
    KTHero(KTHero&& o) noexcept { moveFrom(o); }
    KTHero& operator=(KTHero&& o) noexcept {
        if (this != &o) moveFrom(o);
        return *this;
    }

    // From one entry of "cardListJson": positions, identity, growth values, hero-table
    // attributes and snake bonuses; no equipment, nothing computed yet.
    KTHero(int32_t listIndex, const Json::Value& card);

    // Puts on a piece valued as worn in the player's current squad (gems, hidden property,
    // equipment gates). The owned id is "props_id", the index "props_index".
    void setArmedWeapon(int32_t ownedId, int32_t index, int32_t level);
    void setArmedArmor(int32_t ownedId, int32_t index, int32_t level);
    void setArmedCowry(int32_t ownedId, int32_t index, int32_t level);
    // Puts on a piece whose values were worked out by the caller; kind 0 weapon, 1 armour,
    // 33 cowry, others nothing.
    void wear(int kind, int32_t index, int32_t level, double attack, double defense);

    // Slot in the player's current squad: groups 1-5 pick their position, any other
    // group position 0.
    int32_t getHeroPos() const;

    bool operator==(const KTHero&) const = default;

    int32_t listIndex = 0;
    int32_t cardPos[6] = {0, 0, 0, 0, 0, 0};
    int32_t cardId = 0;
    int32_t cardIndex = 0;
    int32_t pid = 0;
    int32_t star = 0;
    int32_t cardLevel = 0;
    int32_t gender = 0;
    int32_t group = 0;
    int32_t cardAtkPlus = 0;
    int32_t cardDefPlus = 0;
    int32_t weaponIndex = -1;
    int32_t weaponPid = -1;
    int32_t armorIndex = -1;
    int32_t armorPid = -1;
    int32_t cowryIndex = -1;
    int32_t cowryPid = -1;
    int32_t weaponStar = -1;
    int32_t armorStar = -1;
    int32_t cowryStar = -1;
    int32_t weaponLevel = -1;
    int32_t armorLevel = -1;
    int32_t cowryLevel = -1;
    int32_t toughExp = 0;
    double baseAtk = 0;
    double baseDef = 0;
    double heroAtk = -1.0;
    double heroDef = -1.0;
    double weaponAtk = 0;
    double weaponDef = 0;
    double armorDef = 0;
    double armorAtk = 0;
    double cowryAtk = 0;
    double cowryDef = 0;
    int32_t snakeAtk = 0;
    int32_t snakeDef = 0;
    int32_t finalAtk = -1;
    int32_t finalDef = -1;
    double atkMul = 0;
    double defMul = 0;
    std::set<std::string> appliedSkills;
    std::set<int32_t> appliedOwners;
    int32_t transAtk = 0;
    int32_t transDef = 0;
    int32_t activateAtk = 0;
    int32_t activateDef = 0;

private:
    void moveFrom(KTHero& o) noexcept;
};

// Orders heroes by their slots in the player's current squad.
struct KTHeroComparor {
    bool operator()(const KTHero& a, const KTHero& b) const { return a.getHeroPos() < b.getHeroPos(); }
};
