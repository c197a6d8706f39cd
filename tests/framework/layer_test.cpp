/*
 * Drives TMLayer through the engine's shared director, touch dispatcher and caches: touch
 * registration, hit testing, claiming, sheets and animations held by a layer, texture sweeping,
 * the debug outline and scene file reading. Touches are injected into the dispatcher, which calls
 * the layers in the scene, and the probes count what arrives. The lifetime tests allocate layers
 * with new and release them by hand, so destruction falls at a known line, and then look into the
 * shared caches. Those caches outlive a test, so the fixture clears the sprite frames first, and
 * the test that registers picture sizes removes them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/PictureSizes.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "framework/TMLayer.h"
#include "framework/platform/TMResource.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr const char* kSheet = "TP/widgets.plist";

// Counts what reaches it; claims the touch only when told to.
class Probe : public TMLayer {
public:
    // The priority is set before the probe enters a scene, because the layer hands it to the
    // dispatcher only on registering. The probe is autoreleased, so the scene's reference is what
    // keeps it alive after the frame.
    static Probe* create(bool claims, int priority = 0) {
        auto* p = new Probe();
        p->init();
        p->claims_ = claims;
        p->setTouchPriority(priority);
        p->setTouchEnabled(true);
        p->autorelease();
        return p;
    }
    // With claims_ false the base class decides, so the probe then behaves like a layer that does
    // not override this method, apart from the counting.
    bool ccTouchBegan(engine::Touch* t, engine::TouchEvent* e) override {
        ++began;
        return claims_ ? true : TMLayer::ccTouchBegan(t, e);
    }
    void ccTouchMoved(engine::Touch* t, engine::TouchEvent*) override {
        ++moved;
        // Runs on each move, not just the first, so a test with two moves claims the same touch
        // twice.
        if (claimOnMove) claimTouch(t);
    }
    void ccTouchEnded(engine::Touch*, engine::TouchEvent*) override { ++ended; }
    void ccTouchCancelled(engine::Touch*, engine::TouchEvent* e) override {
        ++cancelled;
        lastCancelHadEvent = e != nullptr;
    }
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    bool claimOnMove = false;
    // Starts as true so that a false can only come from a cancel that carried a null event.
    bool lastCancelHadEvent = true;

private:
    bool claims_ = false;
};

// Does not override touch began, like a plain screen.
class PlainScreen : public TMLayer {
public:
    void ccTouchMoved(engine::Touch*, engine::TouchEvent*) override { ++moved; }
    void ccTouchEnded(engine::Touch*, engine::TouchEvent*) override { ++ended; }
    int moved = 0, ended = 0;
};

class Layer : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sheets as a fresh process has them: a sheet an earlier test took for ever
        // would otherwise still be counted.
        engine::SpriteFrameCache::shared()->removeSpriteFrames();
        TMResource::shared()->init();
    }
    engine::TouchDispatcher* touches() { return engine::Director::shared()->getTouchDispatcher(); }
    void tap(engine::Vec2 at, int id = 1) {
        touches()->injectBegan(id, at);
        touches()->injectEnded(id, at);
    }
};

TEST_F(Layer, DefaultsToPriorityZeroNotSwallowingAndNoCondition) {
    TMLayer* l = TMLayer::create();
    EXPECT_EQ(l->getTouchPriority(), 0);
    EXPECT_FALSE(l->getIsSwallowTouch());
    // An empty rectangle is the value that stands for "no condition"; the hit cases below pass the
    // same one.
    EXPECT_EQ(l->getConditionalTouchRect(), engine::Rect());
    EXPECT_EQ(l->getContentSize(), engine::Director::shared()->getWinSize());
}

// PlainScreen inherits touch began from TMLayer, which does not claim. The move and the end of
// that touch must therefore pass the layer by, although it overrides both handlers.
TEST_F(Layer, ALayerThatNeverClaimsGetsNoMovesOrEnd) {
    auto* screen = new PlainScreen();
    screen->init();
    screen->autorelease();
    screen->setTouchEnabled(true);
    scene()->addChild(screen);
    touches()->injectBegan(1, {10, 10});
    touches()->injectMoved(1, {20, 20});
    touches()->injectEnded(1, {20, 20});
    EXPECT_EQ(screen->moved, 0);
    EXPECT_EQ(screen->ended, 0);
}

TEST_F(Layer, PriorityAndSwallowAreReadOnlyWhenTheLayerRegisters) {
    Probe* p = Probe::create(true, 5);
    scene()->addChild(p);
    auto* handler = touches()->findTargetedHandler(p);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), 5);
    EXPECT_FALSE(handler->isSwallowingTouches());

    // The layer is already registered, so the setters change its own fields while the dispatcher's
    // handler keeps 5 and no swallowing.
    p->setTouchPriority(-7);
    p->setIsSwallowTouch(true);
    EXPECT_EQ(touches()->findTargetedHandler(p)->getPriority(), 5);
    EXPECT_FALSE(touches()->findTargetedHandler(p)->isSwallowingTouches());

    // Leaving the scene and entering it again makes the layer register anew, now with -7 and
    // swallowing. The handler is looked up again afterwards, since the pointer taken before
    // belongs to the earlier registration.
    p->removeFromParentAndCleanup(false);
    scene()->addChild(p);
    EXPECT_EQ(touches()->findTargetedHandler(p)->getPriority(), -7);
    EXPECT_TRUE(touches()->findTargetedHandler(p)->isSwallowingTouches());
}

// One touch point against a layer of 100 x 50 placed at (20, 30). An empty condition means none is
// set, and world is the point where the touch is injected.
struct HitCase {
    const char* name;
    engine::Rect condition;
    float scale;
    engine::Vec2 world;
    bool inside;
};
// Lets GoogleTest print the case by name rather than as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class LayerHitTest : public Layer, public ::testing::WithParamInterface<HitCase> {};

TEST_P(LayerHitTest, ConditionThenLocalRectangleOfSizeTimesScale) {
    const HitCase& c = GetParam();
    Probe* p = Probe::create(true);
    p->setContentSize({100, 50});
    // Makes the position refer to the anchor point, here the lower left corner. The layer then
    // starts exactly at (20, 30), which the numbers in the cases rely on.
    p->ignoreAnchorPointForPosition(false);
    p->setAnchorPoint({0, 0});
    p->setPosition(20, 30);
    p->setScale(c.scale);
    p->setConditionalTouchRect(c.condition);
    scene()->addChild(p);
    touches()->injectBegan(1, c.world);
    auto* touch = touches()->activeTouch(1);
    // The touch is dereferenced by the hit test, so the case must stop here if the dispatcher has
    // no active touch with this id.
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(p->isTouchInside(touch), c.inside);
}

// At scale 1 the point (60, 50) is (40, 20) in the layer and lies inside 100 x 50, while (130, 50)
// gives x = 110 and misses. A condition of 40 x 40 at the origin rejects (60, 50) although the
// layer itself holds it. At scale 2 the point (400, 200) becomes ((400 - 20) / 2, (200 - 30) / 2)
// = (190, 85), inside 200 x 100, and (430, 50) gives x = 205, outside.
INSTANTIATE_TEST_SUITE_P(Cases, LayerHitTest,
                         ::testing::Values(HitCase{"no_condition_inside", {}, 1, {60, 50}, true},
                                           HitCase{"no_condition_outside", {}, 1, {130, 50}, false},
                                           HitCase{"condition_holds_point", {0, 0, 80, 80}, 1, {60, 50}, true},
                                           HitCase{
                                               "condition_rejects_point_on_layer", {0, 0, 40, 40}, 1, {60, 50}, false},
                                           // Scaled by 2 the local rectangle is 200 x 100: world x up to 20 + 400.
                                           HitCase{"scale2_far_inside", {}, 2, {400, 200}, true},
                                           HitCase{"scale2_beyond", {}, 2, {430, 50}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both layers hold the touch after began. On the first move the dispatcher calls below and then
// the claimer, whose claim cancels below with a null event. So below ends with one move, one
// cancel and no end, while the claimer sees both moves and the end.
TEST_F(Layer, ClaimCancelsEveryOtherHolderWithoutAnEvent) {
    Probe* below = Probe::create(true, 0);  // e.g. a button under the finger
    Probe* claimer = Probe::create(true, 0);
    claimer->claimOnMove = true;
    scene()->addChild(claimer);
    scene()->addChild(below);  // registered later: asked first
    touches()->injectBegan(1, {50, 50});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(claimer->began, 1);

    touches()->injectMoved(1, {60, 60});
    EXPECT_EQ(below->cancelled, 1);
    EXPECT_FALSE(below->lastCancelHadEvent);
    touches()->injectMoved(1, {70, 70});
    touches()->injectEnded(1, {70, 70});
    EXPECT_EQ(below->ended, 0);
    EXPECT_EQ(below->moved, 1);  // the move that the claim came in
    EXPECT_EQ(claimer->ended, 1);
    EXPECT_EQ(claimer->moved, 2);
}

TEST_F(Layer, UnclaimDropsOnlyThisLayersHold) {
    Probe* a = Probe::create(true, 0);
    Probe* b = Probe::create(true, 0);
    scene()->addChild(a);
    scene()->addChild(b);
    touches()->injectBegan(1, {50, 50});
    // Called from outside any touch handler, while the touch is still active. Layer a loses its
    // hold and gets no end; b keeps its own and does.
    a->unclaimTouch(touches()->activeTouch(1));
    touches()->injectEnded(1, {50, 50});
    EXPECT_EQ(a->ended, 0);
    EXPECT_EQ(b->ended, 1);
}

// The count is kept per sheet across layers, while each layer remembers its own uses. Three uses
// give 3; the first layer returns its two, leaving 1, and the frames go only when the second layer
// takes the count to 0.
TEST_F(Layer, SheetsAreCountedAcrossLayersAndGivenBackOnDestruction) {
    engine::LogCapture log;
    auto* frames = engine::SpriteFrameCache::shared();
    // Allocated with new and not autoreleased, so the release further down destroys the layer at
    // that line and the counts can be checked straight after it.
    auto* first = new TMLayer();
    first->init();
    auto* second = new TMLayer();
    second->init();

    first->use(kSheet);
    EXPECT_TRUE(log.contains("add plist: TP/widgets.plist"));
    EXPECT_TRUE(frames->hasSpriteFrame("btn_ok.png"));
    first->use(kSheet);
    second->use(kSheet);
    // The first use logs an "add", and the other two log a "retain", whichever layer asks.
    EXPECT_EQ(log.count("retain plist: TP/widgets.plist"), 2u);
    EXPECT_EQ(TMResource::shared()->getUseCount(kSheet), 3);

    first->release();  // gives back both of its uses
    EXPECT_EQ(TMResource::shared()->getUseCount(kSheet), 1);
    EXPECT_TRUE(frames->hasSpriteFrame("btn_ok.png"));
    EXPECT_FALSE(log.contains("remove plist : TP/widgets.plist"));

    second->release();
    EXPECT_TRUE(log.contains("remove plist : TP/widgets.plist"));
    EXPECT_FALSE(frames->hasSpriteFrame("btn_ok.png"));
    EXPECT_EQ(TMResource::shared()->getUseCount(kSheet), 0);
}

TEST_F(Layer, ASheetTakenForeverStaysAfterTheLayerGoes) {
    auto* root = new TMLayer();
    root->init();
    root->useForever(kSheet);
    // A sheet taken this way is left out of the layer's own list, so the destructor has nothing to
    // give back and the count stays at 1 without an owner.
    EXPECT_TRUE(root->getUsedSheets().empty());
    root->release();
    EXPECT_TRUE(engine::SpriteFrameCache::shared()->hasSpriteFrame("btn_ok.png"));
    EXPECT_EQ(TMResource::shared()->getUseCount(kSheet), 1);
}

// The layer records the name under which the animation was cached, and its destruction takes that
// name out of the shared cache. Otherwise the animation would outlive the layer that asked for it.
TEST_F(Layer, CachedAnimationsLeaveTheCacheWithTheLayer) {
    auto* l = new TMLayer();
    l->init();
    l->use(kSheet);
    l->useAnimation("blink_%d.png", 1, 3, 0.1f, "blink", false, true);
    EXPECT_NE(engine::AnimationCache::shared()->animationByName("blink"), nullptr);
    EXPECT_EQ(l->getCachedAnimations(), std::vector<std::string>{"blink"});
    l->release();
    EXPECT_EQ(engine::AnimationCache::shared()->animationByName("blink"), nullptr);
}

TEST_F(Layer, PicturesOnlyGoneLayersShowedLeaveTheCacheAtTheNextFrame) {
    auto* cache = engine::TextureCache::shared();
    const char* pictures[] = {"gone_a.png", "gone_b.png", "gone_c.png"};
    for (const char* p : pictures) engine::PictureSizes::shared()->set(p, engine::Size(10, 10));
    // Drops textures nobody uses, left over from other tests. Without this a later sweep could
    // remove them as well and the count would fall below the expected before + 1.
    cache->removeUnusedTextures();
    const size_t before = cache->textureCount();
    std::vector<TMLayer*> layers;
    for (const char* p : pictures) {
        auto* l = new TMLayer();
        l->init();
        l->addChild(engine::Sprite::create(p));
        layers.push_back(l);
    }
    // The second picture is shown elsewhere as well.
    const engine::RefPtr<engine::Sprite> elsewhere(engine::Sprite::create("gone_b.png"));
    // The sprites come from create and are autoreleased; the frame drops that extra reference,
    // leaving each owned by its layer alone. Until then, releasing the layer would not free its
    // picture.
    stepFrames(1);
    ASSERT_EQ(cache->textureCount(), before + 3);
    // Destroying the layers frees their sprites but does not sweep the cache at once, so three
    // releases leave the count as it was.
    for (TMLayer* l : layers) l->release();
    EXPECT_EQ(cache->textureCount(), before + 3) << "until the next frame";
    stepFrames(1);
    // Pictures a and c are gone; b stays because the sprite held by elsewhere still uses it. That
    // leaves one more than before.
    EXPECT_EQ(cache->textureCount(), before + 1);
    EXPECT_EQ(cache->textureForKey("gone_a.png"), nullptr);
    EXPECT_NE(cache->textureForKey("gone_b.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("gone_c.png"), nullptr);
    // Asked again later, the sweep is made again.
    auto* last = new TMLayer();
    // A second round with a picture already swept once shows that a request for a sweep works
    // again after an earlier one has been carried out.
    last->init();
    last->addChild(engine::Sprite::create("gone_a.png"));
    stepFrames(1);
    last->release();
    stepFrames(1);
    EXPECT_EQ(cache->textureForKey("gone_a.png"), nullptr);
    // The sizes sit in a shared table, so they are taken out again for the tests that follow.
    for (const char* p : pictures) engine::PictureSizes::shared()->remove(p);
}

TEST_F(Layer, DebugDrawOutlinesTheContentSize) {
    TMLayer* l = TMLayer::create();
    l->setContentSize({40, 30});
    l->setDebugDraw();
    ASSERT_EQ(l->getChildrenCount(), 1u);
    // The outline is an ordinary child of the layer, added at z-order 10, above children with
    // lower values.
    auto* outline = dynamic_cast<engine::DrawNode*>(l->getChildren()[0]);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getZOrder(), 10);
    ASSERT_EQ(outline->shapes().size(), 1u);
    const auto& shape = outline->shapes()[0];
    // The corners run from the origin along the width, then up: a 40 x 30 content size gives (40,
    // 0), (40, 30) and (0, 30). The fill is half-transparent blue and the border magenta.
    EXPECT_EQ(shape.points, (std::vector<engine::Vec2>{{0, 0}, {40, 0}, {40, 30}, {0, 30}}));
    EXPECT_EQ(shape.fill, engine::Color4F(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(shape.borderWidth, 1.f);
    EXPECT_EQ(shape.borderColor, engine::Color4F(1, 0, 1, 1));
}

}  // namespace

namespace {

// A screen binding the members its scene file names.
class PanelScreen : public TMLayer {
public:
    // Called by the reader for a named member of the scene file. Only members aimed at this screen
    // are noted, as name and node tag, in the order they come; true reports the member as taken.
    bool onAssignCCBMemberVariable(engine::Object* target, const char* member, engine::Node* node) override {
        if (target == this) assigned.push_back(std::string(member) + "=" + std::to_string(node->getTag()));
        return true;
    }
    std::vector<std::string> assigned;
};

TEST_F(Layer, SceneFilesAreReadWithTheLayerAsOwner) {
    auto* screen = new PanelScreen();
    screen->init();
    screen->autorelease();
    engine::Layer* panel = screen->ccbReadLayer("ccb/framework_panel.ccbi");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 7);
    // The size is the design resolution of the view, not a size fixed in this test.
    EXPECT_EQ(panel->getContentSize(), engine::Director::shared()->getOpenGLView()->getDesignResolutionSize());
    EXPECT_EQ(screen->assigned, (std::vector<std::string>{"okSprite=1", "title=2"}));
    // The node with tag 2 is a child of the panel and also the one that was bound as "title".
    EXPECT_NE(panel->getChildByTag(2), nullptr);

    // The base layer takes every member and keeps nothing.
    TMLayer* plain = TMLayer::create();
    EXPECT_NE(plain->ccbReadNode("ccb/framework_panel.ccbi"), nullptr);
}

// A missing file gives null from the reader. A file whose root is a sprite reads well as a node,
// but ccbReadLayer gives null for it, so callers must check the result even when the file exists.
TEST_F(Layer, SceneFileThatIsMissingOrNotALayerGivesNull) {
    TMLayer* l = TMLayer::create();
    EXPECT_EQ(l->ccbReadNode("ccb/no_such_file.ccbi"), nullptr);
    EXPECT_NE(l->ccbReadNode("ccb/framework_sprite_root.ccbi"), nullptr);
    EXPECT_EQ(l->ccbReadLayer("ccb/framework_sprite_root.ccbi"), nullptr);
}

}  // namespace
