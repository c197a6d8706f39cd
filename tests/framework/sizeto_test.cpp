/*
 * Runs the resizing action on a node of 100 by 20 and checks the size halfway, under an easing
 * wrapper and in a copy. The start size is read when the action starts, not when it is made.
 * Halfway is found through the action's elapsed time, not by counting frames.
 */
#include <gtest/gtest.h>

#include "engine/ActionEase.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/TMSizeTo.h"
#include "tests/support/EngineTest.h"

namespace {

class SizeTo : public kt::test::EngineTest {
protected:
    engine::Node* node() {
        // Made on first use and then shared by the calls within one test.
        if (!node_) {
            node_ = engine::Node::create();
            node_->setContentSize({100, 20});
            scene()->addChild(node_);
        }
        return node_;
    }
    engine::Node* node_ = nullptr;
};

TEST_F(SizeTo, GrowsFromTheSizeAtStartToTheTarget) {
    auto* action = TMSizeTo::create(1.f, {300, 60});
    node()->runAction(action);
    while (action->getElapsed() + 1e-6 < 0.5) stepFrames(1, 0.125f);
    // Half of the way from 100 to 300 is 200, and from 20 to 60 it is 40.
    EXPECT_NEAR(node()->getContentSize().width, 200.f, 1e-3);
    EXPECT_NEAR(node()->getContentSize().height, 40.f, 1e-3);
    // Runs past the end on purpose: the size must stop at the target and the action be removed.
    stepSeconds(1.f, 0.125f);
    EXPECT_EQ(node()->getContentSize(), engine::Size(300, 60));
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(SizeTo, FollowsTheEasedProgressOfAWrapper) {
    auto* inner = TMSizeTo::create(1.f, {200, 20});
    // Rate 2 squares the progress, so half the time gives a quarter of the way: 100 + 0.25 x 100 =
    // 125.
    auto* eased = engine::EaseIn(inner, 2.f);
    node()->runAction(eased);
    while (eased->getElapsed() + 1e-6 < 0.5) stepFrames(1, 0.125f);
    // t = 0.5 squared
    EXPECT_NEAR(node()->getContentSize().width, 125.f, 1e-3);
}

TEST_F(SizeTo, CopyKeepsDurationAndTarget) {
    auto* a = TMSizeTo::create(0.75f, {10, 11});
    engine::RefPtr<TMSizeTo> copy(a->clone());
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.75f);
    EXPECT_EQ(copy->getTargetSize(), engine::Size(10, 11));
    // The copy starts from the size the node has when it starts, not the original's.
    node()->setContentSize({0, 0});
    node()->runAction(copy.get());
    stepSeconds(1.f, 0.125f);
    EXPECT_EQ(node()->getContentSize(), engine::Size(10, 11));
}

}  // namespace
