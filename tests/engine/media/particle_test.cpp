/*
 * Loads particle emitters from property files and follows their life in a scene. The checks cover
 * how file values become properties, when an emitter's time is over, and what becomes of the node
 * then, depending on auto-remove. Time passes only through the stepped frames, so the durations
 * can be checked to the frame.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class ParticleTest : public kt::test::EngineTest {};

TEST_F(ParticleTest, ReadsItsPropertiesFromTheParticleFile) {
    ParticleSystem* p = ParticleSystem::create("particles/snow.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isLoaded());
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_EQ(p->getTotalParticles(), 120u);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 30.f);  // 120 particles living 4 s
    EXPECT_TRUE(p->isBlendAdditive());
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(p->getStartColor(), Color4F(1, 1, 1, 0.8f));
    EXPECT_EQ(p->getEndColor(), Color4F(0.5f, 0.75f, 1, 0));
    EXPECT_FLOAT_EQ(p->getStartSize(), 8.f);
    EXPECT_FLOAT_EQ(p->getEndSize(), 8.f);  // -1: the start size
    EXPECT_EQ(p->getGravity(), Vec2(0, -10));
    EXPECT_EQ(p->getPosition(), Vec2(160, 480));
    EXPECT_EQ(p->getTextureFileName(), "snowflake.png");
    // The file gives a bare texture name, which is resolved against the folder of the particle
    // file.
    EXPECT_EQ(p->resolvedTexturePath(), "particles/snowflake.png");
    EXPECT_EQ(p->getPositionType(), ParticleSystem::PositionType::Free);

    p->setBlendAdditive(false);
    // The flag and the blend function are tied together: turning additive off also replaces the
    // function that was read from the file.
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::premultipliedAlpha());

    ParticleSystem* q = ParticleSystem::create("particles/forever.plist");
    EXPECT_FLOAT_EQ(q->getDuration(), ParticleSystem::kDurationInfinity);
    // Emission is particles divided by lifespan, so a lifespan of 0 needs its own answer.
    EXPECT_FLOAT_EQ(q->getEmissionRate(), 0.f);  // lifespan 0 gives no rate, not a division by zero
    EXPECT_FLOAT_EQ(q->getStartSize(), 0.f);     // a text where a number belongs
    EXPECT_EQ(q->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_FALSE(q->isBlendAdditive());
}

TEST_F(ParticleTest, AutoRemovingEmitterGoesWhenItsDurationIsOver) {
    ParticleSystem* p = ParticleSystem::create("particles/snow.plist");
    p->setAutoRemoveOnFinish(true);
    // Removal drops the scene's reference; this one keeps the emitter readable for the checks
    // after it.
    RefPtr<ParticleSystem> keep(p);
    scene()->addChild(p);
    // 29 frames of 1/60 s are about 0.483 s, just short of the duration of 0.5 s. The next frame
    // reaches it, and the removal happens within that frame.
    stepFrames(29);
    EXPECT_EQ(p->getParent(), scene());
    EXPECT_TRUE(p->isActive());
    stepFrames(1);  // 0.5 s
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_FALSE(p->isActive());
}

TEST_F(ParticleTest, EmitterWithoutAutoRemoveStaysAndCanBeRestarted) {
    ParticleSystem* p = ParticleSystem::create("particles/snow.plist");
    scene()->addChild(p);
    stepSeconds(2);
    EXPECT_EQ(p->getParent(), scene());
    EXPECT_FALSE(p->isActive());
    // Restarting sets the elapsed time back as well: after the 2 s above, six more frames must
    // read as 0.1 s.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    stepFrames(6);
    EXPECT_NEAR(p->getElapsed(), 0.1, 1e-4);

    // Stopping an auto-removing emitter removes it at its next update.
    p->setAutoRemoveOnFinish(true);
    p->stopSystem();
    RefPtr<ParticleSystem> keep(p);
    stepFrames(1);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleTest, ForeverEmitterIsNeverRemoved) {
    ParticleSystem* p = ParticleSystem::create("particles/forever.plist");
    p->setAutoRemoveOnFinish(true);
    scene()->addChild(p);
    stepSeconds(10, 0.5f);
    EXPECT_EQ(p->getParent(), scene());
    EXPECT_TRUE(p->isActive());
}

TEST_F(ParticleTest, MissingFileGivesANodeThatKeepsTheNameLoggedOnce) {
    // Starts capturing before the first create. The second create of the same name adds no line,
    // so the count stays at 1.
    LogCapture logs;
    ParticleSystem* p = ParticleSystem::create("particles/love_xin.plist");
    ParticleSystem::create("particles/love_xin.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isLoaded());
    EXPECT_EQ(p->getFileName(), "particles/love_xin.plist");
    EXPECT_EQ(logs.lines().size(), 1u);
    p->setAutoRemoveOnFinish(true);
    scene()->addChild(p);
    stepSeconds(3, 0.5f);
    // An emitter without its file never finishes, so auto-remove does not take it out, and it
    // stays visible in the dump with its name.
    EXPECT_EQ(p->getParent(), scene());
    EXPECT_NE(scene()->dump().find("ParticleSystem"), std::string::npos);
    EXPECT_NE(scene()->dump().find("file=particles/love_xin.plist missing"), std::string::npos);
}
