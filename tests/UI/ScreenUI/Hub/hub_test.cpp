/*
 * Plays the hub screen as a player or the server would and checks what ends up on view. Most tests
 * fill the shared data singletons, enter the main game through the fixture, then tap a tab, call a
 * hub method, post a message or dispatch a reply, and read back the stacks, toasts, sent frames
 * and totals. The greeting chain runs during entry, so what it reads has to be set before that.
 * The singletons outlive a single test, so some tests put values back when they end.
 */
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTMessages.h"
#include "framework/TMStream.h"
#include "host/JavaSide.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"
#include "tests/support/MessageLog.h"

namespace {

using kt::test::HubTest;
using kt::test::Wire;

// ---- stacks ---------------------------------------------------------------------------------

struct StackCase {
    const char* label;
    // Steps on layers a, b, c: "+a" push, "-a" pop, "pa" open as popup, "xa" close popup,
    // "clear" closeScreenChildrens, "frame" one frame.
    std::vector<std::string> steps;
    // Letters come in the order a, b, c, not in stacking order. A layer opened as a popup is not
    // counted, so popups_close_first expects main while b is still open.
    std::string visible;  // visible stacked layers, or "main"
    bool barOn;
    bool markerShown;
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.label; }

class HubStackTable : public HubTest, public ::testing::WithParamInterface<StackCase> {};

// Runs the steps in turn and looks only at the end state. Pushing a layer that is already on the
// stack takes effect on a later frame: after +a +b +a the top is still b, and one frame later it
// is a. A pop or a clear in between cancels that waiting push, which the repush_then_pop and
// repush_then_clear cases hold fixed.
TEST_P(HubStackTable, LeavesTheRightLayersVisibleAndTheBarAndMarkerInStep) {
    const StackCase& c = GetParam();
    ScreenUI* hub = enterMainGame();
    // The map holds its own reference to each layer, so a popped layer stays alive to be pushed
    // again and to be asked for its parent at the end.
    std::map<char, engine::RefPtr<engine::Layer>> layers;
    for (char n : std::string("abc")) {
        layers[n] = engine::Layer::create();
        layers[n]->setName(std::string(1, n));
    }
    VillageMenu* launcher = VillageMenu::shared();
    for (const std::string& s : c.steps) {
        if (s == "clear") {
            hub->closeScreenChildrens();
        } else if (s == "frame") {
            stepFrames(1);
        } else if (s == "open-menu") {
            launcher->mainMenuDown();
        } else {
            engine::Layer* l = layers[s[1]].get();
            switch (s[0]) {
            case '+': hub->addScreenUiChild(l); break;
            case '-': hub->removeScreenUIChild(l); break;
            case 'p': hub->addGameLayerChild(l); break;
            case 'x': hub->removeGameLayerChild(l); break;
            }
        }
    }
    std::string visible;
    for (char n : std::string("abc")) {
        engine::Layer* l = layers[n].get();
        if (l->getParent() == hub && l->isVisible()) visible += n;
    }
    if (hub->getMainScreen()->isVisible()) visible += "main";
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(hub->getBarMenu()->isEnabled(), c.barOn);
    EXPECT_EQ(hub->getTabMarker()->isVisible(), c.markerShown);
    // No sequence may leave a launcher menu behind. In push_closes_open_menu no frame runs after
    // the push, so the menu has to be gone at once and not after a closing animation.
    EXPECT_FALSE(launcher->getMainPanel());
    EXPECT_FALSE(launcher->isMainMenuOpen());
    EXPECT_FALSE(launcher->getActivityPanel());
}

// The bar and the marker follow different rules. An open popup turns the bar off but leaves the
// marker, as the main screen is still on view; a pushed layer hides the marker and leaves the bar
// on.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HubStackTable,
    ::testing::Values(StackCase{"push_two", {"+a", "+b"}, "b", true, false},
                      StackCase{"pop_top", {"+a", "+b", "-b"}, "a", true, false},
                      StackCase{"pop_all", {"+a", "+b", "-b", "-a"}, "main", true, true},
                      StackCase{"pop_middle", {"+a", "+b", "+c", "-b"}, "c", true, false},
                      StackCase{"repush_before_frame", {"+a", "+b", "+a"}, "b", true, false},
                      StackCase{"repush_after_frame", {"+a", "+b", "+a", "frame"}, "a", true, false},
                      StackCase{"repush_then_pop", {"+a", "+b", "+a", "-a", "frame"}, "b", true, false},
                      StackCase{"repush_then_clear", {"+a", "+b", "+a", "clear", "frame"}, "main", true, true},
                      StackCase{"popups_close_first", {"pa", "pb", "xa"}, "main", false, true},
                      StackCase{"popups_close_both", {"pa", "pb", "xa", "xb"}, "main", true, true},
                      StackCase{"popups_close_in_order", {"pa", "pb", "xb", "xa"}, "main", true, true},
                      StackCase{"clear_everything", {"+a", "pb", "+c", "clear"}, "main", true, true},
                      StackCase{"push_closes_open_menu", {"open-menu", "frame", "+a"}, "a", true, false},
                      StackCase{"clear_with_nothing", {"clear"}, "main", true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Leaves a pushed layer and a popup behind, drops to the login state and enters again. The hub has
// to go with the old game state, since leftovers in either stack would appear in the new session.
TEST_F(HubTest, ReenteringTheMainGameBuildsANewEmptyHub) {
    ScreenUI* first = enterMainGame();
    first->addScreenUiChild(engine::Layer::create());
    first->addGameLayerChild(engine::Layer::create());
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(ScreenUI::existing(), nullptr);
    ScreenUI* second = enterMainGame();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getScreenStack()->count(), 0u);
    EXPECT_EQ(second->getPopupStack()->count(), 0u);
    EXPECT_EQ(mainName(second), "VillageLayer");
    EXPECT_FALSE(second->isRewardChainStarted() && ReturnDayRewardData::shared()->claimedToday);
}

// ---- tabs -----------------------------------------------------------------------------------

struct TabCase {
    const char* label;
    int from;  // slot tapped first (-1: start on the home screen)
    int to;    // slot tapped
    int level;
    bool attachedFirst;  // a screen pushed before the tap
    std::string main;    // main screen after
    // The marker's own index, which differs from the slot: slots 1, 2, 3 and 4 give 4, 1, 2 and 3,
    // while 0 and 5 keep their number.
    int selected;
    std::vector<int> posts;  // of kBackToVillage and kPetsChanged
    std::string toast;
};
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.label; }

class HubTabTable : public HubTest, public ::testing::WithParamInterface<TabCase> {};

// Taps one tab and checks the whole effect. An accepted tap marks the tab and clears screens
// pushed earlier; a tap refused by a level gate keeps the main screen, the marker and the stack,
// and shows one toast.
TEST_P(HubTabTable, ReplaceTheMainScreenMarkTheTabAndPostOnce) {
    const TabCase& c = GetParam();
    setLevel(c.level);
    ScreenUI* hub = enterMainGame();
    if (c.from >= 0) kt::test::tapNode(hub->getTabItem(c.from));
    if (c.attachedFirst) hub->addScreenUiChild(engine::Layer::create());
    const size_t toastsBefore = toasts().size();
    kt::test::MessageLog posts({kt::msg::kBackToVillage, kt::msg::kPetsChanged});
    // The player's own coalition state is known: in none.
    if (c.to == 5) ReturnCoalitionData::shared()->selfInfo["factionId"] = 0;
    kt::test::tapNode(hub->getTabItem(c.to));
    EXPECT_EQ(mainName(hub), c.main);
    EXPECT_EQ(hub->getSelectedTab(), c.selected);
    EXPECT_EQ(posts.ids, c.posts);
    std::vector<std::string> shown = toasts();
    EXPECT_EQ(shown.size() - toastsBefore, c.toast.empty() ? 0u : 1u);
    if (!c.toast.empty() && shown.size() > toastsBefore) {
        EXPECT_EQ(shown.back(), c.toast);
    }
    // The coalition tab at level 15 or above pushes one screen. Another accepted tap leaves none,
    // even when one was attached first. A refused tap keeps what was there: beast_below_gate
    // attached a screen and expects 1, union_below_gate attached none and expects 0.
    EXPECT_EQ(hub->getScreenStack()->count(),
              c.to == 5 && c.level >= 15 ? 1u : (c.toast.empty() ? 0u : 1u * c.attachedFirst));
}

// Gate rows sit one level below the limit: 9 against 10 for pets, 14 against 15 for coalitions.
// kPetsChanged comes with the switch to the fight tab, not with a second tap on it.
INSTANTIATE_TEST_SUITE_P(
    Tabs, HubTabTable,
    ::testing::Values(TabCase{"village_on_village", -1, 0, 30, true, "VillageLayer", 0, {}, ""},
                      TabCase{"squad_then_village", 1, 0, 30, false, "VillageLayer", 0, {kt::msg::kBackToVillage}, ""},
                      TabCase{"squad", -1, 1, 30, false, "SquadLayer", 4, {}, ""},
                      TabCase{"squad_twice", 1, 1, 30, true, "SquadLayer", 4, {}, ""},
                      TabCase{"task", -1, 2, 30, false, "KTTaskChoiceWay", 1, {}, ""},
                      TabCase{"fight", -1, 3, 30, false, "KeltoWarsLayer", 2, {kt::msg::kPetsChanged}, ""},
                      TabCase{"fight_twice", 3, 3, 30, false, "KeltoWarsLayer", 2, {}, ""},
                      TabCase{"beast", -1, 4, 30, false, "MonsterLayer", 3, {}, ""},
                      TabCase{"beast_below_gate", -1, 4, 9, true, "VillageLayer", 0, {}, "Pets open at level 10"},
                      TabCase{
                          "union_below_gate", -1, 5, 14, false, "VillageLayer", 0, {}, "Coalitions open at level 15"},
                      TabCase{"union_without_coalition", -1, 5, 30, false, "none", 5, {}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Calling the fight operation again on an inner page resets it and goes no further: the page
// returns to 0, the list index to -1, and the kPetsChanged message of a normal switch is not
// posted.
TEST_F(HubTest, FightTabOnAnInnerPageRebuildsPageZeroAndStops) {
    ScreenUI* hub = enterMainGame();
    kt::test::tapNode(hub->getTabItem(3));
    ASSERT_EQ(mainName(hub), "KeltoWarsLayer");
    KeltoWarsLayer::existing()->page = 2;
    // The marked tab's item is hidden under its marker: other screens call the operation.
    EXPECT_FALSE(hub->getTabItem(3)->isVisible());
    kt::test::MessageLog posts({kt::msg::kPetsChanged});
    hub->fightButtDown();
    EXPECT_EQ(KeltoWarsLayer::existing()->page, 0);
    EXPECT_EQ(KeltoWarsLayer::existing()->fightListIndex, -1);
    EXPECT_TRUE(posts.ids.empty());
}

// With 150 unread the dot shows 50, the cap in the fixture's configuration. The first count is
// read while the hub is built; the later change is announced by the message.
TEST_F(HubTest, ChatDotIsCappedByTheConfigAndHiddenAtZero) {
    ReturnChatData::shared()->unionUnreadCount = 150;
    ScreenUI* hub = enterMainGame();
    EXPECT_TRUE(hub->getChatDot()->isVisible());
    EXPECT_EQ(hub->getChatDot()->getNumberLabel()->getString(), "50");
    ReturnChatData::shared()->unionUnreadCount = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kUnionChatUnreadChanged);
    EXPECT_FALSE(hub->getChatDot()->isVisible());
}

// Sets each address as the configured forum link and clicks. The whole scheme has to match http or
// https: a test for the first four letters alone would let the httpx entry through.
TEST_F(HubTest, ForumOpensOnlyWebAddresses) {
    ScreenUI* hub = enterMainGame();
    host::JavaSide::shared()->clearCalls();
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "", "httpx://forum.example",
                            "https://forum.example/board", "http://forum.example/plain"}) {
        root->onlineConfig["bbsUrl"] = url;
        hub->_onBBSBtnClick();
    }
    std::vector<std::string> opened;
    for (const auto& call : host::JavaSide::shared()->callsOf("OpenUrl")) opened.push_back(call.argument);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://forum.example/board", "http://forum.example/plain"}));
}

// ---- greeting chain and alerts ----------------------------------------------------------------

struct GreetingCase {
    const char* label;
    bool waiting;
    bool claimedToday;
    int disPlay;
    int firstLogin;
    std::string popup;
    std::vector<std::string> sent;
};
void PrintTo(const GreetingCase& c, std::ostream* os) { *os << c.label; }

class GreetingTable : public HubTest, public ::testing::WithParamInterface<GreetingCase> {
protected:
    // Puts back the shared flags the cases set, before the base class tears the game down, so a
    // held greeting or a claimed day does not reach the next test.
    void TearDown() override {
        ReturnSevenDaysData::shared()->set_isWaitingForData(false);
        ReturnSevenDaysData::shared()->sevenDaysJson = Json::Value();
        ReturnDayRewardData::shared()->claimedToday = false;
        HubTest::TearDown();
    }
};

// The chain takes the first match: waiting for data holds everything, then disPlay 1 opens the
// seven-day popup, then a claimed day opens the calendar, and last a first login asks for the
// notices with "ma".
TEST_P(GreetingTable, OpensTheRightPopupOrAsksForTheNotices) {
    const GreetingCase& c = GetParam();
    ReturnSevenDaysData::shared()->set_isWaitingForData(c.waiting);
    ReturnSevenDaysData::shared()->sevenDaysJson["disPlay"] = c.disPlay;
    ReturnDayRewardData::shared()->claimedToday = c.claimedToday;
    ReturnBaseData::instance()->setIsFirstLogin(c.firstLogin);
    // Recording has to begin before entry, or the request sent by the chain would be missed.
    kt::test::SentFrames sent;
    ScreenUI* hub = enterMainGame();
    EXPECT_EQ(popupName(hub), c.popup);
    std::vector<std::string> codes = sent.codes();
    // Frames with the code "al" are outside the chain and are dropped; the others keep their
    // order.
    codes.erase(std::remove(codes.begin(), codes.end(), "al"), codes.end());
    EXPECT_EQ(codes, c.sent);
}

INSTANTIATE_TEST_SUITE_P(Chain, GreetingTable,
                         ::testing::Values(GreetingCase{"waiting_stops", true, true, 1, 1, "none", {}},
                                           GreetingCase{"seven_days", false, true, 1, 1, "ScreenSevenDays", {}},
                                           GreetingCase{"calendar", false, true, 0, 1, "EverydayRewardLayer", {}},
                                           GreetingCase{"first_login_notices", false, false, 0, 1, "none", {"ma"}},
                                           GreetingCase{"nothing", false, false, 0, 0, "none", {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// With the waiting flag set, entry opens no popup. The "da" reply clears the flag and the chain
// then runs on the same hub; disPlay 0 skips the seven-day popup, so the claimed day opens the
// calendar.
TEST_F(HubTest, TheSevenDayReplyReleasesTheHeldGreeting) {
    ReturnSevenDaysData::shared()->set_isWaitingForData(true);
    ReturnDayRewardData::shared()->claimedToday = true;
    ScreenUI* hub = enterMainGame();
    EXPECT_EQ(popupName(hub), "none");
    kt::test::dispatchReply("da", 0, Wire().ints({0, 0}).bytes);  // "disPlay" 0, no days
    EXPECT_FALSE(ReturnSevenDaysData::shared()->get_isWaitingForData());
    EXPECT_EQ(popupName(hub), "EverydayRewardLayer");
    EXPECT_TRUE(hub->isRewardChainStarted());
    ReturnDayRewardData::shared()->claimedToday = false;
}

// isNew 2 keeps the message silent and 0 lets the toast through. The single toast at the end shows
// that the first post added none.
TEST_F(HubTest, NoticesMessageShowsTheToastOrNothingForANewRole) {
    ScreenUI* hub = enterMainGame();
    ReturnBaseData::instance()->getBaseDataJson()["isNew"] = 2;
    TMMessageManager::shared()->postMessage(kt::msg::kNoticesRead);
    EXPECT_TRUE(toasts().empty());
    ReturnBaseData::instance()->getBaseDataJson()["isNew"] = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kNoticesRead);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts().back(), "No notices today");
    EXPECT_EQ(popupName(hub), "none");
}

struct AlertCase {
    const char* tag;
    // 0 confirms and 1 cancels; the test copies it into the alert's pressedTag.
    int button;
    std::vector<std::string> sent;
    std::string main;
    std::string top;
};
void PrintTo(const AlertCase& c, std::ostream* os) { *os << c.tag << "_" << c.button; }

class HubAlertTable : public HubTest, public ::testing::WithParamInterface<AlertCase> {};

// The handler reads the choice from the alert's tag and pressedTag, so the test fills these in and
// calls it directly instead of tapping a button.
TEST_P(HubAlertTable, ConfirmRunsTheTagsActionAndCancelNothing) {
    const AlertCase& c = GetParam();
    ReturnBaseData::instance()->setGold(100);
    ScreenUI* hub = enterMainGame();
    kt::test::SentFrames sent;
    MyAlertView* alert = MyAlertView::openMyAlertView(c.tag, "x", hub, "ok", "cancel");
    alert->pressedTag = c.button;
    hub->AlertViewButtDown(alert);
    EXPECT_EQ(sent.codes(), c.sent);
    EXPECT_EQ(mainName(hub), c.main);
    EXPECT_EQ(topName(hub), c.top);
}

INSTANTIATE_TEST_SUITE_P(Tags, HubAlertTable,
                         ::testing::Values(AlertCase{"levelup_reward", 0, {}, "VillageLayer", "KTLevelupRewardLayer"},
                                           AlertCase{"levelup_reward", 1, {}, "VillageLayer", "none"},
                                           AlertCase{"50650", 0, {"ln"}, "VillageLayer", "none"},
                                           AlertCase{"levelUp6", 0, {}, "SquadLayer", "none"},
                                           AlertCase{"createTeamOK", 0, {"yo"}, "VillageLayer", "none"},
                                           AlertCase{"createTeamOK", 1, {}, "VillageLayer", "none"},
                                           AlertCase{"cancelNoExpState", 0, {"ug"}, "VillageLayer", "none"},
                                           AlertCase{"other", 0, {}, "VillageLayer", "none"}),
                         [](const auto& info) {
                             return std::string(info.param.tag) + "_" + std::to_string(info.param.button);
                         });

TEST_F(HubTest, LevelUpSixOpensTheSquadOnSlotTwo) {
    ScreenUI* hub = enterMainGame();
    MyAlertView* alert = MyAlertView::openMyAlertView("levelUp6", "x", hub, "ok", nullptr);
    alert->pressedTag = 0;
    hub->AlertViewButtDown(alert);
    EXPECT_EQ(GameLayer::instance()->get_currentSelectedKeltoSlot(), 2);
    EXPECT_EQ(SquadLayer::existing()->openedOnSlot, 2);
}

// ---- reward block -----------------------------------------------------------------------------

engine::RefPtr<TMInputStream> streamOf(const Wire& w) {
    return engine::RefPtr<TMInputStream>(TMInputStream::createWithData(w.bytes));
}

KTRewardLayer* rewardDisplay(GameLayer* root) {
    for (engine::Node* c : root->getChildren())
        if (auto* r = dynamic_cast<KTRewardLayer*>(c)) return r;
    return nullptr;
}

TEST_F(HubTest, RewardBlockSetsTotalsToastsAtOnceAndLaterAndShowsEachThing) {
    ScreenUI* hub = enterMainGame();
    Wire w;
    // After the leading 0 come silver gained 100, silver total 5100, gold gained 5 and gold total
    // 905. The stored values follow the totals, the toasts the gains.
    w.i32(0).i32(100).i32(5100).i32(5).i32(905);
    w.i32(1).i32(0).i32(8001).i32(10101).i32(2);                                 // one hero card
    w.i32(0);                                                                    // no items
    w.i32(2).i32(0).i32(6001).i32(301).i32(0).i32(0).i32(6002).i32(302).i32(0);  // two gems
    auto s = streamOf(w);
    hub->commonRewardExplain(s.get());
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 5100);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 905);
    stepFrames(2);
    EXPECT_EQ(shownToasts(), std::vector<std::string>({"Gold +5"}));
    stepSeconds(1.8);
    EXPECT_EQ(shownToasts(), std::vector<std::string>({"Gold +5"}));
    stepSeconds(0.3);
    EXPECT_EQ(shownToasts().back(), "Silver +100");
    EXPECT_NE(rewardDisplay(root), nullptr);
    EXPECT_EQ(popupName(hub), "KTRewardLayer");
}

// Gains of 0 produce no toast and empty lists open no display, yet the totals 77 and 88 are
// stored. Stepping 2.5 s runs past the delay of a second toast, so a late one would be caught.
TEST_F(HubTest, EmptyRewardBlockOnlySetsTheTotals) {
    ScreenUI* hub = enterMainGame();
    auto s = streamOf(Wire().i32(0).i32(0).i32(77).i32(0).i32(88).i32(0).i32(0).i32(0));
    hub->commonRewardExplain(s.get());
    stepSeconds(2.5);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 77);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 88);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(popupName(hub), "none");
}

// ---- routes -----------------------------------------------------------------------------------

TEST_F(HubTest, OnlineRewardAndGoldRepliesThroughTheRouteTable) {
    enterMainGame();
    ReturnBaseData::instance()->setGold(10);
    // 3 and 4 are the pair, followed by a reward block with zero gains, silver total 50, gold
    // total 60 and three empty lists.
    kt::test::dispatchReply("uf", 0,
                            Wire().i32(3).i32(4).i32(0).i32(0).i32(50).i32(0).i32(60).i32(0).i32(0).i32(0).bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 60);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 50);
    // A reply cut inside its pair or its totals changes nothing.
    kt::test::dispatchReply("uf", 0, Wire().i32(3).bytes);
    // Silver 999 is readable here but the gold part is missing. Silver staying at 50 shows that
    // nothing is stored until the totals have been read in full.
    kt::test::dispatchReply("uf", 0, Wire().i32(3).i32(4).i32(0).i32(0).i32(999).bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 50);
    kt::test::dispatchReply("ug", 0, Wire().i32(33).bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 33);
    kt::test::dispatchReply("ug", 0, Wire().bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 33);
}

// A reply takes effect here only with status 0 and a complete body. An empty text counts as
// complete, so it gives an empty toast, while the cut and the refused one give none.
TEST_F(HubTest, AServerTextIsAToastAndAPushedRankIsThePlayers) {
    enterMainGame();
    kt::test::MessageLog log({kt::msg::kRankPushed});
    kt::test::dispatchReply("ps", 0, Wire().str("Maintenance at noon").bytes);
    kt::test::dispatchReply("ps", 0, Wire().str("").bytes);
    kt::test::dispatchReply("ps", 0, Wire().i32(40).bytes);  // cut inside its text
    kt::test::dispatchReply("ps", 3, Wire().str("refused").bytes);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Maintenance at noon", ""}));
    ReturnBaseData::instance()->setRank(900);
    kt::test::dispatchReply("r0", 0, Wire().i32(12).bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getRank(), 12);
    // 50 is the value of kRankPushed, the one message this log collects. The same list at the end
    // shows that the cut and the refused reply posted nothing.
    EXPECT_EQ(log.ids, std::vector<int>{50});
    kt::test::dispatchReply("r0", 0, Wire().bytes);         // cut
    kt::test::dispatchReply("r0", 1, Wire().i32(5).bytes);  // refused
    EXPECT_EQ(ReturnBaseData::instance()->getRank(), 12);
    EXPECT_EQ(log.ids, std::vector<int>{50});
}

}  // namespace
