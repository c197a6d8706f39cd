/*
 * Steps the shared Director frame by frame and checks what a frame does and in which order,
 * reading a journal that probe nodes and tracked objects write as they are updated, visited,
 * entered and freed. It also covers replacing, ending and restarting scenes, time scale, the
 * mapping from frame pixels to world points, and objects handed over for release in a later frame.
 * The Director is one object for the whole run, so a test that sets a notification node or a time
 * scale puts it back at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "tests/engine/probes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using kt::test::journal;
using kt::test::ProbeNode;
using kt::test::Tracked;

class DirectorTest : public kt::test::EngineTest {};

TEST_F(DirectorTest, FrameRunsTimersThenSceneThenNotificationNodeThenDrain) {
    auto* d = Director::shared();
    auto* sceneProbe = ProbeNode::create("scene-child");
    scene()->addChild(sceneProbe);
    auto* notify = ProbeNode::create("notify");
    d->setNotificationNode(notify);
    auto* timed = ProbeNode::create("timed");
    scene()->addChild(timed);
    // An interval of 0 asks for a tick in each frame.
    timed->schedule(selector(&ProbeNode::tick), 0.f);
    sceneProbe->scheduleUpdate();
    stepFrames(1);  // settle: scene entered, first updates done

    journal().clear();
    (new Tracked("pooled"))->autorelease();
    stepFrames(1);
    // The update comes before the tick although the timer was scheduled first. The notification
    // node has no parent and is visited after the scene. The pool is drained last, so an
    // autoreleased object lives through the drawing of its frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"update scene-child", "tick timed", "visit scene-child",
                                                   "visit timed", "visit notify", "freed pooled"}));
    d->setNotificationNode(nullptr);
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    auto* d = Director::shared();
    auto* first = scene();
    auto* a = ProbeNode::create("a");
    first->addChild(a);
    stepFrames(1);  // the pool lets go of the first scene's creation reference
    auto* second = Scene::create();
    auto* b = ProbeNode::create("b");
    second->addChild(b);
    journal().clear();
    d->replaceScene(second);
    // replaceScene just notes the new scene; nothing exits or enters until the next frame begins.
    EXPECT_EQ(d->getRunningScene(), first);
    EXPECT_TRUE(journal().empty());
    stepFrames(1);
    EXPECT_EQ(d->getRunningScene(), second);
    // The old scene is exited and freed before the new one is entered. "freed a" can stand here
    // because no pool reference holds the first scene any longer.
    EXPECT_EQ(journal(), (std::vector<std::string>{"exit a", "freed a", "enter b", "visit b"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoTimersButStillDrains) {
    auto* d = Director::shared();
    auto* timed = ProbeNode::create("t");
    scene()->addChild(timed);
    timed->schedule(selector(&ProbeNode::tick), 0.f);
    d->stopAnimation();
    journal().clear();
    (new Tracked("x"))->autorelease();
    stepFrames(3);
    EXPECT_EQ(timed->ticks, 0);
    // Three frames gave no tick and no visit, yet the pool was drained, so autoreleased objects do
    // not pile up while the animation is stopped.
    EXPECT_EQ(journal(), (std::vector<std::string>{"freed x"}));
    d->startAnimation();
    stepFrames(1);
    // One tick, not four: the frames spent stopped are not made up for.
    EXPECT_EQ(timed->ticks, 1);
}

TEST_F(DirectorTest, TimeScaleScalesTimersAndActions) {
    auto* d = Director::shared();
    auto* n = Node::create();
    scene()->addChild(n);
    n->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    d->getScheduler()->setTimeScale(2.f);
    stepFrames(15, 1.f / 60);  // 0.25 s of frames is 0.5 s of action time
    EXPECT_NEAR(n->getPositionX(), 50.f, 0.01f);
    d->getScheduler()->setTimeScale(1.f);
}

TEST_F(DirectorTest, ShowAllDesignResolutionMapsFramePixelsToWorldPoints) {
    GLView* v = Director::shared()->getOpenGLView();
    v->setFrameSize(640, 1136);
    v->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
    // The smaller of 640 / 320 = 2 and 1136 / 480 = 2.37, so that the whole design area fits.
    EXPECT_FLOAT_EQ(v->getScaleX(), 2.f);
    // 1136 px tall frame, 960 px used: 88 px bands above and below.
    EXPECT_EQ(v->getViewPortRect(), Rect(0, 88, 640, 960));
    // The point lies 20 px below the top of the used area. At scale 2 that is 50 across and 10
    // down, and since world y grows upwards, y is 480 - 10 = 470.
    Vec2 world = v->viewToWorld(v->frameToView(Vec2(100, 88 + 20)));
    EXPECT_TRUE(world.fuzzyEquals(Vec2(50, 470)));
    EXPECT_EQ(Director::shared()->getWinSize(), Size(320, 480));
}

TEST_F(DirectorTest, EndExitsTheSceneAndFlushesSettings) {
    auto* a = ProbeNode::create("a");
    scene()->addChild(a);
    UserDefault::shared()->setIntegerForKey("k", 5);
    journal().clear();
    Director::shared()->end();
    EXPECT_EQ(journal(), (std::vector<std::string>{"exit a", "freed a"}));
    EXPECT_TRUE(Director::shared()->hasEnded());
    // Reads the settings back from storage, because the value in memory would not show that end
    // wrote it.
    UserDefault::shared()->reload();
    EXPECT_EQ(UserDefault::shared()->getIntegerForKey("k"), 5);
}

TEST_F(DirectorTest, RestartDropsTheScenesAndRunsFramesAgainAfterAnEnd) {
    auto* d = Director::shared();
    auto* kept = ProbeNode::create("kept");
    RefPtr<ProbeNode> owner(kept);  // outlives its scene, as the root layer does
    scene()->addChild(kept);
    d->end();
    d->restart();
    EXPECT_FALSE(d->hasEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    // The node outlives its old scene, so its parent link has to be cleared or it would point at a
    // freed scene.
    EXPECT_EQ(kept->getParent(), nullptr);
    auto* fresh = ProbeNode::create("fresh");
    scene()->addChild(fresh);
    journal().clear();
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"visit fresh"}));
}

namespace {
// Writes its drop in the journal and then runs `onDrop`.
struct Held {
    std::string name;
    std::function<void()> onDrop;
    // The hook runs inside the destructor, while the Director is freeing, which lets a test hand
    // over another object in the middle of that step.
    ~Held() {
        journal().push_back("dropped " + name);
        // Calling an empty std::function would throw, and a throw out of a destructor ends the
        // program.
        if (onDrop) onDrop();
    }
};
std::unique_ptr<Held> held(const std::string& name, std::function<void()> onDrop = nullptr) {
    auto h = std::make_unique<Held>();
    h->name = name;
    h->onDrop = std::move(onDrop);
    return h;
}
}  // namespace

TEST_F(DirectorTest, AReleaseAfterTheNextFrameOutlivesThatFrameWhole) {
    auto* d = Director::shared();
    scene()->addChild(ProbeNode::create("p"));
    stepFrames(1);
    journal().clear();
    d->releaseAfterNextFrame(held("after next"));
    // One let go of while the frame's releases are freed outlives the frame after as well.
    d->releaseNextFrame(held("next", [d] { d->releaseAfterNextFrame(held("asked while freeing")); }));
    EXPECT_EQ(d->pendingReleaseCount(), 2u);
    // Frame 1 frees "next", whose hook hands over a third object. Frame 2 frees "after next", and
    // the third has to wait for frame 3, one whole frame after it was asked for. Each drop comes
    // before the visit of its frame.
    const std::vector<std::vector<std::string>> frames = {{"dropped next", "visit p"},
                                                          {"dropped after next", "visit p"},
                                                          {"dropped asked while freeing", "visit p"},
                                                          {"visit p"}};
    for (size_t i = 0; i < frames.size(); ++i) {
        stepFrames(1);
        EXPECT_EQ(journal(), frames[i]) << "frame " << i + 1;
        journal().clear();
    }
    EXPECT_EQ(d->pendingReleaseCount(), 0u);
}

TEST_F(DirectorTest, AReleaseForTheNextFrameIsFreedFirstInTheFrameAfter) {
    auto* d = Director::shared();
    scene()->addChild(ProbeNode::create("p"));
    stepFrames(1);
    journal().clear();
    // The second is let go while the first is freed: it waits for the frame after.
    d->releaseNextFrame(held("first", [d] { d->releaseNextFrame(held("second")); }));
    EXPECT_TRUE(journal().empty());
    // One, not two: the second object does not exist until the first is dropped.
    EXPECT_EQ(d->pendingReleaseCount(), 1u);
    stepFrames(1);
    // The second was handed over before this visit, yet it is not dropped in the same pass.
    EXPECT_EQ(journal(), (std::vector<std::string>{"dropped first", "visit p"}));
    journal().clear();
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"dropped second", "visit p"}));
    journal().clear();
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"visit p"}));
    EXPECT_EQ(d->pendingReleaseCount(), 0u);
}
