/*
 * Drives layers through the shared director's touch and keypad dispatchers and checks when a layer
 * becomes registered, who hears a touch first and which coordinates arrive. The test layers append
 * their names to one list at file scope, so the order of delivery can be compared with a plain
 * list of strings. Options are mostly set before a layer is added to the scene, because entering
 * the stage is what registers it, with the values stored at that moment. The last cases leave
 * touches behind and check colour layers and the reload of textures after a second native init.
 */
#include "engine/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "host/NativeEntry.h"
#include "host/TouchEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchHelpers.h"

namespace {

using engine::Vec2;

// Shared by all layers in this file, so the position of an entry tells when its layer was called.
// It outlives a single test, which is why the fixture empties it first.
std::vector<std::string> gHeard;

class TouchLayer : public engine::Layer {
public:
    static TouchLayer* create(std::string name) {
        auto* l = new TouchLayer();
        l->init();
        l->name_ = std::move(name);
        // The creation reference goes to the autorelease pool. Tests hold plain pointers and never
        // release a layer themselves.
        l->autorelease();
        return l;
    }
    // Returning true claims the touch. Whether layers behind it still hear the same touch depends
    // on the swallow flag, not on this result.
    bool ccTouchBegan(engine::Touch* t, engine::TouchEvent*) override {
        gHeard.push_back(name_);
        lastLocation = t->getLocation();
        return true;
    }
    // The suffix keeps key events apart from touches, which record the bare name.
    void keyBackClicked() override { gHeard.push_back(name_ + " back"); }
    void keyMenuClicked() override { gHeard.push_back(name_ + " menu"); }
    Vec2 lastLocation;

private:
    std::string name_;
};

// Registers itself its own way, as framework layers do.
class OwnRegistration : public TouchLayer {
public:
    static OwnRegistration* create() {
        auto* l = new OwnRegistration();
        l->init();
        l->autorelease();
        return l;
    }
    // Passes its own priority and swallow flag, so whatever was stored with setTouchPriority or
    // setSwallowsTouches has no say for this layer.
    void registerWithTouchDispatcher() override {
        engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 33, false);
    }
};

class LayerTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gHeard.clear();
    }
    engine::TouchDispatcher* dispatcher() { return engine::Director::shared()->getTouchDispatcher(); }
    // Looks the handler up by the layer's delegate base, the type the dispatcher knows it by. The
    // result is null while the layer has no targeted handler, and tests use that as the sign of
    // not being registered.
    engine::TargetedTouchHandler* handlerOf(engine::Layer* l) {
        return dispatcher()->findTargetedHandler(static_cast<engine::TargetedTouchDelegate*>(l));
    }
};

TEST_F(LayerTest, DefaultsHoldWithoutARunningScene) {
    // Must come before create, because the layer takes its content size from the design size when
    // it is made.
    engine::Director::shared()->getOpenGLView()->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ShowAll);
    engine::Layer* l = engine::Layer::create();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(l->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(l->getContentSize(), engine::Size(320, 568));
    EXPECT_FALSE(l->isTouchEnabled());
    l->setTouchEnabled(true);
    EXPECT_FALSE(l->isRegisteredForTouches());  // not running yet
}

TEST_F(LayerTest, RegistersOnEnterWithThePriorityStoredThen) {
    TouchLayer* l = TouchLayer::create("L");
    l->setTouchEnabled(true);
    l->setTouchPriority(-5);
    l->setSwallowsTouches(false);
    scene()->addChild(l);
    ASSERT_NE(handlerOf(l), nullptr);
    EXPECT_EQ(handlerOf(l)->getPriority(), -5);
    EXPECT_FALSE(handlerOf(l)->isSwallowingTouches());

    // Changing the stored values leaves a live handler as it is: it still reports -5 here. The new
    // priority takes effect at the next registration, which the switch off and on below brings
    // about.
    l->setTouchPriority(7);
    l->setSwallowsTouches(true);
    EXPECT_EQ(handlerOf(l)->getPriority(), -5);

    l->setTouchEnabled(false);
    EXPECT_EQ(handlerOf(l), nullptr);
    l->setTouchEnabled(true);  // running: registers at once, with the new values
    EXPECT_EQ(handlerOf(l)->getPriority(), 7);
    EXPECT_TRUE(handlerOf(l)->isSwallowingTouches());

    // Leaving the stage drops the handler although touch is still enabled on the layer.
    l->removeFromParent();
    EXPECT_EQ(handlerOf(l), nullptr);
}

// The three layers share one priority, so the order of registration decides. The tree is put
// together off stage and enters as a whole with the last addChild: screen registers first, then
// panel, then button. The handler registered last is asked first, which gives button, panel,
// screen. Swallowing is off, otherwise the button would end the touch and the list would have one
// entry.
TEST_F(LayerTest, ParentRegistersBeforeItsChildrenSoChildrenAreAskedFirst) {
    TouchLayer* screen = TouchLayer::create("screen");
    TouchLayer* panel = TouchLayer::create("panel");
    TouchLayer* button = TouchLayer::create("button");
    for (auto* l : {screen, panel, button}) {
        l->setTouchEnabled(true);
        l->setSwallowsTouches(false);
    }
    panel->addChild(button);
    screen->addChild(panel);
    scene()->addChild(screen);
    kt::test::tap({10, 10});
    EXPECT_EQ(gHeard, (std::vector<std::string>{"button", "panel", "screen"}));
}

TEST_F(LayerTest, SubclassRegistrationHookDecidesTheHandler) {
    OwnRegistration* l = OwnRegistration::create();
    l->setTouchEnabled(true);
    scene()->addChild(l);
    ASSERT_NE(handlerOf(l), nullptr);
    EXPECT_EQ(handlerOf(l)->getPriority(), 33);
    EXPECT_FALSE(handlerOf(l)->isSwallowingTouches());
    scene()->removeChild(l);
    EXPECT_EQ(handlerOf(l), nullptr);
}

TEST_F(LayerTest, AllAtOnceModeRegistersAStandardHandler) {
    TouchLayer* l = TouchLayer::create("L");
    l->setTouchMode(engine::TouchMode::AllAtOnce);
    l->setTouchEnabled(true);
    scene()->addChild(l);
    EXPECT_EQ(handlerOf(l), nullptr);
    EXPECT_EQ(dispatcher()->standardHandlerCount(), 1u);
    // On a running layer the switch of mode moves the registration at once: the standard count
    // falls from 1 to 0 and a targeted handler appears.
    l->setTouchMode(engine::TouchMode::OneByOne);
    EXPECT_NE(handlerOf(l), nullptr);
    EXPECT_EQ(dispatcher()->standardHandlerCount(), 0u);
}

TEST_F(LayerTest, BackAndMenuKeysReachKeypadLayersWhileTheyAreOnStage) {
    TouchLayer* root = TouchLayer::create("root");
    root->setKeypadEnabled(true);
    auto* keypad = engine::Director::shared()->getKeypadDispatcher();
    // False means that no layer took the key. The call leaves no entry in the list, so the three
    // entries expected below come from the three key presses made on stage.
    EXPECT_FALSE(keypad->dispatchBackKey());  // not on stage yet
    scene()->addChild(root);
    EXPECT_TRUE(keypad->dispatchBackKey());
    EXPECT_TRUE(host::nativeKeyDown(host::kKeyCodeMenu));
    // Connects the native back key to the engine, so it has to precede nativeBackKey.
    host::installEngineInput();
    host::nativeBackKey();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"root back", "root menu", "root back"}));
    root->removeFromParent();
    EXPECT_FALSE(keypad->dispatchBackKey());
}

// A frame of 640 x 1136 pixels over a design of 320 x 568 points makes 2 pixels to a point. Native
// y runs down from the top and world y runs up, so pixel (200, 100) becomes x 100 and y 568 - 50 =
// 518. The move from x 200 to 220 is 20 pixels, hence a delta of 10 points.
TEST_F(LayerTest, FramePixelsReachHandlersAsWorldPoints) {
    auto* view = engine::Director::shared()->getOpenGLView();
    view->setFrameSize(640, 1136);
    view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ShowAll);
    TouchLayer* l = TouchLayer::create("L");
    l->setTouchEnabled(true);
    scene()->addChild(l);
    host::nativeTouchesBegin(3, 200, 100);
    EXPECT_EQ(l->lastLocation, Vec2(100, 568 - 50));
    host::nativeTouchesMove({{3, 220, 100}});
    EXPECT_EQ(dispatcher()->activeTouch(3)->getDelta(), Vec2(10, 0));
    host::nativeTouchesEnd(3, 220, 100);
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(LayerTest, ColourLayerHoldsColourOpacityAndSize) {
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 100, 50);
    EXPECT_EQ(dim->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(dim->getOpacity(), 0);
    scene()->addChild(dim);
    // The delay and the fade end after 0.2 + 0.1 = 0.3 seconds. Stepping 0.35 goes past that, so
    // the opacity has settled at its target.
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    stepSeconds(0.35);
    EXPECT_EQ(dim->getColor4B(), engine::Color4B(0, 0, 0, 150));
    engine::LayerColor* full = engine::LayerColor::create(engine::Color4B(253, 247, 231, 255));
    EXPECT_EQ(full->getContentSize(), engine::Director::shared()->getWinSize());
    EXPECT_NE(full->describe().find("rgba=(253,247,231,255)"), std::string::npos);
}

class QuietApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The texture is added between two native inits. The first leaves its reload count at 0, the
// second raises it to 1 on the same object, so pointers to textures stay usable across a new GL
// context.
TEST_F(LayerTest, ARecreatedGLContextReloadsTextures) {
    host::setApplicationFactory([] { return new QuietApp(); });
    host::nativeInit(640, 960);
    host::installEngineInput();
    engine::Texture2D* t = engine::TextureCache::shared()->addImage("any.png");
    EXPECT_EQ(t->getReloadCount(), 0u);
    host::nativeInit(640, 960);  // the GL context was recreated
    EXPECT_EQ(t->getReloadCount(), 1u);
}

}  // namespace
