/*
 * Sends injected touches through the dispatcher to the framework's touch widgets and checks what
 * comes out: the callback and its sender, the click sound, the picture shown and whether a layer
 * behind also got the touch. The fixture clears the recorded audio calls, registers picture sizes
 * and creates the receiver before each test, so hit areas and click counts are known. A touch is
 * followed by its id from began to ended, and widgets must be in the scene to receive it. The
 * animated widget also needs stepped time, because its callback waits for an animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/PictureSizes.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/platform/TMResource.h"
#include "tests/support/EngineTest.h"

namespace {

// Keeps the sender of every callback, so tests can check both how often and for which widget it
// fired. The pointers aren't retained and serve only for comparing addresses.
class Receiver : public engine::Object {
public:
    void onTap(engine::Object* sender) { taps.push_back(sender); }
    std::vector<engine::Object*> taps;
};

// A layer behind the widgets that takes every touch.
class Backdrop : public TMLayer {
public:
    // The tests pass priority 10 while their widgets use 0. The lower number is served first, so a
    // widget that swallows a touch keeps it from this layer even when the layer joined the scene
    // earlier.
    static Backdrop* create(int priority) {
        auto* b = new Backdrop();
        b->init();
        b->setTouchPriority(priority);
        b->setTouchEnabled(true);
        b->autorelease();
        return b;
    }
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class Buttons : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The audio engine is shared between tests. Without the reset, clicks() would also count
        // sounds played by earlier ones.
        engine::AudioEngine::shared()->reset();
        TMSound::shared()->init();  // unmuted, whatever an earlier test switched
        engine::PictureSizes::shared()->set("btn.png", {100, 40});
        engine::PictureSizes::shared()->set("icon.png", {20, 20});
        TMResource::shared()->useResource("TP/widgets.plist");
        // The new object starts with one reference and the RefPtr adds its own. The release then
        // gives up the first, leaving the fixture as sole owner.
        receiver.reset(new Receiver());
        receiver->release();
    }
    engine::SelCallFuncO onTap() { return engine::selector(&Receiver::onTap); }
    engine::TouchDispatcher* touches() { return engine::Director::shared()->getTouchDispatcher(); }
    // A 100 x 40 button centred at (160, 240): x 110..210, y 220..260.
    TMButton* placeButton(engine::Node* parent = nullptr) {
        TMButton* b = TMButton::buttonWithSpriteName("btn.png", 0, receiver.get(), onTap(), 0.8f);
        b->setPosition(160, 240);
        (parent ? parent : scene())->addChild(b);
        return b;
    }
    // Counts the effects played since SetUp reset the engine, whichever widget caused them.
    size_t clicks() { return engine::AudioEngine::shared()->callsOf("playEffect").size(); }
    engine::RefPtr<Receiver> receiver;
};

TEST_F(Buttons, ReleaseInsideCallsBackWithTheButtonAndClicks) {
    TMButton* b = placeButton();
    EXPECT_EQ(b->getContentSize(), engine::Size(100, 40));
    touches()->injectBegan(1, {150, 230});
    // The press scale of 0.8 applies to the inner picture while the touch is held, and the release
    // puts it back to 1. The callback comes only with the release.
    EXPECT_FLOAT_EQ(b->getInternalImg()->getScaleY(), 0.8f);
    EXPECT_TRUE(receiver->taps.empty());
    touches()->injectEnded(1, {151, 231});
    ASSERT_EQ(receiver->taps.size(), 1u);
    EXPECT_EQ(receiver->taps[0], b);
    EXPECT_FLOAT_EQ(b->getInternalImg()->getScaleY(), 1.f);
    ASSERT_EQ(clicks(), 1u);
    EXPECT_EQ(engine::AudioEngine::shared()->callsOf("playEffect")[0].file, "sound/otherSound/os_1.mp3");
}

TEST_F(Buttons, ReleaseOutsideClicksButDoesNotCallBack) {
    TMButton* b = placeButton();
    touches()->injectBegan(1, {150, 230});
    // x 250 lies beyond the button's right edge at 210. No move is injected, so the release point
    // alone denies the callback; the click sound and the return to full scale happen either way.
    touches()->injectEnded(1, {250, 230});
    EXPECT_TRUE(receiver->taps.empty());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FLOAT_EQ(b->getInternalImg()->getScaleY(), 1.f);
}

TEST_F(Buttons, MutedButtonIsSilent) {
    TMButton* b = placeButton();
    // Muting takes away the sound only; the tap is still delivered.
    b->setIsMute(true);
    touches()->injectBegan(1, {150, 230});
    touches()->injectEnded(1, {150, 230});
    EXPECT_EQ(receiver->taps.size(), 1u);
    EXPECT_EQ(clicks(), 0u);
}

struct DragCase {
    const char* name;
    std::vector<engine::Vec2> moves;  // after a began at (150, 230); released at the last
    bool taps;
};
// Lets googletest show the case by name in its messages instead of dumping the bytes of the
// struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ButtonDrag : public Buttons, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ButtonDrag, OnlyAStepOfMoreThanTwoPointsInOneMoveDropsTheTap) {
    placeButton();
    touches()->injectBegan(1, {150, 230});
    for (const auto& p : GetParam().moves) touches()->injectMoved(1, p);
    // back() on an empty vector is undefined, so the case without moves releases where it began.
    touches()->injectEnded(1, GetParam().moves.empty() ? engine::Vec2(150, 230) : GetParam().moves.back());
    EXPECT_EQ(receiver->taps.size(), GetParam().taps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonDrag,
                         ::testing::Values(DragCase{"no_move", {}, true},
                                           // Ten steps of 2 points: 20 points in all, still a tap.
                                           DragCase{"slow_drag_2pt_steps",
                                                    {{152, 230},
                                                     {154, 230},
                                                     {156, 230},
                                                     {158, 230},
                                                     {160, 230},
                                                     {162, 230},
                                                     {164, 230},
                                                     {166, 230},
                                                     {168, 230},
                                                     {170, 230}},
                                                    true},
                                           DragCase{"one_jump_3pt_x", {{153, 230}}, false},
                                           DragCase{"one_jump_3pt_y", {{150, 233}}, false},
                                           DragCase{"diagonal_2pt_each_axis", {{152, 232}, {154, 234}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buttons, AButtonUnderAHiddenParentTakesNothing) {
    auto* panel = engine::Node::create();
    scene()->addChild(panel);
    TMButton* b = placeButton(panel);
    // Only the parent is hidden; the button's own visible flag is left alone. The button must
    // therefore take its ancestors into account when a touch begins, or it would swallow the touch
    // and the layer behind would count none.
    panel->setVisible(false);
    Backdrop* behind = Backdrop::create(10);
    scene()->addChild(behind);
    touches()->injectBegan(1, {150, 230});
    touches()->injectEnded(1, {150, 230});
    EXPECT_TRUE(receiver->taps.empty());
    EXPECT_EQ(clicks(), 0u);
    EXPECT_FLOAT_EQ(b->getInternalImg()->getScaleY(), 1.f);
    EXPECT_EQ(behind->began, 1);  // nothing swallowed it
}

TEST_F(Buttons, ButtonSwallowsButATouchableSpriteDoesNot) {
    Backdrop* behind = Backdrop::create(10);
    scene()->addChild(behind);
    placeButton();
    touches()->injectBegan(1, {150, 230});
    touches()->injectEnded(1, {150, 230});
    // The button answered first and swallowed the touch, so the layer never saw it begin.
    EXPECT_EQ(behind->began, 0);

    auto* sprite = TMTouchableSpriteSimple::touchableLayerWithSpriteName("btn.png", 0, receiver.get(), onTap());
    sprite->setPosition(160, 100);
    scene()->addChild(sprite);
    EXPECT_FALSE(sprite->getIsSwallowTouch());
    touches()->injectBegan(2, {160, 100});
    touches()->injectEnded(2, {160, 100});
    // The second touch reaches both: the sprite calls back and lets the touch travel on to the
    // layer, whose count goes from 0 to 1.
    EXPECT_EQ(behind->began, 1);
    ASSERT_EQ(receiver->taps.size(), 2u);
    EXPECT_EQ(receiver->taps[1], sprite);
}

TEST_F(Buttons, FactoriesSizeByTheirPictureAndKeepUserData) {
    // Only the address matters. The widgets hand the same pointer back through getUserData, and
    // the value 7 is never read.
    int slot = 7;
    auto* area = TMTouchableSpriteSimple::touchableLayerWithSize({30, 30}, -2, receiver.get(), onTap(), &slot);
    EXPECT_EQ(area->getUserData(), &slot);
    EXPECT_EQ(area->getTouchPriority(), -2);
    // An area made from a size alone has no picture, so code that uses getInternalImg must expect
    // null here.
    EXPECT_EQ(area->getInternalImg(), nullptr);
    EXPECT_FALSE(area->isIgnoreAnchorPointForPosition());

    // A widget can be built without a receiver or selector; here it is only measured and never
    // touched.
    auto* framed = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName("btn_ok.png", 0, nullptr, nullptr);
    EXPECT_EQ(framed->getContentSize(), engine::Size(100, 40));
    ASSERT_NE(framed->getChildByTag(TMTouchableSpriteSimple::kImageTag), nullptr);
    EXPECT_EQ(framed->getInternalImg()->getAnchorPoint(), engine::Vec2(0, 0));

    TMButton* b = TMButton::buttonWithSpriteFrameName("btn_ok.png", 0, receiver.get(), onTap(), 0.9f, &slot);
    EXPECT_EQ(b->getUserData(), &slot);
    EXPECT_TRUE(b->getIsSwallowTouch());
    EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    TMButton* two = TMButton::buttonWith2SpriteName("btn.png", "icon.png", 0, receiver.get(), onTap(), 0.9f);
    EXPECT_EQ(two->getContentSize(), engine::Size(100, 40));
    ASSERT_EQ(two->getInternalImg()->getChildrenCount(), 1u);
    // The second picture is a child of the first and sits at its centre: half of 100 x 40 is (50,
    // 20). It adds nothing to the button's own size.
    EXPECT_EQ(two->getInternalImg()->getChildren()[0]->getPosition(), engine::Vec2(50, 20));
}

TEST_F(Buttons, StatusButtonShowsOneOfItsTwoPictures) {
    TMButton* b = TMButton::buttonWithStatus("btn_ok.png", "btn_ok_sel.png", "cap_ok.png", "cap_ok.png", 0,
                                             receiver.get(), onTap(), true);
    EXPECT_EQ(b->getContentSize(), engine::Size(100, 40));
    EXPECT_FLOAT_EQ(b->getPressScale(), 0.9f);
    ASSERT_EQ(b->getChildrenCount(), 2u);
    // The two pictures are told apart by their order among the children: normal first, selected
    // second. Changing the order in which the factory adds them would break this test.
    engine::Node* normal = b->getChildren()[0];
    engine::Node* selected = b->getChildren()[1];
    EXPECT_EQ(normal->getPosition(), engine::Vec2(50, 20));
    EXPECT_FLOAT_EQ(selected->getScale(), 1.1f);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    // Caption positions are in the coordinates of the picture that carries them. The normal
    // caption is centred across the 100-point width and sits 2 points above the middle; the
    // selected one is 10 points further left.
    EXPECT_EQ(normal->getChildren()[0]->getPosition(), engine::Vec2(50, 22));
    EXPECT_EQ(selected->getChildren()[0]->getPosition(), engine::Vec2(40, 22));
    b->setStatus(true);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());

    // Without status pictures nothing happens.
    TMButton* plain = placeButton();
    plain->setStatus(true);
    EXPECT_TRUE(plain->getInternalImg()->isVisible());
}

// A tap never flips the switch by itself. It only calls the receiver, and the state changes
// through switchOn or switchTo, which also swap the visible sprite.
TEST_F(Buttons, SwitchShowsOffUntilSwitchedOnAndATapOnlyCallsBack) {
    auto* sw = TMTouchableSpriteWithSwitch::switchSpriteWithFrameName({20, 20}, 0, "mark_on.png", "mark_off.png",
                                                                      receiver.get(), onTap());
    EXPECT_FALSE(sw->getState());
    EXPECT_TRUE(sw->getOffSprite()->isVisible());
    EXPECT_FALSE(sw->getOnSprite()->isVisible());
    EXPECT_EQ(sw->getOffSprite()->getPictureName(), "mark_off.png");
    sw->setPosition(100, 100);
    scene()->addChild(sw);
    touches()->injectBegan(1, {100, 100});
    touches()->injectEnded(1, {100, 100});
    EXPECT_EQ(receiver->taps.size(), 1u);
    EXPECT_FALSE(sw->getState());
    sw->switchOn();
    EXPECT_TRUE(sw->getOnSprite()->isVisible());
    EXPECT_FALSE(sw->getOffSprite()->isVisible());
    sw->switchTo(false);
    EXPECT_TRUE(sw->getOffSprite()->isVisible());
}

TEST_F(Buttons, AlphaTouchKeepsTheConditionAndTheContentSize) {
    auto* sprite = TMTouchableSpriteSimple::touchableLayerWithSpriteName("btn.png", 0, receiver.get(), onTap());
    sprite->setPosition(160, 240);
    scene()->addChild(sprite);
    // Two filters apply at once here. Turning on the alpha test must not replace the rectangle set
    // next, nor shrink the area to something the first touch would miss, so exactly one of the two
    // touches taps.
    sprite->setIsAlphaTouch(true);
    sprite->setConditionalTouchRect({100, 200, 60, 80});  // x 100..160
    touches()->injectBegan(1, {150, 230});
    touches()->injectEnded(1, {150, 230});
    touches()->injectBegan(2, {190, 230});  // on the picture, outside the condition
    touches()->injectEnded(2, {190, 230});
    EXPECT_EQ(receiver->taps.size(), 1u);
}

TEST_F(Buttons, FrameWidgetShowsThePressedFrameWhileHeld) {
    auto* w = TMTouchableSpriteWithAnimation::spriteWithFrameName({100, 40}, 0, "btn_ok.png", "btn_ok_sel.png",
                                                                  receiver.get(), onTap());
    w->setPosition(50, 50);  // the anchor is ignored: x 50..150, y 50..90
    scene()->addChild(w);
    EXPECT_EQ(w->getInnerSprite()->getPictureName(), "btn_ok.png");
    touches()->injectBegan(1, {60, 60});
    EXPECT_EQ(w->getInnerSprite()->getPictureName(), "btn_ok_sel.png");
    touches()->injectEnded(1, {60, 60});
    EXPECT_EQ(w->getInnerSprite()->getPictureName(), "btn_ok.png");
    EXPECT_EQ(receiver->taps.size(), 1u);

    touches()->injectBegan(2, {60, 60});
    // Released far outside: the normal frame must come back although no callback is made,
    // otherwise the widget would stay in its pressed look.
    touches()->injectEnded(2, {300, 300});
    EXPECT_EQ(w->getInnerSprite()->getPictureName(), "btn_ok.png");
    EXPECT_EQ(receiver->taps.size(), 1u);
}

}  // namespace

namespace {

// The release starts the touch animation, and the callback follows when that ends. Two frames of
// 0.1 s take 0.2 s, so nothing has arrived right after the release and exactly one tap has after
// 0.3 s.
TEST_F(Buttons, AnimatedWidgetPlaysItsTouchAnimationThenCallsBack) {
    auto* frames = engine::SpriteFrameCache::shared();
    engine::Animation* idle = engine::Animation::createWithSpriteFrames(
        {frames->spriteFrameByName("mark_off.png"), frames->spriteFrameByName("mark_on.png")}, 0.1f);
    engine::Animation* hit = engine::Animation::createWithSpriteFrames(
        {frames->spriteFrameByName("btn_ok.png"), frames->spriteFrameByName("btn_ok_sel.png")}, 0.1f);
    auto* w = TMTouchableSpriteWithAnimation::spriteWithAnimation({40, 40}, 0, idle, hit, receiver.get(), onTap());
    w->setPosition(100, 100);  // the anchor counts: x 80..120
    scene()->addChild(w);
    stepFrames(1);
    EXPECT_EQ(w->getInnerSprite()->numberOfRunningActions(), 1u);  // the endless idle loop

    touches()->injectBegan(1, {90, 90});
    touches()->injectEnded(1, {90, 90});
    EXPECT_TRUE(receiver->taps.empty());  // after the touch animation
    stepSeconds(0.3);
    ASSERT_EQ(receiver->taps.size(), 1u);
    EXPECT_EQ(receiver->taps[0], w);
    // Still one action: the idle loop has taken the place of the touch animation instead of
    // running beside another copy of itself.
    EXPECT_EQ(w->getInnerSprite()->numberOfRunningActions(), 1u);  // idle again

    // Removed while its touch animation runs: freed cleanly with its actions.
    touches()->injectBegan(2, {90, 90});
    touches()->injectEnded(2, {90, 90});
    w->removeFromParent();
    // Thirty frames give a leftover callback time to show up. The count stays at the one tap from
    // before the removal.
    stepFrames(30);
    EXPECT_EQ(receiver->taps.size(), 1u);
}

TEST_F(Buttons, RemovedWidgetsAreFreedWithoutTouchingTheDispatcherAgain) {
    TMButton* b = placeButton();
    touches()->injectBegan(1, {150, 230});
    // The scene's reference may have been the last, so b isn't used after this point.
    b->removeFromParent();  // mid-touch
    stepFrames(2);
    // Same id and same place as the press, so this would count as a tap if the button were still
    // listening.
    touches()->injectEnded(1, {150, 230});
    EXPECT_TRUE(receiver->taps.empty());
}

}  // namespace
