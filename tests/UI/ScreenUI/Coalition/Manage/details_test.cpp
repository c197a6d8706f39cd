// The coalition details: the level-up checks in their order, the value rows, the
// fight-stamina timers with one background refresh per due point, the allocation button's
// faces, the member door; and the level-up popup's comparison.
#include <climits>

#include "Classes/UI/ScreenUI/Coalition/KTCoalitionLvUpPop.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAllocateResLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"
#include "tests/UI/ScreenUI/Coalition/Manage/ManageKit.h"

namespace kt::test {
namespace {

// The cases fix the order of the level-up checks: the duty first, then the price, then the top
// level. A captain with 99999 resources is refused for the duty, and a vice master at level 3 with
// 100 is told of the missing 1900, not that no level is left.
struct LevelUpCase {
    std::string label;
    int duty, level, total;
    std::string toast;  // empty: the confirmation opens
};

class LevelUpChecks : public Details, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpChecks, RunInOrder) {
    const LevelUpCase& c = GetParam();
    setDuty(c.duty);
    setRecord("factionLv", c.level);
    setRecord("factionTotalRes", c.total);
    KTCoalitonDetailLayer* screen = open();
    SentFrames sent;
    tapNamed(screen, "levelUp");
    if (c.toast.empty()) {
        EXPECT_TRUE(shell.toasts.empty());
        MyAlertView* alert = lastAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTag, "50574");
        // The test plays the alert's part: it sets the pressed button and calls the screen's
        // handler itself. One alert serves both answers, tag 1 first, so a cancel must leave the
        // screen able to take the confirmation that follows.
        alert->pressedTag = 1;
        screen->AlertViewButtDown(alert);
        EXPECT_EQ(sent.count("lu"), 0u) << "cancel sends nothing";
        alert->pressedTag = 0;
        screen->AlertViewButtDown(alert);
        stepFrames(1);
        // The count runs on from before the tap, so exactly one also rules out a request that the
        // cancel let out a frame late.
        EXPECT_EQ(sent.count("lu"), 1u);
    } else {
        // Comparing the whole list shows that the first failed check ends the run, since a second
        // tip would make it longer.
        EXPECT_EQ(shell.toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(sent.count("lu"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Details, LevelUpChecks,
                         ::testing::Values(LevelUpCase{"captain", kDutyCaptain, 2, 99999, "T50559"},
                                           LevelUpCase{"member", kDutyMember, 2, 99999, "T50559"},
                                           LevelUpCase{"short", kDutyMaster, 2, 700, "T50665 100"},
                                           LevelUpCase{"topAndShort", kDutyViceMaster, 3, 100, "T50665 1900"},
                                           LevelUpCase{"top", kDutyMaster, 3, 5000, "T50572"},
                                           LevelUpCase{"exactPrice", kDutyViceMaster, 2, 800, ""},
                                           LevelUpCase{"master", kDutyMaster, 1, 1000, ""}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Details, RowsShowTheRecordAgainstTheLevelsLimitsAndRedrawWithoutDuplicates) {
    m->coalitionInfo["factionViceMaster"] = "";
    KTCoalitonDetailLayer* screen = open();
    // At level 2 the limits are 15 members, 2 captains and 3 vice captains, and 800 is the price
    // that the exactPrice case just meets. The emptied vice master reads "None".
    const std::vector<std::string> expected{"6/15", "Me", "None", "1/2", "1/3", "1000", "300", "800", "3/5"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(textOf(screen, "row" + std::to_string(i + 1)), expected[i]) << "row " << i + 1;
    EXPECT_EQ(textOf(screen, "level"), "2");
    m->coalitionInfo["factionViceMaster"] = "Ava";
    // Two posts before a single frame ask for two redraws in a row. A redraw has to replace the
    // old rows and timers, or the counts of named nodes below would exceed one.
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionChanged, nullptr);
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionChanged, nullptr);
    stepFrames(1);
    EXPECT_EQ(countNamed(screen, "row3"), 1u);
    EXPECT_EQ(countNamed(screen, "nextStamina"), 1u);
    EXPECT_EQ(textOf(screen, "row3"), "Ava");
}

TEST_F(Details, FullStaminaShowsNoTimesAndAsksNothing) {
    setRecord("factionStatminaCnt", 5);
    // At 600 s a point, 5000 s would make eight points due. With 5 of 5 the age of the recovery
    // time must not matter, hence no request and no countdown.
    setRecord("factionStatminaRecoverTime", kNow - 5000);
    KTCoalitonDetailLayer* screen = open();
    SentFrames sent;
    stepSeconds(5);
    EXPECT_EQ(sent.count("ln"), 0u);
    EXPECT_EQ(textOf(screen, "nextStamina"), "--:--:--");
    EXPECT_EQ(textOf(screen, "fullStamina"), "--:--:--");
}

TEST_F(Details, CountsDownToTheNextAndTheFullPoint) {
    setRecord("factionStatminaRecoverTime", kNow - 100);  // 3 of 5, a point every 600 s
    KTCoalitonDetailLayer* screen = open();
    SentFrames sent;
    stepSeconds(1.5);
    // 100 of the 600 s were gone at the start and one whole second has passed since, so 499 s are
    // left: 08:19. The full bar is one point further, 499 + 600 = 1099 s: 18:19.
    EXPECT_EQ(textOf(screen, "nextStamina"), "08:19");
    EXPECT_EQ(textOf(screen, "fullStamina"), "18:19");
    EXPECT_EQ(sent.count("ln"), 0u);
}

TEST_F(Details, ADuePointAsksOnceInTheBackgroundAndBacksOffWhileStillDue) {
    // 700 s is 100 s more than a point takes, so the point is already due when the screen opens.
    setRecord("factionStatminaRecoverTime", kNow - 700);
    KTCoalitonDetailLayer* screen = open();
    SentFrames sent;
    stepSeconds(10);
    EXPECT_EQ(sent.count("ln"), 1u) << "one request for the due point, not one a second";
    EXPECT_EQ(std::count(shell.waits.begin(), shell.waits.end(), "ln"), 0) << "no wait overlay";
    EXPECT_EQ(textOf(screen, "nextStamina"), "--:--:--");

    // The server's record has not moved on yet: asked again after 5 s, then every 30 s.
    RecordReply still;
    // The unchanged recovery time keeps the point due after the answer. The second request must
    // then come between 4 and 6.5 s after the first answer, and the third between 20 and 32 s
    // after the second.
    still.recovered = kNow - 700;
    reply("ln", 0, still.bytes());
    stepSeconds(4);
    EXPECT_EQ(sent.count("ln"), 1u);
    stepSeconds(2.5);
    EXPECT_EQ(sent.count("ln"), 2u);
    reply("ln", 0, still.bytes());
    stepSeconds(20);
    EXPECT_EQ(sent.count("ln"), 2u);
    stepSeconds(12);
    EXPECT_EQ(sent.count("ln"), 3u);

    // The point arrived: the next one is 600 s away and nothing more is asked.
    RecordReply moved;
    moved.stamina = 4;
    // The steps so far add up to 48.5 s, so this point is 8.5 s old. The next falls due at kNow +
    // 640, well beyond the 30 s stepped below.
    moved.recovered = kNow + 40;
    reply("ln", 0, moved.bytes());
    stepSeconds(30);
    EXPECT_EQ(sent.count("ln"), 3u);
    EXPECT_EQ(textOf(screen, "row9"), "4/5");
    // An "ln" answer opens the hub after the first press of the union tab, so the answer to a
    // background refresh must be told apart from that one.
    EXPECT_NE(screen->getParent(), nullptr) << "a refresh never reopens the hub";
}

TEST_F(Details, AllocationButtonCoolsDownThenTurnsNormal) {
    // With 3598 s gone the button shows 2 s left, which makes the whole wait 3600 s.
    setRecord("factionAllocateResTime", kNow - 3598);
    KTCoalitonDetailLayer* screen = open();
    ASSERT_TRUE(screen->allocateCoolingDown);
    EXPECT_EQ(textOf(screen, "allocateCountdown"), "00:02");
    tapNamed(screen, "allocate");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50575"});
    stepSeconds(4.5);
    EXPECT_FALSE(screen->allocateCoolingDown);
    // The countdown must be gone from the tree, not just hidden, since the lookup goes by name.
    EXPECT_EQ(findByName(screen, "allocateCountdown"), nullptr);
    tapNamed(screen, "allocate");
    stepFrames(2);
    EXPECT_NE(screenOnTop<KTCoalitionAllocateResLayer>(), nullptr);
}

TEST_F(Details, NoAllocationYetGivesTheNormalFaceAndOfficersBelowViceMasterAreRefused) {
    setDuty(kDutyCaptain);
    KTCoalitonDetailLayer* screen = open();
    // The face follows the cooldown and not the duty: a captain sees the normal button and is
    // refused when tapping it.
    EXPECT_FALSE(screen->allocateCoolingDown);
    tapNamed(screen, "allocate");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50559"});
    EXPECT_EQ(screenOnTop<KTCoalitionAllocateResLayer>(), nullptr);
}

TEST_F(Details, TheMemberDoorAsksForTheMembersAndOpensTheirList) {
    KTCoalitonDetailLayer* screen = open();
    SentFrames sent;
    tapNamed(screen, "members");
    EXPECT_EQ(sent.count("lq"), 1u);
    // The list screen needs the member lists, so the test feeds the answer before it looks for the
    // screen, and expects it to open exactly once.
    reply("lq", 0, MembersReply().bytes());
    stepFrames(2);
    EXPECT_EQ(findAll<KTCoalitionManageLayer>(root).size(), 1u);
}

TEST_F(Details, LevelUpPopupComparesTheOldAndTheNewLimits) {
    // No details screen is open here, so the popup comes from the answer itself. The record stands
    // at level 2, which makes 3 the new level.
    reply("lu", 0);
    stepFrames(2);
    auto* popup = popupOf<KTCoalitionLvUpPop>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "newLevel"), "3");
    // captains 2 -> 2 (equal still shown with the arrow), vice captains 3 -> 4, members 15 -> 20, defs 4 -> 5
    const std::vector<std::pair<std::string, std::string>> rows{{"2", "2"}, {"3", "4"}, {"15", "20"}, {"4", "5"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string r = std::to_string(i);
        EXPECT_EQ(textOf(popup, "old" + r), rows[i].first) << r;
        EXPECT_EQ(textOf(popup, "new" + r), rows[i].second) << r;
        ASSERT_NE(findByName(popup, "arrow" + r), nullptr);
        EXPECT_LT(findByName(popup, "old" + r)->getPositionX(), findByName(popup, "new" + r)->getPositionX());
    }
}

TEST_F(Details, LevelUpPopupFromTheLastLevelReadsZeroes) {
    KTCoalitionLvUpPop* popup = KTCoalitionLvUpPop::create();
    // The argument is the old level. Level 3 has its row, with 20 members, but level 4 has none,
    // so the new side falls back to 0.
    popup->initWithArg(3);
    hub->addGameLayerChild(popup);
    stepFrames(2);
    EXPECT_EQ(textOf(popup, "old2"), "20");
    EXPECT_EQ(textOf(popup, "new2"), "0");
    tapNode(popup);
    stepFrames(30);
    EXPECT_EQ(popupOf<KTCoalitionLvUpPop>(), nullptr) << "a tap closes it";
}

TEST_F(Details, ALevelAtTheIntFloorReadsNoRowOnEveryScreen) {
    setRecord("factionLv", INT_MIN);
    KTCoalitonDetailLayer* screen = open();
    EXPECT_EQ(textOf(screen, "row1"), "6/0") << "no row of the level table: no limit";
    // Nothing is asserted on the list and the appointment screen themselves; being built and drawn
    // with this level is their check.
    push(KTCoalitionManageLayer::create());
    KTCoalitionAppointLayer* appoint = KTCoalitionAppointLayer::create();
    appoint->initWithArg(14);
    push(appoint);
    KTCoalitionLvUpPop* popup = KTCoalitionLvUpPop::create();
    popup->initWithArg(INT_MIN);
    hub->addGameLayerChild(popup);
    KTCoalitionLvUpPop* top = KTCoalitionLvUpPop::create();
    // The popup shows the level after its argument, and INT_MAX has none. The new level must stay
    // at INT_MAX, because adding one would overflow a signed int.
    top->initWithArg(INT_MAX);
    hub->addGameLayerChild(top);
    stepFrames(2);
    EXPECT_EQ(textOf(popup, "old2"), "0");
    EXPECT_EQ(textOf(top, "newLevel"), std::to_string(INT_MAX));
}

}  // namespace
}  // namespace kt::test
