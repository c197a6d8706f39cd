/*
 * Adds and closes wait keys through the static functions of WaitForNetwork and checks the one
 * overlay that stands for all pending keys. The first key brings the overlay up, later keys join
 * it, and it is destroyed when the last key closes, when everything is closed at once or on the
 * fifteenth tick. Tests therefore look it up again after a close instead of keeping a pointer. The
 * fixture counts calls of the dropped hook, which tells waits that were given up from waits that
 * were answered. The remaining tests check how the overlay shares touches with screens, alerts and
 * the hub menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

// A screen at priority 0 that takes every touch, as the game's screens do.
struct Screen : TMLayer {
    int touches = 0;
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override {
        ++touches;
        return true;
    }
};

class WaitTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        pictures.set("waitBg.png", {100, 60});
        pictures.set("waitLine.png", {40, 4});
        pictures.set("alert_sure.png", {60, 30});
        // The lambda captures the fixture, so TearDown must clear the hook, or a later drop would
        // write to a destroyed object. It is cleared before the base teardown, so nothing dropped
        // there is counted.
        WaitForNetwork::setWaitsDroppedHook([this] { ++dropped; });
    }
    void TearDown() override {
        WaitForNetwork::setWaitsDroppedHook(nullptr);
        RootLayerTest::TearDown();
    }
    // Asks afresh on each call, and gives null once the overlay is gone.
    WaitForNetwork* overlay() { return WaitForNetwork::existing(); }
    bool shown() { return overlay() && overlay()->getParent() == root; }
    Screen* addScreen() {
        // The new object starts with one reference of ours. It is released after addChild, which
        // leaves the root as owner, so the returned pointer is good while the screen stays on the
        // root.
        auto* s = new Screen();
        s->init();
        s->setTouchEnabled(true);
        s->setIsSwallowTouch(true);
        root->addChild(s);
        s->release();
        return s;
    }
    int dropped = 0;
};

TEST_F(WaitTest, KeysAreAddedOnceAndTheOverlayGoesWithTheLast) {
    WaitForNetwork::addWaitForNetWork(0.2f, "xl");
    ASSERT_TRUE(shown());
    EXPECT_EQ(overlay()->getZOrder(), 100);
    WaitForNetwork::addWaitForNetWork(0.2f, "xl");
    EXPECT_EQ(overlay()->pendingCount(), 1u);
    // This flag speaks of the latest add only: true after the second "xl", false again once "hp"
    // goes in.
    EXPECT_TRUE(overlay()->isDuplicate());
    WaitForNetwork::addWaitForNetWork(0.2f, "hp");
    EXPECT_EQ(overlay()->pendingCount(), 2u);
    EXPECT_FALSE(overlay()->isDuplicate());
    EXPECT_EQ(overlay()->currentKey(), "hp");
    WaitForNetwork::closeWaitForNetwork("xl");
    ASSERT_TRUE(shown());
    WaitForNetwork::closeWaitForNetwork("zz");  // not pending: harmless
    EXPECT_TRUE(shown());
    EXPECT_EQ(overlay()->pendingCount(), 1u);
    WaitForNetwork::closeWaitForNetwork("hp");
    EXPECT_EQ(overlay(), nullptr);  // removed and destroyed
    // Now there is no overlay at all, and closing a key must still be harmless.
    WaitForNetwork::closeWaitForNetwork("hp");
    EXPECT_EQ(dropped, 0);  // replies are not drops
}

TEST_F(WaitTest, OverlayShowsTheFigureTheTextAndOneOfTheElevenHints) {
    // Seeding twice with the same value lets the test draw the number the overlay is about to
    // draw. The expected tip is then 50227 + r, from 50227 to 50237. This holds only while the
    // hint uses the first draw after the seed.
    engine::Random::seed(5);
    const uint32_t r = engine::Random::next32() % 11;
    engine::Random::seed(5);
    WaitForNetwork::addWaitForNetWork(0.2f, "ua");
    WaitForNetwork* w = overlay();
    engine::LayerColor* cover = w->getCoverLayer();
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->getOpacity(), 0);
    EXPECT_EQ(cover->getContentSize(), root->winSize);
    engine::Sprite* bg = w->getBackground();
    const engine::Vec2 centre(root->winSize.width / 2, root->winSize.height / 2);
    EXPECT_EQ(bg->getPosition(), centre);
    // The 100 x 60 picture is stretched to 200 x 150.
    EXPECT_FLOAT_EQ(bg->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(bg->getScaleY(), 2.5f);
    auto lines = kt::test::findAll<engine::Sprite>(cover);
    int flipped = 0;
    for (engine::Sprite* s : lines) {
        // The cover holds other sprites too, so only those with the line picture are checked.
        // Exactly one of them must be mirrored.
        if (s->getPictureName() != "waitLine.png") continue;
        EXPECT_FLOAT_EQ(s->getScale(), 0.7f);
        EXPECT_FLOAT_EQ(s->getPositionY(), centre.y - 15);
        flipped += s->isFlipX();
    }
    EXPECT_EQ(flipped, 1);
    BoFlash* figure = w->getLoadingFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getArmature()->getArmatureName(), "loading_01");
    EXPECT_EQ(figure->getArmature()->getAnimation()->getCurrentMovementId(), "play");
    EXPECT_EQ(figure->getPosition(), centre + engine::Vec2(0, 9));
    EXPECT_EQ(w->getLoadingLabel()->getString(), "loading...");
    EXPECT_EQ(w->getLoadingLabel()->getPosition(), centre - engine::Vec2(0, 30));
    EXPECT_EQ(w->getHintTip(), 50227 + static_cast<int>(r));
    EXPECT_EQ(w->getHintLabel()->getString(), KTStatic::shared()->getTipByID(w->getHintTip()));
    EXPECT_FLOAT_EQ(w->getHintLabel()->getContentSize().width, 180.f);
    // The hint hangs 60 below the figure, which is itself 9 above the centre, so it ends up 51
    // below the centre.
    EXPECT_EQ(w->getHintLabel()->getPosition(), engine::Vec2(centre.x, centre.y + 9 - 60));
}

TEST_F(WaitTest, HintsComeFromTheElevenTipsAndAreShownAsWritten) {
    bool sawConversions = false;
    // Tip 50236 is one of eleven, so many seeds are tried to meet it. The seeds are fixed, so each
    // run draws the same tips, and the flag fails the test if that tip never came up.
    for (uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random::seed(seed);
        WaitForNetwork::addWaitForNetWork(0.2f, "k");
        const int id = overlay()->getHintTip();
        EXPECT_GE(id, 50227);
        EXPECT_LE(id, 50237);
        if (id == 50236) {
            EXPECT_EQ(overlay()->getHintLabel()->getString(), "Hint %s %n 9");
            sawConversions = true;
        }
        // Takes the overlay down so that the next round builds a new one with a new hint.
        WaitForNetwork::closeAllNetwork();
    }
    EXPECT_TRUE(sawConversions);
}

TEST_F(WaitTest, FifteenthTickDropsEveryWaitAndShowsTheTimeOutAlert) {
    WaitForNetwork::addWaitForNetWork(0.2f, "ua");
    WaitForNetwork::addWaitForNetWork(0.2f, "xl");
    // Ticks come once a second, whatever the 0.2f passed above: 14 have run after 14.5 s, and the
    // fifteenth falls within the next step.
    stepSeconds(14.5);
    ASSERT_TRUE(shown());
    EXPECT_EQ(overlay()->tickCount(), 14);
    EXPECT_TRUE(onRoot<MyAlertView>().empty());
    stepSeconds(1.0);
    EXPECT_EQ(overlay(), nullptr);
    // Two keys were pending, yet the hook runs once: it is called for each drop, not for each key.
    EXPECT_EQ(dropped, 1);  // the heartbeat hears of it
    auto alerts = onRoot<MyAlertView>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->alertTag, "title");
    EXPECT_EQ(alerts[0]->getMessages(), std::vector<std::string>{"The network did not answer"});
    EXPECT_EQ(alerts[0]->getDelegate(), nullptr);
    EXPECT_TRUE(alerts[0]->getConfirmButton()->isVisible());
    EXPECT_FALSE(alerts[0]->getCancelButton()->isVisible());
}

TEST_F(WaitTest, TimeOutDuringTheTutorialEndsItAndReturnsToTheLoginScreen) {
    // Holding the old screen keeps its address in use, so a new LoadScreen cannot be given the
    // same one and the comparison below means something.
    engine::RefPtr<LoadScreen> before(root->getLoadScreen());
    auto* tutorialLayer = engine::Layer::create();
    root->addChild(tutorialLayer, 10000);
    TutorialManager::shared()->setTutLayer(tutorialLayer);
    // Without a tutorial layer showing, the time-out would take the other path and open an alert.
    ASSERT_TRUE(TutorialManager::shared()->tutLayerIsShown());
    WaitForNetwork::addWaitForNetWork(0.2f, "tt");
    stepSeconds(15.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(onRoot<MyAlertView>().empty());
    EXPECT_FALSE(TutorialManager::shared()->isRunning());
    EXPECT_NE(root->getLoadScreen(), before.get());
    // The old login screen is replaced, not covered by a second one.
    EXPECT_EQ(onRoot<LoadScreen>().size(), 1u);
    EXPECT_EQ(root->getGameState(), 0);
}

TEST_F(WaitTest, TicksCountFromEachShowingNotFromEachKey) {
    WaitForNetwork::addWaitForNetWork(0.2f, "a");
    stepSeconds(10);
    WaitForNetwork::closeWaitForNetwork("a");
    WaitForNetwork::addWaitForNetWork(0.2f, "b");
    EXPECT_EQ(overlay()->tickCount(), 0);
    // The two waits last 20 s together, more than the fifteen ticks, but the second overlay
    // started again from 0, so neither runs out.
    stepSeconds(10);
    WaitForNetwork::closeWaitForNetwork("b");
    EXPECT_TRUE(onRoot<MyAlertView>().empty());
    // A key added while the overlay is up only joins the list: its time runs with the first.
    WaitForNetwork::addWaitForNetWork(0.2f, "c");
    stepSeconds(10);
    WaitForNetwork::addWaitForNetWork(0.2f, "d");
    // At 15.1 s "c" has run out, and "d" goes with it after waiting only 5.1 s.
    stepSeconds(5.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(onRoot<MyAlertView>().size(), 1u);
}

TEST_F(WaitTest, ErrorReplyWithThreeKeysPendingClearsAtOnce) {
    WaitForNetwork::addWaitForNetWork(0.2f, "a");
    WaitForNetwork::addWaitForNetWork(0.2f, "b");
    WaitForNetwork::addWaitForNetWork(0.2f, "c");
    WaitForNetwork::closeAllNetwork();
    EXPECT_EQ(overlay(), nullptr);
    // Three keys dropped together still make one call of the hook.
    EXPECT_EQ(dropped, 1);
    WaitForNetwork::closeAllNetwork();  // nothing was pending: no second drop
    EXPECT_EQ(dropped, 1);
}

TEST_F(WaitTest, TouchesAreBlockedWhileItIsUpButAlertsStillWork) {
    Screen* screen = addScreen();
    // Shows first that a tap at this point reaches the screen, so the unchanged count afterwards
    // can be put down to the overlay.
    kt::test::tap({160, 200});
    EXPECT_EQ(screen->touches, 1);
    WaitForNetwork::addWaitForNetWork(0.2f, "ua");
    kt::test::tap({160, 200});
    EXPECT_EQ(screen->touches, 1);  // the overlay (at 0, registered later) swallows it
    // An alert at -10 is asked before the overlay.
    struct Watcher : engine::Object, MyAlertViewDelegate {
        int calls = 0;
        void AlertViewButtDown(MyAlertView*) override { ++calls; }
    } watcher;
    MyAlertView* a = MyAlertView::openMyAlertView("t", "x", &watcher, "sure", nullptr);
    kt::test::tapNode(a->getConfirmButton());
    EXPECT_EQ(watcher.calls, 1);
    WaitForNetwork::closeWaitForNetwork("ua");
    kt::test::tap({160, 200});
    // The tap gets through again, so neither the overlay nor the answered alert is still taking
    // touches.
    EXPECT_EQ(screen->touches, 2);
}

TEST_F(WaitTest, HubTabMenuLosesItsTouchWhileWaiting) {
    // Entering this state puts up the hub with its bar menu and a wait of its own. That wait is
    // closed first so that the menu starts with its touch on.
    root->setGameState(GameLayer::kStateMainGame);
    WaitForNetwork::closeWaitForNetwork("al");  // the hub's own first request
    engine::Menu* menu = ScreenUI::existing()->getBarMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isTouchEnabled());
    WaitForNetwork::addWaitForNetWork(0.2f, "xl");
    EXPECT_FALSE(menu->isTouchEnabled());
    EXPECT_TRUE(menu->isEnabled());  // the touch switch, not the enabled state
    WaitForNetwork::closeWaitForNetwork("xl");
    EXPECT_TRUE(menu->isTouchEnabled());
    // Closing a key that is not pending turns it on again all the same.
    menu->setTouchEnabled(false);
    // No overlay is up at this point, so it is the close call itself that switches the menu on,
    // not an overlay going away.
    WaitForNetwork::closeWaitForNetwork("none");
    EXPECT_TRUE(menu->isTouchEnabled());
}

}  // namespace
