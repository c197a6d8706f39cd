// A hero built from a card entry, the equipment it wears, its slot in the current squad and
// moving it between lists.
#include <algorithm>

#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

class HeroModelTest : public SquadDataTest {};

// The values written to the card differ from one another, so fields swapped in the constructor
// would show.
TEST_F(HeroModelTest, BuiltFromTheCardEntryAndTheHeroTable) {
    Json::Value& c = card(7, 11006);
    c["card_level"] = 5;
    c["renewal_times"] = 1;
    c["card_pos1"] = 3;
    c["card_pos5"] = 102;
    c["card_atk_plus"] = 11;
    c["card_def_plus"] = 12;
    c["trans_atk"] = 4;
    c["trans_def"] = 5;
    c["activate_atk"] = 6;
    c["activate_def"] = 7;
    c["toughExp"] = 33;
    // 150 lies between the rows of 100 and 300, so both strengths are at level 2.
    c["snake_atk"] = 150;
    c["snake_def"] = 150;

    KTHero h(4, c);
    EXPECT_EQ(h.listIndex, 4);
    // Squads without a position in the entry read 0. The array is copied into a vector so that a
    // mismatch prints all six.
    EXPECT_EQ(std::vector<int>(h.cardPos, h.cardPos + 6), (std::vector<int>{0, 3, 0, 0, 0, 102}));
    EXPECT_EQ(h.cardId, 7);
    EXPECT_EQ(h.cardIndex, 11006);
    EXPECT_EQ(h.pid, 11001);  // " 11001x": leading digits after the blank
    EXPECT_EQ(h.star, 3);
    EXPECT_EQ(h.cardLevel, 5);
    EXPECT_EQ(h.gender, 1);
    EXPECT_EQ(h.group, 2);
    EXPECT_EQ(h.cardAtkPlus, 11);
    EXPECT_EQ(h.cardDefPlus, 12);
    EXPECT_EQ(h.toughExp, 33);
    // floor(1.2 x floor(100 + 4 x 2.5)) and floor(1.2 x floor(80 + 4 x 2)).
    EXPECT_DOUBLE_EQ(h.baseAtk, 132.0);
    EXPECT_DOUBLE_EQ(h.baseDef, 105.0);
    // Snake effects 12.9 and -0.5 truncate toward zero.
    EXPECT_EQ(h.snakeAtk, 12);
    // Rounding down would give -1 here.
    EXPECT_EQ(h.snakeDef, 0);
    EXPECT_EQ(h.transAtk, 4);
    EXPECT_EQ(h.transDef, 5);
    EXPECT_EQ(h.activateAtk, 6);
    EXPECT_EQ(h.activateDef, 7);
}

// Two markers are in use: indexes, stars and levels are -1 while nothing is worn, but the attack
// and defence of the pieces are 0. The hero's own totals are -1 until they are computed.
TEST_F(HeroModelTest, FreshHeroHasNothingComputedAndNoEquipment) {
    KTHero h(0, card(1, 11001));
    EXPECT_EQ(h.finalAtk, -1);
    EXPECT_EQ(h.finalDef, -1);
    EXPECT_DOUBLE_EQ(h.heroAtk, -1.0);
    EXPECT_DOUBLE_EQ(h.heroDef, -1.0);
    for (int v : {h.weaponIndex, h.weaponPid, h.weaponStar, h.weaponLevel, h.armorIndex, h.armorPid, h.armorStar,
                  h.armorLevel, h.cowryIndex, h.cowryPid, h.cowryStar, h.cowryLevel})
        EXPECT_EQ(v, -1);
    for (double v : {h.weaponAtk, h.weaponDef, h.armorAtk, h.armorDef, h.cowryAtk, h.cowryDef}) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(h.atkMul, 0.0);
    EXPECT_TRUE(h.appliedSkills.empty());
}

// An unreadable "pid" spoils only that field, as the star is still read. An unknown hero or a null
// entry gives zeros and must not throw.
TEST_F(HeroModelTest, MissingOrUnreadableHeroRecordGivesZeros) {
    KTHero odd(0, card(1, 11007));  // "pid": "abc"
    EXPECT_EQ(odd.pid, 0);
    EXPECT_EQ(odd.star, 1);
    KTHero missing(0, card(2, 19999));
    EXPECT_EQ(missing.pid, 0);
    EXPECT_EQ(missing.star, 0);
    EXPECT_EQ(missing.gender, 0);
    EXPECT_EQ(missing.group, 0);
    EXPECT_EQ(missing.baseAtk, 0.0);
    KTHero empty(0, Json::Value());
    EXPECT_EQ(empty.cardId, 0);
    EXPECT_EQ(empty.finalAtk, -1);
}

TEST_F(HeroModelTest, WearingPiecesFillsTheirFieldsAndValues) {
    doc()["level"] = 10;  // gate 0 open: worn pieces of the current squad gain 10 %
    Json::Value& w = piece(50, 40302, 0);
    w["props_level"] = 2;
    // The piece and card 1 share slot 1 of squad 0, which is what makes it a worn piece.
    w["props_pos0"] = 1;
    card(1, 11001)["card_pos0"] = 1;
    rec()->calculateAttackAndDefense();  // stores the open gate count

    // The hero is card 2, which has no slot, and the weapon still gains its 10 %: the bonus
    // follows the stored piece, not the hero it is set on.
    KTHero h(0, card(2, 11001));
    h.setArmedWeapon(50, 40302, 2);
    EXPECT_EQ(h.weaponIndex, 40302);
    EXPECT_EQ(h.weaponPid, 40301);
    EXPECT_EQ(h.weaponStar, 6);
    EXPECT_EQ(h.weaponLevel, 2);
    // floor(12) x 1.1 is 13.2, which has no exact binary form, hence the tolerance.
    EXPECT_NEAR(h.weaponAtk, 13.2, 1e-9);  // floor(10 + 1 x 2) x 1.1
    h.setArmedArmor(0, 45301, 1);          // not owned: static values only
    EXPECT_EQ(h.armorIndex, 45301);
    EXPECT_EQ(h.armorPid, 0);
    EXPECT_DOUBLE_EQ(h.armorAtk, 7.0);
    EXPECT_DOUBLE_EQ(h.armorDef, 30.0);
    h.setArmedCowry(0, 42301, 3);
    EXPECT_EQ(h.cowryStar, 3);
    EXPECT_EQ(h.cowryLevel, 3);
    EXPECT_DOUBLE_EQ(h.cowryDef, 5.0);
}

struct SlotCase {
    const char* name;
    int squad;
    int expected;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class HeroSlotTest : public HeroModelTest, public ::testing::WithParamInterface<SlotCase> {};

// Each slot holds 10 plus its squad number, so the result shows which one was read. The squad is
// set after the hero is built: positions are copied at construction, but the current squad is
// looked up at each call. Numbers outside 0 to 5 fall back to squad 0 instead of reading past the
// array.
TEST_P(HeroSlotTest, SlotOfTheCurrentSquad) {
    Json::Value& c = card(1, 11001);
    for (int g = 0; g < 6; ++g) c["card_pos" + std::to_string(g)] = 10 + g;
    KTHero h(0, c);
    doc()["current_hero_group"] = GetParam().squad;
    EXPECT_EQ(h.getHeroPos(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Squads, HeroSlotTest,
                         ::testing::Values(SlotCase{"group 0", 0, 10}, SlotCase{"group 1", 1, 11},
                                           SlotCase{"group 5", 5, 15}, SlotCase{"group 6 reads 0", 6, 10},
                                           SlotCase{"negative reads 0", -1, 10}),
                         [](const auto& info) { return std::string("case") + std::to_string(info.index); });

// The order depends on the current squad at the moment of comparing, so a list sorted before a
// squad change has to be sorted again. In squad 1 card 2 comes first, 1 before 2. In squad 0 the
// slots are equal and neither is less, as std::sort requires of ties.
TEST_F(HeroModelTest, ComparatorOrdersBySlotAndTiesBothWays) {
    Json::Value& a = card(1, 11001);
    Json::Value& b = card(2, 11002);
    a["card_pos1"] = 2;
    b["card_pos1"] = 1;
    a["card_pos0"] = 1;
    b["card_pos0"] = 1;
    doc()["current_hero_group"] = 1;
    KTHero ha(0, a), hb(1, b);
    KTHeroComparor less;
    EXPECT_TRUE(less(hb, ha));
    EXPECT_FALSE(less(ha, hb));
    doc()["current_hero_group"] = 0;
    EXPECT_FALSE(less(ha, hb));
    EXPECT_FALSE(less(hb, ha));
}

// Moving a hero copies its plain numbers and hands over its two sets. The old element stays in the
// list with its card id and totals but without its applied skills, so it has to be erased or
// overwritten before the list is used for skills again.
TEST_F(HeroModelTest, MovingHandsOverTheSetsAndKeepsTheScalars) {
    std::vector<KTHero> list;
    list.emplace_back(0, card(1, 11001));
    list[0].appliedSkills.insert("Rally");
    list[0].appliedOwners.insert(11002);
    list[0].finalAtk = 99;
    KTHero taken(std::move(list[0]));
    EXPECT_EQ(taken.appliedSkills.count("Rally"), 1u);
    EXPECT_EQ(taken.appliedOwners.count(11002), 1u);
    EXPECT_EQ(taken.finalAtk, 99);
    EXPECT_TRUE(list[0].appliedSkills.empty());
    EXPECT_TRUE(list[0].appliedOwners.empty());
    EXPECT_EQ(list[0].finalAtk, 99);
    EXPECT_EQ(list[0].cardId, 1);
}

}  // namespace
}  // namespace kt::test
