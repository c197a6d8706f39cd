/*
 * Checks armature animations at two levels: BoFlash, the actor that loads a skeleton and plays its
 * movements, and MyFlashHelp, the effect that wraps such an actor and reports its end to a
 * delegate. The tests put them in a scene and step the clock by hand, then look at the play
 * history, the actor's position and what the callbacks recorded. An effect tells its delegate
 * first and leaves the scene afterwards, either by itself or when it is released. Missing
 * skeletons, delegates that are gone and actors removed too early are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/widgets/BoFlash.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::KitTest;

// Gives CallFunc a method to call and remembers how often that happened.
struct Counter : engine::Object {
    int calls = 0;
    void hit() { ++calls; }
};

TEST_F(KitTest, ActorLoadsTheThreeFilesNamedAfterTheAnimation) {
    BoFlash* a = BoFlash::create("loading_01");
    ASSERT_NE(a, nullptr);
    const auto* info = engine::ArmatureDataManager::shared()->fileInfo("loading_01");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->atlasFile, "loading_01.plist");
    EXPECT_EQ(info->imageFile, "loading_01.png");
    EXPECT_EQ(info->skeletonFile, "loading_01.xml");
    ASSERT_NE(a->getArmature(), nullptr);
    EXPECT_EQ(a->getArmature()->getArmatureName(), "loading_01");
    EXPECT_EQ(a->getArmature()->getParent(), a);
    // Creating an actor starts no movement, although the current action already reads "play". That
    // id therefore does not tell whether something is running.
    EXPECT_TRUE(a->getArmature()->getAnimation()->playHistory().empty());  // nothing started
    EXPECT_EQ(a->getCurrActionID(), "play");
}

// A missing skeleton still gives an actor, not null, but its armature is null. Playing and setting
// an end action must cope with that, and the action id stays empty even after playTo.
TEST_F(KitTest, ActorWithoutSkeletonIsAnEmptySpriteThatPlaysNothing) {
    BoFlash* a = BoFlash::create("no_such_animation");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getArmature(), nullptr);
    a->playTo("play");
    a->returnFunc(engine::Hide::create(), false);
    EXPECT_EQ(a->getCurrActionID(), "");
}

// playTo loops unless its second argument is false. The values recorded here are what it hands to
// the armature when the caller gives just a name.
TEST_F(KitTest, PlayToLoopsWithTheKitsDefaultsAndAdvancesAtOnce) {
    BoFlash* a = BoFlash::create("effect_two");
    a->playTo("play");
    const auto& plays = a->getArmature()->getAnimation()->playHistory();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].movement, "play");
    EXPECT_EQ(plays[0].durationTo, -1);
    EXPECT_EQ(plays[0].durationTween, -1);
    EXPECT_EQ(plays[0].loop, -1);
    EXPECT_EQ(plays[0].tweenEasing, 10000);
    EXPECT_TRUE(a->getArmature()->getAnimation()->willLoop());
    // No frame has been stepped yet, so the 0.1 seconds come from playTo itself.
    EXPECT_NEAR(a->getArmature()->getAnimation()->getCurrentTime(), 0.1, 1e-6);
    a->playTo("idle", false);
    EXPECT_FALSE(a->getArmature()->getAnimation()->willLoop());
}

TEST_F(KitTest, EndActionRunsOnceWhenThePlayOnceMovementEnds) {
    Counter counter;
    BoFlash* a = BoFlash::create("effect_two");
    scene()->addChild(a);
    a->playTo("play");
    // playTo has started a loop, which would not come to an end. Passing false turns the loop off
    // so that the movement can finish and run the action.
    a->returnFunc(engine::CallFunc::create(&counter, engine::selector(&Counter::hit)), false);
    EXPECT_FALSE(a->getArmature()->getAnimation()->willLoop());
    stepSeconds(1.0);
    EXPECT_EQ(counter.calls, 1);
    // The action is used up by its first run, so a later playTo does not bring it back.
    EXPECT_FALSE(a->hasEndAction());
    // Another end reports nothing more.
    a->playTo("play");
    stepSeconds(1.0);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(KitTest, SkippedEndActionKeepsTheLoop) {
    Counter counter;
    BoFlash* a = BoFlash::create("effect_two");
    scene()->addChild(a);
    a->playTo("play");
    // With true the action is dropped at once and the loop goes on, so the caller's action is not
    // run at all.
    a->returnFunc(engine::CallFunc::create(&counter, engine::selector(&Counter::hit)), true);
    EXPECT_TRUE(a->getArmature()->getAnimation()->willLoop());
    stepSeconds(1.0);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(KitTest, ActorLeavingTheSceneNeverRunsItsEndAction) {
    Counter counter;
    BoFlash* a = BoFlash::create("effect_two");
    // The scene's reference goes with the removal below, and the actor is still examined after
    // that. The release at the end balances this.
    a->retain();
    scene()->addChild(a);
    a->playTo("play");
    a->returnFunc(engine::CallFunc::create(&counter, engine::selector(&Counter::hit)), false);
    stepFrames(2);
    a->removeFromParentAndCleanup(true);
    EXPECT_FALSE(a->hasEndAction());
    // Forces the end of the movement on an actor that has already left. The end action was dropped
    // on leaving, so even this late end must not reach the counter.
    a->getArmature()->getAnimation()->endCurrentMovementNow();
    stepSeconds(1.0);
    EXPECT_EQ(counter.calls, 0);
    a->release();
}

// Records the effects that report their end, and whether each was still on screen then.
struct FlashWatcher : engine::Object, MyFlashHelpDelegate {
    // Bare pointers, meant for comparing and not for use, since an effect may be gone soon after
    // it reports.
    std::vector<MyFlashHelp*> done;
    std::vector<bool> hadParent;
    void flashBackFunction(MyFlashHelp* f) override {
        done.push_back(f);
        // Has to be read during the call, because an effect that removes itself has no parent
        // afterwards. The entry shares its index with the one in done.
        hadParent.push_back(f->getParent() != nullptr);
    }
};

TEST_F(KitTest, OneShotEffectTellsItsDelegateThenRemovesItself) {
    FlashWatcher watcher;
    // The arguments after the position are whether the effect removes itself when done, the node
    // it follows and the delegate it tells.
    MyFlashHelp* f = MyFlashHelp::create("effect_two", "play", {50, 60}, true, nullptr, &watcher);
    ASSERT_NE(f, nullptr);
    scene()->addChild(f);
    EXPECT_EQ(f->getActor()->getPosition(), engine::Vec2(50, 60));
    f->setPosition({5, 6});
    EXPECT_EQ(f->getActor()->getPosition(), engine::Vec2(5, 6));
    stepSeconds(0.5);
    ASSERT_EQ(watcher.done.size(), 1u);
    // The effect has left the scene by now, so f is compared but no longer used.
    EXPECT_EQ(watcher.done[0], f);
    EXPECT_TRUE(watcher.hadParent[0]);  // told before it goes
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(KitTest, EffectKeptWhenDoneUntilReleased) {
    FlashWatcher watcher;
    MyFlashHelp* f = MyFlashHelp::create("effect_two", "play", {0, 0}, false, nullptr, &watcher);
    scene()->addChild(f);
    stepSeconds(0.5);
    ASSERT_EQ(watcher.done.size(), 1u);
    EXPECT_EQ(f->getParent(), scene());
    // Release does not remove the effect at once: it is still there after 0.45 seconds and gone
    // after 0.55.
    f->releaseFlashSkill();
    stepSeconds(0.45);
    EXPECT_EQ(f->getParent(), scene());
    stepSeconds(0.1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(KitTest, EffectFollowsAVisibleNodeOnly) {
    FlashWatcher watcher;
    auto* target = engine::Sprite::create();
    scene()->addChild(target);
    target->setPosition(10, 10);
    MyFlashHelp* f = MyFlashHelp::create("effect_two", "idle", {0, 0}, false, target, &watcher);
    scene()->addChild(f);
    stepFrames(2);
    // The target's place wins over the {0, 0} given on creation.
    EXPECT_EQ(f->getActor()->getPosition(), engine::Vec2(10, 10));
    // An opacity of 0 counts as hidden just as setVisible(false) does. The target moves to (40,
    // 40) while hidden, and the actor holds its last place.
    target->setOpacity(0);
    target->setPosition(40, 40);
    stepFrames(2);
    EXPECT_EQ(f->getActor()->getPosition(), engine::Vec2(10, 10));
    // Both changes come before the next frame, so no frame sees the target visible in between.
    target->setOpacity(255);
    target->setVisible(false);
    stepFrames(2);
    EXPECT_EQ(f->getActor()->getPosition(), engine::Vec2(10, 10));
    // Once the target shows again, the actor catches up without the target having to move.
    target->setVisible(true);
    stepFrames(2);
    EXPECT_EQ(f->getActor()->getPosition(), engine::Vec2(40, 40));
}

TEST_F(KitTest, EffectWhoseDelegateWentAwayEndsQuietly) {
    auto* watcher = new FlashWatcher();
    MyFlashHelp* f = MyFlashHelp::create("effect_two", "play", {0, 0}, true, nullptr, watcher);
    scene()->addChild(f);
    // Gives up the test's reference while the movement is still running. The effect then has to
    // finish and remove itself with nobody to tell.
    watcher->release();
    stepSeconds(0.5);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// The layer stays where it is put; the figure shows where it was asked to be.
TEST_F(KitTest, EffectShowsItsFigureWhereItWasPut) {
    FlashWatcher watcher;
    engine::Layer* root = engine::Layer::create();
    scene()->addChild(root);
    MyFlashHelp* f = MyFlashHelp::create("effect_two", "play", {40, 50}, false, nullptr, &watcher);
    ASSERT_NE(f, nullptr);
    root->addChild(f);
    EXPECT_EQ(f->getPosition(), engine::Vec2(0, 0));
    // Subtracting the root's own world position leaves the actor's offset within it, so the check
    // holds wherever the root stands.
    EXPECT_EQ(f->getActor()->convertToWorldSpace({0, 0}) - root->convertToWorldSpace({0, 0}), engine::Vec2(40, 50));
    f->setPosition({70, 20});
    EXPECT_EQ(f->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(f->getActor()->convertToWorldSpace({0, 0}) - root->convertToWorldSpace({0, 0}), engine::Vec2(70, 20));
}

// Without a skeleton file the effect is over at once: its end comes with the next frame,
// and the missing file is logged once however often it is asked for.
TEST_F(KitTest, EffectWithoutItsSkeletonEndsOnTheNextFrame) {
    FlashWatcher watcher;
    // Capturing starts before the first create so that a line logged during creation is counted
    // too.
    engine::LogCapture log;
    MyFlashHelp* kept = MyFlashHelp::create("no_such_effect", "play", {10, 10}, false, nullptr, &watcher);
    MyFlashHelp* removed = MyFlashHelp::create("no_such_effect", "play", {10, 10}, true, nullptr, &watcher);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(removed, nullptr);
    scene()->addChild(kept);
    scene()->addChild(removed);
    // Neither create nor addChild reports the end. A caller can finish setting up before its
    // delegate is called.
    EXPECT_TRUE(watcher.done.empty());
    stepFrames(2);
    // The ends come in the order the effects were added. The second one may be gone already, so
    // the pointers are just compared.
    EXPECT_EQ(watcher.done, (std::vector<MyFlashHelp*>{kept, removed}));
    EXPECT_EQ(kept->getParent(), scene());
    EXPECT_EQ(scene()->getChildrenCount(), 1u) << "the one removed when done is gone";
    stepFrames(2);
    EXPECT_EQ(watcher.done.size(), 2u) << "told once";
    size_t missing = 0;
    // Each line that names the effect adds one. Two effects asked for the same file, and one line
    // is expected.
    for (const std::string& line : log.lines()) missing += line.find("no_such_effect") != std::string::npos;
    EXPECT_EQ(missing, 1u);
}

}  // namespace
