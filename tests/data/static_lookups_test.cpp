// Records, fields, texts, task and growth-task lookups, day limits and array helpers, and
// the rule that no lookup changes a loaded table.
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

using StaticLookupsTest = StaticDataTest;

TEST_F(StaticLookupsTest, TipsTemplatesAndNames) {
    EXPECT_EQ(st()->getTipByID(50103), "Connection lost");
    EXPECT_EQ(st()->getTipByID(0), "Zero tip");
    EXPECT_EQ(st()->getTipByID(50104), "NO_TIP_ASK_VEK");
    EXPECT_EQ(st()->getMessageTemplateByID(1), "@1 attacked you");
    EXPECT_EQ(st()->getMessageTemplateByID(2), "");
    EXPECT_EQ(st()->getIndexName(10101), "Ember");
    EXPECT_EQ(st()->getIndexName(40101), "Wooden Sword");
    EXPECT_EQ(st()->getIndexName(43105), "Red Gem 5");
    EXPECT_EQ(st()->getIndexName(92100), "Mint");
    EXPECT_EQ(st()->getIndexName(80100), "Fox");
    EXPECT_EQ(st()->getIndexName(0), "");
}

struct FieldCase {
    const char* what;
    int kind;
    int id;
    const char* field;
    int asInt;
    const char* asString;
    bool jsonIsNull;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.what; }

class FieldByKind : public StaticDataTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldByKind, ChoosesTheTableByKind) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(st()->getCardJsonByInt(c.kind, c.id, c.field), c.asInt);
    EXPECT_EQ(st()->getCardJsonByString(c.kind, c.id, c.field), c.asString);
    EXPECT_EQ(st()->getCardJsonByJson(c.kind, c.id, c.field).isNull(), c.jsonIsNull);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldByKind,
                         ::testing::Values(FieldCase{"weapon", 0, 40101, "para1", 50, "50", false},
                                           FieldCase{"armour", 1, 45101, "para2", 40, "40", false},
                                           FieldCase{"plain_item", 4, 47108, "name", 0, "Copper Key", false},
                                           FieldCase{"cowry", 33, 42101, "type", 33, "33", false},
                                           FieldCase{"any_equipment", 100, 40201, "para1", 80, "80", false},
                                           FieldCase{"hero", 2, 10101, "atk", 100, "100", false},
                                           FieldCase{"pet_int_reads_nothing", 3, 80100, "name", 0, "Fox", true},
                                           FieldCase{"building_record_is_an_array", 6, 92100, "name", 0, "Mint", true},
                                           FieldCase{"skill", 7, 21001, "type", 1, "1", true},
                                           FieldCase{"gem", 9, 43105, "level", 5, "5", false},
                                           FieldCase{"other_kind", 5, 40101, "name", 0, "", true},
                                           FieldCase{"absent_id", 2, 19999, "atk", 0, "", true},
                                           FieldCase{"text_field_as_int", 2, 10101, "name", 0, "Ember", false}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.what); });

TEST_F(StaticLookupsTest, WholePetRecordOnlyWithoutFieldName) {
    EXPECT_TRUE(st()->getCardJsonByJson(3, 80100, nullptr).isArray());
    EXPECT_TRUE(st()->getCardJsonByJson(3, 80100, "effect").isNull());
    EXPECT_FLOAT_EQ(st()->getCardJsonByFloat(9, 43105, "y"), 0.25f);
}

TEST_F(StaticLookupsTest, HeroStarIndexAnswersAsTheRecordLookup) {
    std::vector<int> ids = {0, -1, 1, 99999, INT_MAX, INT_MIN};
    for (const std::string& key : st()->table(KTTable::Hero).getMemberNames()) ids.push_back(std::atoi(key.c_str()));
    ASSERT_GT(ids.size(), 6u);
    for (int id : ids) EXPECT_EQ(st()->getHeroStar(id), st()->getCardJsonByInt(2, id, "star")) << id;
}

TEST_F(StaticLookupsTest, TaskPhaseIndexAnswersAsTheTableLookup) {
    for (int heroMode : {0, 1}) {
        rec()->heroTaskMode = heroMode;
        const Json::Value& phases = st()->table(heroMode != 0 ? KTTable::Hightask : KTTable::Task);
        std::vector<int> ids = {0, -1, 1, 99999, INT_MAX, INT_MIN, 10001, 20001};
        for (const std::string& key : phases.getMemberNames()) ids.push_back(std::atoi(key.c_str()));
        ASSERT_GT(ids.size(), 8u);
        for (int id : ids) {
            const Json::Value& looked = kt::json::member(phases, id);
            const Json::Value& indexed = st()->getTaskPhaseJson(id);
            EXPECT_EQ(indexed.isNull(), looked.isNull()) << id << " in mode " << heroMode;
            if (!looked.isNull()) {
                EXPECT_EQ(&indexed, &looked) << id << " in mode " << heroMode;
            }
        }
    }
    rec()->heroTaskMode = 0;
}

TEST_F(StaticLookupsTest, RecordsAndRows) {
    EXPECT_EQ(st()->getLevelJson(0)["maxEnergy"].asInt(), 60);
    EXPECT_TRUE(st()->getLevelJson(5).isNull());
    EXPECT_TRUE(st()->getLevelJson(-1).isNull());
    EXPECT_EQ(st()->getConfigJson("rebirth")["rebirthBasisCoefficient"].size(), 2u);
    EXPECT_TRUE(st()->getConfigJson("missing").isNull());
    EXPECT_TRUE(st()->getGameBaseJson("heroStyleBaseOn").isArray());
    EXPECT_EQ(st()->getBuildingJson(92100).size(), 2u);
    EXPECT_TRUE(st()->getMaoJson().isNull());
}

TEST_F(StaticLookupsTest, TaskPhasesOfTheSelectedLine) {
    EXPECT_EQ(st()->getTaskPhaseMissionCount(10001), 3);
    EXPECT_EQ(st()->getTaskPhaseMissionCount(10002), 2);  // 10 entries, remainder dropped
    EXPECT_EQ(st()->getTaskPhaseBossMissionIndex(10001), "1-4");
    Json::Value mission = st()->getTaskMissionJson(10005, 2);
    ASSERT_EQ(mission.size(), 5u);
    EXPECT_EQ(mission[0].asInt(), 31);
    EXPECT_EQ(mission[3].asInt(), 34);
    EXPECT_EQ(mission[4].asString(), "5-3");
    EXPECT_EQ(st()->getTaskBossMissionJson(10001)[0].asInt(), 99);
    EXPECT_TRUE(st()->isTaskPhaseTypeAttack(10001));
    EXPECT_FALSE(st()->isTaskPhaseTypeAttack(10002));
    EXPECT_EQ(st()->getTaskPhasesByChapter(1), (std::vector<int>{10001, 10002, 10004}));

    rec()->heroTaskMode = 1;
    EXPECT_EQ(st()->getTaskPhasesByChapter(1), std::vector<int>{});
    EXPECT_EQ(st()->getTaskPhasesByChapter(7), std::vector<int>{20001});
    EXPECT_EQ(st()->getTaskPhaseMissionCount(20001), 1);
    EXPECT_TRUE(st()->getTaskPhaseJson(10001).isNull());
}

TEST_F(StaticLookupsTest, MissionOfAnAbsentPhaseIsFourNullsAndALabel) {
    Json::Value mission = st()->getTaskMissionJson(999, 0);
    ASSERT_EQ(mission.size(), 5u);
    EXPECT_TRUE(mission[0].isNull());
    EXPECT_EQ(mission[4].asString(), "1-1");
}

TEST_F(StaticLookupsTest, GrowthTaskRuns) {
    EXPECT_EQ(st()->getGrowUpTaskDataJsonWithId(1, 201)["n"].asString(), "second");
    EXPECT_TRUE(st()->getGrowUpTaskDataJsonWithId(1, 101).isNull());
    EXPECT_EQ(st()->getGrowUpTaskDataIndexWithId(1, 201), 0);
    EXPECT_EQ(st()->getGrowUpTaskDataIndexWithId(0, 999), 2);
    EXPECT_TRUE(st()->getGrowUpTaskDataIsAfterWithId(0, 101));
    EXPECT_FALSE(st()->getGrowUpTaskDataIsAfterWithId(0, 102));
    EXPECT_TRUE(st()->getGrowUpTaskDataIsAfterWithId(1, 201));
    // Runs outside the list behave as empty runs.
    EXPECT_EQ(st()->getGrowUpTaskDataIndexWithId(7, 101), 0);
    EXPECT_EQ(st()->getGrowUpTaskDataIndexWithId(-1, 101), 0);
    EXPECT_TRUE(st()->getGrowUpTaskDataJsonWithId(7, 101).isNull());
}

TEST_F(StaticLookupsTest, PositionAmongAllCards) {
    EXPECT_EQ(st()->getArrayIndexInAllCards(40101, 0), 0);
    // 40102 has a "pid"; 40150 counts although it is not collectible.
    EXPECT_EQ(st()->getArrayIndexInAllCards(40201, 0), 2);
    // Kind 4 counts every type from 2 on, cowries (33) included: 42101, 43250, then the plain items.
    EXPECT_EQ(st()->getArrayIndexInAllCards(47108, 4), 2);
    EXPECT_EQ(st()->getArrayIndexInAllCards(48001, 4), 6);
    EXPECT_EQ(st()->getArrayIndexInAllCards(10201, 2), 6);
    EXPECT_EQ(st()->getArrayIndexInAllCards(40102, 0), -1);
    EXPECT_EQ(st()->getArrayIndexInAllCards(40101, 9), -1);
}

struct LimitCase {
    const char* name;
    int withoutVip;
    int withVip2;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class DayLimits : public StaticDataTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DayLimits, ComeFromTheConfigurationOrTheVipRow) {
    EXPECT_EQ(st()->getConfigData(GetParam().name), GetParam().withoutVip);
    rec()->setvip_level(2);
    EXPECT_EQ(st()->getConfigData(GetParam().name), GetParam().withVip2);
}

INSTANTIATE_TEST_SUITE_P(Names, DayLimits,
                         ::testing::Values(LimitCase{"friendLimit", 20, 31}, LimitCase{"enemyLimit", 10, 16},
                                           LimitCase{"energyItemLimit", 5, 9}, LimitCase{"staminaItemLimit", 6, 10},
                                           LimitCase{"freeChallenges", 7, 11}, LimitCase{"everydaySplits", 0, 2},
                                           LimitCase{"unlockPetLevel", 0, 5}, LimitCase{"freeGuagua", 2, 4},
                                           LimitCase{"unlockBuildingLevel", 0, 3}, LimitCase{"bloodBattle", 3, 5},
                                           LimitCase{"freeSuperHR", 0, 2}, LimitCase{"rmb", 0, 0}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(StaticLookupsTest, VipLevelBeyondTheTableReadsZero) {
    rec()->setvip_level(9);
    EXPECT_EQ(st()->getConfigData("friendLimit"), 0);
}

TEST_F(StaticLookupsTest, ArrayHelpers) {
    Json::Value a = parseJson("[5, 3, 5]");
    Json::Value out = KTStatic::removeOneValue(a, 5);
    EXPECT_EQ(out, parseJson("[3]"));
    EXPECT_EQ(a, parseJson("[0, 3, 0]"));
    EXPECT_EQ(KTStatic::finalJson(parseJson(R"([0, 1, "x", 2.5, null, -1])")), parseJson("[1, 2.5, -1]"));
    EXPECT_EQ(KTStatic::finalJson(Json::Value(7)), parseJson("[]"));

    EXPECT_EQ(KTStatic::GetUtf8LetterNumber("abc"), 3);
    EXPECT_EQ(KTStatic::GetUtf8LetterNumber("铜银"), 2);
    EXPECT_EQ(KTStatic::GetUtf8LetterNumber(""), 0);
    EXPECT_EQ(KTStatic::GetUtf8LetterNumber(nullptr), 0);
}

// Every lookup, with ids that are present and ids that are not, leaves the loaded tables,
// the derived indexes and the player record as they were.
TEST_F(StaticLookupsTest, NoLookupChangesALoadedTable) {
    KTStatic* s = st();
    std::vector<Json::Value> before;
    for (int t = 0; t < static_cast<int>(KTTable::Count); ++t) before.push_back(s->table(static_cast<KTTable>(t)));
    auto derived = [s] {
        Json::Value d;
        for (int k : {0, 1, 2, 33}) d["byStar"].append(s->getStarKeyedJson(k).toJson());
        d["mark"] = s->getMarkHeroes().toJson();
        d["style"] = s->getStyleHeroes().toJson();
        d["plain"] = s->getPlainHeroesByStar().toJson();
        for (const auto& r : s->getGrowUpTaskGroups()) d["runs"].append(r);
        for (const auto& r : s->getBizBuildingList()) d["biz"].append(r);
        for (const auto& r : s->getBattleBuildingList()) d["battle"].append(r);
        return d;
    };
    const Json::Value derivedBefore = derived();
    const Json::Value recordBefore = doc();

    const int ids[] = {0,     -1,    1,     10101, 19999, 40101, 40102, 40999, 42101, 43105, 43250, 43512,
                       45101, 47108, 80100, 80101, 92100, 92303, 21001, 10001, 10005, 20001, 99999};
    const int kinds[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 9, 33, 100, 1000};
    const char* fields[] = {"name", "atk", "level", "type", "missing", "effect", nullptr};
    for (int id : ids) {
        s->getItemJson(id);
        s->getHeroJson(id);
        s->getGemJson(id);
        s->getPetJson(id);
        s->getBuildingJson(id);
        s->getSkillMeta(id);
        s->getLevelJson(id);
        s->getTipByID(id);
        s->getMessageTemplateByID(id);
        s->getIndexName(id);
        s->getTaskPhaseJson(id);
        s->getTaskBossMissionJson(id);
        s->getTaskPhaseMissionCount(id);
        s->getTaskMissionJson(id, 0);
        s->getTaskMissionJson(id, 7);
        s->getTaskPhaseBossMissionIndex(id);
        s->isTaskPhaseTypeAttack(id);
        s->getTaskPhasesByChapter(id);
        s->getCardTypeByTypeID(id);
        s->isItemEquipment(id);
        KT_DROPTYPE_TO_CARDTYPE(2, id);
        s->getGemFuseTwo(id, 43208);
        s->getGemFuseThree(id, id, id);
        s->getGemSplitItemsByIndex(id);
        double a = 0, d = 0;
        s->getHeroStaticAttackAndDefenseByLevel(id, 3, a, d, 1);
        s->getHeroStaticAttackAndDefenseByLevel(id, 3, a, d, 9);
        s->getEquipmentStaticAttackAndDefenseByLevel(id, 2, a, d, id, 0);
        s->getEquipmentStaticAttackAndDefenseByLevel(id, 2, a, d, 0, 5);
        s->getBodySkillByLevel(id, 2);
        s->getEquipTishuValue(id, 2, id);
        s->getEquipSkillEffectValue(id);
        s->getMianShangLvValue(id);
        s->getCurrRankScore(id);
        s->getEnemyMoneyIntroduce(id);
        s->getCurrStarOfCardExp(0, id, id, 0);
        s->getCurrTypeHorns(id);
        s->isBasedOnMark(id, id);
        s->isDefendBeforeAttack(id, 1);
        s->isKeltoMirror(id, 10101);
        s->isKeltoMirror(1, id);
        s->getHaveLastRewardLevel(id);
        s->getHaveLastBuffLevel(id);
        s->getRewardByShipMaster(id, 0);
        s->getRewardByShipMaster(id, 1);
        s->getUnlockedBuildingsByLevel(id);
        s->getRequiredLevelForBuildingAtIndex(id);
        s->getSlotUnlockLevel(id);
        s->getBoxRewardList(id);
        s->isTimeInLamianRange(id, id);
        s->getTimeInLamianRange(id);
        s->getGrowUpTaskDataJsonWithId(id, id);
        s->getGrowUpTaskDataIndexWithId(0, id);
        s->getGrowUpTaskDataIsAfterWithId(1, id);
        for (int kind : kinds) {
            s->getStarKeyedJson(kind);
            s->getArrayIndexInAllCards(id, kind);
            for (const char* f : fields) {
                s->getCardJsonByInt(kind, id, f);
                s->getCardJsonByFloat(kind, id, f);
                s->getCardJsonByString(kind, id, f);
                s->getCardJsonByJson(kind, id, f);
            }
        }
    }
    for (const char* key : {"rebirth", "missing", "specialRecovery", "", "0"}) s->getConfigJson(key);
    for (const char* key : {"heroStyleBaseOn", "enemyMoneyState", "missing"}) s->getGameBaseJson(key);
    for (const char* name : {"friendLimit", "freeSuperHR", "nothing"}) s->getConfigData(name);
    s->getNextLaMianRange();
    s->get_bb_RewardLevelJson();
    s->get_bb_HoneBuffJson();
    s->getNextDayBuff();
    s->getFirstUnlockPetLevel();
    s->getHeroAndEquipCarsNums();
    s->tooManyCards();
    s->getTutorialJson();
    s->getMaoJson();
    s->getVipBagJson();
    s->getGGKJson();
    s->table("union");
    s->table("nothing");
    rec()->heroTaskMode = 1;
    s->getTaskPhaseJson(20001);
    s->getTaskPhaseJson(10001);
    s->getTaskPhasesByChapter(7);
    rec()->heroTaskMode = 0;

    for (int t = 0; t < static_cast<int>(KTTable::Count); ++t)
        EXPECT_EQ(s->table(static_cast<KTTable>(t)), before[static_cast<size_t>(t)])
            << KTStatic::tableFile(static_cast<KTTable>(t));
    EXPECT_EQ(derived(), derivedBefore);
    EXPECT_EQ(doc(), recordBefore);
}

}  // namespace
}  // namespace kt::test
