// The squad's combat power: the worked numbers of the rule, one scenario per row, the value
// of one worn piece, the pet factors, and another player's squad leaving the player's own
// lists alone.
#include <functional>

#include "framework/KTMessages.h"
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

// The builders here only write JSON into the record document. Nothing is computed until a test
// calls calculateAttackAndDefense(), so a scenario has to be complete before that call.
class PowerTest : public SquadDataTest {
protected:
    // A battle building whose mode lasts another hour.
    void battle(int id, int index, int level, int mode) { building(id, index, level, mode, kNow + 3600); }
    // The Blade card of most scenarios: base 100 / 80, +10 attack, in slot 1.
    Json::Value& blade(int id = 1, int slot = 1) {
        // card() hands back a reference into the record, so later writes through `c`, or through
        // the reference this method returns, change the stored card itself.
        Json::Value& c = card(id, 11001);
        c["card_atk_plus"] = 10;
        c["card_pos0"] = slot;
        return c;
    }
    // Puts a piece on the hero in `slot`. The slot is written to props_pos0, the column of the
    // player's current squad, and is matched against the hero's place in slot order, not the
    // card's id. The reference returned lets a scenario add fields such as props_slot.
    Json::Value& wear(int id, int index, int type, int slot) {
        Json::Value& p = piece(id, index, type);
        p["props_pos0"] = slot;
        return p;
    }
};

// Declared ahead because the two types need each other: PowerCase names PowerTable in its build
// function, and PowerTable takes PowerCase as its parameter type.
class PowerTable;

// One row of the table. The rows are created when the suite is instantiated, before there is a
// fixture, so a row stores its setup as a function that the test body later runs on the live
// fixture.
struct PowerCase {
    const char* name;
    std::function<void(PowerTable&)> build;
    int firstAtk;  // the hero in slot 1
    int firstDef;
    // Sum of the heroes' values after each was floored. When both totals are 0 the test takes the
    // row to mean an empty squad and ignores firstAtk and firstDef.
    int totalAtk;
    int totalDef;
};
// GoogleTest finds this overload by argument lookup and uses it to show the parameter. Without it
// a failure would print the bytes of the struct instead of the scenario's name.
void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

// The scenario lambdas are not members, so they can't reach protected builders. The using
// declarations make those builders public here; a new scenario that needs another builder needs
// another line in this list.
class PowerTable : public PowerTest, public ::testing::WithParamInterface<PowerCase> {
public:
    // The builders the scenarios use.
    using PowerTest::battle;
    using PowerTest::blade;
    using PowerTest::building;
    using PowerTest::card;
    using PowerTest::doc;
    using PowerTest::gem;
    using PowerTest::pet;
    using PowerTest::wear;
};

TEST_P(PowerTable, WorkedNumbers) {
    // The scenario is written before the log is created, so the message expected below belongs to
    // the calculation and not to the setup.
    GetParam().build(*this);
    MessageLog log({kt::msg::kPlayerValuesChanged});
    rec()->calculateAttackAndDefense();
    // Exactly one message per calculation, and this holds for the rows with an empty squad too.
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    const auto& heroes = rec()->getHerosArmed();
    if (GetParam().totalAtk == 0 && GetParam().totalDef == 0) {
        EXPECT_TRUE(heroes.empty());
    } else {
        // ASSERT rather than EXPECT: it ends the test here, before heroes[0] is read from an empty
        // list.
        ASSERT_FALSE(heroes.empty());
        EXPECT_EQ(heroes[0].finalAtk, GetParam().firstAtk);
        EXPECT_EQ(heroes[0].finalDef, GetParam().firstDef);
    }
    EXPECT_EQ(rec()->getTotalAttack(), GetParam().totalAtk);
    EXPECT_EQ(rec()->getTotalDefense(), GetParam().totalDef);
}

// Pets and skins use the Fox (80100): effect [10, _, 20, ...], skin effect [50, _, 60, ...].
Json::Value& fox(PowerTable& t, int slot) {
    // The pet gets id 5, which matters for the pet house: the pet with id 4 in some scenarios
    // comes before it in the list. Slot 1 makes it the main pet, slot 2 an ordinary one.
    Json::Value& p = t.pet(5, 80100, 1);
    p["monster_pos0"] = slot;
    return p;
}

// Flooring is done per hero and the total adds the floored values. In the love room row 158.9 and
// 53.9 give 158 + 53 = 211, where flooring the sum would give 212. The row names contain spaces
// and signs, which GoogleTest does not allow in test names, so the generator at the end builds
// "case" plus the row's index.
INSTANTIATE_TEST_SUITE_P(
    Squads, PowerTable,
    ::testing::Values(PowerCase{"plain hero: 10 + 100", [](PowerTable& t) { t.blade(); }, 110, 80, 110, 80},
                      PowerCase{"skill 20 % and building 15 %: floor(132.0 x 1.15)",
                                [](PowerTable& t) {
                                    // (100 + 10) x 1.2 = 132, then 132 x 1.15 = 151.8, floored to
                                    // 151. Defence stays at 60 because neither bonus touches it.
                                    t.card(1, 11002)["card_atk_plus"] = 10;  // Lancer: [9] gives itself +20 %
                                    t.doc()["cardListJson"]["1"]["card_pos0"] = 1;
                                    t.battle(9, 92200, 1, 2);  // 15 x 100 % / 100
                                },
                                151, 60, 151, 60},
                      PowerCase{"love room 7.9 for every hero: 151 + 7.9 -> 158",
                                [](PowerTable& t) {
                                    t.card(1, 11002)["card_atk_plus"] = 10;
                                    t.doc()["cardListJson"]["1"]["card_pos0"] = 1;
                                    t.card(2, 11005)["card_pos0"] = 2;    // 40 x 1.15 = 46 + 7.9
                                    // The card gives 5 % + 2.9 % = 7.9 % of its own base 100 / 80,
                                    // so 7.9 attack and 6.32 defence go to each hero. The first
                                    // hero's 151.8 is floored before this is added: 151 + 7.9 =
                                    // 158.9 gives 158, while adding to the unfloored value would
                                    // give 159. Defence is 60 + 6.32, floored to 66.
                                    t.card(3, 11001)["card_pos0"] = 101;  // style 2: 5 %, seat 1: 2.9 %
                                    t.battle(9, 92200, 1, 2);
                                },
                                158, 66, 158 + 53, 66 + 46},
                      PowerCase{"equipment attacks 6.6 + 7.7 floored as a sum",
                                [](PowerTable& t) {
                                    // 6 x 1.1 + 7 x 1.1 = 14.3, so attack is 124.3 and becomes
                                    // 124. Flooring each piece first would give 6 + 7 and end at
                                    // 123. Defence is 80 + 30 x 1.1 = 113.
                                    t.doc()["level"] = 10;  // gate 0: equipment +10 %
                                    t.blade();
                                    t.wear(50, 40301, 0, 1);
                                    t.wear(51, 45301, 1, 1);
                                },
                                124, 113, 124, 113},
                      PowerCase{"a later 92200 replaces an earlier one",
                                [](PowerTable& t) {
                                    t.blade();
                                    // The two buildings don't add up. 110 x 1.15 = 126.5 gives
                                    // 126; the 20 % alone would give 132 and both together 148.
                                    t.battle(8, 92200, 2, 2);  // 20 %
                                    t.battle(9, 92200, 1, 2);  // 15 %, counts
                                },
                                126, 80, 126, 80},
                      PowerCase{"defence building 92210 in mode 4",
                                [](PowerTable& t) {
                                    t.blade();
                                    // The mode scales the building's own value, and the result
                                    // applies to defence alone: 80 x 1.15 = 92, with attack left
                                    // at 110.
                                    t.battle(9, 92210, 1, 4);  // 10 x 150 % = 15 %
                                },
                                110, 92, 110, 92},
                      PowerCase{"every slot holds a matching gem: hidden attack 5",
                                [](PowerTable& t) {
                                    t.blade();
                                    // The weapon itself gives 6 attack. props_slot lists the
                                    // colour each slot wants, and the hidden 5 is added because
                                    // both slots hold a gem of their colour.
                                    Json::Value& w = t.wear(50, 40301, 0, 1);
                                    w["props_slot"] = parseJson("[0, 1]");
                                    t.gem(900, 43101, 50, 0);  // red in the red slot: +3 attack
                                    t.gem(901, 43201, 50, 1);  // blue in the blue slot: +4 defence
                                },
                                110 + 6 + 3 + 5, 80 + 4, 124, 84},
                      PowerCase{"hidden property [0, 8] gives 8 defence",
                                [](PowerTable& t) {
                                    t.blade();
                                    Json::Value& a = t.wear(51, 45301, 1, 1);
                                    // A single slot is enough for the hidden property when its gem
                                    // matches. The armour brings 7 / 30 of its own, so defence is
                                    // 80 + 30 + 2 + 8 = 120.
                                    a["props_slot"] = parseJson("[2]");
                                    t.gem(900, 43301, 51, 0);  // green: +2 / +2
                                },
                                110 + 7 + 2, 80 + 30 + 2 + 8, 119, 120},
                      PowerCase{"an empty slot: gems count, no hidden property",
                                [](PowerTable& t) {
                                    t.blade();
                                    Json::Value& w = t.wear(50, 40301, 0, 1);
                                    // The third slot has no gem, which withholds the hidden 5 for
                                    // the whole piece. The two gems that are set still count: 110
                                    // + 6 + 3 = 119 and 80 + 4 = 84.
                                    w["props_slot"] = parseJson("[0, 1, 2]");
                                    t.gem(900, 43101, 50, 0);
                                    t.gem(901, 43201, 50, 1);
                                },
                                119, 84, 119, 84},
                      PowerCase{"a gem of another colour counts, no hidden property",
                                [](PowerTable& t) {
                                    t.blade();
                                    // The slot wants colour 1 and the gem has colour 0. Its 3
                                    // attack still counts, giving 119; with the hidden property it
                                    // would be 124.
                                    t.wear(50, 40301, 0, 1)["props_slot"] = parseJson("[1]");
                                    t.gem(900, 43101, 50, 0);
                                },
                                119, 80, 119, 80},
                      PowerCase{"a two-colour gem matches either colour",
                                [](PowerTable& t) {
                                    t.blade();
                                    t.wear(50, 40301, 0, 1)["props_slot"] = parseJson("[1]");
                                    // One of the gem's colours fits the slot, so the piece counts
                                    // as fully matched: 110 + 6 + 5 + 5 = 126 attack and 80 + 5 =
                                    // 85 defence.
                                    t.gem(900, 43402, 50, 0);  // colours 0 and 1: +5 / +5, hidden +5
                                },
                                126, 85, 126, 85},
                      PowerCase{"main pet with its skin on, pet house level 1",
                                [](PowerTable& t) {
                                    t.blade();
                                    t.building(20, 92010, 1, 0, 0);  // first pet x 1.0, second x 1.5
                                    // The main pet's 10 % multiplies the pet's effect and is not
                                    // added to it: 50 x 1.1 = 55 % and 60 x 1.1 = 66 %. The
                                    // products 170.5 and 132.8 are then floored.
                                    Json::Value& p = fox(t, 1);      // main: + 10 %
                                    p["curSkin"] = 1;
                                    p["skinExpiredTime"] = SquadDataTest::kNow + 60;
                                },
                                170, 132, 170, 132},  // 110 x 1.55, 80 x 1.66
                      PowerCase{"an expired skin uses the plain effect",
                                [](PowerTable& t) {
                                    t.blade();
                                    t.building(20, 92010, 1, 0, 0);
                                    Json::Value& p = fox(t, 1);
                                    p["curSkin"] = 1;
                                    // The skin is still selected in curSkin, but its time has
                                    // passed, so the effect falls back to 10 and 20. With the main
                                    // pet's plus that is 11 % and 22 %.
                                    p["skinExpiredTime"] = SquadDataTest::kNow - 1;
                                },
                                122, 97, 122, 97},  // 110 x 1.11, 80 x 1.22
                      PowerCase{"pet house multiplier by list position",
                                [](PowerTable& t) {
                                    t.blade();
                                    t.building(20, 92010, 1, 0, 0);
                                    // Pet 4 is walked first and uses up the x 1.0 position though
                                    // it stands in no slot. The Fox gets x 1.5: 10 becomes 15 %
                                    // and 20 becomes 30 %, so 110 x 1.15 = 126.5 and 80 x 1.3 =
                                    // 104. Slot 2 brings no main pet plus.
                                    t.pet(4, 80200, 1);  // not placed, still takes position 0
                                    fox(t, 2);           // position 1: x 1.5
                                },
                                126, 104, 126, 104},
                      PowerCase{"without a pet house every multiplier is 1",
                                [](PowerTable& t) {
                                    t.blade();
                                    // The same two pets as in the row before, but now the Fox's
                                    // list position has no effect: 110 x 1.1 = 121 and 80 x 1.2 =
                                    // 96.
                                    t.pet(4, 80200, 1);
                                    fox(t, 2);
                                },
                                121, 96, 121, 96},
                      PowerCase{"without a pet house the main pet still gets its plus",
                                [](PowerTable& t) {
                                    t.blade();
                                    // The main pet's plus comes from slot 1 and not from the
                                    // building, so the result equals that of the expired skin at a
                                    // x 1.0 position.
                                    fox(t, 1);
                                },
                                122, 97, 122, 97},
                      PowerCase{"snake, activation and transfer",
                                [](PowerTable& t) {
                                    Json::Value& c = t.blade();
                                    c["snake_atk"] = 150;  // 12.9 -> 12
                                    // Adds 0, not the -1 that flooring -0.5 would give.
                                    c["snake_def"] = 150;  // -0.5 -> 0
                                    c["activate_atk"] = 3;
                                    // A transfer is paid for by the other value. The 5 attack
                                    // gained here cost 5 defence (80 to 75), and the 2 defence
                                    // below cost 2 attack (110 to 108).
                                    c["trans_atk"] = 5;
                                    c["trans_def"] = 2;
                                },
                                108 + 12 + 3 + 5, 75 + 2, 128, 77},
                      PowerCase{"gates 0 and 1 count, gate 3 after the closed gate 2 does not",
                                [](PowerTable& t) {
                                    // 110 x 1.05 = 115.5 gives 115. Gates open in order, so a
                                    // closed gate shuts out the later ones; with gate 3 counted as
                                    // well the hero would have 119. Gate 0 raises equipment, and
                                    // none is worn here.
                                    t.doc()["level"] = 30;
                                    t.blade();
                                },
                                115, 80, 115, 80},  // 110 x 1.05
                      PowerCase{"team skill: the Healer in the love room completes the Archer's pair",
                                [](PowerTable& t) {
                                    t.blade();
                                    t.card(2, 11004)["card_pos0"] = 2;
                                    Json::Value& healer = t.card(3, 11005);
                                    // The Healer is not a squad hero and so is missing from the
                                    // totals, yet its presence in the love room is enough to
                                    // complete the pair. Its 13 % is taken from its own 40 / 40,
                                    // which gives 5.2 to both values of each hero.
                                    healer["card_pos0"] = 102;
                                    healer["card_style"] = 12;  // 8 % + seat 2 5 %
                                },
                                // Blade: 110 + 40 x 0.13 = 115.2; 80 x 1.1 + 40 x 0.13 = 93.2
                                115, 93, 115 + 95, 93 + 75},
                      PowerCase{"no heroes: buildings, pets and love room change nothing",
                                [](PowerTable& t) {
                                    t.battle(9, 92200, 1, 2);
                                    fox(t, 1);
                                    // A card in a love room seat does not become a hero, so the
                                    // list stays empty and there is nothing for the bonuses to act
                                    // on.
                                    t.card(3, 11001)["card_pos0"] = 101;
                                },
                                0, 0, 0, 0},
                      PowerCase{"position 100 is neither squad nor love room",
                                [](PowerTable& t) { t.card(3, 11001)["card_pos0"] = 100; }, 0, 0, 0, 0}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(PowerTest, EveryRecomputationPostsSixAndRebuildsFromScratch) {
    card(1, 11002)["card_pos0"] = 1;
    MessageLog log({kt::msg::kPlayerValuesChanged});
    rec()->calculateAttackAndDefense();
    // Nothing in the record has changed since the first call, yet the second one posts its message
    // again.
    rec()->calculateAttackAndDefense();
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged}));
    // Skill percentages never carry over from one calculation to the next.
    ASSERT_EQ(rec()->getHerosArmed().size(), 1u);
    // A value carried over from the first run would show up here as 0.4 and as 140 attack below.
    EXPECT_DOUBLE_EQ(rec()->getHerosArmed()[0].atkMul, 0.2);
    EXPECT_EQ(rec()->getHerosArmed()[0].finalAtk, 120);
}

TEST_F(PowerTest, HeroesSortBySlotAndWearBySortedPosition) {
    // Keys are walked as text: "10" before "9", yet slot order wins.
    card(10, 11005)["card_pos0"] = 2;
    card(9, 11001)["card_pos0"] = 1;
    // Worn by sorted place: this goes to card 10, which was walked first but stands second.
    wear(50, 40303, 0, 2);  // the Stick on the hero in slot 2
    rec()->calculateAttackAndDefense();
    const auto& heroes = rec()->getHerosArmed();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].cardId, 9);
    EXPECT_EQ(heroes[1].cardId, 10);
    EXPECT_EQ(heroes[1].weaponIndex, 40303);
    // The base of 40 plus the Stick's 3.
    EXPECT_EQ(heroes[1].finalAtk, 43);
    // listIndex keeps the order in which the heroes were built, even after the list has been
    // sorted by slot.
    EXPECT_EQ(heroes[0].listIndex, 1);  // built second
}

TEST_F(PowerTest, APieceBeyondTheSquadOrOfAnotherKindIsIgnored) {
    blade();
    wear(50, 40301, 0, 2);  // slot 2: nobody there
    // The slot does hold a hero, so it is the piece's type that keeps it out.
    wear(52, 47001, 4, 1);  // a plain item
    rec()->calculateAttackAndDefense();
    EXPECT_EQ(rec()->getTotalAttack(), 110);
    // -1 stands for no weapon.
    EXPECT_EQ(rec()->getHerosArmed()[0].weaponIndex, -1);
}

TEST_F(PowerTest, CurrentSquadPieceGainsTheGatePlusTheFightTeamFormDoesNot) {
    doc()["level"] = 10;
    blade();
    wear(50, 40301, 0, 1);
    piece(51, 40301, 0);  // not worn in the current squad
    rec()->calculateAttackAndDefense();
    double a = 0, d = 0;
    rec()->getInsetEquipTotalAttackAndDefense(50, 40301, 1, a, d);
    // 6 x 1.1 for gate 0. The product is not exact in binary, hence the tolerance here and exact
    // comparisons for the plain 6.0.
    EXPECT_NEAR(a, 6.6, 1e-9);
    // The same worn piece, asked for through the fight team form, comes back without the gate
    // plus.
    rec()->getInsetEquipTotalAttackAndDefenseFromFightTeam(50, 40301, 1, a, d);
    EXPECT_DOUBLE_EQ(a, 6.0);
    // An owned piece that nobody in the current squad wears gets no gate plus either.
    rec()->getInsetEquipTotalAttackAndDefense(51, 40301, 1, a, d);
    EXPECT_DOUBLE_EQ(a, 6.0);
    rec()->getInsetEquipTotalAttackAndDefense(0, 40301, 1, a, d);  // not owned: static value
    EXPECT_DOUBLE_EQ(a, 6.0);
}

TEST_F(PowerTest, PetFactorsAllFourAndTheViewedPlayersPets) {
    building(20, 92010, 1, 0, 0);
    Json::Value& p = pet(5, 80100, 1);
    p["monster_pos0"] = 1;
    p["curSkin"] = 1;
    p["skinExpiredTime"] = kNow + 60;
    double a, d, s, f;
    // The factors are fractions, not percentages. For attack: 50 from the skin x 1.0 for the first
    // place in the pet house x 1.1 for the main pet, divided by 100, is 0.55.
    rec()->calculateMonsterBuff(a, d, s, f, false);
    EXPECT_NEAR(a, 0.55, 1e-12);
    EXPECT_NEAR(d, 0.66, 1e-12);
    EXPECT_NEAR(s, 0.77, 1e-12);
    EXPECT_NEAR(f, 0.88, 1e-12);

    // Another player's pets, placed in that player's viewed squad group 1.
    Json::Value other;
    // The viewed squad is group 1, so the slot is read from monster_pos1. Slot 2 is not the main
    // place, which leaves the plain 5 %.
    pet(1, 80200, 1, other)["monster_pos1"] = 2;
    ReturnBaseData::setViewedSquadSource([&other] { return ReturnBaseData::ViewedSquad{&other, 1}; });
    // The last argument selects the viewed player's pets. The player's own Fox is still placed and
    // would give 0.55.
    rec()->calculateMonsterBuff(a, d, s, f, true);
    EXPECT_NEAR(a, 0.05, 1e-12);
    EXPECT_NEAR(d, 0.05, 1e-12);
    ReturnBaseData::setViewedSquadSource(nullptr);
    // Without a source the viewed form yields 0 and does not fall back to the player's own pets.
    rec()->calculateMonsterBuff(a, d, s, f, true);
    EXPECT_EQ(a, 0.0);
}

TEST_F(PowerTest, SingleHeroQueries) {
    blade(1, 1)["toughExp"] = 10;  // body-art level 1: +3
    // Owned but in no squad: position 0 means not placed.
    card(2, 11005)["card_pos0"] = 0;
    Json::Value& w = wear(50, 40301, 0, 1);
    // Level 3 is two steps above the first, so the weapon is worth 12. The gem's 1 makes it the 13
    // expected below.
    w["props_level"] = 3;  // tough 10 + 2 x 1
    w["props_slot"] = parseJson("[0]");
    gem(900, 43101, 50, 0);  // bodyskill 1
    wear(51, 42301, 33, 1);  // tough 4
    wear(52, 45301, 1, 2);   // another slot
    rec()->calculateAttackAndDefense();

    // Both start at a value no hero has, so the results must have been written by the call.
    int a = -5, d = -5;
    rec()->getArmedHeroTotalAttackAndDefense(1, a, d);
    EXPECT_EQ(a, rec()->getHerosArmed()[0].finalAtk);
    EXPECT_EQ(d, rec()->getHerosArmed()[0].finalDef);
    rec()->getArmedHeroTotalAttackAndDefense(2, a, d);  // not in the squad
    // Asking for a hero outside the squad writes zeros; the Blade's values from the call before do
    // not stay behind.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);

    engine::LogCapture capture;
    // 13 for the weapon with its gem and 4 for the cowry. The piece in slot 2 is left out.
    EXPECT_FLOAT_EQ(rec()->getEquipArtValue(1), 13.f + 4.f);
    EXPECT_FALSE(capture.contains("props_pos0"));  // a value asked for on every redraw logs nothing
    EXPECT_EQ(rec()->getEquipArtValue(2), 0.f);
    // The pieces follow their writes: the cowry taken off, then put on again.
    rec()->baseDataJson.editEntry("propsListJson", "51")["props_pos0"] = 0;
    EXPECT_FLOAT_EQ(rec()->getEquipArtValue(1), 13.f);
    rec()->baseDataJson.editEntry("propsListJson", "51")["props_pos0"] = 1;
    EXPECT_FLOAT_EQ(rec()->getEquipArtValue(1), 13.f + 4.f);
    // (1.5 x 0 + 20) + 3 + 0
    EXPECT_FLOAT_EQ(rec()->getTotalBodyArtValue(1), 23.f);
    // An id the record does not hold gives 0.
    EXPECT_FLOAT_EQ(rec()->getTotalBodyArtValue(77), 0.f);
}

TEST_F(PowerTest, AnotherSquadOfTheRecordPairsItsOwnLoveRoomSeats) {
    blade(1, 1);
    // Squad 4 holds the Blade too, with a love-room card in its seat 2 (5 % + 5 %).
    doc()["cardListJson"]["1"]["card_pos4"] = 1;
    Json::Value& lover = card(3, 11001);
    lover["card_pos4"] = 102;
    std::vector<KTHero> heroes;
    std::vector<KTHero> team;
    int a = 0, d = 0;
    // The two column names select the squad. The results go to the variables passed in, and love
    // room cards are collected in `team`, apart from the heroes.
    rec()->calculateAttackAndDefense(doc(), heroes, a, d, "card_pos4", "props_pos4", false, &team);
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(a, 110 + 10);  // 100 x 0.10
    EXPECT_EQ(d, 80 + 8);
    // The player's own squad has not been calculated in this test, and computing squad 4 must not
    // fill its list.
    EXPECT_TRUE(rec()->getHerosArmed().empty());
}

// Another player's record, viewed while the player's own squad is computed.
TEST_F(PowerTest, ViewingAnotherSquadLeavesThePlayersOwnListsAlone) {
    doc()["level"] = 30;
    blade(1, 1);
    card(2, 11004)["card_pos0"] = 2;
    card(3, 11005)["card_pos0"] = 101;
    wear(50, 40301, 0, 1);
    battle(9, 92200, 1, 2);
    pet(5, 80100, 1)["monster_pos0"] = 1;
    rec()->calculateAttackAndDefense();
    // Snapshots for comparing later. The lists themselves can't serve, because they are what the
    // viewed calculation might alter.
    const auto armedBefore = describe(rec()->getHerosArmed());
    const auto teamBefore = describe(rec()->herosWorkList);
    const int atkBefore = rec()->getTotalAttack();
    const int defBefore = rec()->getTotalDefense();
    // The gates are a shared object, and the viewed squad opens more of them than the player has,
    // so its level is one of the things that could leak.
    const int gatesBefore = EightInnerGatesData::shared()->currentLevel;
    ASSERT_EQ(teamBefore.size(), 1u);

    // The viewed player: squad group 1, own gems and pets, a love-room card, trained heroes.
    Json::Value other;
    Json::Value& x = card(31, 11001, other);
    x["card_pos1"] = 1;
    // Training on both viewed heroes is what opens the gates for that squad.
    x["toughExp"] = 10;
    Json::Value& y = card(32, 11002, other);
    y["card_pos1"] = 2;
    y["toughExp"] = 10;
    card(33, 11003, other)["card_pos1"] = 103;
    Json::Value& w = piece(60, 40301, 0, other);
    w["props_pos1"] = 1;
    w["props_slot"] = parseJson("[0]");
    gem(990, 43101, 60, 0, other);
    pet(7, 80200, 1, other)["monster_pos1"] = 1;
    ReturnBaseData::setViewedSquadSource([&other] { return ReturnBaseData::ViewedSquad{&other, 1}; });

    MessageLog log({kt::msg::kPlayerValuesChanged});
    std::vector<KTHero> viewed;
    std::vector<KTHero> viewedTeam;
    int a = 0, d = 0;
    rec()->calculateAttackAndDefense(other, viewed, a, d, "card_pos1", "props_pos1", true, &viewedTeam);
    // The message tells listeners that the player's own values changed, so computing someone
    // else's squad must stay silent.
    EXPECT_TRUE(log.ids.empty());
    ASSERT_EQ(viewed.size(), 2u);
    // The card at position 103 lands here and is not counted among the two heroes.
    EXPECT_EQ(viewedTeam.size(), 1u);
    // Its gem and hidden property count: 6 + 3 + 5, with the viewed squad's trained heroes
    // opening gates 0-3 (equipment +10 %, hero attack +9 %) and its pet +5 %.
    EXPECT_EQ(viewed[0].weaponIndex, 40301);
    // (6 + 3 + 5) x 1.1 = 15.4: the gate plus covers the gem and the hidden property as well as
    // the weapon's own value.
    EXPECT_NEAR(viewed[0].weaponAtk, 15.4, 1e-9);

    EXPECT_EQ(describe(rec()->getHerosArmed()), armedBefore);
    EXPECT_EQ(describe(rec()->herosWorkList), teamBefore);
    EXPECT_EQ(rec()->getTotalAttack(), atkBefore);
    EXPECT_EQ(EightInnerGatesData::shared()->currentLevel, gatesBefore);

    // The checks above show that nothing visible moved. Calculating again also shows that no
    // leftover of the viewed squad enters the player's next result.
    rec()->calculateAttackAndDefense();
    EXPECT_EQ(describe(rec()->getHerosArmed()), armedBefore);
    EXPECT_EQ(describe(rec()->herosWorkList), teamBefore);
    EXPECT_EQ(rec()->getTotalAttack(), atkBefore);
    EXPECT_EQ(rec()->getTotalDefense(), defBefore);
}

}  // namespace
}  // namespace kt::test
