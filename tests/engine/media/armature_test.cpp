/*
 * Loads armatures by name, plays their movements in stepped frames and compares the start,
 * loopComplete and complete events they report. The fixture registers three names, two of them
 * from one skeleton file, and owns a recorder that is attached to each armature it runs. Time
 * moves for an armature once its update is scheduled, and at 60 frames a second a pass of 0.5 s
 * ends on frame 30; the frame counts rest on that. Listeners may act on the armature from inside
 * an event, so the order of events within one frame matters too.
 */
#include "engine/Armature.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records every movement event as "type movement".
class EventRecorder : public Object, public ArmatureAnimationCallback {
public:
    // The event is stored before the hook runs. The hook may play another movement, and the events
    // this sets off have to come later in the list.
    void onMovementEvent(Armature* armature, const std::string& type, const std::string& movement) override {
        events.push_back(type + " " + movement);
        if (onEvent) onEvent(armature, type);
    }
    size_t count(const std::string& entry) const {
        size_t n = 0;
        for (const auto& e : events) n += e == entry;
        return n;
    }
    std::vector<std::string> events;
    // Optional; lets a test change the armature in the middle of its own event.
    std::function<void(Armature*, const std::string&)> onEvent;
};

// Gets its events through a selector instead of the callback interface, so a test can compare the
// two routes.
class MemberListener : public Object {
public:
    void onMovement(Armature*, const std::string& type, const std::string& movement) {
        events.push_back(type + " " + movement);
    }
    std::vector<std::string> events;
};

}  // namespace

class ArmatureTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* data = ArmatureDataManager::shared();
        // The manager is shared between tests, so names registered by an earlier one, such as
        // those of the missing cases, must go first.
        data->purge();
        data->addArmatureFileInfo("hero", "", "hero.png", "hero.plist", "skeleton/hero.xml");
        // The shorter overload does without the second argument. Both names are looked up in the
        // same skeleton file.
        data->addArmatureFileInfo("hero_fx", "hero.png", "hero.plist", "skeleton/hero.xml");
        data->addArmatureFileInfo("single", "single.png", "single.plist", "skeleton/single.xml");
        // The reference from new belongs to the fixture until TearDown gives it up.
        recorder = new EventRecorder();
    }
    void TearDown() override {
        // The listener goes before the armatures: they must not keep it.
        for (auto& a : made) {
            a->setAnimationCallback(nullptr);
            a->removeFromParentAndCleanup(true);
        }
        // Gives up the fixture's references while the engine is still up; the base TearDown has to
        // come after this.
        made.clear();
        recorder->release();
        EngineTest::TearDown();
    }
    // An armature in the running scene that advances every frame, as its owners do.
    Armature* running(const std::string& name) {
        Armature* a = Armature::create(name);
        // A name that does not load gives null before anything is attached, so a test can assert
        // on the result.
        if (!a) return nullptr;
        a->setAnimationCallback(recorder);
        scene()->addChild(a->getDisPlayBatchNode());
        a->scheduleUpdate();
        // This reference keeps the armature valid for TearDown even if a listener has taken it out
        // of the scene.
        made.emplace_back(a);
        return a;
    }
    EventRecorder* recorder = nullptr;
    std::vector<RefPtr<Armature>> made;
};

TEST_F(ArmatureTest, ReadsMovementNamesAndDurationsInFileOrder) {
    Armature* hero = Armature::create("hero");
    ASSERT_NE(hero, nullptr);
    ArmatureAnimation* anim = hero->getAnimation();
    EXPECT_THAT(anim->getMovementNames(), ElementsAre("play", "stay", "once", "fast", "plain"));
    EXPECT_FLOAT_EQ(anim->getMovementDuration("play"), 0.5f);   // 12 frames at 24, the first "play" counts
    EXPECT_FLOAT_EQ(anim->getMovementDuration("stay"), 0.25f);  // seconds given
    EXPECT_FLOAT_EQ(anim->getMovementDuration("fast"), 0.5f);   // the movement's own frame rate
    EXPECT_FLOAT_EQ(anim->getMovementDuration("plain"), ArmatureDataManager::kDefaultMovementDuration);
    // A negative duration marks a name that is not in the skeleton.
    EXPECT_LT(anim->getMovementDuration("none"), 0.f);
    EXPECT_EQ(hero->getContentSize(), Size(120, 90));

    Armature* fx = Armature::create("hero_fx");
    ASSERT_NE(fx, nullptr);
    // Unusable durations fall back to the default; a movement without a name is skipped.
    EXPECT_THAT(fx->getAnimation()->getMovementNames(), ElementsAre("burst", "bad"));
    EXPECT_FLOAT_EQ(fx->getAnimation()->getMovementDuration("burst"), 1.f);
    EXPECT_FLOAT_EQ(fx->getAnimation()->getMovementDuration("bad"), 1.f);
    EXPECT_EQ(fx->getContentSize(), Size(100, 100));

    Armature* single = Armature::create("single");  // an armature as the root element
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getContentSize(), Size(40, 30));
}

struct MissingCase {
    const char* name;
    const char* armature;
    const char* skeleton;  // registered under the armature's name; null: not registered
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class ArmatureMissingTest : public ArmatureTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ArmatureMissingTest, GivesNullAndLogsOnce) {
    const MissingCase& c = GetParam();
    // Registered before the log capture starts, so that the lines counted come from the loading.
    if (c.skeleton) ArmatureDataManager::shared()->addArmatureFileInfo(c.armature, "", "x.png", "x.plist", c.skeleton);
    LogCapture logs;
    EXPECT_EQ(Armature::create(c.armature), nullptr);
    // The second try gives null again but adds no line: a name that cannot be loaded is logged
    // once, however often it is asked for.
    EXPECT_EQ(Armature::create(c.armature), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.containsSubstring(std::string("armature ") + c.armature + " cannot be loaded"));
}

// Four ways to fail: a name that was not registered, a missing skeleton file, a malformed one, and
// a good skeleton that does not hold the name.
INSTANTIATE_TEST_SUITE_P(Cases, ArmatureMissingTest,
                         ::testing::Values(MissingCase{"NotRegistered", "loading_01", nullptr},
                                           MissingCase{"SkeletonFileMissing", "ghost", "skeleton/ghost.xml"},
                                           MissingCase{"SkeletonMalformed", "broken", "skeleton/broken.xml"},
                                           MissingCase{"NotInItsSkeleton", "villain", "skeleton/hero.xml"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way of making a movement play a single time, whether by its data, by the argument to play or
// by setLoop, with the frame on which it must end.
struct OnceCase {
    const char* name;
    const char* movement;
    int loopArg;       // as given to play
    bool setLoopZero;  // setLoop(0) before play
    float speed;
    int framesToEnd;  // at 60 frames a second
};
void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.name; }

class PlayOnceTest : public ArmatureTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(PlayOnceTest, EndsAfterItsDurationInSteppedFramesAndCompletesOnce) {
    const OnceCase& c = GetParam();
    Armature* a = running("hero");
    ASSERT_NE(a, nullptr);
    // Has to come before play, which falls back on this setting when its own loop argument is -1.
    if (c.setLoopZero) a->getAnimation()->setLoop(0);
    a->getAnimation()->setSpeedScale(c.speed);
    // -1 in both frame counts leaves the length to the skeleton's data.
    a->getAnimation()->play(c.movement, -1, -1, c.loopArg, 10000);

    // Stops one frame short of the end, so that a movement ending early is caught as well as one
    // ending late.
    stepFrames(c.framesToEnd - 1);
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    EXPECT_EQ(recorder->count(std::string("complete ") + c.movement), 0u);
    stepFrames(1);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isComplete());
    // Two more seconds show that no event comes twice once the movement is over.
    stepFrames(120);
    const std::string m = c.movement;
    EXPECT_THAT(recorder->events, ElementsAre("start " + m, "loopComplete " + m, "complete " + m));
}

// The frames are duration * 60 / speed: 0.5 s at double speed is 0.5 * 60 / 2 = 15.
INSTANTIATE_TEST_SUITE_P(Cases, PlayOnceTest,
                         ::testing::Values(OnceCase{"DataSaysOnce", "once", -1, false, 1.f,
                                                    15},  // 6 frames at 24 = 0.25 s
                                           OnceCase{"PlayArgumentSaysOnce", "play", 0, false, 1.f, 30},  // 0.5 s
                                           OnceCase{"LoopSwitchedOffFirst", "stay", -1, true, 1.f, 15},  // 0.25 s
                                           OnceCase{"DoubleSpeed", "play", 0, false, 2.f, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArmatureTest, LoopingMovementReportsLoopCompleteEachLoopUntilItsLoopIsSwitchedOff) {
    Armature* a = running("hero");
    a->getAnimation()->setLoop(1);
    a->getAnimation()->play("play", -1, -1, -1, 10000);  // 0.5 s a pass
    // 1.5 s, which is three passes of 30 frames.
    stepFrames(90);
    EXPECT_EQ(recorder->count("loopComplete play"), 3u);
    EXPECT_EQ(recorder->count("complete play"), 0u);
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    EXPECT_EQ(a->getAnimation()->getLoopsCompleted(), 3u);

    // Switched to play once in the middle of a pass: it ends with that pass.
    stepFrames(10);
    // This is frame 100, ten frames into the fourth pass. The 19 frames that follow reach 119, and
    // the one after them ends the pass at 120.
    a->getAnimation()->setLoop(0);
    stepFrames(19);
    EXPECT_EQ(recorder->count("complete play"), 0u);
    stepFrames(1);
    EXPECT_EQ(recorder->count("loopComplete play"), 4u);
    EXPECT_EQ(recorder->count("complete play"), 1u);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, TestHookEndsTheMovementAtOnce) {
    Armature* a = running("hero");
    a->getAnimation()->play("play", -1, -1, 1, 10000);
    stepFrames(3);
    // Started as looping and just 3 of 30 frames in, the movement must still report its loop end
    // and its completion, in that order.
    a->getAnimation()->endCurrentMovementNow();
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_THAT(recorder->events, ElementsAre("start play", "loopComplete play", "complete play"));
    stepFrames(60);
    a->getAnimation()->endCurrentMovementNow();  // nothing plays any more
    EXPECT_EQ(recorder->events.size(), 3u);
}

TEST_F(ArmatureTest, TweenAndTransitionFramesChangeThePassLength) {
    Armature* a = running("hero");
    // A 6-frame transition, then passes of 12 frames, at 24 frames a second.
    a->getAnimation()->play("stay", 6, 12, 1, 10000);
    // The transition is 6 / 24 = 0.25 s and the pass 12 / 24 = 0.5 s, together 45 frames, so 44
    // must be silent.
    stepFrames(44);
    EXPECT_EQ(recorder->count("loopComplete stay"), 0u);
    stepFrames(1);  // 0.25 + 0.5 s
    EXPECT_EQ(recorder->count("loopComplete stay"), 1u);
    // The transition belongs to the start alone: the second pass takes 30 frames, not 45.
    stepFrames(30);
    EXPECT_EQ(recorder->count("loopComplete stay"), 2u);
    // Stops the test here on an empty history, before the index below is used.
    ASSERT_EQ(a->getAnimation()->playHistory().size(), 1u);
    EXPECT_EQ(a->getAnimation()->playHistory()[0].tweenEasing, 10000);
}

TEST_F(ArmatureTest, AListenerThatPlaysAnotherMovementCutsTheOldOnesEventsShort) {
    Armature* a = running("hero");
    recorder->onEvent = [](Armature* arm, const std::string& type) {
        // The check on the movement id keeps the listener from starting "stay" again at the loop
        // ends of "stay" itself.
        if (type == MovementEvent::kLoopComplete && arm->getAnimation()->getCurrentMovementId() == "once")
            arm->getAnimation()->play("stay", -1, -1, 1);
    };
    a->getAnimation()->play("once");
    // "once" ends on frame 15, and the one frame after it is far from the first loop end of
    // "stay", so no further event is due.
    stepFrames(16);
    // "once" never reports "complete": the listener replaced it at its loop end.
    EXPECT_THAT(recorder->events, ElementsAre("start once", "loopComplete once", "start stay"));
    EXPECT_EQ(a->getAnimation()->getCurrentMovementId(), "stay");
}

TEST_F(ArmatureTest, AListenerMayRemoveTheArmatureFromItsOwnEvent) {
    RefPtr<Node> holder(Node::create());
    scene()->addChild(holder);
    Armature* a = Armature::create("hero");
    a->setAnimationCallback(recorder);
    // Removal from the holder drops the holder's reference; this one keeps the armature alive for
    // the rest of the event and for TearDown.
    made.emplace_back(a);
    holder->addChild(a);
    a->scheduleUpdate();
    recorder->onEvent = [](Armature* arm, const std::string& type) {
        if (type == MovementEvent::kLoopComplete) arm->removeFromParentAndCleanup(true);
    };
    a->getAnimation()->play("once");
    stepFrames(30);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // Removal during loopComplete does not swallow the completion, which follows for the same
    // pass.
    EXPECT_EQ(recorder->events.back(), "complete once");
}

TEST_F(ArmatureTest, MemberCallbackIsToldAfterTheInterfaceAndSpeedZeroFreezesTime) {
    Armature* a = running("hero");
    RefPtr<MemberListener> member(new MemberListener());
    member->release();
    a->setMovementEventCallback(member, selector(&MemberListener::onMovement));
    a->getAnimation()->play("stay", -1, -1, 0);
    // Set after play, so the start has already been reported. 60 frames would be four times the
    // length of "stay" if any time passed.
    a->getAnimation()->setSpeedScale(0.f);
    stepFrames(60);
    EXPECT_THAT(member->events, ElementsAre("start stay"));
    a->getAnimation()->setSpeedScale(1.f);
    // The speed is back at 1, so from here on the pause alone holds the time.
    a->getAnimation()->pause();
    stepFrames(60);
    EXPECT_TRUE(a->getAnimation()->isPaused());
    a->getAnimation()->resume();
    // "stay" still needs all of its 15 frames, so neither the frozen nor the paused stretch has
    // used up any of it.
    stepFrames(15);
    EXPECT_THAT(member->events, ElementsAre("start stay", "loopComplete stay", "complete stay"));
    EXPECT_EQ(recorder->events, member->events);
}

TEST_F(ArmatureTest, UnknownMovementChangesNothingAndTheDumpShowsTheMovement) {
    Armature* a = running("hero");
    a->getAnimation()->play("play", -1, -1, 1);
    LogCapture logs;
    // An unknown name is logged and otherwise ignored: "play" stays the current movement and keeps
    // looping, as the dump shows.
    a->getAnimation()->play("dance");
    EXPECT_TRUE(logs.contains("armature hero has no movement dance"));
    EXPECT_EQ(a->getAnimation()->getCurrentMovementId(), "play");
    // The dump covers the whole scene, so it is searched for the parts that matter instead of
    // being compared as a whole.
    const std::string dump = scene()->dump();
    EXPECT_NE(dump.find("Armature"), std::string::npos) << dump;
    EXPECT_NE(dump.find("armature=hero movement=play looping"), std::string::npos) << dump;
}
