/*
 * Tests the launcher on the home screen: its main and activity menus, the gates in front of
 * events, the screens it opens and the badges it draws. The launcher and the data objects are
 * shared between tests, so the fixture closes the menus and resets flags at the end. A test
 * usually sets its data, enters the main game, opens a menu if it needs that menu's buttons, and
 * then presses, posts a message or dispatches a reply. Many badges and buttons redraw in answer to
 * messages, so a changed value is often followed by the message that announces it.
 */
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardBtn.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"

namespace {

using kt::test::HubTest;

// The launcher lives for the run: each test leaves both menus closed and every flag off.
class LauncherTest : public HubTest {
protected:
    // What a case leaves open or switched on would otherwise be the starting state of the next
    // one. The base class goes last, after the menus are closed.
    void TearDown() override {
        VillageMenu* m = VillageMenu::shared();
        m->closeMainMenu();
        m->closeActivityMenu();
        ReturnActivityData::shared()->activityFlags = Json::Value();
        ReturnLimitTimeRewardData::shared()->set_activityStatus(false);
        ReturnSevenDaysData::shared()->sevenDaysJson = Json::Value();
        ReturnAchievementData::shared()->dailyTasks = Json::Value();
        HubTest::TearDown();
    }
    // Replaces the whole list with 25 flags, 1 at the given activity numbers and 0 elsewhere: {2}
    // switches on number 2 and switches off whatever ran before. Numbers have to stay within 0 to
    // 24. No message is posted, so buttons already drawn are not told of the change.
    static void setActivities(const std::vector<int>& on) {
        Json::Value flags(Json::arrayValue);
        for (int i = 0; i < 25; ++i) flags.append(0);
        for (int i : on) flags[i] = 1;
        ReturnActivityData::shared()->activityFlags = flags;
    }
    // Opens the activity menu and runs its animation to the end.
    void openActivityMenu() {
        VillageMenu::shared()->activityMenuDown();
        stepFrames(25);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
        // menu that is not open.
        ASSERT_TRUE(VillageMenu::shared()->isActivityMenuOpen());
    }
};

// ---- the two menus, frame by frame --------------------------------------------------------------

std::string menuState(const engine::Node* panel, bool open, const engine::Layer* buttons) {
    // The order of the tests gives the state. The open flag is set when the opening animation ends
    // and stays set during closing, when the button layer is already gone; so a panel without the
    // flag means opening, and a panel with the flag but no buttons means closing.
    if (!panel) return "closed";
    if (!open) return "opening";
    return buttons ? "open" : "closing";
}

// Builds one comparable text. The last two parts are added only when they apply, so an opening
// main menu reads "main opening, activity closed, catching, bar off" and a fully closed launcher
// has neither suffix.
std::string launcherState(VillageMenu* m, ScreenUI* hub) {
    return "main " + menuState(m->getMainPanel(), m->isMainMenuOpen(), m->getMainButtLayer()) + ", activity " +
           menuState(m->getActivityPanel(), m->isActivityMenuOpen(), m->getActivityButtLayer()) +
           (m->isCatchingTouches() ? ", catching" : "") + (hub->getBarMenu()->isEnabled() ? "" : ", bar off");
}

struct MenuStep {
    // "main" / "activity": the menu's button; "outside": a tap on nothing else; "push": a
    // screen pushed on the hub; "f<n>": n frames.
    std::string action;
    std::string expect;
};
struct MenuCase {
    const char* label;
    int tutorialStep;  // -1: past the tutorial
    std::vector<MenuStep> steps;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.label; }

class LauncherMenuTable : public LauncherTest, public ::testing::WithParamInterface<MenuCase> {};

// Checks the state after every step and not just at the end, so a press that is ignored or a touch
// that is swallowed shows up at the step where it happens.
TEST_P(LauncherMenuTable, GoesThroughItsStatesFrameByFrame) {
    const MenuCase& c = GetParam();
    ScreenUI* hub = enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    if (c.tutorialStep >= 0) TutorialManager::shared()->setTutStateForTests(c.tutorialStep);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const std::string& a = c.steps[i].action;
        if (a == "main") {
            m->mainMenuDown();
        } else if (a == "activity") {
            m->activityMenuDown();
        } else if (a == "outside") {
            kt::test::tap({win().width / 2, win().height / 2});
        } else if (a == "push") {
            hub->addScreenUiChild(engine::Layer::create());
        } else {
            // The number follows the letter: "f25" steps 25 frames. A mistyped action ends up here
            // too, and std::stoi throws if no number follows its first letter.
            stepFrames(std::stoi(a.substr(1)));
        }
        EXPECT_EQ(launcherState(m, hub), c.steps[i].expect) << "after step " << i << " (" << a << ")";
    }
    // The tutorial manager is shared; 999 puts it past the tutorial for the tests that follow.
    // EXPECT does not return early, so this line is reached after failed steps too.
    TutorialManager::shared()->setTutStateForTests(999);
}

// The bar is off only while a menu is opening. The touch catcher is active from the press until
// closing begins, which is why kOpen still has it and kClosing does not.
const std::string kOpening = "main opening, activity closed, catching, bar off";
const std::string kOpen = "main open, activity closed, catching";
const std::string kClosing = "main closing, activity closed";
const std::string kClosed = "main closed, activity closed";

// Opening ignores presses: 10 frames, a press and 15 more end open, the same 25 frames as without
// the press. An outside touch closes an open menu but is swallowed while it opens. Pushing a
// screen, or opening the other menu, closes at once with no closing state. After a push in
// mid-opening, 30 idle frames stay closed, so the unfinished animation must not bring the menu
// back. At tutorial step 40 the main button and outside touches leave the main menu open, while
// the activity button still replaces it.
INSTANTIATE_TEST_SUITE_P(
    Menus, LauncherMenuTable,
    ::testing::Values(
        MenuCase{"press_while_opening_changes_nothing",
                 -1,
                 {{"main", kOpening}, {"f10", kOpening}, {"main", kOpening}, {"f15", kOpen}}},
        MenuCase{"press_while_closing_closes_again",
                 -1,
                 {{"main", kOpening},
                  {"f25", kOpen},
                  {"main", kClosing},
                  {"f5", kClosing},
                  {"main", kClosing},
                  {"f10", kClosing},
                  {"f10", kClosed}}},
        MenuCase{
            "touch_outside_closes", -1, {{"main", kOpening}, {"f25", kOpen}, {"outside", kClosing}, {"f20", kClosed}}},
        MenuCase{"touch_outside_while_opening_is_swallowed",
                 -1,
                 {{"main", kOpening}, {"f5", kOpening}, {"outside", kOpening}, {"f20", kOpen}}},
        MenuCase{"push_while_opening_closes_at_once",
                 -1,
                 {{"main", kOpening},
                  {"f5", kOpening},
                  {"push", kClosed},
                  {"f30", kClosed},
                  {"main", kOpening},
                  {"f25", kOpen}}},
        MenuCase{"step_40_keeps_the_main_menu_open_but_the_activity_button_closes_it",
                 40,
                 {{"main", kOpening},
                  {"f25", kOpen},
                  {"main", kOpen},
                  {"outside", kOpen},
                  {"activity", "main closed, activity opening, catching, bar off"},
                  {"f25", "main closed, activity open, catching"}}},
        MenuCase{"press_while_opening_keeps_the_touch_catcher",
                 -1,
                 {{"main", kOpening}, {"main", kOpening}, {"f25", kOpen}, {"outside", kClosing}, {"f20", kClosed}}},
        MenuCase{"activity_press_while_opening_changes_nothing",
                 -1,
                 {{"activity", "main closed, activity opening, catching, bar off"},
                  {"activity", "main closed, activity opening, catching, bar off"},
                  {"f25", "main closed, activity open, catching"},
                  {"outside", "main closed, activity closing"},
                  {"f20", kClosed}}},
        MenuCase{"opening_the_main_menu_closes_the_activity_menu_at_once",
                 -1,
                 {{"activity", "main closed, activity opening, catching, bar off"},
                  {"f25", "main closed, activity open, catching"},
                  {"main", kOpening},
                  {"f25", kOpen}}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- gates -----------------------------------------------------------------------------------------

struct GateCase {
    const char* label;
    // Called directly on the launcher with a null sender, so a gate is tested even when its button
    // is not on screen.
    void (VillageMenu::*press)(engine::Object*);
    std::vector<int> running;
    int level;
    std::string toast;  // empty: none
    std::vector<std::string> sent;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.label; }

class LauncherGateTable : public LauncherTest, public ::testing::WithParamInterface<GateCase> {};

// A refused press gives exactly one toast and sends nothing; an accepted one sends its request and
// stays silent. When two gates are closed, only the first one tested speaks.
TEST_P(LauncherGateTable, ToastsTheFirstClosedGateOrSends) {
    const GateCase& c = GetParam();
    enterMainGame();
    setLevel(c.level);
    setActivities(c.running);
    // The limited-time reward has its own status besides the activity list. Switching it together
    // with the list lets the empty case stand for the time before its first reply.
    ReturnLimitTimeRewardData::shared()->set_activityStatus(!c.running.empty());
    kt::test::SentFrames sent;
    (VillageMenu::shared()->*c.press)(nullptr);
    EXPECT_EQ(toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    EXPECT_EQ(sent.codes(), c.sent);
}

const char* kNotRunning = "The event is not running";

// Level limits are inclusive: the festival opens at 8, the cells culture at 12 and the lottery at
// 5, while the wheel still refuses at 7. Rows with both gates closed show the order: the festival
// at level 3 reports the event, the cells culture at 11 reports its level.
INSTANTIATE_TEST_SUITE_P(
    Gates, LauncherGateTable,
    ::testing::Values(
        // The festival and the wheel test the event first, the cells culture its level.
        GateCase{"festival_off_and_low", &VillageMenu::recruitingFestivalButtDown, {}, 3, kNotRunning, {}},
        GateCase{"festival_low", &VillageMenu::recruitingFestivalButtDown, {0}, 3, "Opens at level 8", {}},
        GateCase{"festival", &VillageMenu::recruitingFestivalButtDown, {0}, 8, "", {"aa"}},
        GateCase{"wheel_off_and_low", &VillageMenu::bigWheelButtDown, {}, 3, kNotRunning, {}},
        GateCase{"wheel_low", &VillageMenu::bigWheelButtDown, {2}, 7, "Opens at level 8", {}},
        GateCase{"wheel", &VillageMenu::bigWheelButtDown, {2}, 30, "", {"ah"}},
        GateCase{
            "cells_off_and_low", &VillageMenu::cellsCultureButtDown, {}, 11, "Cells culture opens at level 12", {}},
        GateCase{"cells_off", &VillageMenu::cellsCultureButtDown, {}, 12, kNotRunning, {}},
        GateCase{"cells", &VillageMenu::cellsCultureButtDown, {12}, 12, "", {"ap"}},
        GateCase{"diamond_off", &VillageMenu::diamondGiftBtnDown, {}, 30, kNotRunning, {}},
        GateCase{"diamond", &VillageMenu::diamondGiftBtnDown, {18}, 30, "", {"an"}},
        GateCase{"continuity_off", &VillageMenu::continuityBtnDown, {}, 30, kNotRunning, {}},
        GateCase{"continuity", &VillageMenu::continuityBtnDown, {24}, 30, "", {"xp"}},
        GateCase{"lucky_cat_off", &VillageMenu::zhaocaiBtnDown, {}, 30, kNotRunning, {}},
        GateCase{"lucky_cat", &VillageMenu::zhaocaiBtnDown, {4}, 30, "", {"kt"}},
        GateCase{
            "limited_reward_before_its_first_reply", &VillageMenu::limitTimeRewardBtnDown, {}, 30, kNotRunning, {}},
        GateCase{"limited_reward", &VillageMenu::limitTimeRewardBtnDown, {1}, 30, "", {"xo"}},
        GateCase{"lottery_low", &VillageMenu::christmasBtnDown, {23}, 4, "The lottery opens at level 5", {}},
        GateCase{"lottery", &VillageMenu::christmasBtnDown, {23}, 5, "", {"ar"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only activity 0 runs, so its button keeps its colour and the five others are grey. Grey is a
// look and not a disabled state: the tap still reaches the handler, which answers with the usual
// toast.
TEST_F(LauncherTest, GreyButtonsOfStoppedEventsStillAnswerWithTheTip) {
    setActivities({0});
    enterMainGame();
    openActivityMenu();
    VillageMenu* m = VillageMenu::shared();
    EXPECT_FALSE(VillageMenu::isGrey(m->getButton("zjm_renzhiwuhuodong.png")));
    for (const char* image : {"zjm_bigWheelButt.png", "zjm_peiyang.png", "icon_xianshigou.png",
                              "lcyl_lianchongyouliicon.png", "zjm_xianshidajiang.png"})
        EXPECT_TRUE(VillageMenu::isGrey(m->getButton(image))) << image;
    kt::test::tapNode(m->getButton("zjm_bigWheelButt.png"));
    EXPECT_EQ(toasts(), std::vector<std::string>{kNotRunning});
}

// ---- event screens opened on their data -------------------------------------------------------------

struct OpenerCase {
    int message;
    std::string screen;
    // Selects which hub stack is checked, as popups and pushed screens are kept apart.
    bool popup;
};
void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.message; }

class LauncherOpenerTable : public LauncherTest, public ::testing::WithParamInterface<OpenerCase> {};

// Posts the message as if the data had just been read. The activity menu is open beforehand so
// that its closing can be seen, and panel and flag are checked with no frame run in between, so
// the menu has to close without its animation. The count of 1 catches a screen opened twice.
TEST_P(LauncherOpenerTable, OpensItsScreenOnceAndClosesTheMenus) {
    const OpenerCase& c = GetParam();
    ScreenUI* hub = enterMainGame();
    openActivityMenu();
    TMMessageManager::shared()->postMessage(c.message);
    EXPECT_EQ(c.popup ? popupName(hub) : topName(hub), c.screen);
    EXPECT_EQ(c.popup ? hub->getPopupStack()->count() : hub->getScreenStack()->count(), 1u);
    EXPECT_FALSE(VillageMenu::shared()->getActivityPanel());
    EXPECT_FALSE(VillageMenu::shared()->isActivityMenuOpen());
}

INSTANTIATE_TEST_SUITE_P(Openers, LauncherOpenerTable,
                         ::testing::Values(OpenerCase{kt::msg::kFestivalStatusRead, "KTRecruitingFestivalLayer", false},
                                           OpenerCase{kt::msg::kCardRecycleRead, "ScreenCCK", false},
                                           OpenerCase{kt::msg::kLuckyCatRead, "ScreenZCMLayer", false},
                                           OpenerCase{kt::msg::kCellsCultureRead, "CellsCultureLayer", false},
                                           OpenerCase{kt::msg::kLimitTimeRewardOpen, "LimitRewardLayer", false},
                                           OpenerCase{kt::msg::kMonthlyTopUpOpen, "MonthRachargeLayer", true},
                                           OpenerCase{kt::msg::kGroupBuyRead, "ScreenGrupBuy", false},
                                           OpenerCase{kt::msg::kQuizRead, "AnswerLayer", false},
                                           OpenerCase{kt::msg::kDiamondGiftRead, "DiamondGiftLayer", false},
                                           OpenerCase{kt::msg::kHolidayLotteryRead, "ChristmasLayer", false},
                                           OpenerCase{kt::msg::kContinueChargeRead, "ContinueChargeLayer", false}),
                         [](const auto& info) { return std::to_string(info.param.message); });

// The launcher exists even when the home screen is not on view. With the current screen closed, a
// data message must open nothing, or an event screen would appear where the player did not ask for
// it.
TEST_F(LauncherTest, OpenersActOnlyWhileTheHomeScreenIsInTheScene) {
    ScreenUI* hub = enterMainGame();
    hub->closeCurrentScreen();
    TMMessageManager::shared()->postMessage(kt::msg::kFestivalStatusRead);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

// The entered and left messages switch a mode in the launcher. While it is on, a status reply must
// not push a second screen; once it is off, the same message opens ScreenCCK again.
TEST_F(LauncherTest, CardRecycleScreenIsNotOpenedTwice) {
    ScreenUI* hub = enterMainGame();
    auto* bus = TMMessageManager::shared();
    bus->postMessage(kt::msg::kCardRecycleEntered);  // the card-recycle screen entered the scene
    bus->postMessage(kt::msg::kCardRecycleRead);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
    bus->postMessage(kt::msg::kCardRecycleLeft);  // ... and closed: a late status reply opens a new one
    bus->postMessage(kt::msg::kCardRecycleRead);
    EXPECT_EQ(topName(hub), "ScreenCCK");
    // Entering the scene again clears the mode.
    bus->postMessage(kt::msg::kCardRecycleEntered);
    // Tab 1 takes the home screen out of the scene and tab 0 brings it back, which has to drop the
    // mode even though no left message came.
    kt::test::tapNode(hub->getTabItem(1));
    kt::test::tapNode(hub->getTabItem(0));
    EXPECT_FALSE(VillageMenu::shared()->isCardRecycleMode());
}

struct EndedCase {
    int tag;
    std::vector<int> off;  // activities turned off
    std::vector<std::string> grey;
};
void PrintTo(const EndedCase& c, std::ostream* os) { *os << c.tag; }

class LauncherEndedTable : public LauncherTest, public ::testing::WithParamInterface<EndedCase> {};

// Runs four activities and ends one. Both the stored flag and the look of the open menu must
// follow, and the other activities must stay on.
TEST_P(LauncherEndedTable, TurnsTheEventOffAndGreysItsButton) {
    const EndedCase& c = GetParam();
    setActivities({0, 2, 5, 12});
    enterMainGame();
    openActivityMenu();
    // The message carries a bare node whose tag is the activity number; the reference keeps it
    // alive while the message is handled.
    engine::RefPtr<engine::Node> ended(engine::Node::create());
    ended->setTag(c.tag);
    TMMessageManager::shared()->postMessage(kt::msg::kActivityClosed, ended.get());
    std::vector<int> off;
    for (int i : {0, 2, 5, 12})
        if (!ReturnActivityData::shared()->isActivityOn(i)) off.push_back(i);
    EXPECT_EQ(off, c.off);
    std::vector<std::string> grey;
    for (const char* image : {"zjm_renzhiwuhuodong.png", "zjm_bigWheelButt.png", "zjm_peiyang.png"})
        if (VillageMenu::isGrey(VillageMenu::shared()->getButton(image))) grey.push_back(image);
    EXPECT_EQ(grey, c.grey);
}

// Activity 5 is on and is named by the last message, yet it stays on and nothing turns grey: the
// message ends 0, 2 and 12 but not 5.
INSTANTIATE_TEST_SUITE_P(Ended, LauncherEndedTable,
                         ::testing::Values(EndedCase{0, {0}, {"zjm_renzhiwuhuodong.png"}},
                                           EndedCase{2, {2}, {"zjm_bigWheelButt.png"}},
                                           EndedCase{12, {12}, {"zjm_peiyang.png"}}, EndedCase{5, {}, {}}),
                         [](const auto& info) { return std::to_string(info.param.tag); });

// With the menu closed there is no button to grey, so the message can only change the flag. The
// grey look has to come from that flag when the buttons are built at the next opening.
TEST_F(LauncherTest, AnEventEndedWhileTheMenuIsClosedIsGreyAtTheNextOpening) {
    setActivities({2});
    enterMainGame();
    engine::RefPtr<engine::Node> ended(engine::Node::create());
    ended->setTag(2);
    TMMessageManager::shared()->postMessage(kt::msg::kActivityClosed, ended.get());
    EXPECT_FALSE(ReturnActivityData::shared()->isActivityOn(2));
    openActivityMenu();
    EXPECT_TRUE(VillageMenu::isGrey(VillageMenu::shared()->getButton("zjm_bigWheelButt.png")));
}

// The same "rn" reply has two outcomes, told apart by who asked for it. After a credited top-up it
// opens nothing; after the player's press it opens the popup and closes the menu.
TEST_F(LauncherTest, ACreditedTopUpRefreshesTheMonthlyRewardsWithoutThePopup) {
    ScreenUI* hub = enterMainGame();
    kt::test::dispatchReply("rs", 3);  // asks for "rn" quietly
    kt::test::dispatchReply("rn", 0);
    EXPECT_EQ(popupName(hub), "none");
    // The player's own press of the monthly top-up button: the reply opens the popup.
    openActivityMenu();
    kt::test::SentFrames sent;
    kt::test::tapNode(VillageMenu::shared()->getButton("monthchongzhiButt.png"));
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"rn"});
    kt::test::dispatchReply("rn", 0);
    EXPECT_EQ(popupName(hub), "MonthRachargeLayer");
    EXPECT_FALSE(VillageMenu::shared()->getActivityPanel());
}

// ---- badges and event buttons -----------------------------------------------------------------------

size_t childrenNamed(engine::Node* parent, const std::string& name) {
    // Looks at direct children only, so a button of the same name deeper inside a menu panel is
    // not counted.
    size_t n = 0;
    for (engine::Node* c : parent->getChildren())
        if (c->getName() == name) ++n;
    return n;
}

// The launcher stays in place between activity lists, so a second list has to reuse or replace the
// holiday button and not add another. When activity 23 stops, the next list takes the button away.
TEST_F(LauncherTest, ASecondActivityListLeavesOneHolidayButton) {
    setActivities({23});
    enterMainGame();
    TMMessageManager::shared()->postMessage(kt::msg::kActivityListRead);
    TMMessageManager::shared()->postMessage(kt::msg::kActivityListRead);
    EXPECT_EQ(childrenNamed(VillageMenu::shared(), "shengdanshu.png"), 1u);
    setActivities({});
    TMMessageManager::shared()->postMessage(kt::msg::kActivityListRead);
    EXPECT_EQ(childrenNamed(VillageMenu::shared(), "shengdanshu.png"), 0u);
}

class LauncherLevelGiftTable : public LauncherTest, public ::testing::WithParamInterface<int> {};

TEST_P(LauncherLevelGiftTable, UpdatesTheLevelGiftBadgeThenClosesTheOpenMenu) {
    enterMainGame();
    openActivityMenu();
    VillageMenu* m = VillageMenu::shared();
    TMButton* gifts = m->getButton("xslb_enter_btn.png");
    ASSERT_NE(gifts, nullptr);
    TMMessageManager::shared()->postMessage(GetParam());
    // Closing with its animation: the buttons are gone at once, the panel shrinks.
    EXPECT_EQ(m->getActivityButtLayer(), nullptr);
    EXPECT_NE(m->getActivityPanel(), nullptr);
    // 20 frames let the closing animation finish; after that the panel is gone and the open flag
    // is cleared.
    stepFrames(20);
    EXPECT_EQ(m->getActivityPanel(), nullptr);
    EXPECT_FALSE(m->isActivityMenuOpen());
}

INSTANTIATE_TEST_SUITE_P(Messages, LauncherLevelGiftTable,
                         ::testing::Values(kt::msg::kLevelUp, kt::msg::kLevelGiftClaimed),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace

namespace {

// Replaces the whole bag by a single record, so the count given is all the badges can find there.
// A count of 0 keeps the record and sets its number to zero.
void setBoxKeys(int count) {
    Json::Value bag(Json::objectValue);
    bag["k"]["props_index"] = 47108;
    bag["k"]["props_count"] = count;
    ReturnBaseData::instance()->getBaseDataJson()["propsListJson"] = bag;
}

// A missing dot and an invisible one both read as "hidden", so callers need not check for null
// first.
std::string shownNumber(const DotNumber* dot) {
    if (!dot || !dot->isVisible()) return "hidden";
    return dot->getNumberLabel()->getString();
}

// The stored count and the number shown differ: 120 keys show as 99, and zero or less shows
// nothing. The home-screen badge is a total over several sources, while buttons in the menu carry
// their own counts.
TEST_F(LauncherTest, BadgesCapAtNinetyNineAndHideAtZeroOrBelow) {
    enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    ReturnBaseData::instance()->setGGKTodayTimes(3);  // every free scratch card used
    setBoxKeys(0);
    m->updateActivityUnusedCnt();
    EXPECT_EQ(shownNumber(m->getActivityDot()), "hidden");
    setBoxKeys(120);
    TMMessageManager::shared()->postMessage(kt::msg::kItemsAdded);  // items added
    EXPECT_EQ(shownNumber(m->getActivityDot()), "99");
    openActivityMenu();
    TMButton* box = m->getButton("boxButt.png");
    // Calling front() needs at least one DotNumber under the button; on an empty result it would
    // be undefined behaviour.
    EXPECT_EQ(shownNumber(kt::test::findAll<DotNumber>(box).front()), "99");
    // Scratch cards used beyond the free ones never show a negative count.
    ReturnBaseData::instance()->setGGKTodayTimes(5);
    TMMessageManager::shared()->postMessage(kt::msg::kScratchCardUsed);
    EXPECT_EQ(shownNumber(kt::test::findAll<DotNumber>(m->getButton("ggkButt.png")).front()), "hidden");
    // Monthly rewards claimed beyond the days: the sum goes below zero and hides.
    setBoxKeys(0);
    ReturnMonthRachargeData::shared()->rewardsJson = Json::Value();
    ReturnMonthRachargeData::shared()->rewardsJson["receives"].append(1);
    ReturnMonthRachargeData::shared()->rewardsJson["receives"].append(2);
    m->updateActivityUnusedCnt();
    // Two claimed rewards against no days give 0 - 2. The keys are 0 and the scratch cards count
    // as 0 although 5 were used, or the total would be -4. The total itself may go negative;
    // hiding happens at the dot.
    EXPECT_EQ(VillageMenu::activityTotal(), -2);
    EXPECT_EQ(shownNumber(m->getActivityDot()), "hidden");
    // The teardown of LauncherTest does not empty this record, so the test does it here, or the -2
    // would carry into later totals.
    ReturnMonthRachargeData::shared()->rewardsJson = Json::Value();
}

// The data is set before entry, because the button is expected as soon as the game is entered. Of
// the states 2, 1, 1, 0, 1, 0, 0 only the three days with state 1 are claimable, so the badge
// shows 3.
TEST_F(LauncherTest, SevenDayButtonCountsTheClaimableDaysAndTakesTheFreeRow) {
    ReturnSevenDaysData::shared()->sevenDaysJson["disPlay"] = 1;
    for (int state : {2, 1, 1, 0, 1, 0, 0}) ReturnSevenDaysData::shared()->sevenDaysJson["days"].append(state);
    enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    TMButton* seven = m->getSevenDaysButton();
    ASSERT_NE(seven, nullptr);
    // No welfare button and no lucky cat: the shop button's row.
    EXPECT_EQ(seven->getPositionY(), m->getButton("shangchengButt.png")->getPositionY());
    EXPECT_EQ(shownNumber(m->getSevenDaysDot()), "3");
    const engine::Size s = seven->getContentSize();
    EXPECT_EQ(m->getSevenDaysDot()->getPosition(), engine::Vec2(s.width - 5, 0.8f * s.height));
    // A claim (message 121) redraws it; nothing left to claim hides the badge.
    ReturnSevenDaysData::shared()->sevenDaysJson["days"] = Json::Value(Json::arrayValue);
    TMMessageManager::shared()->postMessage(kt::msg::kSevenDaysRead);
    EXPECT_EQ(shownNumber(m->getSevenDaysDot()), "hidden");
    // disPlay 0 removes the button itself, while a count of 0 only hides its badge.
    ReturnSevenDaysData::shared()->sevenDaysJson["disPlay"] = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kSevenDaysRead);
    EXPECT_EQ(m->getSevenDaysButton(), nullptr);
}

// A task counts when its progress reaches its condition, it is not yet received and its level is
// open. At level 10 that leaves task 1: task 2 is claimed, task 3 has 1 of 2, and task 4 needs
// level 20.
TEST_F(LauncherTest, AchievementDotCountsDoneUnclaimedDailyTasksOfOpenLevels) {
    setLevel(10);
    // Static tasks (fixture): 1 cond 3 level 1, 2 cond 1 level 1, 3 cond 2 level 1, 4 cond 1 level 20.
    Json::Value& tasks = ReturnAchievementData::shared()->dailyTasks;
    // The name tasks refers to the shared data itself, so calls of the lambda change what the
    // launcher reads; the badge follows with the messages posted further down.
    tasks = Json::Value(Json::arrayValue);
    auto task = [&](int id, int progress, int receive) {
        Json::Value t;
        t["id"] = id;
        t["progress"] = progress;
        t["receive"] = receive;
        tasks.append(t);
    };
    task(1, 3, 0);  // done
    task(2, 5, 1);  // done, claimed
    task(3, 1, 0);  // not done
    task(4, 9, 0);  // done, above the player's level
    enterMainGame();
    engine::Node* button = VillageMenu::shared()->getAchievementButton();
    ASSERT_NE(button->getChildByTag(VillageMenu::kGlowTag), nullptr);
    engine::Node* dot = button->getChildByTag(VillageMenu::kDotTag);
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(kt::test::findByText(dot, "1"), nullptr);
    // Adds a second record for task 3, now 2 of 2, next to the earlier one. The badge goes from 1
    // to 2.
    task(3, 2, 0);  // a later record of the same task counts
    TMMessageManager::shared()->postMessage(kt::msg::kDailyTasksRead);
    EXPECT_NE(kt::test::findByText(button->getChildByTag(VillageMenu::kDotTag), "2"), nullptr);
    tasks = Json::Value(Json::arrayValue);
    TMMessageManager::shared()->postMessage(kt::msg::kDailyTaskClaimed);
    // At zero the number is removed but the glow stays, so the glow alone is no sign of something
    // to claim.
    EXPECT_NE(button->getChildByTag(VillageMenu::kGlowTag), nullptr);
    EXPECT_EQ(button->getChildByTag(VillageMenu::kDotTag), nullptr);
}

TEST_F(LauncherTest, OnlineRewardButtonCountsDownThenOffersTheRewardThenHides) {
    // Steps (fixture): 60 s, then 120 s.
    ReturnBaseData* r = ReturnBaseData::instance();
    // 20 s of the first step's 60 are already counted, so 40 remain; the third argument is the
    // current uptime, from which the rest runs.
    r->updateOnlineData(20, 0, static_cast<int>(TMGetSystemUpTime()));
    ScreenUI* hub = enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    KTOnlineRewardBtn* online = m->getOnlineRewardButton();
    ASSERT_NE(online, nullptr);
    TMButton* bag = m->getButton("beibaoButt.png");
    EXPECT_EQ(online->getPosition(),
              engine::Vec2(bag->getPositionX() + 1.2f * bag->getContentSize().width, bag->getPositionY() - 2));
    EXPECT_TRUE(online->isVisible());
    EXPECT_TRUE(online->getCountDownLabel()->isVisible());
    EXPECT_FALSE(online->getObtainLabel()->isVisible());
    const std::string first = online->getCountDownLabel()->getString();
    // 41 s passes the remaining 40. The 1.1 s of frames that follow give the countdown time to
    // look at the clock again and switch the labels.
    clock->advance(41);
    stepSeconds(1.1);
    EXPECT_FALSE(online->getCountDownLabel()->isVisible());
    EXPECT_TRUE(online->getObtainLabel()->isVisible());
    kt::test::tapNode(online->getButton());
    EXPECT_EQ(popupName(hub), "KTOnlineRewardLayer");
    hub->removeAllGameLayerChildren();
    // Two steps exist, numbered 0 and 1, so step 2 means none is left. The button hides and stops
    // counting at once, with no frame run.
    r->updateOnlineData(0, 2, static_cast<int>(TMGetSystemUpTime()));  // every step taken
    EXPECT_FALSE(online->isVisible());
    EXPECT_FALSE(online->isCounting());
    EXPECT_NE(first, "");
}

}  // namespace

namespace {

struct SevenRowCase {
    const char* label;
    int mysteryShop;
    bool luckyCat;
    const char* row;  // "shop", "message" or "below_message"
};
void PrintTo(const SevenRowCase& c, std::ostream* os) { *os << c.label; }

class LauncherSevenRowTable : public LauncherTest, public ::testing::WithParamInterface<SevenRowCase> {};

// Event buttons fill the rows from the shop button's row downwards: the welfare button and the
// lucky cat come first, and the seven-day button takes the next free row.
TEST_P(LauncherSevenRowTable, TheSevenDayButtonStacksUnderTheOtherEventButtons) {
    const SevenRowCase& c = GetParam();
    ReturnBaseData::instance()->getBaseDataJson()["mysteryShop"] = c.mysteryShop;
    setActivities(c.luckyCat ? std::vector<int>{4} : std::vector<int>{});
    ReturnSevenDaysData::shared()->sevenDaysJson["disPlay"] = 1;
    enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    m->updateFuliFlash();  // the welfare button follows the record on every entry
    // Placed again after the welfare button is settled, because its row depends on which buttons
    // are there.
    m->makeSevenDays();
    TMButton* seven = m->getSevenDaysButton();
    ASSERT_NE(seven, nullptr);
    const float shopY = m->getButton("shangchengButt.png")->getPositionY();
    const float messageY = m->getButton("messageButt.png")->getPositionY();
    const std::string row = c.row;
    // With no other button it is the shop's row, with one the message row, and with both a
    // button's height below the message row; y grows upwards, so lower means subtracting.
    const float want = row == "shop" ? shopY : row == "message" ? messageY : messageY - seven->getContentSize().height;
    EXPECT_FLOAT_EQ(seven->getPositionY(), want);
    EXPECT_FLOAT_EQ(seven->getPositionX(), m->getButton("zjm_huodong.png")->getPositionX());
    // The launcher keeps its welfare button between tests, so the record is cleared and the button
    // is brought in line with it.
    ReturnBaseData::instance()->getBaseDataJson()["mysteryShop"] = 0;
    m->updateFuliFlash();
}

INSTANTIATE_TEST_SUITE_P(Rows, LauncherSevenRowTable,
                         ::testing::Values(SevenRowCase{"alone", 0, false, "shop"},
                                           SevenRowCase{"under_the_welfare_button", 1, false, "message"},
                                           SevenRowCase{"under_the_lucky_cat", 0, true, "message"},
                                           SevenRowCase{"under_both", 1, true, "below_message"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The launcher outlives a change of account, so the top-up button is chosen again on entry to the
// home screen. No top-ups gives the pulsing button, three top-ups the plain one.
TEST_F(LauncherTest, TheTopUpButtonFollowsTheAccountOnEveryEntry) {
    ReturnBaseData::instance()->setRechargeTimes(0);
    ScreenUI* hub = enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    EXPECT_EQ(m->getTopUpButton()->getName(), "shouchongButt.png");
    // Kept to compare after coming back: a second pulse started on top of the first would raise
    // the number.
    const size_t pulsing = m->getTopUpButton()->numberOfRunningActions();
    EXPECT_GT(pulsing, 0u);  // it pulses
    // The same account back on the home screen: the one pulse goes on.
    kt::test::tapNode(hub->getTabItem(1));
    kt::test::tapNode(hub->getTabItem(0));
    // The home screen is completed over several frames. The loop waits for it but stops after 8,
    // so a screen that never completes cannot hang the run.
    for (int frame = 0; frame < 8 && !VillageLayer::existing()->isWhole(); ++frame) stepFrames(1);
    EXPECT_EQ(m->getTopUpButton()->getName(), "shouchongButt.png");
    EXPECT_EQ(m->getTopUpButton()->numberOfRunningActions(), pulsing);
    m->mainMenuDown();
    stepFrames(25);
    // The button inside the main menu uses the same image but must not pulse; the pulse belongs to
    // the one on the home screen.
    TMButton* inMenu = m->getButton("shouchongButt.png");
    ASSERT_NE(inMenu, nullptr);
    EXPECT_EQ(inMenu->numberOfRunningActions(), 0u);
    m->closeMainMenu();
    // Another account that has topped up: the next entry shows the plain button, still.
    ReturnBaseData::instance()->setRechargeTimes(3);
    kt::test::tapNode(hub->getTabItem(1));
    kt::test::tapNode(hub->getTabItem(0));
    // The home screen's map and top bar come over the frames after the return.
    for (int frame = 0; frame < 8 && !VillageLayer::existing()->isWhole(); ++frame) stepFrames(1);
    EXPECT_EQ(m->getTopUpButton()->getName(), "chongzhiButt.png");
    EXPECT_EQ(m->getTopUpButton()->numberOfRunningActions(), 0u);
    kt::test::tapNode(m->getTopUpButton());
    EXPECT_EQ(topName(hub), "KTRechargeLayer");
}

// The badge on the home screen is live and follows the message. The one inside the open menu is
// fixed when the menu is built, so it still shows 4 after the requests are read.
TEST_F(LauncherTest, TheFriendsBadgeInTheMainMenuIsASnapshot) {
    ReturnBaseData::instance()->getBaseDataJson()["friend_request_unread_count"] = 4;
    enterMainGame();
    VillageMenu* m = VillageMenu::shared();
    EXPECT_EQ(shownNumber(m->getRequestDot()), "4");
    m->mainMenuDown();
    stepFrames(25);
    DotNumber* inMenu = kt::test::findAll<DotNumber>(m->getButton("haoyouButt.png")).front();
    EXPECT_EQ(shownNumber(inMenu), "4");
    ReturnBaseData::instance()->getBaseDataJson()["friend_request_unread_count"] = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kFriendRequestsRead);  // all requests read
    EXPECT_EQ(shownNumber(m->getRequestDot()), "hidden");
    EXPECT_EQ(shownNumber(inMenu), "4");
    // The friends button asks for the list and closes the menu at once.
    kt::test::SentFrames sent;
    kt::test::tapNode(m->getButton("haoyouButt.png"));
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"fl"});
    EXPECT_FALSE(m->getMainPanel());
}

}  // namespace

namespace {

struct ButtonCase {
    const char* label;
    void (VillageMenu::*press)(engine::Object*);
    std::string pushed;  // top of the screen stack after
    std::string popup;   // top of the popup stack after
    std::vector<std::string> sent;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.label; }

class LauncherButtonTable : public LauncherTest, public ::testing::WithParamInterface<ButtonCase> {};

// Presses are made with no menu open and a null sender. Frames are recorded after entry, so
// requests sent by the entry itself stay out of the comparison.
TEST_P(LauncherButtonTable, OpensItsScreenOrAsksForItsData) {
    const ButtonCase& c = GetParam();
    ScreenUI* hub = enterMainGame();
    kt::test::SentFrames sent;
    (VillageMenu::shared()->*c.press)(nullptr);
    EXPECT_EQ(topName(hub), c.pushed);
    EXPECT_EQ(popupName(hub), c.popup);
    EXPECT_EQ(sent.codes(), c.sent);
    hub->removeAllGameLayerChildren();
}

// Three kinds of button appear. Some open a screen or popup straight away; some only send a
// request and leave both stacks empty until a reply comes; achievements, ranking and handbook do
// both at once.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LauncherButtonTable,
    ::testing::Values(ButtonCase{"achievements", &VillageMenu::achievementDown, "AchievementLayer", "none", {"wa"}},
                      ButtonCase{"bag", &VillageMenu::beibaoButtDown, "BagLayer", "none", {}},
                      ButtonCase{"shop", &VillageMenu::shopBtnDown, "none", "none", {"xl"}},
                      ButtonCase{"messages", &VillageMenu::messageButtDown, "none", "none", {"ml"}},
                      ButtonCase{"top_up", &VillageMenu::chongzhiButtDown, "KTRechargeLayer", "none", {}},
                      ButtonCase{"notices", &VillageMenu::announcementBtnDown, "none", "none", {"ma"}},
                      ButtonCase{"guide", &VillageMenu::gonglueButtDown, "StrategyLayer", "none", {}},
                      ButtonCase{"ranking", &VillageMenu::mingwangButtDown, "KeltoLeaderboardLayer", "none", {"sr"}},
                      ButtonCase{"handbook", &VillageMenu::tujianButtDown, "HandbookLayer", "none", {"uc"}},
                      ButtonCase{"settings", &VillageMenu::settingsBtnDown, "KTSettingLayer", "none", {}},
                      ButtonCase{"boxes", &VillageMenu::boxButtDown, "KTBoxLayer", "none", {}},
                      ButtonCase{"level_gifts", &VillageMenu::levelupRewardBtnDown, "KTLevelupRewardLayer", "none", {}},
                      ButtonCase{"scratch_cards", &VillageMenu::ggkBtnDown, "none", "GGKPopup", {}},
                      ButtonCase{"sign_in", &VillageMenu::dayRewardButtDown, "none", "EverydayRewardLayer", {}},
                      ButtonCase{"noodles", &VillageMenu::lamianButtDown, "none", "KTLaMianPopup", {}},
                      ButtonCase{"monthly_top_up", &VillageMenu::monthRachargeBtnDown, "none", "none", {"rn"}},
                      ButtonCase{"welfare", &VillageMenu::fuliButtDown, "none", "none", {"xa"}},
                      ButtonCase{"seven_days", &VillageMenu::sevenButtDown, "none", "none", {"da"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The press asks for the data and also sets a flag that makes the reply open the popup. The flag
// is cleared first, so a true value afterwards has to come from the press.
TEST_F(LauncherTest, TheSevenDayButtonMarksItsReplyToOpenThePopup) {
    ScreenUI* hub = enterMainGame();
    ReturnSevenDaysData::shared()->set_isOpenOnReply(false);
    VillageMenu::shared()->sevenButtDown();
    EXPECT_TRUE(ReturnSevenDaysData::shared()->get_isOpenOnReply());
    kt::test::dispatchReply("da", 0, kt::test::Wire().ints({1, 0}).bytes);  // "disPlay" 1, no days
    EXPECT_EQ(popupName(hub), "ScreenSevenDays");
    hub->removeAllGameLayerChildren();
}

}  // namespace
