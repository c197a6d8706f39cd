// The eight inner gates: which gates open for a player and squad, the count that stops at
// the first closed gate, and the four percentage sums.
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

// Gates of the fixture: 0 level 10 (equipment +10), 1 level 20 (hero attack +5), 2 two heroes
// at body-art level 1 (hero defence +6), 3 level 30 after gates 0 and 1 (both +4), 4-6 VIP
// 1-3 (attack +1, defence +1, equipment +2), 7 level 40 (both +3).
struct GateCase {
    const char* name;
    int level;
    int recharged;  // rmb: 10 gives VIP 1, 100 VIP 2, 1000 VIP 3
    int trained;    // armed heroes at body-art level 1
    int open;
    float heroAtk, heroDef, equip;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `GateCase`. Without it a failing case would be printed as raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateTable : public SquadDataTest, public ::testing::WithParamInterface<GateCase> {};

// The record is filled first, then the count is taken and stored, then the sums are read from the
// stored count. A record change after the count would not reach the sums.
TEST_P(GateTable, CountAndSums) {
    const GateCase& c = GetParam();
    doc()["level"] = c.level;
    doc()["rmb_recharged"] = c.recharged;
    for (int i = 0; i < 3; ++i) {
        Json::Value& h = card(i + 1, 11001);
        h["card_pos0"] = i + 1;
        // Body art starts at 10 experience, so 9 leaves a hero at level 0, one point short of what
        // gate 2 asks for.
        h["toughExp"] = i < c.trained ? 10 : 9;
    }
    rec()->calculateAttackAndDefense();  // counts over the armed heroes
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    // The stored field is checked before `getCurrentLevel()` is called, because that call counts
    // again and overwrites it.
    EXPECT_EQ(gates->currentLevel, c.open);
    EXPECT_EQ(gates->getCurrentLevel(), c.open);
    EXPECT_FLOAT_EQ(gates->getAllPlusHeroAtk(), c.heroAtk);
    EXPECT_FLOAT_EQ(gates->getAllPlusHeroDef(), c.heroDef);
    EXPECT_FLOAT_EQ(gates->getAllPlusEquipAtk(), c.equip);
    EXPECT_FLOAT_EQ(gates->getAllPlusEquipDef(), c.equip);
}

// Sums cover only the counted gates. Level 30 with two trained heroes counts gates 0 to 3: attack
// 5 + 4 = 9, defence 6 + 4 = 10, equipment 10. Without them the count ends at gate 2, so gate 3 is
// open but its 4 is lost. The generated names use the index, since GoogleTest allows no blanks or
// punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Players, GateTable,
    ::testing::Values(GateCase{"a new player", 1, 0, 0, 0, 0, 0, 0}, GateCase{"level 10", 10, 0, 0, 1, 0, 0, 10},
                      GateCase{"level 20", 20, 0, 0, 2, 5, 0, 10},
                      GateCase{"level 30 without trained heroes: gate 3 open, not counted", 30, 0, 0, 2, 5, 0, 10},
                      GateCase{"one trained hero is not enough", 30, 0, 1, 2, 5, 0, 10},
                      GateCase{"two trained heroes", 30, 0, 2, 4, 9, 10, 10},
                      GateCase{"VIP 1", 30, 10, 2, 5, 10, 10, 10}, GateCase{"VIP 3", 30, 1000, 3, 7, 10, 11, 12},
                      GateCase{"all eight", 40, 1000, 3, 8, 13, 14, 12},
                      GateCase{"VIP without level stops at gate 0", 1, 1000, 3, 0, 0, 0, 0}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

class GatesTest : public SquadDataTest {};

// `isOpenWithIndex` judges one gate by its own condition, while the count walks up from gate 0 and
// ends at the first closed one. So gate 3 is open here and the count is still 2. Indexes outside 0
// to 7 are closed.
TEST_F(GatesTest, GateThreeHangsOnGatesZeroAndOneOnly) {
    doc()["level"] = 30;
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    EXPECT_TRUE(gates->isOpenWithIndex(0));
    EXPECT_TRUE(gates->isOpenWithIndex(1));
    EXPECT_FALSE(gates->isOpenWithIndex(2));  // the armed list is empty
    EXPECT_TRUE(gates->isOpenWithIndex(3));
    EXPECT_FALSE(gates->isOpenWithIndex(4));
    EXPECT_FALSE(gates->isOpenWithIndex(8));
    EXPECT_FALSE(gates->isOpenWithIndex(-1));
    EXPECT_EQ(gates->getCurrentLevel(), 2);
}

TEST_F(GatesTest, SumsUseTheStoredCountUntilTheNextCount) {
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    doc()["level"] = 40;
    EXPECT_EQ(gates->getAllPlusHeroAtk(), 0.f);  // nothing counted yet
    // This call is not just a check: it stores the 2 that the sum below still uses after the level
    // has dropped to 1.
    EXPECT_EQ(gates->getCurrentLevel(), 2);
    doc()["level"] = 1;
    EXPECT_FLOAT_EQ(gates->getAllPlusHeroAtk(), 5.f);
    EXPECT_FLOAT_EQ(gates->plusHeroAtk(8), 13.f);
    // A count past the last gate adds up all eight, 5 + 4 + 1 + 3 = 13.
    EXPECT_FLOAT_EQ(gates->plusHeroAtk(99), 13.f);
    // `init` clears the stored count; with the 2 still in place the equipment sum would be 10.
    gates->init();
    EXPECT_EQ(gates->getAllPlusEquipAtk(), 0.f);
}

TEST_F(GatesTest, AnotherListIsCountedWithoutStoring) {
    doc()["level"] = 30;
    std::vector<KTHero> trained(2);
    for (KTHero& h : trained) h.toughExp = 60;  // body-art level 3
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    // `countOpenGates` leaves the stored count alone, whereas `getCurrentLevel` with the same list
    // replaces it. Use the first to try out a list without changing the sums in force.
    EXPECT_EQ(gates->countOpenGates(trained), 4);
    EXPECT_EQ(gates->currentLevel, 0);
    EXPECT_TRUE(gates->isOpenWithIndex(2, trained));
    EXPECT_EQ(gates->getCurrentLevel(trained), 4);
    EXPECT_EQ(gates->currentLevel, 4);
}

TEST_F(GatesTest, ConditionsAndEffectsAsConfigured) {
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    EXPECT_EQ(gates->getConditionsTypeWithIndex(0), 1);
    // Whole JSON values are compared, so an additional or renamed key in a condition fails too.
    // The key "traninglevel" has to be spelled as it is here.
    EXPECT_EQ(gates->getConditionsValueWithIndex(0), parseJson(R"({"userlevel": 10})"));
    EXPECT_EQ(gates->getConditionsValueWithIndex(2), parseJson(R"({"heroNum": 2, "traninglevel": 1})"));
    EXPECT_EQ(gates->getConditionsValueWithIndex(6), parseJson(R"({"viplevel": 3})"));
    EXPECT_EQ(gates->getEffectTypeWithIndex(3), 4);
    EXPECT_EQ(gates->getEffectValueWithIndex(3), 4);
    EXPECT_EQ(gates->getEffectValueWithIndex(9), 0);
}

}  // namespace
}  // namespace kt::test
