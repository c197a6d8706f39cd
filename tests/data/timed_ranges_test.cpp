// Noodle windows in local time (the tests run under TZ=UTC), trial-tower stages,
// ship-master rewards, building lists, unlock levels and boxes.
#include <cstdlib>
#include <ctime>

#include "Classes/UI/GameSeams.h"
#include "Classes/data/KTJson.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

// 2024-01-01 00:00:00 UTC.
constexpr int kMidnight = 1704067200;

class TimedRangesTest : public StaticDataTest {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        StaticDataTest::SetUp();
    }
    void TearDown() override {
        kt::ui::installGameSeams();  // the game's tower source back
        StaticDataTest::TearDown();
    }
    // Makes the record's server time the given moment.
    void setServerTime(int seconds) {
        rec()->set_serverSeconds(seconds);
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    static int at(int hour, int minute, int second = 0) { return kMidnight + hour * 3600 + minute * 60 + second; }
    static Json::Value tower(int mode, int best) {
        Json::Value t;
        t["base"]["current_mode"] = mode;
        t["current"]["last_day_best"] = best;
        return t;
    }
};

struct NextWindowCase {
    int hour;
    int next;
};
void PrintTo(const NextWindowCase& c, std::ostream* os) { *os << c.hour << ":00"; }

class NextNoodleWindow : public TimedRangesTest, public ::testing::WithParamInterface<NextWindowCase> {};

TEST_P(NextNoodleWindow, CountsDownToTheNextWindowOfTheDay) {
    setServerTime(at(GetParam().hour, 0));
    EXPECT_EQ(st()->getNextLaMianRange(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Hours, NextNoodleWindow,
                         ::testing::Values(NextWindowCase{11, 0}, NextWindowCase{13, 1}, NextWindowCase{15, 1},
                                           NextWindowCase{19, 0}, NextWindowCase{21, 0}),
                         [](const ::testing::TestParamInfo<NextWindowCase>& info) {
                             return "at_" + std::to_string(info.param.hour);
                         });

TEST_F(TimedRangesTest, WindowBoundsAreInclusiveAndCarryTheCurrentSecond) {
    setServerTime(at(9, 30, 0));
    EXPECT_TRUE(st()->isTimeInLamianRange(at(12, 0), 0));
    EXPECT_TRUE(st()->isTimeInLamianRange(at(14, 0), 0));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(14, 0, 1), 0));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(11, 59, 59), 0));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(13, 0), 1));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(13, 0), 2));
    EXPECT_EQ(st()->getTimeInLamianRange(at(19, 0)), 1);
    EXPECT_EQ(st()->getTimeInLamianRange(at(16, 0)), -1);

    // The bounds take the second of the current server time.
    setServerTime(at(9, 30, 40));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(12, 0, 0), 0));
    EXPECT_TRUE(st()->isTimeInLamianRange(at(12, 0, 40), 0));
}

TEST_F(TimedRangesTest, ServerTimeMovesWithTheDeviceUpTime) {
    setServerTime(at(11, 59, 0));
    EXPECT_EQ(st()->getNextLaMianRange(), 0);
    clock->advance(120);
    EXPECT_EQ(rec()->getCurrentServerTime(), at(12, 1, 0));
    EXPECT_EQ(st()->getNextLaMianRange(), 1);
}

TEST_F(TimedRangesTest, AWindowAcrossMidnightNeverContainsAnyTime) {
    writable->write("localization_EN/static/config.json", R"({"specialRecovery": [[[22, 0], [2, 0]]]})");
    engine::FileUtils::shared()->setSearchPaths({writable->path()});
    reload();
    setServerTime(at(23, 0));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(23, 0), 0));
    EXPECT_FALSE(st()->isTimeInLamianRange(at(1, 0), 0));
    EXPECT_EQ(st()->getTimeInLamianRange(at(23, 0)), -1);
}

TEST_F(TimedRangesTest, TrialTowerStagesOfTheCurrentMode) {
    Json::Value normal = tower(0, 2);
    std::vector<bool> rewards = st()->get_bb_RewardLevelJson(normal);
    ASSERT_EQ(rewards.size(), 9u);
    EXPECT_TRUE(rewards[3]);
    EXPECT_TRUE(rewards[7]);
    EXPECT_FALSE(rewards[4]);
    EXPECT_EQ(st()->getHaveLastRewardLevel(3, normal), 0);
    EXPECT_EQ(st()->getHaveLastRewardLevel(4, normal), 3);
    EXPECT_EQ(st()->getHaveLastRewardLevel(8, normal), 0);
    EXPECT_EQ(st()->getHaveLastBuffLevel(3, normal), 4);
    EXPECT_EQ(st()->getHaveLastBuffLevel(2, normal), 1);
    EXPECT_EQ(st()->getHaveLastBuffLevel(7, normal), 0);

    Json::Value buff = st()->getNextDayBuff(normal);
    EXPECT_EQ(buff, parseJson(R"([{"type": [0.1], "id": [0]}, {"type": [0.2], "id": [1]}])"));
    EXPECT_EQ(st()->getNextDayBuff(tower(0, 0)), parseJson("[]"));

    Json::Value nightmare = tower(1, 1);
    EXPECT_EQ(st()->get_bb_HoneBuffJson(nightmare), std::vector<bool>{true});
    EXPECT_EQ(st()->getNextDayBuff(nightmare), parseJson(R"([{"type": [0.5], "id": [0]}])"));
}

TEST_F(TimedRangesTest, FormsWithoutTheDocumentAskTheRegisteredSource) {
    EXPECT_EQ(st()->get_bb_RewardLevelJson().size(), 9u);  // no source: mode 0
    KTStatic::setTrialTowerSource([] { return tower(1, 1); });
    EXPECT_EQ(st()->get_bb_RewardLevelJson().size(), 1u);
    EXPECT_EQ(st()->getNextDayBuff().size(), 1u);
}

TEST_F(TimedRangesTest, ShipMasterRewards) {
    EXPECT_EQ(st()->getRewardByShipMaster(1, 0), parseJson("[[49113, 500], [47108, 2]]"));
    EXPECT_EQ(st()->getRewardByShipMaster(0, 1), parseJson("[[49108, 1000], [47109, 1], [47110, 2]]"));
    EXPECT_EQ(st()->getRewardByShipMaster(2, 0), parseJson("[]"));
    EXPECT_EQ(st()->getRewardByShipMaster(5, 1), parseJson("[]"));
}

TEST_F(TimedRangesTest, BuildingsUnlockedByAPlayerLevel) {
    EXPECT_EQ(st()->getUnlockedBuildingsByLevel(5),
              parseJson(R"([{"building": 92100, "name": "Mint", "building_level": 1},
                            {"building": 92200, "name": "Barracks", "building_level": 0}])"));
    EXPECT_EQ(st()->getUnlockedBuildingsByLevel(1),
              parseJson(R"([{"building": 92100, "name": "Mint", "building_level": 0}])"));
    EXPECT_EQ(st()->getUnlockedBuildingsByLevel(99), parseJson("[]"));
}

TEST_F(TimedRangesTest, UnlockLevelsOfSlotsAndPets) {
    EXPECT_EQ(st()->getRequiredLevelForBuildingAtIndex(1), 1);
    EXPECT_EQ(st()->getRequiredLevelForBuildingAtIndex(2), 2);
    EXPECT_EQ(st()->getRequiredLevelForBuildingAtIndex(4), 5);
    EXPECT_EQ(st()->getRequiredLevelForBuildingAtIndex(5), 150);
    EXPECT_EQ(st()->getSlotUnlockLevel(2), 1);
    EXPECT_EQ(st()->getSlotUnlockLevel(3), 3);
    EXPECT_EQ(st()->getSlotUnlockLevel(5), -1);
    EXPECT_EQ(st()->getFirstUnlockPetLevel(), 1);
}

TEST_F(TimedRangesTest, BuildingListsAreKeptOnceBuilt) {
    const auto* first = &st()->getBizBuildingList();
    EXPECT_EQ(&st()->getBizBuildingList(), first);
    EXPECT_EQ(st()->getBizBuildingList()[0], parseJson(R"({"type": 1, "limit": 1, "name": "Mint",
                                                          "effect": [14400000, 100], "index": 92100})"));
}

TEST(Boxes, KeysWordsAndRewards) {
    EXPECT_EQ(KTStatic::getKeyByBox(0), 47108);
    EXPECT_EQ(KTStatic::getKeyByBox(2), 47110);
    EXPECT_EQ(KTStatic::getKeyByBox(3), -1);
    EXPECT_EQ(KTStatic::getBoxTypeStr(1), "银");
    EXPECT_EQ(KTStatic::getBoxTypeStr(-1), "");
}

TEST_F(TimedRangesTest, BoxRewardLists) {
    EXPECT_EQ(st()->getBoxRewardList(2), parseJson("[[47116, 3]]"));
    EXPECT_TRUE(st()->getBoxRewardList(3).isNull());
}

}  // namespace
}  // namespace kt::test
