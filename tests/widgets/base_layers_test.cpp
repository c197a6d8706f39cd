/*
 * Runs screens and popups on a real root layer with recorded sounds and simulated touches, and
 * checks layout, drawing order, touch routing and closing. One fixture stays at the login stage
 * without a hub, while the other enters the main game first and keeps a pointer to the hub. Small
 * subclasses of the screen and popup types count the callbacks that a tap should reach. Picture
 * sizes are registered before anything is drawn, because the expected positions follow from them.
 * Tests that look at an object after it has closed hold it in a RefPtr, since leaving its parent
 * may drop the last reference.
 */
#include <gtest/gtest.h>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "engine/AudioEngine.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

// Adds one for each logged call that names this file, so the result covers everything since the
// last clearCalls. Later checks in one test are therefore running totals.
int closeSounds() {
    int n = 0;
    for (const auto& c : engine::AudioEngine::shared()->calls()) n += c.file == "sound/otherSound/os_2.mp3";
    return n;
}
// Counts the button's own sound the same way, which lets a test tell a pressed button from a
// closed screen.
int clickSounds() {
    int n = 0;
    for (const auto& c : engine::AudioEngine::shared()->calls()) n += c.file == "sound/otherSound/os_1.mp3";
    return n;
}

// The main game with its hub: a 320 x 480 window, the notice bar 40 high at the top
// (middle at y 460) and the bottom bar 50 high at the bottom (middle at y 25).
class HubTest : public kt::test::RootLayerTest {
protected:
    // The sizes go in before the game state changes, so the hub is laid out with them. The sound
    // log is cleared last, so sounds made while entering the main game are not counted by the
    // tests.
    void SetUp() override {
        RootLayerTest::SetUp();
        pictures.set("noticeBarBg.png", {320, 40});
        pictures.set("downUIBg.png", {320, 50});
        pictures.set("publicUpUI.png", {320, 60});
        pictures.set("publicUpUI_2.png", {320, 70});
        pictures.set("squadDownUI.png", {320, 30});
        pictures.set("publicEffect01.png", {300, 10});
        pictures.set("publicEffect02.png", {300, 10});
        pictures.set("publicEffect03.png", {200, 100});
        pictures.set("backButt.png", {40, 40});
        pictures.set("cj_mubu.png", {320, 80});
        pictures.set("cj_mubutai.png", {320, 100});
        pictures.set("smeltCurtain.png", {320, 50});
        pictures.set("menlian.png", {300, 40});
        pictures.set("publicDownUI.png", {320, 60});
        pictures.set("bg_yellow.png", {200, 150});
        pictures.set("bg_dark.png", {210, 160});
        pictures.set("zd_shenglineirongdi.png", {220, 170});
        root->setGameState(GameLayer::kStateMainGame);
        // The hub is there only after the state change above; without that step existing() gives
        // null, as the login test asserts.
        hub = ScreenUI::existing();
        engine::AudioEngine::shared()->clearCalls();
    }
    ScreenUI* hub = nullptr;
};

// A screen that counts its close calls and can refuse to close, so a test can separate the call
// from its default effect.
struct Screen : KTLayer {
    int closes = 0;
    bool overrideClose = false;
    void onClose() override {
        // Counted before the choice below, so a refused close still shows up in the total.
        ++closes;
        if (!overrideClose) KTLayer::onClose();
    }
    // The autorelease pool holds the only reference given out here. A screen that must outlive a
    // pool drain needs a parent or a RefPtr.
    static Screen* make() {
        auto* s = new Screen();
        s->init();
        s->autorelease();
        return s;
    }
};

// The login road has no hub: a screen that closes only leaves its parent, and the
// background takes the window's top and bottom edges for the two bars.
class NoHubTest : public kt::test::RootLayerTest {};

TEST_F(NoHubTest, ScreenClosesByLeavingItsParentAndLaysOutFromTheWindowEdges) {
    ASSERT_EQ(ScreenUI::existing(), nullptr) << "the login screen comes before the hub";
    pictures.set("publicUpUI.png", {320, 60});
    pictures.set("squadDownUI.png", {320, 30});
    pictures.set("publicEffect03.png", {200, 100});
    engine::AudioEngine::shared()->clearCalls();
    // The RefPtr keeps the screen alive after onClose takes it off the root, so that its counter
    // can still be read.
    engine::RefPtr<Screen> s(Screen::make());
    root->addChild(s.get());
    s->_drawBg(BG_STYLE_2);
    engine::Sprite* effect3 = nullptr;
    // Finds the middle effect among the direct children by its picture, since the layer has no
    // field for it that this test could read.
    for (engine::Node* c : s->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(c);
        if (sprite && sprite->getPictureName() == "publicEffect03.png") effect3 = sprite;
    }
    ASSERT_NE(effect3, nullptr);
    // Halfway between the top bar's lower edge (480 - 60) and the window's bottom edge.
    EXPECT_EQ(effect3->getPosition(), engine::Vec2(160, 210 + 10));
    s->onClose();
    EXPECT_EQ(s->closes, 1);
    EXPECT_TRUE(onRoot<Screen>().empty());
    EXPECT_EQ(closeSounds(), 1);
}

// With the hub present the top bar's middle is at 480 - 60 / 2 = 450 and its lower edge at 420,
// where the first effect sits. The second effect sits at 30, the upper edge of the 30 high bottom
// picture whose middle is at 15. The third is at 420 / 2 + 10 = 220.
TEST_F(HubTest, StandardBackgroundLaysOutFromTheBars) {
    Screen* s = Screen::make();
    s->_drawBg(BG_STYLE_2);
    ASSERT_NE(s->topBar, nullptr);
    EXPECT_EQ(s->topBar->getPictureName(), "publicUpUI.png");
    EXPECT_EQ(s->topBar->getPosition(), engine::Vec2(160, 450));
    EXPECT_TRUE(s->topBar->isVisible());
    const auto& kids = s->getChildren();
    // Six children: the colour layer, three effects, the bottom picture and the top bar.
    ASSERT_EQ(kids.size(), 6u);
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(kids[0]), nullptr);  // backmost
    EXPECT_EQ(kids[0]->getColor(), engine::Color3B(253, 247, 231));
    EXPECT_EQ(kids.back(), s->topBar);  // bars over the effects
    EXPECT_EQ(kt::test::findByPicture(s, "publicEffect01.png")->getPosition(), engine::Vec2(160, 420));
    EXPECT_EQ(kt::test::findByPicture(s, "publicEffect02.png")->getPosition(), engine::Vec2(160, 30));
    EXPECT_EQ(kt::test::findByPicture(s, "publicEffect03.png")->getPosition(), engine::Vec2(160, 220));
    EXPECT_EQ(kt::test::findByPicture(s, "squadDownUI.png")->getPosition(), engine::Vec2(160, 15));
    // With equal z-orders, the order of adding alone decides what is drawn on top, so the first
    // and last places checked above matter.
    for (engine::Node* k : kids) EXPECT_EQ(k->getZOrder(), 0);
}

TEST_F(HubTest, StyleThreeHidesTheTopBarButKeepsTheLayout) {
    Screen* s = Screen::make();
    s->_drawBg(BG_STYLE_3);
    // The bar is still created and measured, only not shown. The effects therefore keep the 420
    // and 220 they have in style 2.
    EXPECT_FALSE(s->topBar->isVisible());
    EXPECT_EQ(kt::test::findByPicture(s, "publicEffect01.png")->getPosition(), engine::Vec2(160, 420));
    EXPECT_EQ(kt::test::findByPicture(s, "publicEffect03.png")->getPosition(), engine::Vec2(160, 220));
    Screen* one = Screen::make();
    one->_drawBg(BG_STYLE_1);
    EXPECT_EQ(one->topBar->getPictureName(), "publicUpUI_2.png");
}

// The flag decides whether a front curtain is made at all. Without it the red background has two
// children and curtainTop stays null.
TEST_F(HubTest, RedCurtainCoversLaterChildrenTheGreyOneDoesNot) {
    Screen* plain = Screen::make();
    plain->_drawRedBg(false);
    EXPECT_EQ(plain->getChildrenCount(), 2u);
    EXPECT_EQ(plain->curtainTop, nullptr);

    Screen* red = Screen::make();
    red->_drawRedBg(true);
    ASSERT_NE(red->curtainTop, nullptr);
    EXPECT_EQ(red->curtainTop->getZOrder(), 3);
    EXPECT_EQ(red->curtainTop->getAnchorPoint(), engine::Vec2(0.5f, 1));
    // Anchored at its top middle, the curtain hangs from 480 - 40 = 440, the lower edge of the
    // notice bar.
    EXPECT_EQ(red->curtainTop->getPosition(), engine::Vec2(160, 440));
    EXPECT_EQ(kt::test::findByPicture(red, "cj_mubutai.png")->getPosition(), engine::Vec2(160, 425));
    // Content added later at z 2 still sorts below the curtain at z 3, so the curtain remains the
    // last child.
    auto* content = engine::Sprite::create();
    red->addChild(content, 2);
    EXPECT_EQ(red->getChildren().back(), red->curtainTop);

    Screen* grey = Screen::make();
    grey->_drawGrayBg();
    ASSERT_NE(grey->stage, nullptr);
    EXPECT_EQ(grey->stage->getPosition(), engine::Vec2(160, 425));
    // At z 0 the grey curtain gives way to anything added above it, so a child at z 2 ends up last
    // and is drawn over it.
    EXPECT_EQ(grey->curtainTop->getZOrder(), 0);
    auto* later = engine::Sprite::create();
    grey->addChild(later, 2);
    EXPECT_EQ(grey->getChildren().back(), later);
}

// The curtain is 50 high, so its middle is at 440 - 25 = 415 and its lower edge at 390. The 40
// high cloth reaches from 365 to 405 and is tucked behind that edge by its lower z-order of 2.
TEST_F(HubTest, CurtainHangsUnderTheNoticeBarWithOrWithoutCloth) {
    Screen* s = Screen::make();
    s->_drawCurtain(false);
    EXPECT_EQ(s->curtain->getPosition(), engine::Vec2(160, 415));
    EXPECT_EQ(s->curtain->getZOrder(), 3);
    EXPECT_EQ(kt::test::findByPicture(s, "menlian.png"), nullptr);
    Screen* c = Screen::make();
    c->_drawCurtain(true);
    engine::Node* cloth = kt::test::findByPicture(c, "menlian.png");
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->getPosition(), engine::Vec2(160, 385));
    EXPECT_EQ(cloth->getZOrder(), 2);
    c->_drawDownDescBg();
    EXPECT_EQ(c->downDescBg->getPosition(), engine::Vec2(160, 30));
    EXPECT_EQ(c->downDescBg->getZOrder(), 2);
}

// Adding the second screen hides the first. The touch must then be claimed by the upper screen
// alone.
TEST_F(HubTest, ScreenSwallowsTapsSoTheScreenBelowSeesNothing) {
    Screen* below = Screen::make();
    Screen* above = Screen::make();
    hub->addScreenUiChild(below);
    hub->addScreenUiChild(above);
    EXPECT_FALSE(below->isVisible());
    EXPECT_TRUE(above->isVisible());
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    kt::test::touchDown({160, 300});
    // Checked between touch down and touch up, while the claim is still held.
    EXPECT_TRUE(touches->findTargetedHandler(above)->claimedTouches().size() == 1);
    EXPECT_TRUE(touches->findTargetedHandler(below)->claimedTouches().empty());
    kt::test::touchUp({160, 300});
    EXPECT_EQ(above->closes, 0);  // a tap on an empty part does nothing
}

// The button copies the screen's touch priority when it is drawn. Setting -7 afterwards leaves it
// at -3, so a screen that wants matching priorities must set its own before drawing the button.
TEST_F(HubTest, BackButtonTakesThePriorityOfItsMomentAndRunsTheOverride) {
    Screen* s = Screen::make();
    s->setTouchPriority(-3);
    s->_drawCloseBtn();
    s->setTouchPriority(-7);
    ASSERT_NE(s->closeBtn, nullptr);
    EXPECT_EQ(s->closeBtn->getTouchPriority(), -3);
    EXPECT_EQ(s->closeBtn->getPosition(), engine::Vec2(296, 432));
    EXPECT_EQ(s->closeBtn->getZOrder(), 4);
    // A screen that now comes before its own button: the button keeps -3.
    Screen* t = Screen::make();
    t->_drawCloseBtn();
    // From here on s is the second screen, whose priority was never changed.
    s = t;
    s->overrideClose = true;
    hub->addScreenUiChild(s);
    kt::test::tapNode(s->closeBtn);
    EXPECT_EQ(s->closes, 1);
    EXPECT_EQ(s->getParent(), hub);  // the override kept it
    // The click sound belongs to the button and the close sound to the default onClose, so a
    // refused close gives one click and no close sound.
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(closeSounds(), 0);

    s->overrideClose = false;
    // Popping the screen off the hub's stack releases it, and the parent is read after that.
    engine::RefPtr<Screen> keep(s);
    kt::test::tapNode(s->closeBtn);
    EXPECT_EQ(s->getParent(), nullptr);  // the default pops it off the stack
    EXPECT_EQ(closeSounds(), 1);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

// A popup that counts taps on its frame and does nothing else with them, so the popup stays open
// after such a tap.
struct Popup : KTPopup {
    int bgClicks = 0;
    void onClickBg() override { ++bgClicks; }
    static Popup* make(int type) {
        auto* p = new Popup();
        p->init(type);
        p->autorelease();
        return p;
    }
};

class PopupTest : public HubTest {
protected:
    // Returns a popup that has finished its pop-in. The game layer holds it, so a caller that
    // closes it and reads it afterwards wraps the result in a RefPtr.
    Popup* open(int type) {
        Popup* p = Popup::make(type);
        hub->addGameLayerChild(p);
        stepSeconds(0.5);  // past the pop-in
        return p;
    }
    engine::Vec2 centre() const { return {160, 240}; }
};

// The type 0 frame is 200 x 150 around the middle, from (60, 165) to (260, 315). The middle is a
// tap on it and (10, 10) is clearly outside. The hub's bar menu is off while the popup is open and
// comes back once it has closed.
TEST_F(PopupTest, TapOnTheFrameCallsItsHandlerATapElsewhereCloses) {
    engine::RefPtr<Popup> p = open(0);
    ASSERT_NE(p->panel, nullptr);
    EXPECT_EQ(p->panel->getPosition(), centre());
    EXPECT_FALSE(hub->getBarMenu()->isEnabled());
    kt::test::tap(centre());
    EXPECT_EQ(p->bgClicks, 1);
    // The popup's parent is the root layer and not the hub, although it was added through the hub.
    EXPECT_EQ(p->getParent(), root);
    kt::test::tap({10, 10});
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(closeSounds(), 1);
    EXPECT_TRUE(hub->isClearOnGamelayer());
    EXPECT_TRUE(hub->getBarMenu()->isEnabled());
}

// The place where the touch begins decides: a start at (10, 10) closes the popup even though the
// finger lifts over the frame, and the frame's handler is not called.
TEST_F(PopupTest, TouchThatBeganOutsideClosesEvenIfItEndsOnTheFrame) {
    engine::RefPtr<Popup> p = open(2);
    EXPECT_NE(kt::test::findByPicture(p, "bg_dark.png"), nullptr);
    kt::test::touchDown({10, 10});
    kt::test::touchUp(centre());
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(p->bgClicks, 0);
}

TEST_F(PopupTest, DragOnTheFrameDoesNothing) {
    engine::RefPtr<Popup> p = open(0);
    // The drag goes from x 160 to 190, well inside the frame, so moving is the only thing that
    // separates it from a tap.
    kt::test::drag(centre(), centre() + engine::Vec2(30, 0), 5);
    EXPECT_EQ(p->bgClicks, 0);
    EXPECT_EQ(p->getParent(), root);
}

// Type 3 has a picture that is not a touchable panel and type 5 has no frame at all. In both a tap
// in the very middle closes the popup.
TEST_F(PopupTest, PlainFramesAndNoFrameCloseOnAnyTap) {
    for (int type : {3, 5}) {
        engine::RefPtr<Popup> p = open(type);
        EXPECT_EQ(p->panel, nullptr);
        if (type == 3) {
            ASSERT_NE(p->panelPicture, nullptr);
        } else {
            EXPECT_EQ(p->panelPicture, nullptr);
            EXPECT_EQ(p->getChildrenCount(), 1u);  // only the dimming layer
        }
        kt::test::tap(centre());
        EXPECT_EQ(p->getParent(), nullptr) << type;
    }
}

TEST_F(PopupTest, MutedPopupClosesSilentlyAndItsCloseButtonNeverClicks) {
    // Replaces the 40 x 40 button size from SetUp, and has to come before the button is drawn.
    pictures.set("backButt.png", {20, 20});
    Popup* raw = Popup::make(0);
    engine::RefPtr<Popup> p(raw);
    p->_drawCloseBtn();
    ASSERT_NE(p->closeBtn, nullptr);
    EXPECT_EQ(p->closeBtn->getTouchPriority(), 0);
    EXPECT_TRUE(p->closeBtn->getIsMute());
    // The button's middle is 18 in from the frame's upper right corner, at (242, 297).
    EXPECT_TRUE(p->closeBtn->getPosition().fuzzyEquals({160 + 100 - 18, 240 + 75 - 18}));
    hub->addGameLayerChild(p);
    stepSeconds(0.5);
    kt::test::tapNode(p->closeBtn);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(clickSounds(), 0);
    // The button is silent but the popup is not, so closing through it gives the close sound once.
    EXPECT_EQ(closeSounds(), 1);

    engine::RefPtr<Popup> quiet = open(0);
    quiet->setIsMute(true);
    kt::test::tap({10, 10});
    EXPECT_EQ(quiet->getParent(), nullptr);
    // Still one, the sound of the first popup: the muted one added none.
    EXPECT_EQ(closeSounds(), 1);
}

// Samples the animation at 0.18, 0.31 and 0.43 seconds. The scale passes 1.1 before settling at
// exactly 1, while the dimming goes from 0 to 150. isShown turns true only at the end.
TEST_F(PopupTest, PopInDimsAfterAFifthOfASecondAndSettlesAtFourTenths) {
    Popup* p = Popup::make(0);
    hub->addGameLayerChild(p);
    stepSeconds(0.18);
    EXPECT_EQ(p->dimLayer->getOpacity(), 0);
    EXPECT_NEAR(p->getScale(), 0.9f, 0.12f);
    EXPECT_FALSE(p->isShown);
    stepSeconds(0.13);
    EXPECT_GE(p->dimLayer->getOpacity(), 140);
    EXPECT_NEAR(p->getScale(), 1.1f, 0.03f);
    stepSeconds(0.12);
    EXPECT_FLOAT_EQ(p->getScale(), 1.f);
    EXPECT_EQ(p->dimLayer->getOpacity(), 150);
    EXPECT_TRUE(p->isShown);
}

TEST_F(PopupTest, ClosingDuringThePopInRemovesItAtOnce) {
    engine::RefPtr<Popup> p = Popup::make(1);
    hub->addGameLayerChild(p);
    EXPECT_EQ(p->getUsedSheets(), std::vector<std::string>{"TP/EveryDayRewardImg.plist"});
    stepSeconds(0.1);
    p->onClose();
    EXPECT_EQ(p->getParent(), nullptr);
    // Runs well past the normal end of the pop-in, to show that its final step does not fire on a
    // popup that has already gone.
    stepSeconds(0.5);
    EXPECT_FALSE(p->isShown);
}

TEST_F(PopupTest, PriorityBeforeTheFramesMakesEveryTapClose) {
    Popup* raw = Popup::make(0);
    engine::RefPtr<Popup> p(raw);
    // The panel was built during init and keeps priority 0, so the popup at -5 now takes touches
    // ahead of its own frame. A tap in the middle closes it and never reaches onClickBg.
    p->setTouchPriority(-5);
    EXPECT_EQ(p->panel->getTouchPriority(), 0);
    hub->addGameLayerChild(p);
    stepSeconds(0.5);
    kt::test::tap(centre());
    EXPECT_EQ(p->bgClicks, 0);
    EXPECT_EQ(p->getParent(), nullptr);
}

}  // namespace
