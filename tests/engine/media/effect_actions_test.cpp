/*
 * Runs each visual effect as a timed action on a sprite and checks that it is logged, lasts its
 * duration and leaves the sprite's own properties alone. A parameter table supplies the effects
 * with their expected descriptions, and EffectLog, shared by all actions, holds one record per
 * started effect. OrbitCamera is also stepped by hand, without a scene, to check the angles and
 * radius it computes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Actions.h"
#include "engine/EffectActions.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Derives from Object so that it can be the target of a CallFunc selector; hits tells whether and
// how often the sequence got past the effect.
class Flag : public Object {
public:
    void hit() { ++hits; }
    int hits = 0;
};
}  // namespace

struct EffectCase {
    const char* name;
    // A function instead of a finished action, so that the action is created inside the running
    // test, after SetUp, and not while the parameter table is built.
    std::function<ActionInterval*()> make;
    const char* description;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class EffectActionTest : public kt::test::EngineTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log outlives a single test, and the test below expects exactly one record at index
        // 0.
        EffectLog::clear();
    }
};

TEST_P(EffectActionTest, TakesItsTimeLeavesTheNodeAsItIsAndEnds) {
    const EffectCase& c = GetParam();
    Node* sprite = Node::create();
    sprite->setName("cutin");
    sprite->setPosition(Vec2(5, 6));
    scene()->addChild(sprite);
    RefPtr<Flag> flag(new Flag());
    // Gives up the reference that came with new, leaving the RefPtr as the owner on the test's
    // side.
    flag->release();
    ActionInterval* effect = c.make();
    const float d = effect->getDuration();
    sprite->runAction(Sequence::create({effect, CallFunc::create(flag, selector(&Flag::hit))}));
    // The effect writes its record when it starts, so one frame is enough for it to appear.
    stepFrames(1);

    ASSERT_EQ(EffectLog::records().size(), 1u);
    EXPECT_EQ(EffectLog::records()[0].description, c.description);
    EXPECT_EQ(EffectLog::records()[0].targetName, "cutin");
    EXPECT_EQ(EffectLog::descriptionsFor(sprite), std::vector<std::string>{c.description});

    // Stops 0.05 s short of the end, counting the frame already run. For d = 0.5 this steps about
    // 0.433 s, 26 frames, to reach 0.45 s. The six frames after it lead to 0.55 s, past the end,
    // so the test does not hang on the exact frame of the finish.
    stepSeconds(d - 0.05 - 1.0 / 60, 1.f / 60);
    EXPECT_EQ(flag->hits, 0);
    EXPECT_FALSE(EffectLog::records()[0].finished);
    stepFrames(6);
    EXPECT_EQ(flag->hits, 1);
    EXPECT_TRUE(EffectLog::records()[0].finished);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.f);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

// Descriptions spell out the values after any correction: 480 / 40 gives 12 rows, 320 / 40 gives 8
// columns, and a request for 0 rows is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectActionTest,
    ::testing::Values(
        EffectCase{"Liquid", [] { return LiquidEffect::create(2, GridSize(50, 50), 15, 4); },
                   "liquid grid=50x50 waves=15 amplitude=4 duration=2"},
        EffectCase{"SplitRows", [] { return SplitTilesEffect::createRows(0.5f, 480 / 40); },
                   "split-rows rows=12 duration=0.5"},
        EffectCase{"SplitColumns", [] { return SplitTilesEffect::createColumns(0.5f, 320 / 40); },
                   "split-columns columns=8 duration=0.5"},
        EffectCase{"FadeTopRight", [] { return FadeOutTilesEffect::createTowardsTopRight(0.5f, GridSize(16, 12)); },
                   "fade-out-tiles-top-right grid=16x12 duration=0.5"},
        EffectCase{"FadeBottomLeft", [] { return FadeOutTilesEffect::createTowardsBottomLeft(0.5f, GridSize(16, 12)); },
                   "fade-out-tiles-bottom-left grid=16x12 duration=0.5"},
        EffectCase{"FadeUp", [] { return FadeOutTilesEffect::createUpwards(0.5f, GridSize(16, 50)); },
                   "fade-out-tiles-up grid=16x50 duration=0.5"},
        EffectCase{"FadeDown", [] { return FadeOutTilesEffect::createDownwards(0.5f, GridSize(16, 50)); },
                   "fade-out-tiles-down grid=16x50 duration=0.5"},
        EffectCase{"ZeroRowsBecomeOne", [] { return SplitTilesEffect::createRows(0.5f, 0); },
                   "split-rows rows=1 duration=0.5"},
        EffectCase{"OrbitCamera", [] { return OrbitCamera::create(0.2f, 0, 1, -118, 180, 0, 0); },
                   "orbit-camera radius=0 deltaRadius=1 angleZ=-118 deltaAngleZ=180 angleX=0 deltaAngleX=0 "
                   "duration=0.2"}),
    [](const auto& info) { return std::string(info.param.name); });

class OrbitCameraTest : public kt::test::EngineTest {};

TEST_F(OrbitCameraTest, ProgressMovesTheCameraFromItsStartByItsDeltas) {
    OrbitCamera* cam = OrbitCamera::create(1, 0, 1, -118, 180, 10, -20);
    // No action manager holds this action or its target, so the RefPtrs keep both alive while the
    // test steps them directly.
    RefPtr<OrbitCamera> keep(cam);
    RefPtr<Node> card(Node::create());
    cam->startWithTarget(card);
    cam->step(0.f);
    cam->step(0.5f);
    EXPECT_FLOAT_EQ(cam->progress(), 0.5f);
    // Each value is start plus delta times progress. At 0.5 that is -118 + 180 x 0.5 = -28 for Z,
    // 10 - 20 x 0.5 = 0 for X and 0 + 1 x 0.5 = 0.5 for the radius.
    EXPECT_FLOAT_EQ(cam->currentAngleZ(), -28.f);
    EXPECT_FLOAT_EQ(cam->currentAngleX(), 0.f);
    EXPECT_FLOAT_EQ(cam->currentRadius(), 0.5f);
    EXPECT_FALSE(cam->hasEnded());
    cam->step(0.5f);
    EXPECT_TRUE(cam->isDone());
    EXPECT_TRUE(cam->hasEnded());
    EXPECT_FLOAT_EQ(cam->currentAngleZ(), 62.f);

    RefPtr<OrbitCamera> back(cam->reverse());
    // The reverse starts where the original ends, at -118 + 180 = 62, and runs the delta
    // backwards.
    EXPECT_FLOAT_EQ(back->angleZ(), 62.f);
    EXPECT_FLOAT_EQ(back->deltaAngleZ(), -180.f);
    RefPtr<OrbitCamera> copy(cam->clone());
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.f);
    EXPECT_FLOAT_EQ(copy->deltaAngleX(), -20.f);
}
