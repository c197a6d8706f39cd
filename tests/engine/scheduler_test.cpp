/*
 * Checks when the scheduler calls its targets, in what order, and how long it keeps them alive.
 * Time moves only when a test steps frames or seconds, so each expected count follows from the
 * steps before it. Plain objects serve for interval timers and nodes for per-frame updates.
 * Several tests change the schedule from inside a callback, while the scheduler is still walking
 * its entries.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/probes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using kt::test::journal;
using kt::test::ProbeNode;

class SchedulerTest : public kt::test::EngineTest {
protected:
    Scheduler* sched() { return Director::shared()->getScheduler(); }
};

// A non-node target, as the server connection is.
struct Beat : Object {
    int beats = 0;
    float lastElapsed = 0;
    void beat(float e) {
        ++beats;
        lastElapsed = e;
    }
};

TEST_F(SchedulerTest, PauseKeepsTheTimeAlreadyCounted) {
    RefPtr<Beat> b(new Beat());
    // The RefPtr holds a reference of its own, so the one from new is given up here and b becomes
    // the sole owner outside the scheduler.
    b->release();
    sched()->schedule(selector(&Beat::beat), b, 30.f, false);
    stepSeconds(20);
    sched()->pauseTarget(b);
    EXPECT_TRUE(sched()->isTargetPaused(b));
    stepSeconds(100);
    EXPECT_EQ(b->beats, 0);
    sched()->resumeTarget(b);
    // 20 s before the pause plus 9.9 s make 29.9 s, just short of 30. The 100 paused seconds count
    // for nothing, and the next 0.2 s reach the mark.
    stepSeconds(9.9);
    EXPECT_EQ(b->beats, 0);
    stepSeconds(0.2);
    EXPECT_EQ(b->beats, 1);
    sched()->unscheduleAllForTarget(b);
}

TEST_F(SchedulerTest, ATimerFiresAtMostOnceAFrameAndRestartsFromZero) {
    RefPtr<Beat> b(new Beat());
    b->release();
    sched()->schedule(selector(&Beat::beat), b, 1.f, false);
    stepFrames(1, 5.5f);  // one long frame: one call, no catching up
    EXPECT_EQ(b->beats, 1);
    EXPECT_FLOAT_EQ(b->lastElapsed, 5.5f);  // the callback gets the time since it was due to start
    // The 4.5 s beyond the interval were dropped, so two half-second frames are needed for the
    // next call.
    stepFrames(1, 0.5f);
    EXPECT_EQ(b->beats, 1);
    stepFrames(1, 0.5f);
    EXPECT_EQ(b->beats, 2);
    sched()->unscheduleAllForTarget(b);
}

TEST_F(SchedulerTest, WholeSecondsOfSixtiethsCountAsReached) {
    RefPtr<Beat> b(new Beat());
    b->release();
    sched()->schedule(selector(&Beat::beat), b, 1.f, false);
    // A sixtieth has no exact float value, so sixty of them may add up to slightly less than 1.
    // The timer must still fire on the 60th frame and not slip a frame later.
    stepFrames(60);
    EXPECT_EQ(b->beats, 1);
    stepFrames(60 * 14);
    EXPECT_EQ(b->beats, 15);
    sched()->unscheduleAllForTarget(b);
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    RefPtr<Beat> b(new Beat());
    b->release();
    sched()->schedule(selector(&Beat::beat), b, 1.f, kRepeatForever, 2.f, false);
    stepSeconds(1.5);
    sched()->schedule(selector(&Beat::beat), b, 10.f, false);  // no second timer, elapsed kept
    stepSeconds(0.6);
    EXPECT_EQ(b->beats, 1);  // the pending 2 s first delay still fires
    // The first call came at about 2.1 s, so the 10 s interval ends near 12.1 s. A second timer
    // started at 1.5 s would have fired by now, at 11.5 s, and made the count 2.
    stepSeconds(9.5);
    EXPECT_EQ(b->beats, 1);
    stepSeconds(0.6);
    EXPECT_EQ(b->beats, 2);
    sched()->unscheduleAllForTarget(b);
}

struct RepeatCase {
    float interval;
    // Calls made after the first one: 2 gives three calls in all.
    unsigned int repeat;
    // When above zero, the wait before the first call, in place of the interval: 10 s with a delay
    // of 7 s fires at 7, 17 and 27 s.
    float delay;
    double runFor;
    int expected;
};

inline void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.interval << "s x" << c.repeat << " after " << c.delay << "s";
}

class RepeatTest : public SchedulerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, RepeatCountAndFirstDelay) {
    const auto& c = GetParam();
    RefPtr<Beat> b(new Beat());
    b->release();
    sched()->schedule(selector(&Beat::beat), b, c.interval, c.repeat, c.delay, false);
    // Frames of 0.1 s, so a zero interval, which fires on every frame, gives 10 calls in one
    // second.
    stepSeconds(c.runFor, 0.1f);
    EXPECT_EQ(b->beats, c.expected);
    sched()->unscheduleAllForTarget(b);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatTest,
                         ::testing::Values(RepeatCase{1.f, 0, 0.f, 10, 1},   // once
                                           RepeatCase{1.f, 2, 0.f, 10, 3},   // three calls
                                           RepeatCase{0.f, 0, 2.f, 1.9, 0},  // one-shot not due
                                           RepeatCase{0.f, 0, 2.f, 2.0, 1},  // one-shot due
                                           RepeatCase{10.f, kRepeatForever, 7.f, 7.05, 1},
                                           RepeatCase{10.f, kRepeatForever, 7.f, 27.05, 3},
                                           RepeatCase{0.f, kRepeatForever, 0.f, 1.0, 10}));  // every frame

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderAndMayUnscheduleThemselves) {
    auto* late = ProbeNode::create("late");
    auto* early = ProbeNode::create("early");
    auto* mid = ProbeNode::create("mid");
    scene()->addChild(late);
    scene()->addChild(early);
    scene()->addChild(mid);
    // Priorities are given out of order and differ from the child order, so the journal can tell
    // the two apart: updates go by rising priority (-3, 0, 5), visits by the order of adding.
    late->scheduleUpdateWithPriority(5);
    mid->scheduleUpdate();
    early->scheduleUpdateWithPriority(-3);
    mid->unscheduleUpdateOnUpdate = true;
    journal().clear();
    stepFrames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"update early", "update mid", "update late", "visit late",
                                                   "visit early", "visit mid", "update early", "update late",
                                                   "visit late", "visit early", "visit mid"}));
}

TEST_F(SchedulerTest, TimerUnschedulingItselfAndOthersInsideItsCall) {
    struct Pair : Object {
        int a = 0, b = 0;
        void first(float) {
            ++a;
            // Removes both of this object's timers while the scheduler is in the middle of calling
            // them.
            Director::shared()->getScheduler()->unscheduleAllForTarget(this);
        }
        void second(float) { ++b; }
    };
    RefPtr<Pair> p(new Pair());
    p->release();
    sched()->schedule(selector(&Pair::first), p, 0.f, false);
    sched()->schedule(selector(&Pair::second), p, 0.f, false);
    stepFrames(3);
    EXPECT_EQ(p->a, 1);
    EXPECT_EQ(p->b, 0);               // removed before its turn in the same frame
    EXPECT_EQ(p->retainCount(), 1u);  // the scheduler gave its references back
}

TEST_F(SchedulerTest, ScheduledTargetIsHeldUntilUnscheduled) {
    journal().clear();
    auto* t = new kt::test::Tracked("held");
    sched()->scheduleUpdate(t, 0, false);  // not updatable: ignored, nothing held
    EXPECT_FALSE(sched()->hasUpdate(t));
    auto* n = ProbeNode::create("n");
    // n has no parent, so the test enters it by hand.
    n->onEnter();
    n->scheduleUpdate();
    stepFrames(2);  // pool reference gone; the scheduler still holds it
    EXPECT_EQ(n->updates, 2);
    journal().clear();
    // Drops the last reference, so n must not be used after this line.
    n->unscheduleUpdate();
    EXPECT_EQ(journal(), (std::vector<std::string>{"freed n"}));
    t->release();
}

// A frame stepped from inside an update must not free the outer
// frame's entries under it: an update that unschedules itself in the inner frame is
// skipped, not touched, when the outer frame reaches it.
TEST_F(SchedulerTest, AFrameSteppedInsideAnUpdateLeavesTheOuterFrameItsEntries) {
    struct Nester : Node {
        int runs = 0;
        void update(float dt) override {
            // Only the first run steps an inner frame. The inner call finds runs at 1 and does not
            // nest again.
            if (runs++ == 0) Director::shared()->getScheduler()->update(dt);
        }
    };
    struct Once : Node {
        int runs = 0;
        void update(float) override {
            ++runs;
            unscheduleUpdate();
        }
    };
    RefPtr<Nester> nester(new Nester());
    nester->release();
    RefPtr<Once> once(new Once());
    once->release();
    scene()->addChild(nester.get());
    scene()->addChild(once.get());
    // Must run before once. Otherwise the outer frame would have called once already and there
    // would be no stale entry left to skip.
    nester->scheduleUpdateWithPriority(-1);
    once->scheduleUpdate();
    stepFrames(2);
    EXPECT_EQ(once->runs, 1);
    EXPECT_EQ(nester->runs, 3);  // outer, inner, then the second frame
    EXPECT_FALSE(sched()->hasUpdate(once.get()));
}
