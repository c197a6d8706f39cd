/*
 * Checks the physics world that moves scene nodes by Box2D bodies. Tests work in points and the
 * world in metres, so most expected numbers are a point value divided by the scale of 30. A test
 * adds coins to the scene, binds bodies to them, starts the world and steps frames, then compares
 * node and body. The last tests follow ownership: a bound body holds its node, and a node held by
 * nothing but its bodies is dropped together with them during a step.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/TMPhysics.h"
#include "tests/support/EngineTest.h"

namespace {

// A node that reports its own end through a flag. The flag belongs to the test and has to outlive
// the coin, because the destructor writes to it.
class Coin : public engine::Node {
public:
    explicit Coin(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Coin() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

class Physics : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        physics = TMPhysics::shared();
    }
    // The world is shared, so bodies left by one test would otherwise still be there for the next.
    // They are unbound before the base fixture is taken down, and the pointer is not used after
    // its release.
    void TearDown() override {
        physics->stop();
        physics->unbindAll();
        // The next test's world is made afresh, as the first use of a process makes it.
        physics->release();
        EngineTest::TearDown();
    }
    Coin* addCoin(engine::Vec2 at, bool* destroyed = nullptr) {
        auto* coin = new Coin(destroyed);
        // The reference from new goes to the pool, so once the pool drains the coin lives by the
        // scene and its bodies alone. The tests that expect a coin to be destroyed depend on this.
        coin->autorelease();
        coin->setPosition(at);
        scene()->addChild(coin);
        return coin;
    }
    TMPhysics* physics = nullptr;
};

TEST_F(Physics, StartsStoppedWithThirtyPointsPerMetreAndEarthGravity) {
    EXPECT_FALSE(physics->isRunning());
    EXPECT_FLOAT_EQ(physics->getPointsPerMetre(), 30.f);
    EXPECT_EQ(physics->getGravity(), engine::Vec2(0, -10));
    physics->setGravity({0, -30});
    EXPECT_EQ(physics->getGravity(), engine::Vec2(0, -30));
    physics->start();
    EXPECT_TRUE(physics->isRunning());
    physics->stop();
    EXPECT_FALSE(physics->isRunning());
}

// A world set up again starts as a new one would: a screen's stronger gravity and its scale
// do not carry over, and a coin dropped afterwards falls at earth's gravity.
TEST_F(Physics, InitAgainOnTheSameWorldPutsBackEarthGravity) {
    physics->setGravity({0, -40});
    physics->setScale(60.f);
    ASSERT_TRUE(physics->init());
    EXPECT_EQ(physics->getGravity(), engine::Vec2(0, -10));
    EXPECT_FLOAT_EQ(physics->getPointsPerMetre(), 30.f);

    Coin* coin = addCoin({300, 6000});
    b2Body* body = physics->bindDynamicBodyOfCircle(coin, 6, {0, 0}, 5, 1, 0.5f);
    physics->start();
    stepFrames(60);
    // Sixty frames make one second, so a fall at 10 m/s² reaches 10 m/s. With the gravity of 40
    // still in force it would be about 40.
    EXPECT_NEAR(body->GetLinearVelocity().y, -10.f, 0.1f);
}

TEST_F(Physics, BodyStartsAtScreenPointOverScaleAndNodeFollowsIt) {
    Coin* coin = addCoin({300, 600});
    b2Body* body = physics->bindDynamicBodyOfCircle(coin, 6, {0, 0}, 5, 1, 0.5f);
    ASSERT_NE(body, nullptr);
    // 300 / 30 = 10 and 600 / 30 = 20 metres.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 10.f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 20.f);
    EXPECT_EQ(TMPhysics::nodeOfBody(body), coin);

    // Not started: nothing moves.
    stepFrames(10);
    EXPECT_EQ(coin->getPosition(), engine::Vec2(300, 600));

    physics->start();
    stepFrames(10);
    EXPECT_LT(coin->getPositionY(), 600.f);
    EXPECT_NEAR(coin->getPositionX(), body->GetPosition().x * 30.f, 1e-3);
    EXPECT_NEAR(coin->getPositionY(), body->GetPosition().y * 30.f, 1e-3);
}

TEST_F(Physics, VelocityIsGivenInPointsPerSecond) {
    physics->setGravity({0, 0});
    Coin* coin = addCoin({0, 0});
    b2Body* body = physics->bindDynamicBodyOfCircle(coin, 6, {60, 0}, 5, 1, 0.5f);
    // 60 points per second / 30 = 2 metres per second; after one second of frames the coin has
    // moved 60 points.
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 2.f);
    physics->start();
    stepFrames(60);
    EXPECT_NEAR(coin->getPositionX(), 60.f, 0.5f);
    EXPECT_NEAR(coin->getPositionY(), 0.f, 1e-3);
}

TEST_F(Physics, CounterClockwiseBodyAngleTurnsNodeClockwiseNegative) {
    physics->setGravity({0, 0});
    Coin* coin = addCoin({30, 30});
    b2Body* body = physics->bindKinematicBodyOfCircle(coin, 6, {0, 0});
    body->SetTransform(body->GetPosition(), 0.5f);
    // The step is called directly, without start(), so exactly one update copies the angle to the
    // node.
    physics->_step(1.f / 60);
    // 0.5 radians x 180 / pi = 28.6479 degrees. The sign flips because a Box2D angle grows
    // counter-clockwise and a node's rotation clockwise.
    EXPECT_NEAR(coin->getRotation(), -28.6479f, 1e-3);
}

TEST_F(Physics, CoinFallsOntoTheGroundEdgeAndRestsOnIt) {
    physics->setGravity({0, -30});
    b2Body* ground = physics->bindStaticBodyOfEdge({-250, 0}, {0, 0}, {800, 0});
    EXPECT_EQ(ground->GetType(), b2_staticBody);
    EXPECT_EQ(TMPhysics::nodeOfBody(ground), nullptr);
    EXPECT_FLOAT_EQ(ground->GetFixtureList()->GetFriction(), 0.2f);
    Coin* coin = addCoin({100, 300});
    physics->bindDynamicBodyOfCircle(coin, 6, {0, 0}, 5, 1, 0.5f);
    physics->start();
    stepSeconds(5);
    // The coin's centre rests one radius, 6 points, above the edge at y = 0. The fall of 294
    // points is 9.8 m and takes about 0.8 s at 30 m/s², which leaves the rest of the five seconds
    // for it to settle.
    EXPECT_NEAR(coin->getPositionY(), 6.f, 0.5f);
}

TEST_F(Physics, StaticNodeBodiesDoNotMoveTheirNodes) {
    Coin* coin = addCoin({90, 90});
    physics->bindStaticBodyOfCircle(coin, 6);
    physics->start();
    coin->setPosition(5, 5);  // the screen moved it; a static body must not put it back
    stepFrames(5);
    // The body still stands at the point where it was bound; copying it back would return the coin
    // to (90, 90).
    EXPECT_EQ(coin->getPosition(), engine::Vec2(5, 5));
}

TEST_F(Physics, PolygonsOutsideThreeToEightPointsBindNothing) {
    Coin* coin = addCoin({60, 60});
    engine::Vec2 square[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    EXPECT_NE(physics->bindDynamicBodyOfPolygon(coin, square, 4, {0, 0}, 1, 1, 0), nullptr);
    EXPECT_EQ(physics->bindStaticBodyOfPolygon(coin, square, 2), nullptr);
    engine::Vec2 many[9] = {};
    EXPECT_EQ(physics->bindKinematicBodyOfPolygon(coin, many, 9, {0, 0}), nullptr);
    // Only the square made a body; the two refused polygons left nothing in the world.
    EXPECT_EQ(physics->bodyCount(), 1u);
}

TEST_F(Physics, UnbindNodeDestroysEveryBodyOfThatNodeOnly) {
    Coin* a = addCoin({30, 30});
    Coin* b = addCoin({60, 60});
    physics->bindDynamicBodyOfCircle(a, 6, {0, 0}, 5, 1, 0.5f);
    physics->bindDynamicBodyOfCircle(a, 3, {0, 0}, 5, 1, 0.5f);
    physics->bindDynamicBodyOfCircle(b, 6, {0, 0}, 5, 1, 0.5f);
    physics->unbindNode(a);
    EXPECT_EQ(physics->bodyCount(), 1u);
    physics->unbindNode(addCoin({1, 1}));  // never bound: nothing happens
    EXPECT_EQ(physics->bodyCount(), 1u);
}

TEST_F(Physics, UnbindAllAlsoRemovesTheGround) {
    physics->bindStaticBodyOfEdge({-250, 0}, {0, 0}, {800, 0});
    physics->bindDynamicBodyOfCircle(addCoin({30, 30}), 6, {0, 0}, 5, 1, 0.5f);
    physics->unbindAll();
    EXPECT_EQ(physics->bodyCount(), 0u);
    // Box2D's own list is checked as well, so the bodies are really destroyed and not just missing
    // from the count.
    EXPECT_EQ(physics->getWorld()->GetBodyList(), nullptr);
}

TEST_F(Physics, NodeRemovedWhileItsBodyFallsIsDroppedWithItsBody) {
    bool destroyed = false;
    Coin* coin = addCoin({100, 400}, &destroyed);
    physics->bindDynamicBodyOfCircle(coin, 6, {0, 0}, 5, 1, 0.5f);
    physics->start();
    stepFrames(5);
    coin->removeFromParent();  // the screen closed without unbinding
    stepFrames(5);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(physics->bodyCount(), 0u);
}

TEST_F(Physics, NodeWithSeveralBodiesIsDroppedWithAllOfThemWhenOnlyTheyHoldIt) {
    bool destroyed = false;
    Coin* coin = addCoin({100, 400}, &destroyed);
    const engine::Vec2 square[] = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
    physics->bindDynamicBodyOfCircle(coin, 6, {0, 0}, 5, 1, 0.5f);
    physics->bindDynamicBodyOfPolygon(coin, square, 4, {0, 0}, 5, 1, 0.5f);
    physics->bindKinematicBodyOfCircle(coin, 3, {0, 0});
    physics->start();
    stepFrames(2);
    // Three bodies and the scene hold the coin here. Taking it out of the scene leaves the three
    // body references, and these must not count as an outside owner.
    EXPECT_EQ(physics->bodyCount(), 3u) << "the scene still holds the coin";
    coin->removeFromParent();
    stepFrames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(physics->bodyCount(), 0u);
}

TEST_F(Physics, NodeKeptByItsOwnerOutsideTheSceneKeepsItsBody) {
    // Declared before kept, so the flag still exists when kept lets go of the coin at the end of
    // the test.
    bool destroyed = false;
    engine::RefPtr<Coin> kept(addCoin({100, 400}, &destroyed));
    physics->bindDynamicBodyOfCircle(kept.get(), 6, {0, 0}, 5, 1, 0.5f);
    physics->start();
    kept->removeFromParent();
    stepFrames(5);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(physics->bodyCount(), 1u);
    physics->unbindNode(kept.get());
    // The body's reference went with unbindNode and the pool's with the frames, so just the one in
    // kept is left.
    EXPECT_EQ(kept->retainCount(), 1u);
}

}  // namespace
