/*
 * Drives a looping column of items frame by frame and checks where it starts, how it slows and how
 * it comes to rest. Items lie 110 apart, 100 for the item and 10 for the gap, around the middle of
 * the view at y 150, so ten items make a loop of 1100. Rolling moves them down and wraps them back
 * to the top. A stop, by itself or through immediateStop(), calls the counter once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/TMRollingLayer.h"
#include "tests/support/EngineTest.h"

namespace {

class StopCounter : public engine::Object {
public:
    void onStop() { ++stops; }
    int stops = 0;
};

class Rolling : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        counter.reset(new StopCounter());
        // The RefPtr keeps its own reference, so the one from new is dropped here and the counter
        // is freed with the fixture.
        counter->release();
    }
    // Ten items 100 high with a gap of 10 in a view 300 high; item i has tag 100 + i.
    TMRollingLayer* reel(unsigned count = 10) {
        TMRollingLayer* r = TMRollingLayer::rollingLayerWithSize({200, 300}, 100, 10);
        for (unsigned i = 0; i < count; ++i) {
            auto* item = engine::Node::create();
            item->setContentSize({80, 100});
            item->setTag(100 + static_cast<int>(i));
            r->addRollingNode(item);
        }
        r->setCallback(counter.get(), engine::selector(&StopCounter::onStop));
        scene()->addChild(r);
        return r;
    }
    static float y(TMRollingLayer* r, size_t i) { return r->getItems()[i]->getPositionY(); }
    engine::RefPtr<StopCounter> counter;
};

TEST_F(Rolling, ItemsStackUpwardsFromTheMiddle) {
    TMRollingLayer* r = reel(3);
    EXPECT_EQ(r->getItems()[0]->getPosition(), engine::Vec2(100, 150));
    EXPECT_EQ(r->getItems()[2]->getPosition(), engine::Vec2(100, 150 + 2 * 110));
    EXPECT_EQ(r->getItems()[1]->getParent(), r);
}

TEST_F(Rolling, SpeedStartsAtNTimes25Over6AndSlowsToAFloorOf15) {
    TMRollingLayer* r = reel();
    r->rollToTag(103);
    EXPECT_NEAR(r->getSpeed(), 41.6667f, 1e-3);
    EXPECT_NEAR(r->getSlowDown(), 3.3f, 1e-4);
    stepFrames(1, 0.5f);
    // The frame moves by the full starting speed, 10 x 25 / 6. The slowdown of 3.3 a second, 1.65
    // for this half second, shows only in the speed left afterwards.
    EXPECT_NEAR(y(r, 0), 150 - 41.6667f, 1e-3);  // per frame, whatever the frame time
    EXPECT_NEAR(r->getSpeed(), 41.6667f - 1.65f, 1e-3);

    TMRollingLayer* idle = reel();
    idle->rollToTag(999);  // no item has it: no target
    EXPECT_FALSE(idle->hasTarget());
    // Falling from 41.67 to 15 at 3.3 a second takes about 8 seconds, so 20 are ample to reach the
    // floor.
    stepSeconds(20, 0.5f);
    EXPECT_FLOAT_EQ(idle->getSpeed(), 15.f);
    EXPECT_TRUE(idle->isRolling());
    const float before = y(idle, 0);
    stepFrames(1);
    const float moved = before - y(idle, 0);
    // If item 0 wraps in this very frame it also jumps up by the loop length, so the difference is
    // 15 - 1100.
    EXPECT_TRUE(std::fabs(moved - 15.f) < 1e-3 || std::fabs(moved - (15.f - 1100.f)) < 1e-3) << moved;
}

TEST_F(Rolling, StopsExactlyWithTheTargetInTheMiddleAndEvenSpacing) {
    TMRollingLayer* r = reel();
    r->rollToTag(103);
    int frames = 0;
    // The cap turns a reel that never stops into a failed assertion instead of a hanging test.
    while (r->isRolling() && frames < 10000) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_FALSE(r->isRolling());
    EXPECT_EQ(counter->stops, 1);
    EXPECT_FLOAT_EQ(y(r, 3), 150.f);
    EXPECT_EQ(r->getTurnsLeft(), 0u);
    std::vector<float> ys;
    for (size_t i = 0; i < 10; ++i) ys.push_back(y(r, i));
    // Wrapping leaves the items out of index order by height, so they are sorted before the gaps
    // are measured.
    std::sort(ys.begin(), ys.end());
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 110.f, 1e-2);
    // Two turns at least: 20 items passed the bottom, each at least 15 points a frame.
    EXPECT_GT(frames, 2 * 1100 / 42);
    stepFrames(10);
    EXPECT_FLOAT_EQ(y(r, 3), 150.f);
    EXPECT_EQ(counter->stops, 1);
}

TEST_F(Rolling, TheLaterOfTwoItemsWithTheTagIsTheTarget) {
    TMRollingLayer* r = reel(4);
    r->getItems()[1]->setTag(7);
    r->getItems()[3]->setTag(7);
    r->rollToTag(7, 1);
    EXPECT_EQ(r->getTargetIndex(), 3u);
}

TEST_F(Rolling, ImmediateStopPutsTheTargetInTheMiddle) {
    TMRollingLayer* r = reel();
    r->rollToTag(103);
    stepFrames(7);
    r->immediateStop();
    EXPECT_FLOAT_EQ(y(r, 3), 150.f);
    // Item 0 is three places below the target, 150 - 330, and item 5 two places above it, 150 +
    // 220.
    EXPECT_FLOAT_EQ(y(r, 0), -180.f);
    EXPECT_FLOAT_EQ(y(r, 5), 370.f);
    EXPECT_EQ(counter->stops, 1);
    stepFrames(3);
    EXPECT_FLOAT_EQ(y(r, 3), 150.f);
}

TEST_F(Rolling, ImmediateStopWithoutATargetLaysTheItemsOutFromTheFirst) {
    TMRollingLayer* r = reel(3);
    r->setCallback(nullptr, nullptr);  // stops silently
    r->rollToTag(42);
    stepFrames(5);
    r->immediateStop();
    EXPECT_FALSE(r->isRolling());
    EXPECT_FLOAT_EQ(y(r, 0), 150.f);
    EXPECT_FLOAT_EQ(y(r, 2), 370.f);
    EXPECT_EQ(counter->stops, 0);
}

}  // namespace
