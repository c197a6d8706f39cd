// Attack, defence, toughness and damage reduction, the range tables, the element
// advantage and the card capacity.
#include "Classes/data/KTJson.h"
#include "engine/Log.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

// The helpers write straight into the player's record, so a test needs no login answer; the
// formulas read owned pieces and gems from there by id.
class FormulasTest : public StaticDataTest {
protected:
    // `slots` is JSON text for the slot array. Its length matters as well as its entries, because
    // a gem placed past the end of the array adds nothing.
    void addOwnedPiece(int id, int index, int starStep, const char* slots) {
        Json::Value& piece = doc()["propsListJson"][kt::json::key(id)];
        piece["props_id"] = id;
        piece["props_index"] = index;
        piece["props_type"] = 0;
        piece["starStep"] = starStep;
        piece["props_slot"] = parseJson(slots);
    }
    // A gem is not nested in the piece that holds it: `itemId` names the piece and `pos` the slot,
    // counted from 0. An id that matches no asked piece is allowed and simply leaves the gem out
    // of the sums.
    void addGem(int id, int index, int itemId, int pos) {
        Json::Value& gem = doc()["gemListJson"][kt::json::key(id)];
        gem["gem_id"] = id;
        gem["gem_index"] = index;
        gem["gem_itemid"] = itemId;
        gem["gem_pos"] = pos;
    }
    // The order matters: the file has to be written and its folder made the search path before the
    // reload, since the reload is what makes `st()` answer from the new text. `text` stands for
    // the whole table, so keys left out of it are missing, not inherited.
    void replaceTable(const std::string& relative, const std::string& text) {
        writable->write("localization_EN/" + relative, text);
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
        reload();
    }
};

// The last argument is the renewal count. One renewal fits a factor of 1.2 with the result rounded
// down: 1.2 x 107 = 128.4 gives 128, and 1.2 x 86 = 103.2 gives 103.
TEST_F(FormulasTest, HeroAttackAndDefenseWithRenewal) {
    double atk = 0, def = 0;
    st()->getHeroStaticAttackAndDefenseByLevel(10101, 4, atk, def, 0);
    EXPECT_EQ(atk, 107);
    EXPECT_EQ(def, 86);
    st()->getHeroStaticAttackAndDefenseByLevel(10101, 4, atk, def, 1);
    EXPECT_EQ(atk, 128);
    EXPECT_EQ(def, 103);
    // A renewal count beyond the coefficients reads a coefficient of 0.
    st()->getHeroStaticAttackAndDefenseByLevel(10101, 4, atk, def, 3);
    EXPECT_EQ(atk, 0);
    st()->getHeroStaticAttackAndDefenseByLevel(19999, 4, atk, def, 0);
    EXPECT_EQ(atk, 0);
    EXPECT_EQ(def, 0);
}

// The two steps of 40101 add up: the first is worth a tenth of the level's attack, the second a
// flat 5 attack and 7 defence. At attack 50 both attack parts are 5, so only the next test, with
// attack 80, tells them apart (88, then 93).
TEST_F(FormulasTest, EquipmentStarStepEffects) {
    addOwnedPiece(5, 40101, 0, "[]");
    double atk = 0, def = 0;
    st()->getEquipmentStaticAttackAndDefenseByLevel(40101, 1, atk, def, 5, 2);
    EXPECT_EQ(atk, 60);  // 50 + floor(0.1 x 50) + 5
    EXPECT_EQ(def, 17);  // 10 + 7
    st()->getEquipmentStaticAttackAndDefenseByLevel(40101, 1, atk, def, 5, 1);
    EXPECT_EQ(atk, 55);
    EXPECT_EQ(def, 10);
    // Steps beyond the effect list add nothing more.
    st()->getEquipmentStaticAttackAndDefenseByLevel(40101, 1, atk, def, 5, 9);
    EXPECT_EQ(atk, 60);
    // A base item ("pid" 0) without an owned piece has no base item to take effects from.
    st()->getEquipmentStaticAttackAndDefenseByLevel(40101, 1, atk, def, 0, 2);
    EXPECT_EQ(atk, 50);
    // An upgraded item takes the effects of the base item its "pid" names.
    st()->getEquipmentStaticAttackAndDefenseByLevel(40102, 1, atk, def, 0, 2);
    EXPECT_EQ(atk, 71);  // 60 + 6 + 5
}

TEST_F(FormulasTest, EquipmentTakesStarStepAndBaseItemFromTheOwnedPiece) {
    addOwnedPiece(5, 40101, 1, "[]");
    double atk = 0, def = 0;
    // 40201 has pid 0: the owned piece's static item gives the effects, its star step the count.
    st()->getEquipmentStaticAttackAndDefenseByLevel(40201, 1, atk, def, 5, 0);
    EXPECT_EQ(atk, 88);  // 80 + floor(0.1 x 80)
    // A star step given by the caller wins over the stored one: the piece has step 1, yet step 2
    // is applied, 80 + 8 + 5. Only a 0 falls back to the piece.
    st()->getEquipmentStaticAttackAndDefenseByLevel(40201, 1, atk, def, 5, 2);
    EXPECT_EQ(atk, 93);
    // No owned piece and no star step: the values of the level alone.
    st()->getEquipmentStaticAttackAndDefenseByLevel(40201, 2, atk, def, 0, 0);
    EXPECT_EQ(atk, 84);
}

// Owning the piece lifts its toughness from 10 to 10.5 before any gem is set. The gems then add
// their bodyskill, 10.5 + 4 + 2 = 16.5, while the skill effect sums their y values, 0.25 + 0.1 =
// 0.35. Position 3 holds a 0 in the slot array and its gem still counts, so the entry there does
// not decide.
TEST_F(FormulasTest, ToughnessWithInlaidGems) {
    EXPECT_FLOAT_EQ(st()->getBodySkillByLevel(10101, 3), 23.f);
    EXPECT_FLOAT_EQ(st()->getEquipTishuValue(40101, 2, 0), 10.f);

    addOwnedPiece(7, 40101, 0, "[1, 1, 0, 0, 1]");
    EXPECT_FLOAT_EQ(st()->getEquipTishuValue(40101, 2, 7), 10.5f);
    addGem(900, 43105, 7, 0);  // bodyskill 4, y 0.25
    addGem(901, 43201, 7, 3);  // bodyskill 2, y 0.1
    addGem(902, 43208, 7, 4);  // beyond the fourth slot: not counted
    addGem(903, 43303, 8, 1);  // set in another piece
    EXPECT_FLOAT_EQ(st()->getEquipTishuValue(40101, 2, 7), 16.5f);
    EXPECT_FLOAT_EQ(st()->getEquipSkillEffectValue(7), 0.35f);
    EXPECT_FLOAT_EQ(st()->getEquipSkillEffectValue(0), 0.f);
    EXPECT_FLOAT_EQ(st()->getEquipSkillEffectValue(99), 0.f);
}

// With two slots, position 3 lies past the end of the array although it is below the limit of
// four. Only the first gem counts: 10.5 + 4 = 14.5, against 16.5 with the longer array.
TEST_F(FormulasTest, OnlyTheSlotsThePieceHasAreCounted) {
    addOwnedPiece(7, 40101, 0, "[1, 1]");
    addGem(900, 43105, 7, 0);
    addGem(901, 43201, 7, 3);
    EXPECT_FLOAT_EQ(st()->getEquipTishuValue(40101, 2, 7), 14.5f);
}

// The results agree with x / (x + 100): 100 / 200 is 0.5 and 100000 / 100100 is about 0.999. The
// reduction approaches 1 but must not reach it here, or a hit would do no damage at all.
TEST_F(FormulasTest, DamageReduction) {
    EXPECT_FLOAT_EQ(st()->getMianShangLvValue(0), 0.f);
    EXPECT_FLOAT_EQ(st()->getMianShangLvValue(100), 0.5f);
    EXPECT_LT(st()->getMianShangLvValue(100000), 1.f);
    EXPECT_GT(st()->getMianShangLvValue(100000), 0.99f);
}

// A missing k1 and a negative one are treated alike and switch the reduction off, whatever the
// toughness.
TEST_F(FormulasTest, DamageReductionWithoutAPositiveK1IsZero) {
    replaceTable("static/config.json", R"({"skillYCut": {"k2": 1}})");
    EXPECT_EQ(st()->getMianShangLvValue(100), 0.f);
    replaceTable("static/config.json", R"({"skillYCut": {"k1": -5, "k2": 1}})");
    EXPECT_EQ(st()->getMianShangLvValue(100), 0.f);
    replaceTable("static/config.json", R"({"skillYCut": {"k1": 100, "k2": 0}})");
    // With k2 at 0 a value of 50 already gives the full 1, yet 0 has to stay 0. A NaN from
    // dividing zero by zero would fail this comparison, as NaN equals nothing.
    EXPECT_EQ(st()->getMianShangLvValue(0), 0.f);
    EXPECT_FLOAT_EQ(st()->getMianShangLvValue(50), 1.f);
}

// Upper bounds belong to their row: 100 is still in the first row and 101 in the second. A score
// outside the rows gives 0 on either side, as 0 and 201 show, and a negative amount of money gives
// an empty text.
TEST_F(FormulasTest, RangeTables) {
    EXPECT_EQ(st()->getCurrRankScore(0), 0);
    EXPECT_EQ(st()->getCurrRankScore(1), 1);
    EXPECT_EQ(st()->getCurrRankScore(100), 1);
    EXPECT_EQ(st()->getCurrRankScore(101), 2);
    EXPECT_EQ(st()->getCurrRankScore(201), 0);

    EXPECT_EQ(st()->getEnemyMoneyIntroduce(-1), "");
    EXPECT_EQ(st()->getEnemyMoneyIntroduce(100), "poor");
    EXPECT_EQ(st()->getEnemyMoneyIntroduce(101), "modest");
    EXPECT_EQ(st()->getEnemyMoneyIntroduce(1001), "rich");
    EXPECT_EQ(st()->getEnemyMoneyIntroduce(5000), "rich");  // the last row has no upper bound
}

// The second argument is the level and the third the star, both counted from 1. Level 0, level 4
// in a table of three levels, and star 4 give 0 instead of reading outside the table.
TEST_F(FormulasTest, ExperienceTableIsByLevelThenStar) {
    EXPECT_EQ(st()->getCurrStarOfCardExp(2, 1, 1, 0), 10);
    EXPECT_EQ(st()->getCurrStarOfCardExp(2, 2, 3, 0), 35);
    EXPECT_EQ(st()->getCurrStarOfCardExp(0, 3, 2, 7), 30);
    EXPECT_EQ(st()->getCurrStarOfCardExp(2, 4, 1, 0), 0);
    EXPECT_EQ(st()->getCurrStarOfCardExp(2, 0, 1, 0), 0);
    EXPECT_EQ(st()->getCurrStarOfCardExp(2, 1, 4, 0), 0);
    EXPECT_EQ(st()->getMaxCardLevel(), 3);
}

// The advantage has a direction: 0 over 1 holds, 1 over 0 does not. Unknown elements or heroes
// answer false.
TEST_F(FormulasTest, TalkChannelsAndElementAdvantage) {
    EXPECT_EQ(st()->getCurrTypeHorns(0), 3);
    EXPECT_EQ(st()->getCurrTypeHorns(1), 5);
    EXPECT_EQ(st()->getCurrTypeHorns(2), 0);

    EXPECT_TRUE(st()->isBasedOnMark(0, 1));
    EXPECT_FALSE(st()->isBasedOnMark(1, 0));
    // The capture has to exist before the calls whose log lines it is asked for. Each result is
    // logged as a digit, so the two searches cannot match each other's line.
    engine::LogCapture log;
    EXPECT_TRUE(st()->isDefendBeforeAttack(0, 1));
    EXPECT_TRUE(log.contains("=== 1"));
    EXPECT_FALSE(st()->isDefendBeforeAttack(1, 2));
    EXPECT_TRUE(log.contains("=== 0"));
    EXPECT_FALSE(st()->isDefendBeforeAttack(5, 5));

    EXPECT_TRUE(st()->isKeltoMirror(1, 10101));
    EXPECT_FALSE(st()->isKeltoMirror(0, 10101));
    EXPECT_FALSE(st()->isKeltoMirror(5, 10101));
    EXPECT_FALSE(st()->isKeltoMirror(1, 19999));
}

// Two cards and one piece of equipment make 3, and the gem makes 4. The check is true as soon as
// the capacity is reached, not only once it is exceeded, so it means that there is no room for
// another card.
TEST_F(FormulasTest, CardCapacityCountsCardsEquipmentAndGems) {
    Json::Value& record = doc();
    record["cardListJson"]["1"]["card_id"] = 1;
    record["cardListJson"]["2"]["card_id"] = 2;
    record["propsListJson"]["10"]["props_type"] = 0;
    record["propsListJson"]["11"]["props_type"] = 4;  // stackable: not counted
    EXPECT_EQ(st()->getHeroAndEquipCarsNums(), 3);
    EXPECT_FALSE(st()->tooManyCards());
    record["gemListJson"]["20"]["gem_id"] = 20;
    EXPECT_EQ(st()->getHeroAndEquipCarsNums(), 4);
    EXPECT_TRUE(st()->tooManyCards());  // at the capacity
}

}  // namespace
}  // namespace kt::test
