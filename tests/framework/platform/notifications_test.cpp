// The come-back alarms: the night rule, and the whole batch on a fixed clock in UTC.
//
// Fixture: the static fixture set (special recovery at 12:00 and 18:00, energy every
// 300 s, building 92100 a business building of 4 hours, 92200 a battle building, pet
// 80100 "Fox") with the alarm tips written over its tip table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/UI/Login/KTNotificationManager.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/platform/TMNotification.h"
#include "host/JavaSide.h"
#include "tests/data/DataTestKit.h"

namespace {

// One row of the night rule: hourOfDay is the present hour with its fraction, while delay and
// expected are seconds from then. The alarm rings at hourOfDay + delay / 3600, taken round the
// clock.
struct NightCase {
    const char* label;
    double hourOfDay;
    double delay;
    double expected;
};

// gtest finds this through the namespace of the row, so a failing case prints its label instead of
// raw bytes.
void PrintTo(const NightCase& c, std::ostream* os) { *os << c.label; }

class NightRule : public ::testing::TestWithParam<NightCase> {};

TEST_P(NightRule, MovesAnAlarmOfTheSmallHoursIntoTheEightOClockHour) {
    // Ring times after 00:00 and before 08:00 move by whole hours, so the minutes stay: from 22:00
    // a delay of 35940 s rings at 07:59 and becomes 39540 s, 08:59. A delay of more than 24 hours
    // is left alone: 28.5 h would ring at 02:30 two days on and stays.
    EXPECT_DOUBLE_EQ(KTNotificationManager::getTheRightTime(GetParam().delay, GetParam().hourOfDay),
                     GetParam().expected);
}

// From 22:00: 4 h 30 min rings at 02:30 and moves six hours to 08:30.
INSTANTIATE_TEST_SUITE_P(Table, NightRule,
                         ::testing::Values(NightCase{"At0230MovesTo0830", 22, 4.5 * 3600, 10.5 * 3600},
                                           NightCase{"At2300Stays", 22, 3600, 3600},
                                           NightCase{"At0800Stays", 22, 10 * 3600, 10 * 3600},
                                           NightCase{"At0759Moves", 22, 9 * 3600 + 59 * 60, 10 * 3600 + 59 * 60},
                                           NightCase{"MidnightItselfStays", 22, 2 * 3600, 2 * 3600},
                                           NightCase{"MoreThan24HoursStays", 22, 28.5 * 3600, 28.5 * 3600},
                                           NightCase{"ZeroStaysZero", 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// 2024-01-01 19:59:30 UTC.
constexpr int kNow = 1704139170;

class AlarmBatch : public kt::test::StaticDataTest {
protected:
    void SetUp() override {
        // The zone is set before the rest of the fixture is built, because the delays expected
        // below count from 19:59 local time.
        setenv("TZ", "UTC", 1);
        tzset();
        StaticDataTest::SetUp();
        Json::Value tips = st()->table(KTTable::Tip);
        const std::pair<const char*, const char*> alarmTips[] = {
            {"50393", "Recovery"},     {"50373", "Evening"},   {"50386", "Miss you @1"}, {"50387", "A day"},
            {"50388", "A week @1"},    {"50389", "Energy @1"}, {"50390", "Stamina @1"},  {"50391", "Battle @1 @2"},
            {"50392", "Income @1 @2"}, {"50402", "Pet @1 @2"}, {"50403", "Pet up @1 @2"}};
        // @1 takes the player's name and @2 the building's or pet's. The differing first words let
        // countOf tell the alarms apart.
        for (const auto& [id, text] : alarmTips) tips[id] = text;
        writable->write("localization_EN/static/tip.json", Json::writeString(Json::StreamWriterBuilder(), tips));
        // The search path is narrowed to the writable folder after the tips are written there, and
        // reload comes last so that the tables are read with the new texts.
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
        reload();

        rec()->set_serverSeconds(kNow);
        // Stamps the server time with the clock's present uptime; the exact delays below need no
        // time to have passed since kNow.
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
        rec()->setLevel(1);
        doc()["nickName"] = "Ann###";
        // One point short of the full 60, with recovery counted from kNow, so the energy alarm is
        // due after one step of 300 s.
        rec()->setEnergy(59);
        doc()["energy_last_recovery_time"] = kNow;
        rec()->setStamina(30);
        // Building 1 started its 14400 s at kNow - 13800 and so ends in 600 s. Building 2 carries
        // its end time itself, 300 s ahead. Building 3 has no time field.
        doc()["buildListJson"] = kt::test::parseJson(
            "[{\"build_id\": 1, \"build_index\": 92100, \"build_level\": 1, \"build_last_tax_time_or_mode\": " +
            std::to_string(kNow - 14400 + 600) +
            "}, {\"build_id\": 2, \"build_index\": 92200, \"build_level\": 1, "
            "\"build_last_item_time_or_mode_limit\": " +
            std::to_string(kNow + 300) + "}, {\"build_id\": 3, \"build_index\": 92000}]");
        doc()["buildListNum"] = 3;
        doc()["monsterListJson"] = kt::test::parseJson(R"([{"monster_index": 80100, "monster_level": 0}])");
        doc()["monsterListNum"] = 1;
        ReturnUpdateSplitsData::shared()->petsInCompounding =
            kt::test::parseJson("[{\"index\": 80100, \"endTime\": " + std::to_string(kNow + 900) + "}]");
        engine::UserDefault::shared()->setBoolForKey("is_notification_on", true);
        // Cleared last, so that calls made while the fixture was being built are not counted.
        host::JavaSide::shared()->clearCalls();
    }
    void TearDown() override {
        // The compounding list sits in a shared object that outlasts the test; left filled, it
        // could give later tests a pet alarm.
        ReturnUpdateSplitsData::shared()->petsInCompounding = Json::Value();
        StaticDataTest::TearDown();
    }
    // Gives the arguments of the StartAlarm calls in the order they were sent, each as
    // text###seconds.
    static std::vector<std::string> alarms() {
        std::vector<std::string> out;
        for (const auto& c : host::JavaSide::shared()->callsOf("StartAlarm")) out.push_back(c.argument);
        return out;
    }
    static size_t countOf(const std::vector<std::string>& all, const std::string& prefix) {
        size_t n = 0;
        // rfind from position 0 can match at the start alone, and the comparison adds 0 or 1. A
        // prefix without the delay counts the text whatever its delay.
        for (const auto& a : all) n += a.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(AlarmBatch, TheWholeBatchInItsOrder) {
    engine::LogCapture log;
    KTNotificationManager::shared()->scheduleAllNotification();
    const std::vector<std::string> all = alarms();
    // Stops the test on a wrong count, as the lines below index entry 58 and step back 6 from the
    // end.
    ASSERT_EQ(all.size(), 58u + 30u + 6u);
    // Both recovery hours of today have passed: 29 days of two.
    EXPECT_EQ(countOf(all, "Recovery###"), 58u);
    // 12:00:30 tomorrow.
    EXPECT_EQ(all[0], "Recovery###" + std::to_string(16 * 3600 + 60));
    // 20:00:30 today, in one minute; every evening of the 30 days.
    EXPECT_EQ(all[58], "Evening###60");
    EXPECT_EQ(countOf(all, "Evening###"), 30u);
    // The name's separator is a digit in the texts; 12 hours from 19:59 ring at 07:59 and
    // move an hour; the building that ends first is the battle building at 300 s.
    EXPECT_EQ(
        std::vector<std::string>(all.end() - 6, all.end()),
        (std::vector<std::string>{"Miss you Ann000###46800", "A day###86400", "A week Ann000###604800",
                                  "Energy Ann000###300", "Battle Ann000 Barracks###300", "Pet Ann000 Fox###900"}));
    EXPECT_TRUE(log.contains("time is 900"));
}

TEST_F(AlarmBatch, WithTheSwitchOffNothingIsScheduled) {
    engine::UserDefault::shared()->setBoolForKey("is_notification_on", false);
    KTNotificationManager::shared()->scheduleAllNotification();
    // Looks at StartAlarm alone, so other commands to the Java side would not fail this.
    EXPECT_TRUE(alarms().empty());
}

TEST_F(AlarmBatch, FullEnergyTheSoonerBusinessBuildingAndAnUpgradablePet) {
    rec()->setEnergy(60);
    // The battle building now ends in 900 s and the business one in 600 s, so the single building
    // alarm goes to the business one.
    doc()["buildListJson"][1]["build_last_item_time_or_mode_limit"] = kNow + 900;
    // At level 2 the pet gets the "Pet up" text; at level 0, as in the fixture, the "Pet" text.
    doc()["monsterListJson"][0]["monster_level"] = 2;
    engine::LogCapture log;
    KTNotificationManager::shared()->scheduleAllNotification();
    const std::vector<std::string> all = alarms();
    EXPECT_EQ(countOf(all, "Energy"), 0u);
    EXPECT_EQ(countOf(all, "Income Ann000 Mint###600"), 1u);
    EXPECT_EQ(countOf(all, "Battle"), 0u);
    EXPECT_EQ(countOf(all, "Pet up Ann000 Fox###900"), 1u);
}

TEST_F(AlarmBatch, StaminaShortOfFullAddsItsAlarm) {
    const int maximum = rec()->getCurrentLevelMaxStamina();
    // The maximum is read from the record instead of being written out; above 1, it leaves at
    // least one point after the subtraction below.
    ASSERT_GT(maximum, 1);
    rec()->setStamina(maximum - 1);
    doc()["stamina_last_recovery_time"] = kNow;
    const int toFull = rec()->getStamniaToFullCountDown();
    ASSERT_GT(toFull, 0);
    KTNotificationManager::shared()->scheduleAllNotification();
    // The wait may end in the small hours, so the expected delay goes through the night rule too.
    // The hour passed is 19:59 without its 30 seconds, and the cast drops any fraction.
    const auto delay = static_cast<int>(KTNotificationManager::getTheRightTime(toFull, 19 + 59 / 60.0));
    const std::vector<std::string> all = alarms();
    EXPECT_EQ(countOf(all, "Stamina "), 1u);
    EXPECT_EQ(countOf(all, "Stamina Ann000###" + std::to_string(delay)), 1u);
}

TEST_F(AlarmBatch, NoTimerRunningGivesNoBuildingOrPetAlarm) {
    // The list still holds three buildings; a count of 0 is enough for none to be read.
    doc()["buildListNum"] = 0;
    ReturnUpdateSplitsData::shared()->petsInCompounding = Json::Value(Json::arrayValue);
    engine::LogCapture log;
    KTNotificationManager::shared()->scheduleAllNotification();
    const std::vector<std::string> all = alarms();
    EXPECT_EQ(countOf(all, "Battle") + countOf(all, "Income") + countOf(all, "Pet"), 0u);
    // With no timer to compare, the soonest time stays at the largest int, and no alarm may be
    // made from it.
    EXPECT_TRUE(log.contains("time is 2147483647"));
}

TEST(AlarmService, TheDelayGoesInWholeSecondsAfterTheText) {
    auto* java = host::JavaSide::shared();
    java->clearCalls();
    // The fraction is cut, not rounded: 7200.9 gives 7200. A delay beyond the int range stops at
    // 2147483647, since a plain cast of 1e300 to int would be undefined.
    TMNotification::shared()->scheduleNotification("Come back", 7200.9);
    TMNotification::shared()->scheduleNotification("Huge", 1e300);
    TMNotification::shared()->cancelAllNotification();
    ASSERT_EQ(java->calls().size(), 3u);
    EXPECT_EQ(java->calls()[0].argument, "Come back###7200");
    EXPECT_EQ(java->calls()[1].argument, "Huge###2147483647");
    EXPECT_EQ(java->calls()[2].command, "CancelAllNotification");
    EXPECT_EQ(java->calls()[2].argument, "");
}

}  // namespace
