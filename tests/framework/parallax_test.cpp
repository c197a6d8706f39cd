/*
 * Checks that a parallax node places its children by offset and ratio. The fixture puts two
 * children on one map, far with ratio 0.5 across and near with ratio 1, and runs a frame so that a
 * first layout is done. incrementOffset changes a child's stored entry at once, while the tests
 * read positions only after another frame.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/TMParallaxNode.h"
#include "tests/support/EngineTest.h"

namespace {

class Parallax : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        map = engine::adopt(TMParallaxNode::node());  // node() hands over its one reference
        far = engine::Node::create();
        near = engine::Node::create();
        map->addChild(far, 0, {0.5f, 1.f}, {0, 0});
        map->addChild(near, 1, {1.f, 1.f}, {10, 0});
        scene()->addChild(map.get());
        stepFrames(1);
    }
    engine::RefPtr<TMParallaxNode> map;
    engine::Node* far = nullptr;
    engine::Node* near = nullptr;
};

TEST_F(Parallax, NodeIsOwnedByTheCallerNotThePool) {
    TMParallaxNode* n = TMParallaxNode::node();
    EXPECT_EQ(n->retainCount(), 1u);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(n->retainCount(), 1u);
    // The caller's reference is the only one, so this release ends the node.
    n->release();
}

TEST_F(Parallax, ShiftedOffsetShowsAtTheNextLayout) {
    map->incrementOffset({5, 7}, far);
    EXPECT_EQ(map->entryFor(far)->offset, engine::Vec2(5, 7));
    EXPECT_EQ(map->entryFor(near)->offset, engine::Vec2(10, 0));
    map->setPosition(-100, 0);
    stepFrames(1);
    // offset + position x (ratio - 1)
    EXPECT_EQ(far->getPosition(), engine::Vec2(5 + 50, 7));
    // Ratio 1 cancels the map's move: 10 + -100 x (1 - 1) stays 10, while far gains -100 x (0.5 -
    // 1) = 50.
    EXPECT_EQ(near->getPosition(), engine::Vec2(10, 0));
}

TEST_F(Parallax, ANodeThatIsNoParallaxChildChangesNothing) {
    auto* stranger = engine::Node::create();
    map->incrementOffset({5, 5}, stranger);
    map->incrementOffset({5, 5}, nullptr);
    EXPECT_EQ(map->entryFor(far)->offset, engine::Vec2(0, 0));
    EXPECT_EQ(map->entryFor(near)->offset, engine::Vec2(10, 0));
}

}  // namespace
