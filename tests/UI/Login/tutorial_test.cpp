#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::tap;

// A control under the tutorial: counts the touches that reach it, and those taken away.
class TapTarget : public TMLayer {
public:
    static TapTarget* at(engine::Rect box, int tutorialTag) {
        auto* t = engine::createAutoreleased<TapTarget>();
        t->ignoreAnchorPointForPosition(false);
        t->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        t->setContentSize(box.size);
        t->setPosition(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        t->setTutorialTag(tutorialTag);
        t->setTouchPriority(0);
        t->setTouchEnabled(true);
        return t;
    }
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) override {
        if (!isTouchInside(touch)) return false;
        ++began;
        return true;
    }
    void ccTouchEnded(engine::Touch*, engine::TouchEvent*) override { ++ended; }
    void ccTouchCancelled(engine::Touch*, engine::TouchEvent*) override { ++cancelled; }
    int began = 0, ended = 0, cancelled = 0;
};

Json::Value step(int type, bool more = true, int control = 0, std::vector<int> texts = {50227}) {
    Json::Value s;
    s["type"] = type;
    s["controllerId"] = control;
    s["isContinue"] = more;
    s["textId"] = Json::arrayValue;
    for (int t : texts) s["textId"].append(t);
    return s;
}

// `count` dialog steps, with the given steps replaced.
Json::Value table(int count, std::initializer_list<std::pair<int, Json::Value>> special = {}) {
    Json::Value t(Json::arrayValue);
    for (int i = 0; i < count; ++i) t.append(step(TutorialItem::kText));
    for (const auto& [i, s] : special) t[i] = s;
    return t;
}

class TutorialTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        ReturnBaseData::resetForTests();
        root->setGameState(GameLayer::kStateMainGame);
        stepFrames(1);
        hub = ScreenUI::existing();
        tut = TutorialManager::shared();
        tut->init();
        ReturnBaseData::instance()->setLevel(20);
    }
    void TearDown() override {
        for (MyAlertView* a : openAlerts()) a->closeAlertView();
        stepFrames(2);
        tut->init();
        tut->_setupTutItems(Json::Value());
        RootLayerTest::TearDown();
    }
    void startAt(int s, const Json::Value& steps) {
        tut->_setupTutItems(steps);
        tut->setProgressFromServer(s <= 4 ? 0 : s);
        tut->setTutStateForTests(s);
        tut->start();
        stepFrames(2);
    }
    std::vector<MyAlertView*> openAlerts() {
        std::vector<MyAlertView*> out;
        for (MyAlertView* a : onRoot<MyAlertView>())
            if (!a->isClosed()) out.push_back(a);
        return out;
    }
    TutorialLayer* layer() const { return tut->tutorialLayer(); }

    ScreenUI* hub = nullptr;
    TutorialManager* tut = nullptr;
};

TEST_F(TutorialTest, PhaseStartsShowTheirStepAndEveryOtherStartShowsTheIntroFirst) {
    for (int s : {0, 42, 75, 95, 5, 43}) {
        SCOPED_TRACE(s);
        for (MyAlertView* a : openAlerts()) a->closeAlertView();
        startAt(s, table(100));
        const bool direct = s == 0 || s == 42 || s == 75 || s == 95;
        ASSERT_TRUE(tut->isRunning());
        ASSERT_NE(layer(), nullptr);
        EXPECT_EQ(layer()->getParent(), root);
        EXPECT_EQ(layer()->getZOrder(), TutorialLayer::kZOrder);
        EXPECT_EQ(tut->getIntroItem() != nullptr, !direct);
        ASSERT_FALSE(openAlerts().empty());
        EXPECT_EQ(openAlerts().back()->getMessages().front(), direct ? "Hint 0" : "NO_TIP_ASK_VEK");
        // The dialog's button completes the intro: the step itself comes next, unchanged.
        kt::test::tapNode(openAlerts().back()->getConfirmButton());
        stepFrames(30);
        EXPECT_EQ(tut->getTutState(), direct ? s + 1 : s);
        EXPECT_EQ(tut->getIntroItem(), nullptr);
    }
}

TEST_F(TutorialTest, GatesHoldLaterPhasesUntilTheLevel) {
    ReturnBaseData::instance()->setLevel(3);
    startAt(42, table(50));
    EXPECT_FALSE(tut->isRunning());
    EXPECT_FALSE(tut->tutLayerIsShown());
    ReturnBaseData::instance()->setLevel(4);
    tut->start();
    EXPECT_TRUE(tut->tutLayerIsShown());
}

TEST_F(TutorialTest, ProgressTwentyThreeSkipsFromEighteenToTwentyFour) {
    for (const auto& [progress, next] : {std::pair{23, 24}, std::pair{15, 19}}) {
        tut->_setupTutItems(table(30));
        tut->setProgressFromServer(progress);
        EXPECT_EQ(tut->getTutState(), 15);
        tut->start();
        tut->setStateDone(18);
        EXPECT_EQ(tut->getTutState(), 18) << "the intro was pending";
        tut->setStateDone(18);
        EXPECT_EQ(tut->getTutState(), next);
    }
}

TEST_F(TutorialTest, StepsOfTheVillagePostTheirScrollMessage) {
    kt::test::MessageLog log({kt::msg::kTutorialShowsEmptySite, kt::msg::kTutorialShowsNoodleHouse,
                              kt::msg::kTutorialShowsTrainingHouse, kt::msg::kTutorialShowsGemHouse});
    startAt(0, table(141));
    std::vector<int> expected;
    for (const auto& [s, m] : {std::pair{43, kt::msg::kTutorialShowsEmptySite},
                               {48, kt::msg::kTutorialShowsNoodleHouse},
                               {87, kt::msg::kTutorialShowsTrainingHouse},
                               {117, kt::msg::kTutorialShowsTrainingHouse},
                               {122, kt::msg::kTutorialShowsTrainingHouse},
                               {96, kt::msg::kTutorialShowsGemHouse},
                               {139, kt::msg::kTutorialShowsGemHouse},
                               {50, 0}}) {
        tut->setStateDone(s - 1);
        if (m) expected.push_back(m);
    }
    EXPECT_EQ(log.ids, expected);
}

TEST_F(TutorialTest, TheMaskCoversExactlyWhatLiesOutsideTheBox) {
    const engine::Rect box(100, 60, 80, 40);
    TapTarget* target = TapTarget::at(box, 100500);
    hub->addChild(target);
    startAt(0, table(3, {{0, step(TutorialItem::kTapControl, true, 100500, {})}}));
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(tut->itemAt(0)->rect, box);
    const engine::Size win = root->winSize;
    std::vector<engine::Rect> strips;
    for (engine::Sprite* s : kt::test::findAll<engine::Sprite>(layer()->getMaskHolder()))
        if (s->getPictureName() == "main_mask2.png")
            strips.push_back(engine::Rect(s->getPosition(), s->getContentSize()));
    const std::vector<engine::Rect> expected = {{0, 0, 100, win.height},
                                                {100, 100, 80, win.height - 100},
                                                {100, 0, 80, 60},
                                                {180, 0, win.width - 180, win.height}};
    EXPECT_EQ(strips, expected);
    auto frames = kt::test::findAll<engine::NineSliceSprite>(layer()->getMaskHolder());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->getPosition(), box.origin);
    EXPECT_EQ(frames[0]->getContentSize(), box.size);
    // No hint text: the plain arrow, no hint.
    EXPECT_NE(kt::test::findByPicture(layer(), "tut_arrow_2.png"), nullptr);
    EXPECT_EQ(kt::test::findByPicture(layer(), "tut_arrow_3.png"), nullptr);
    EXPECT_EQ(kt::test::findByPicture(layer(), "tut_hint_bg.png"), nullptr);
}

TEST_F(TutorialTest, APointingStepLetsOnlyTapsStrictlyInsideTheBoxThrough) {
    TapTarget* target = TapTarget::at(engine::Rect(100, 300, 80, 40), 100500);
    hub->addChild(target);
    startAt(0, table(3, {{0, step(TutorialItem::kTapControl, true, 100500)}}));
    EXPECT_NE(kt::test::findByPicture(layer(), "tut_arrow_3.png"), nullptr);
    EXPECT_NE(kt::test::findByText(layer(), "Hint 0"), nullptr);

    tap(engine::Vec2(140, 320));
    EXPECT_EQ(target->ended, 1);
    tap(engine::Vec2(100, 320));  // on the left edge
    EXPECT_EQ(target->ended, 1);
    EXPECT_EQ(target->cancelled, 1);
    tap(engine::Vec2(20, 500));
    EXPECT_EQ(target->began, 2);
    // A drag inside the box is taken from the control.
    kt::test::drag(engine::Vec2(120, 310), engine::Vec2(150, 310));
    EXPECT_EQ(target->ended, 1);
    EXPECT_EQ(target->cancelled, 2);
    // Freed: taps pass, drags are still taken.
    tut->enableTouch();
    tap(engine::Vec2(110, 310));
    EXPECT_EQ(target->ended, 2);
    kt::test::drag(engine::Vec2(120, 310), engine::Vec2(123, 310), 1);
    EXPECT_EQ(target->ended, 2);
    EXPECT_EQ(target->cancelled, 3);
}

TEST_F(TutorialTest, TapAnywhereCompletesExceptAtStepFiftyNineWhichFreesTheScreen) {
    TapTarget* target = TapTarget::at(engine::Rect(100, 60, 80, 40), 100500);
    hub->addChild(target);
    Json::Value steps = table(62, {{58, step(TutorialItem::kTapAnywhere, true, 100500)},
                                   {59, step(TutorialItem::kTapAnywhere, true, 100500)}});
    tut->_setupTutItems(steps);
    tut->start(58);
    stepFrames(2);
    kt::test::tapNode(openAlerts().back()->getConfirmButton());  // the intro
    stepFrames(5);
    ASSERT_EQ(layer()->getCurrentItem(), tut->itemAt(58));
    tap(engine::Vec2(10, 300));
    EXPECT_EQ(tut->getTutState(), 59);
    EXPECT_EQ(target->ended, 0);
    stepFrames(5);
    tap(engine::Vec2(10, 300));
    EXPECT_EQ(tut->getTutState(), 59);
    EXPECT_EQ(layer()->getCurrentItem(), nullptr);
    EXPECT_EQ(layer()->getMaskHolder()->getChildrenCount(), 0u);
}

TEST_F(TutorialTest, APhaseEndsBackInTheVillageWithTheAlertOnlyAtItsLevels) {
    for (int level : {9, 10, 20, 25, 30, 40, 41}) {
        SCOPED_TRACE(level);
        for (MyAlertView* a : openAlerts()) a->closeAlertView();
        stepFrames(2);
        ReturnBaseData::instance()->setLevel(level);
        TapTarget* target = TapTarget::at(engine::Rect(100, 60, 80, 40), 100500);
        hub->addChild(target);
        hub->addScreenUiChild(engine::Layer::create());
        const engine::RefPtr<engine::Layer> screen(engine::Layer::create());
        hub->showScreen(screen.get());
        kt::test::MessageLog log({kt::msg::kBackToVillage});
        const int asks = hub->getEverydayRewardAsks();
        tut->_setupTutItems(table(4, {{2, step(TutorialItem::kTapAnywhere, false, 100500)}}));
        tut->start(2);
        stepFrames(2);
        kt::test::tapNode(openAlerts().back()->getConfirmButton());
        stepFrames(5);
        // The last step's tap takes the layer away inside its own touch handler.
        tap(engine::Vec2(10, 300));
        EXPECT_FALSE(tut->isRunning());
        EXPECT_EQ(tut->getTutLayer(), nullptr);
        EXPECT_EQ(tut->getTutState(), 3);
        EXPECT_EQ(hub->getScreenStack()->count(), 0u);
        EXPECT_EQ(screen->getParent(), nullptr);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBackToVillage});
        EXPECT_EQ(hub->getEverydayRewardAsks(), asks + 1);
        const bool alert = level == 10 || level == 20 || level == 25 || level == 30 || level == 40;
        auto alerts = openAlerts();
        ASSERT_EQ(alerts.size(), alert ? 1u : 0u);
        if (alert) {
            EXPECT_EQ(alerts[0]->alertTag, "levelup_reward");
        }
        target->removeFromParentAndCleanup(true);
    }
}

TEST_F(TutorialTest, AStepPastTheTableOrAMissingControlEndsTheTutorial) {
    startAt(0, table(2));
    tut->currentStateDone();
    tut->currentStateDone();
    EXPECT_EQ(tut->getTutState(), 2);
    EXPECT_FALSE(tut->isRunning());
    EXPECT_FALSE(tut->tutLayerIsShown());

    startAt(0, table(2, {{1, step(TutorialItem::kTapControl, true, 123456)}}));
    tut->currentStateDone();
    stepFrames(3);
    EXPECT_FALSE(tut->isRunning());
    EXPECT_FALSE(tut->tutLayerIsShown());
    // Taps reach the game again.
    for (MyAlertView* a : openAlerts()) a->closeAlertView();
    stepFrames(2);
    TapTarget* target = TapTarget::at(engine::Rect(100, 300, 80, 40), 1);
    hub->addChild(target);
    tap(engine::Vec2(140, 320));
    EXPECT_EQ(target->ended, 1);
}

}  // namespace
