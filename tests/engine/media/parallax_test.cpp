/*
 * Checks how a ParallaxNode places children that each have a movement ratio and an offset. Layout
 * happens during a visit, and only if the node's position differs from the one last laid out or
 * that remembered position was cleared. The tests therefore set a position or change an entry,
 * step frames, and compare world positions and the layout count.
 */
#include <gtest/gtest.h>

#include "engine/ParallaxNode.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class ParallaxTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = Node::create();
        scene()->addChild(layer);
        parallax = ParallaxNode::create();
        layer->addChild(parallax);
        sky = Node::create();
        hills = Node::create();
        ground = Node::create();
        // The three ratios cover the range: the sky stays put, the hills follow at half speed on x
        // only, and the ground moves fully with the node. The last argument is the offset at
        // position zero.
        parallax->addChild(sky, 1, Vec2(0, 0), Vec2(10, 20));
        parallax->addChild(hills, 2, Vec2(0.5f, 0), Vec2(100, 0));
        parallax->addChild(ground, 3, Vec2(1, 1), Vec2(0, 5));
    }
    // Gives the world x of the node's own origin, so the moves of all its ancestors are included.
    float worldX(Node* n) { return n->convertToWorldSpace(Vec2()).x; }

    Node* layer = nullptr;
    ParallaxNode* parallax = nullptr;
    Node *sky = nullptr, *hills = nullptr, *ground = nullptr;
};

TEST_F(ParallaxTest, ChildrenFollowThePositionTimesTheirRatioAfterTheNextVisit) {
    parallax->setPosition(Vec2(-200, 40));
    // Nothing moves before the node is visited.
    EXPECT_FLOAT_EQ(worldX(hills), -200 + 100);
    stepFrames(1);
    EXPECT_EQ(sky->convertToWorldSpace(Vec2()), Vec2(10, 20));       // ratio 0 stays put
    EXPECT_EQ(hills->convertToWorldSpace(Vec2()), Vec2(0, 0));       // -200 x 0.5 + 100; y ratio 0
    EXPECT_EQ(ground->convertToWorldSpace(Vec2()), Vec2(-200, 45));  // moves with the node
    ASSERT_TRUE(parallax->getLastPosition().has_value());
    EXPECT_EQ(*parallax->getLastPosition(), Vec2(-200, 40));

    // A parent's move carries the whole layer; the ratios apply to the node's own position.
    layer->setPosition(Vec2(0, -10));
    stepFrames(1);
    // The sky's 20 less the layer's 10: a ratio of 0 cancels the parallax node's move, but not its
    // parent's.
    EXPECT_EQ(sky->convertToWorldSpace(Vec2()), Vec2(10, 10));
}

TEST_F(ParallaxTest, OffsetsChangedWithoutAMoveWaitForTheNextLayoutOrAClearedLastPosition) {
    parallax->setPosition(Vec2(-100, 0));
    stepFrames(1);
    const unsigned layouts = parallax->layoutCount();
    ASSERT_NE(parallax->entryFor(hills), nullptr);
    // The entry is live, so this changes the hills' stored offset from 100 to 1060, but it does
    // not mark the layout as outdated. Three frames later the old place still holds.
    parallax->entryFor(hills)->offset.x += 960;
    stepFrames(3);
    EXPECT_EQ(parallax->layoutCount(), layouts);
    EXPECT_FLOAT_EQ(worldX(hills), -50 + 100);

    // Forgetting the last position makes the next visit lay out again although the node has not
    // moved: -100 x 0.5 + 1060 = 1010.
    parallax->clearLastPosition();
    EXPECT_FALSE(parallax->getLastPosition().has_value());
    stepFrames(1);
    EXPECT_EQ(parallax->layoutCount(), layouts + 1);
    EXPECT_FLOAT_EQ(worldX(hills), -50 + 1060);

    // A move applies changed offsets too.
    parallax->entryFor(hills)->offset.x -= 960;
    // A step of one unit is enough to trigger a layout: -101 x 0.5 + 100 = 49.5.
    parallax->setPosition(Vec2(-101, 0));
    stepFrames(1);
    EXPECT_FLOAT_EQ(worldX(hills), -50.5f + 100);
}

TEST_F(ParallaxTest, RemovedChildrenLeaveTheirEntryAndPlainChildrenAreNotLaidOut) {
    hills->removeFromParent();
    EXPECT_EQ(parallax->parallaxEntries().size(), 2u);
    EXPECT_EQ(parallax->entryFor(hills), nullptr);

    Node* plain = Node::create();
    plain->setPosition(Vec2(7, 7));
    // The overload without ratio and offset creates no entry, so the child keeps the position it
    // was given and the entry count stays at 2.
    parallax->addChild(plain, 0);
    parallax->setPosition(Vec2(-30, 0));
    stepFrames(1);
    EXPECT_EQ(plain->getPosition(), Vec2(7, 7));
    EXPECT_EQ(parallax->parallaxEntries().size(), 2u);
    EXPECT_NE(scene()->dump().find("ParallaxNode"), std::string::npos);
}
