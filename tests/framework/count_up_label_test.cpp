/*
 * Steps TMCountUpLabel through frames of known length and reads the number it shows, then checks
 * how TMTimer formats seconds. A label counts only once it is in the scene.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "framework/TMCountUpLabel.h"
#include "framework/TMTimer.h"
#include "tests/support/EngineTest.h"

namespace {

class CountUp : public kt::test::EngineTest {};

TEST_F(CountUp, CountsFromStartToEndOverTheDuration) {
    TMCountUpLabel* l = TMCountUpLabel::labelWithNumberAndFont(0, 100, "fonts/num.fnt", 1.f);
    EXPECT_EQ(l->getString(), "0");
    EXPECT_EQ(l->getLabel()->getFntFile(), "fonts/num.fnt");
    stepFrames(4, 0.125f);  // not in the scene: nothing counts
    EXPECT_EQ(l->getString(), "0");
    scene()->addChild(l);
    // 0.125 is exact in binary, so four steps make exactly half a second and the label reads 50
    // without rounding trouble.
    stepFrames(4, 0.125f);
    EXPECT_EQ(l->getString(), "50");
    stepFrames(4, 0.125f);  // exactly the duration: not yet past it
    EXPECT_EQ(l->getString(), "100");
    stepFrames(1, 0.125f);
    EXPECT_EQ(l->getString(), "100");
    // Only a frame that goes past the duration ends the counting. The eighth reaches 1.0 exactly
    // and shows 100; the ninth passes it, and the label drops its scheduled update.
    EXPECT_FALSE(engine::Director::shared()->getScheduler()->hasUpdate(l));
}

TEST_F(CountUp, EndBelowStartCountsDownInsteadOfWrapping) {
    TMCountUpLabel* l = TMCountUpLabel::labelWithNumberAndFont(100, 0, "fonts/num.fnt", 1.f);
    scene()->addChild(l);
    stepFrames(4, 0.125f);
    EXPECT_EQ(l->getString(), "50");
    stepFrames(5, 0.125f);
    EXPECT_EQ(l->getString(), "0");
}

// With a duration of 0 there is no fraction to work out, and the end value must appear at once.
TEST_F(CountUp, NoDurationShowsTheEndAtTheFirstFrame) {
    TMCountUpLabel* l = TMCountUpLabel::labelWithNumberAndFont(3, 9, "fonts/num.fnt", 0.f);
    scene()->addChild(l);
    stepFrames(1);
    EXPECT_EQ(l->getString(), "9");
}

TEST_F(CountUp, TimerShowsSecondsAsAClock) {
    TMTimer* t = TMTimer::timerWithValue(59, "fonts/num.fnt");
    EXPECT_EQ(t->getString(), "00:59");
    EXPECT_EQ(t->getAlignment(), engine::TextHAlignment::Left);
    t->setTime(3725);
    // 3725 is 1 x 3600 + 2 x 60 + 5. The hours appear only when there are some, and they don't
    // wrap at 24: 360000 / 3600 gives 100.
    EXPECT_EQ(t->getString(), "01:02:05");
    t->setTime(360000);
    EXPECT_EQ(t->getString(), "100:00:00");
}

}  // namespace
