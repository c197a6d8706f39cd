// Levels and values at the int limits, from the server's login answer and from the static
// tables: the record reads them and every formula over them computes without overflow; a
// server counter the client steps stops at the limit.
#include <climits>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "tests/data/SquadTestKit.h"
#include "tests/support/LoginPayload.h"

namespace kt::test {
namespace {

using login::Record;

class ExtremeLevelsTest : public SquadDataTest {};

// A login answer whose squad card, worn piece, pet and pet house stand at `level`.
Record recordAt(int32_t level) {
    Record r;
    r.base.intRow = [level](int row) {
        if (row == 8) return level;  // the player's level
        if (row == 10) return 1;     // current squad
        return login::minimalRow(row);
    };
    login::Card card;
    card.id = 7001;
    card.head = {11001, 2, level, level, level, level, level, 0, 0, 0, 0, level, 0, 1, 0, 0, 0, 0};
    card.tail = {level, level, level, level, level, level, level, level, level, level};
    r.cards.push_back(card);
    login::Item weapon;
    weapon.id = 8001;
    weapon.type = 0;
    weapon.index = 40301;
    weapon.level = level;
    weapon.equip = {level, 0, 1, 0, 0, 0, 0, 0, 0, 0, level};
    r.items.push_back(weapon);
    r.buildings = {{501, 92010, level, 0, 0, 0, 0, 0, 1}, {502, 92200, level, level, level, 0, 0, 0, 2}};
    login::Pet pet;
    pet.id = 601;
    pet.index = 80100;
    pet.level = level;
    pet.pos = {0, 1, 0, 0, 0, 0};
    r.pets.push_back(pet);
    return r;
}

class ExtremeLogin : public ExtremeLevelsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ExtremeLogin, IsReadAndEveryFormulaComputes) {
    const int32_t level = GetParam();
    TMInputStream* s = streamOf(recordAt(level).bytes());
    ASSERT_TRUE(rec()->returnGameBaseData(s));
    EXPECT_EQ(kt::json::intAt(doc()["cardListJson"]["7001"], "card_level"), level);

    // The recomputation at login ran; these run the formulas again, one by one.
    rec()->calculateAttackAndDefense();
    int attack = 0, defense = 0;
    rec()->getArmedHeroTotalAttackAndDefense(7001, attack, defense);
    double a = 0, d = 0, skill = 0, fourth = 0;
    rec()->calculateMonsterBuff(a, d, skill, fourth, false);
    st()->getHeroStaticAttackAndDefenseByLevel(11001, level, a, d, level);
    st()->getEquipmentStaticAttackAndDefenseByLevel(40301, level, a, d, 8001, level);
    st()->getBodySkillByLevel(11001, level);
    st()->getEquipTishuValue(40301, level, 8001);
    st()->getMianShangLvValue(level);
    st()->getCurrStarOfCardExp(0, level, level, 0);
    st()->getCurrRankScore(level);
    rec()->getTotalBodyArtValue(7001);
    rec()->getBodyArtLevel(level);
    rec()->getBodyExp(level);
    rec()->getBeforeBodyExp(level);
    rec()->userNeedGetLevelupRewards(level);
    rec()->calculateBuildBuff(502);
    rec()->getCurrentMaxMonsterSlots();
    rec()->isSquadUnlocked(level);
    rec()->getCurrentLevelMaxEnergy();
    rec()->getEnergyToFullCountDown();
    rec()->getMaxBuildIncomeIn24Hours();
}

INSTANTIATE_TEST_SUITE_P(Limits, ExtremeLogin, ::testing::Values(INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX),
                         [](const ::testing::TestParamInfo<int32_t>& i) {
                             const std::string v = std::to_string(i.param);
                             return v[0] == '-' ? "minus" + v.substr(1) : v;
                         });

TEST_F(ExtremeLevelsTest, CountsAddedToCountsAtIntMaxStayAtIntMax) {
    TMInputStream* s = streamOf(recordAt(1).bytes());
    ASSERT_TRUE(rec()->returnGameBaseData(s));
    for (int i = 0; i < 2; ++i) rec()->appendCardData(5, 0, 0, INT_MAX, 0);
    EXPECT_EQ(kt::json::toInt(doc()["boxes"]["copper"]), INT_MAX);
    for (int i = 0; i < 2; ++i) rec()->appendItemData(9001, 47001, INT_MAX, Json::Value());
    EXPECT_EQ(rec()->getItemCount(47001), INT_MAX);
}

TEST_F(ExtremeLevelsTest, AWonRevengeOnAnEnemyFoughtIntMaxTimesStaysAtIntMax) {
    // The root layer first, as in the game: entering the login state it clears the models.
    GameLayer::instance();
    ReturnWarsProcessData::shared()->battleJson = parseJson(R"({"user_is_win": 1})");
    Json::Value& social = ReturnSocialData::shared()->socialData;
    social = parseJson(R"({"enemies": [{"id": 7007, "todayFight": 2147483647}]})");
    ReturnSocialData::shared()->onEnemyRevenge(7007);
    EXPECT_EQ(social["enemies"][0]["todayFight"].asInt(), INT_MAX);
    social = Json::Value();
    ReturnWarsProcessData::shared()->battleJson = Json::Value();
}

}  // namespace
}  // namespace kt::test
