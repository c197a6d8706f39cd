// Building countdowns, battle bonuses, count limits, and the delayed actions the record
// runs for them on the engine's clock: a battle mode running out recomputes the power.
#include <limits>

#include "engine/Action.h"
#include "framework/KTMessages.h"
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

// Countdowns are differences from the server time the record reports, so the expected values are
// built from that same clock. At the start of a test it equals kNow: a mode that ends at kNow + 90
// has 90 seconds left.
class BuildingsTest : public SquadDataTest {
protected:
    int now() { return rec()->getCurrentServerTime(); }
};

// secondsLeft is relative to kNow and becomes an absolute end time in the test body; expected is a
// percentage.
struct BuffCase {
    const char* name;
    int index;
    int level;
    int mode;
    int secondsLeft;
    float expected;
};
// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// BuffCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class BuffTable : public BuildingsTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(BuffTable, BonusOfOneBuilding) {
    const BuffCase& c = GetParam();
    // The last argument is the moment the mode ends. With 0 seconds left it equals the current
    // time, which already counts as over.
    building(7, c.index, c.level, c.mode, kNow + c.secondsLeft);
    EXPECT_FLOAT_EQ(rec()->calculateBuildBuff(7), c.expected);
}

// The mode scales the effect of the level's row: 20 in mode 3 is 20 x 1.25 = 25, 10 in mode 1 is
// 10 x 0.5 = 5, and mode 2 takes the effect in full. The cases are named by index because their
// descriptions contain spaces, which googletest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, BuffTable,
    ::testing::Values(BuffCase{"mode 3 of effect 20 with 10 s left", 92200, 2, 3, 10, 25.f},
                      BuffCase{"the same once the time is over", 92200, 2, 3, 0, 0.f},
                      BuffCase{"first non-zero -8 of [0, 0, -8, 5], sign dropped", 92201, 1, 2, 10, 8.f},
                      BuffCase{"mode 1 is half", 92210, 1, 1, 10, 5.f}, BuffCase{"mode 4", 92211, 1, 4, 10, 7.5f},
                      BuffCase{"mode 0 whatever the time", 92200, 1, 0, 3600, 0.f},
                      BuffCase{"mode 5 is no mode", 92200, 1, 5, 3600, 0.f},
                      BuffCase{"a level without a row", 92200, 7, 2, 3600, 0.f}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

// Three buildings share the index, but buildListNum decides how many entries of the list take
// part. With 2 the sum is 15 + 20 = 35; the third would have made it 55.
TEST_F(BuildingsTest, BonusByIndexSumsTheCountedBuildings) {
    building(1, 92200, 1, 2, kNow + 60);  // 15
    building(2, 92200, 2, 2, kNow + 60);  // 20
    building(3, 92200, 2, 2, kNow + 60);  // not counted
    doc()["buildListNum"] = 2;
    EXPECT_FLOAT_EQ(rec()->calculateBuildBuffByIndex(92200), 35.f);
    EXPECT_FLOAT_EQ(rec()->calculateBuildBuff(99), 0.f);
    EXPECT_EQ(ReturnBaseData::getCurrentBuildingCount(), 2);
    EXPECT_TRUE(rec()->userReachBuildMaxLimit(92200));  // "count" [2]: two counted
    doc()["buildListNum"] = 1;
    // With one building counted against a limit of 2 there is room again, although the list itself
    // still holds three entries.
    EXPECT_FALSE(rec()->userReachBuildMaxLimit(92200));  // the others are not counted
    EXPECT_TRUE(rec()->userReachBuildMaxLimit(92999));   // no row: a limit of 0
}

// The income countdown adds 3600 s to the fourth argument, the item countdown 7200 s to the fifth.
// For a battle building the fifth is already the end of the mode, so no duration is added and 90 s
// remain.
TEST_F(BuildingsTest, CountdownsUseTheFirstRowWhateverTheLevel) {
    building(1, 92100, 2, 1000, 2000);
    EXPECT_EQ(rec()->getCountDownSecondsForBizBuildIncome(1), 1000 + 3600 - now());
    EXPECT_EQ(rec()->getCountDownSecondsForBizBuildEffectOrBattleEffect(1), 2000 + 7200 - now());
    building(2, 92210, 1, 2, kNow + 90);
    EXPECT_EQ(rec()->getCountDownSecondsForBizBuildEffectOrBattleEffect(2), 90);
}

TEST_F(BuildingsTest, CountdownOfAHostileTimeWrapsInsteadOfOverflowing) {
    // A time at the top of the 32-bit range plus the table's duration: defined, no trap.
    building(1, 92100, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    // The sum leaves the int range before the current time is subtracted, so the expectation is
    // worked out in 64 bits and then cut to its low 32 bits.
    const int64_t expected = static_cast<int64_t>(std::numeric_limits<int>::max()) + 3600 - now();
    EXPECT_EQ(rec()->getCountDownSecondsForBizBuildIncome(1),
              static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(expected))));
}

TEST_F(BuildingsTest, ABuildingIdAtTheIntLimitArmsItsTimerAtTheLimitTag) {
    // The tag is the id plus the purpose's offset, held at the int limit instead of wrapping.
    const int top = std::numeric_limits<int>::max();
    // Both countdowns are still positive, 3600 - 100 = 3500 s and 7200 - 200 = 7000 s, so both
    // purposes arm a timer. The single running action below therefore shows a replacement and not
    // a skipped timer.
    building(top, 92100, 1, kNow - 100, kNow - 200);
    rec()->calculateBuildingCDTime();
    EXPECT_NE(rec()->getActionByTag(top), nullptr);
    EXPECT_EQ(rec()->numberOfRunningActions(), 1u) << "income and item share the held tag: the later replaces it";
}

// The five expected timers are one for each of the three running battle modes and two for the
// business building, whose income and item countdowns run side by side under different tag
// offsets.
TEST_F(BuildingsTest, TimersAreArmedPerBuildingAndPurpose) {
    building(1, 92200, 1, 2, kNow + 30);
    building(2, 92210, 1, 2, kNow + 40);
    building(3, 92211, 1, 2, kNow + 50);
    building(4, 92100, 1, kNow - 100, kNow - 200);  // income in 3500 s, item in 7000 s
    building(5, 92201, 1, 2, kNow - 5);             // over: no timer
    building(6, 92010, 1, 0, 0);                    // neither kind
    // The capture has to exist before the call, since the log lines are checked afterwards.
    engine::LogCapture capture;
    rec()->calculateBuildingCDTime();
    EXPECT_NE(rec()->getActionByTag(1 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    EXPECT_NE(rec()->getActionByTag(2 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    EXPECT_NE(rec()->getActionByTag(3 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    EXPECT_NE(rec()->getActionByTag(4 + ReturnBaseData::kIncomeTimerTag), nullptr);
    EXPECT_NE(rec()->getActionByTag(4 + ReturnBaseData::kItemTimerTag), nullptr);
    EXPECT_EQ(rec()->getActionByTag(5 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    EXPECT_EQ(rec()->getActionByTag(6 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    EXPECT_EQ(rec()->numberOfRunningActions(), 5u);
    EXPECT_TRUE(capture.contains("calculateBuildingCDTime 92210 countDown 40"));
    EXPECT_TRUE(capture.contains("calculateBuildingCDTime income 92100 countDown 3500"));
    EXPECT_TRUE(capture.contains("calculateBuildingCDTime item 92100 countDown 7000"));

    // Arming again replaces each action; one whose countdown is over keeps the old one.
    doc()["buildListJson"][0]["build_last_item_time_or_mode_limit"] = kNow;
    // The first building now has 0 s left, so no new action is made for it. Its earlier action is
    // not cancelled either, which is why the count stays at 5.
    rec()->calculateBuildingCDTime();
    EXPECT_EQ(rec()->numberOfRunningActions(), 5u);
    EXPECT_NE(rec()->getActionByTag(1 + ReturnBaseData::kBattleModeTimerTag), nullptr);
}

TEST_F(BuildingsTest, DefenceModeRunningOutRecomputesThePower) {
    card(1, 11001)["card_pos0"] = 1;      // defence 80
    building(2, 92210, 1, 4, kNow + 10);  // +15 % for 10 s
    // The totals are computed while the mode runs: 80 x 1.15 = 92. The message log is created
    // later, so it records just what the timer causes.
    rec()->calculateAttackAndDefense();
    rec()->calculateBuildingCDTime();
    EXPECT_EQ(rec()->getTotalDefense(), 92);

    MessageLog log({kt::msg::kPlayerValuesChanged});
    stepSeconds(9.5);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(rec()->getTotalDefense(), 92);
    // This brings the clock to 10.5 s, past the end of the mode. The timer posts one message and
    // recomputes both the total and the hero's own finalDef.
    stepSeconds(1.0);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    EXPECT_EQ(rec()->getTotalDefense(), 80);
    EXPECT_EQ(rec()->getHerosArmed()[0].finalDef, 80);
    EXPECT_EQ(rec()->getActionByTag(2 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    // The timer does not repeat: more time adds no second message.
    stepSeconds(5.0);
    EXPECT_EQ(log.ids.size(), 1u);
}

TEST_F(BuildingsTest, AttackModeRunningOutRecomputesThePower) {
    card(1, 11001)["card_pos0"] = 1;     // attack 100
    building(2, 92200, 2, 3, kNow + 3);  // 20 x 125 % = 25 %
    rec()->calculateAttackAndDefense();
    rec()->calculateBuildingCDTime();
    EXPECT_EQ(rec()->getTotalAttack(), 125);
    MessageLog log({kt::msg::kPlayerValuesChanged});
    // The mode ends after 3 s, and the attack falls from 100 x 1.25 = 125 back to 100.
    stepSeconds(3.5);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    EXPECT_EQ(rec()->getTotalAttack(), 100);
}

TEST_F(BuildingsTest, ATimerBeforeTheClockSecondLooksAgain) {
    card(1, 11001)["card_pos0"] = 1;
    building(2, 92210, 1, 4, kNow + 10);
    rec()->calculateAttackAndDefense();
    rec()->calculateBuildingCDTime();
    // The mode is extended on the server while the timer waits: when it fires the mode
    // still runs, so the bonus stays and the timer is armed for the rest.
    doc()["buildListJson"][0]["build_last_item_time_or_mode_limit"] = kNow + 15;
    MessageLog log({kt::msg::kPlayerValuesChanged});
    stepSeconds(10.5);
    // The message goes out even though the bonus still holds and the total has not changed.
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(rec()->getTotalDefense(), 92);
    EXPECT_NE(rec()->getActionByTag(2 + ReturnBaseData::kBattleModeTimerTag), nullptr);
    // The clock is now at 15.5 s, past the extended end at 15 s, so the timer that was armed again
    // fires and the bonus goes.
    stepSeconds(5.0);
    EXPECT_EQ(log.ids.size(), 2u);
    EXPECT_EQ(rec()->getTotalDefense(), 80);
}

TEST_F(BuildingsTest, IncomeAndItemTimersRefreshTheBuildingWithItsId) {
    building(4, 92100, 1, kNow - 3600 + 2, kNow - 7200 + 5);  // income in 2 s, item in 5 s
    rec()->calculateBuildingCDTime();
    std::vector<int> tags;
    struct Watcher : engine::Object {
        std::vector<int>* tags;
        // The cast relies on the message carrying a Node. Its tag is the plain building id,
        // without the purpose's offset, so income and item both report 4.
        void on(engine::Object* o) { tags->push_back(static_cast<engine::Node*>(o)->getTag()); }
    };
    auto* w = new Watcher();
    w->tags = &tags;
    TMMessageManager::shared()->registerObserver(kt::msg::kBizTimerEnded, w, &Watcher::on);
    stepSeconds(2.5);
    EXPECT_EQ(tags, std::vector<int>{4});
    stepSeconds(3.0);
    EXPECT_EQ(tags, (std::vector<int>{4, 4}));
    // Unregistering comes first, because a later message would otherwise still reach the watcher,
    // which writes into a vector local to this test.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kBizTimerEnded, w, &Watcher::on);
    w->release();
}

}  // namespace
}  // namespace kt::test
