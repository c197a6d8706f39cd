// Server time from the up-time, energy and stamina regeneration and their countdowns on a
// stepped clock, the level-table values, the 24-hour income and the online-reward timers.
//
// Fixture: user.json levels 1-5 (level 1: 60 energy, 30 stamina); config "user" 300000 ms
// energy and 600000 ms stamina intervals; "onlinereward" [[60, ...], [300, ...]]; building
// 92100 a business building of 4 hours (level 1) and 30 minutes (level 2), income 100.
#include "Classes/data/KTJson.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

class ServerTimeTest : public StaticDataTest {
protected:
    // The server says `serverNow` at the present up-time.
    void setServerNow(int serverNow) {
        // Server time is read as the stored seconds plus the up-time that has passed since the
        // recorded moment, so both values have to be set together. A new server time with an old
        // record time would be shifted by the difference.
        rec()->set_serverSeconds(serverNow);
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    // Replaces the static data with the fixture set plus a configuration change.
    void setEnergyInterval(int ms) {
        // Starting from the loaded table keeps the other configuration entries as they were, so
        // one interval is the whole change.
        Json::Value config = st()->table(KTTable::Config);
        config["user"]["energyRecoveryInterval"] = ms;
        writable->write("localization_EN/static/config.json", Json::writeString(Json::StreamWriterBuilder(), config));
        // The search path has to name the writable directory before the reload, or the file just
        // written would not be the one read.
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
        reload();
        // A fatal assertion in a helper ends the helper and not the test that called it. It is
        // here to show that the changed interval was really loaded.
        ASSERT_EQ(kt::json::intAt(st()->getConfigJson("user"), "energyRecoveryInterval"), ms);
    }
};

TEST_F(ServerTimeTest, ServerTimeMovesWithTheUpTime) {
    clock->setUptime(1000);
    setServerNow(86400);
    EXPECT_EQ(rec()->getCurrentServerTime(), 86400);
    clock->advance(42.9);  // whole seconds of up-time
    EXPECT_EQ(rec()->getCurrentServerTime(), 86442);
    EXPECT_EQ(rec()->getCountDownSeconds(86500), 58);
    // A moment that has passed counts below zero instead of stopping at it: 86400 - 86442 = -42.
    EXPECT_EQ(rec()->getCountDownSeconds(86400), -42);
}

TEST_F(ServerTimeTest, ServerTimeAtTheEdgeOfTheRangeWrapsWithoutFault) {
    clock->setUptime(1000);
    setServerNow(2147483647);
    clock->advance(1);
    // One second past the largest int lands on the smallest. It is written as a subtraction
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(rec()->getCurrentServerTime(), -2147483647 - 1);
}

struct Regen {
    const char* name;
    int energy;
    // A negative value puts the last recovery after the present server time. With -5 the remainder
    // keeps its sign, so the next point is 300 + 5 = 305 seconds away.
    int sinceLastRecovery;  // seconds
    int expectedEnergy;
    // Also says whether a change message is expected, since the two go together.
    bool recoveryTimeMoves;
    int nextPoint;
    int toFull;
};
// GoogleTest finds this by argument lookup and shows the row's name on a failure instead of its
// raw bytes.
void PrintTo(const Regen& r, std::ostream* os) { *os << r.name; }

class Regeneration : public ServerTimeTest, public ::testing::WithParamInterface<Regen> {};

TEST_P(Regeneration, OneStepAndTheCountdowns) {
    const Regen& c = GetParam();
    rec()->setLevel(1);
    rec()->setStamina(30);
    setServerNow(100000);
    rec()->setEnergy(c.energy);
    doc()["energy_last_recovery_time"] = 100000 - c.sinceLastRecovery;
    // The countdowns are read before the regeneration step, because that step moves the recovery
    // time they are counted from.
    EXPECT_EQ(rec()->getCountDownSecondsToNextEnergyRecovery(), c.nextPoint);
    // Exactly at the maximum the result is 0. Above it the formula runs on into negative numbers:
    // energy 70 gives 200 + (60 - 70 - 1) x 300 = -3100.
    EXPECT_EQ(rec()->getEnergyToFullCountDown(), c.toFull);

    MessageLog log({kt::msg::kPlayerValuesChanged});
    rec()->regenerateEnergy();
    EXPECT_EQ(rec()->getEnergy(), c.expectedEnergy);
    // A granted step sets the recovery time to the present, not to the last full interval. After
    // 1000 seconds three points are given and the remaining 100 seconds are dropped.
    EXPECT_EQ(kt::json::intAt(doc(), "energy_last_recovery_time"),
              c.recoveryTimeMoves ? 100000 : 100000 - c.sinceLastRecovery);
    // One message for the step, however many points it gave.
    EXPECT_EQ(log.ids.size(), c.recoveryTimeMoves ? 1u : 0u);
}

// Interval 300 s, maximum 60. Next point: 300 - (elapsed mod 300); to full: next +
// (60 - energy - 1) x 300.
INSTANTIATE_TEST_SUITE_P(Steps, Regeneration,
                         ::testing::Values(Regen{"ThousandSecondsGiveThree", 10, 1000, 13, true, 200, 200 + 49 * 300},
                                           Regen{"LessThanOneInterval", 10, 299, 10, false, 1, 1 + 49 * 300},
                                           Regen{"CappedAtTheMaximum", 59, 100000, 60, true, 200, 200},
                                           Regen{"AtTheMaximum", 60, 1000, 60, false, 0, 0},
                                           Regen{"AboveTheMaximumCountsOn", 70, 1000, 70, false, 200, 200 - 11 * 300},
                                           Regen{"ServerTimePushedBack", 10, -5, 10, false, 305, 305 + 49 * 300}),
                         [](const ::testing::TestParamInfo<Regen>& i) { return std::string(i.param.name); });

TEST_F(ServerTimeTest, IntervalUnderOneSecondRegeneratesNothingAndCountsNothing) {
    // 999 ms make 0 whole seconds, which cannot serve as a divisor for the elapsed time.
    setEnergyInterval(999);
    rec()->setLevel(1);
    // Stamina stands at its level 1 maximum, so its half of the regeneration posts no message that
    // could be taken for one from energy.
    rec()->setStamina(30);
    setServerNow(100000);
    rec()->setEnergy(10);
    // 10000 seconds have gone by, so a usable interval would certainly have given energy here.
    doc()["energy_last_recovery_time"] = 90000;
    MessageLog log({kt::msg::kPlayerValuesChanged});
    rec()->regenerate();
    EXPECT_EQ(rec()->getEnergy(), 10);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(rec()->getCountDownSecondsToNextEnergyRecovery(), 0);
    EXPECT_EQ(rec()->getEnergyToFullCountDown(), 0);
}

TEST_F(ServerTimeTest, TickOnTheSteppedClockRegeneratesBothInTurn) {
    rec()->setLevel(1);
    setServerNow(100000);
    rec()->setEnergy(10);
    doc()["energy_last_recovery_time"] = 100000;
    rec()->setStamina(5);
    doc()["stamina_last_recovery_time"] = 100000;
    rec()->schedule(engine::selector(&ReturnBaseData::regenerate), 1.0f);
    stepSeconds(299.5);
    EXPECT_EQ(rec()->getEnergy(), 10);
    // The half second does not count: 299 whole seconds have passed, which leaves 1 of 300.
    EXPECT_EQ(rec()->getCountDownSecondsToNextEnergyRecovery(), 1);
    // The tick fires once a second: within the next 1.6 s the point is due and taken.
    stepSeconds(1.6);
    EXPECT_EQ(rec()->getEnergy(), 11);
    // Stamina needs 600 seconds a point and just over 301 have passed.
    EXPECT_EQ(rec()->getStamina(), 5);
    stepSeconds(302.0);
    EXPECT_EQ(rec()->getEnergy(), 12);
    // With 6 of 30 points the next one is followed by 30 - 6 - 1 = 23 full intervals, the factor
    // used below.
    EXPECT_EQ(rec()->getStamina(), 6);
    // Stamina: 600 s a point; its maximum at level 1 is 30.
    EXPECT_EQ(rec()->getStamniaToFullCountDown(), rec()->getCountDownSecondsToNextStaminaRecovery() + 23 * 600);
}

TEST_F(ServerTimeTest, LevelTableValuesAndLevelsOutsideTheTable) {
    rec()->setLevel(3);
    EXPECT_EQ(rec()->getCurrentLevelMaxEnergy(), 64);
    EXPECT_EQ(rec()->getCurrentLevelMaxStamina(), 32);
    EXPECT_EQ(rec()->getCurrentLevelMaxExp(), 300);
    EXPECT_EQ(rec()->getCurrentLevelMaxHeroSlots(), 4);
    // A copy to compare with at the end: looking up a missing level through a writable JSON value
    // would add a null entry to the table.
    const Json::Value users = st()->table(KTTable::User);
    // These are the values just below the first level, one past the fifth, and the smallest int,
    // from which nothing can be subtracted without overflow.
    for (int level : {0, -1, 6, -2147483647 - 1}) {
        rec()->setLevel(level);
        EXPECT_EQ(rec()->getCurrentLevelMaxEnergy(), 0) << level;
        EXPECT_EQ(rec()->getCurrentLevelMaxHeroSlots(), 0) << level;
    }
    EXPECT_EQ(st()->table(KTTable::User), users);
}

TEST_F(ServerTimeTest, IncomeOfTheBusinessBuildingsInADay) {
    auto building = [](int index, int level) {
        Json::Value b;
        b["build_index"] = index;
        b["build_level"] = level;
        return b;
    };
    doc()["buildListJson"].append(building(92100, 1));  // 4 hours: 6 x 100
    // A day holds 48 half hours, but the expected income counts 24 collections.
    doc()["buildListJson"].append(building(92100, 2));  // 30 minutes: 24 x 100
    doc()["buildListJson"].append(building(92200, 1));  // not a business
    doc()["buildListJson"].append(building(92101, 9));  // no such level
    // The count, not the length of the list, says how many entries are read, so it has to be set
    // next to the list.
    doc()["buildListNum"] = 4;
    EXPECT_EQ(rec()->getMaxBuildIncomeIn24Hours(), 600 + 2400);
    doc()["buildListNum"] = 1;
    EXPECT_EQ(rec()->getMaxBuildIncomeIn24Hours(), 600);
    doc()["buildListNum"] = 40;  // more than the list holds
    EXPECT_EQ(rec()->getMaxBuildIncomeIn24Hours(), 3000);
}

TEST_F(ServerTimeTest, OnlineRewardTimeLeftAndTheEndOfTheList) {
    clock->setUptime(1000);
    MessageLog log({kt::msg::kOnlineRewardChanged, kt::msg::kNoExpTimeChanged});
    rec()->updateOnlineData(20, 0, 1000);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kOnlineRewardChanged});
    EXPECT_EQ(rec()->getOnlineRewradTimeLeft(), 40);  // 60 required, 20 counted
    clock->advance(15);
    EXPECT_EQ(rec()->getOnlineRewradTimeLeft(), 25);
    // The leading 60 of the row is its required time and is not handed out as a reward.
    EXPECT_EQ(rec()->getOnlineRewads(), parseJson("[[49108, 100]]"));
    EXPECT_FALSE(rec()->isOnLineRewardFinish());

    // The list has rows 0 and 1, so index 2 is past its end and means that nothing is left to
    // collect. An index of -1 further down reads the same.
    rec()->updateOnlineData(0, 2, 1015);
    EXPECT_TRUE(rec()->isOnLineRewardFinish());
    EXPECT_TRUE(rec()->getOnlineRewads().isNull());
    EXPECT_EQ(rec()->getOnlineRewradTimeLeft(), 0);  // no required time
    rec()->updateOnlineData(0, -1, 1015);
    EXPECT_TRUE(rec()->isOnLineRewardFinish());

    setServerNow(5000);
    // The argument is a moment in server time, not a duration: 5090 - 5000 leaves 90 seconds.
    rec()->updateNoExpTimeData(5090);
    EXPECT_EQ(log.ids.back(), kt::msg::kNoExpTimeChanged);
    EXPECT_EQ(rec()->getNoExpRewardTimeLeft(), 90);
}

}  // namespace
}  // namespace kt::test
