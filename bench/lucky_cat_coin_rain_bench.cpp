// A frame of the lucky cat's coin rain at its fullest: 110 diamonds, each a circle body
// falling onto the ground edge and fading on its timer, stepped by the scheduler (the
// physics step, the sprites following their bodies, the coins' actions), against stepping
// the same 110 bodies and the ground in the physics engine alone, in the same run (goal: at
// most 1.3). Both rains start again every 200 frames, before the first coins fade.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "framework/TMPhysics.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kCoinsPerDrop = 10;
constexpr int kFramesPerRain = 200;

// The engine alone: the ground and a circle at each coin's place, as the wrapper binds them.
struct PlainRain {
    std::unique_ptr<b2World> world;
    void start(const std::vector<engine::Vec2>& at, float pointsPerMetre) {
        world = std::make_unique<b2World>(b2Vec2(0, KTCoinRain::kGravity));
        b2BodyDef groundDef;
        b2Body* ground = world->CreateBody(&groundDef);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-250 / pointsPerMetre, 0), b2Vec2(800 / pointsPerMetre, 0));
        ground->CreateFixture(&edge, 0);
        for (const engine::Vec2& p : at) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.x / pointsPerMetre, p.y / pointsPerMetre);
            b2Body* body = world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 6 / pointsPerMetre;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 5;
            fixture.friction = 1;
            fixture.restitution = 0.5f;
            body->CreateFixture(&fixture);
        }
    }
};

void BM_CoinRainFrameAgainstThePhysicsEngineAlone(benchmark::State& state) {
    kt::bench::useStaticData(kt::bench::DataSet::fixture("timedevents"));
    GameLayer::instance();
    engine::Director* director = engine::Director::shared();
    engine::Scheduler* scheduler = director->getScheduler();
    TMPhysics* physics = TMPhysics::shared();
    physics->unbindAll();
    if (!physics->isRunning()) physics->start();
    engine::RefPtr<KTCoinRain> rain(KTCoinRain::create(kCoinsPerDrop));
    director->getRunningScene()->addChild(rain.get());
    PlainRain plain;
    int subjectFrames = kFramesPerRain;
    int baselineFrames = kFramesPerRain;
    int bodies = 0;
    auto restartSubject = [&] {
        rain->stop();
        rain->removeAllChildrenWithCleanup(true);
        physics->unbindAll();
        physics->setGravity(engine::Vec2(0, KTCoinRain::kGravity));
        physics->bindStaticBodyOfEdge(engine::Vec2(0, 0), engine::Vec2(-250, 0), engine::Vec2(800, 0));
        for (int d = 0; d < KTCoinRain::kDrops; ++d) rain->_dropCoin();
        bodies = rain->getBoundCoins();
        subjectFrames = 0;
    };
    auto restartBaseline = [&] {
        std::vector<engine::Vec2> at;
        for (engine::Node* drop : rain->getChildren())
            for (engine::Node* coin : drop->getChildren()) at.push_back(coin->getPosition());
        plain.start(at, physics->getPointsPerMetre());
        baselineFrames = 0;
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.3,
        [&] {
            scheduler->update(kFrame);
            ++subjectFrames;
        },
        [&] {
            plain.world->Step(kFrame, 8, 3);
            ++baselineFrames;
        },
        [&] {
            engine::AutoreleasePool::drain();
            if (subjectFrames >= kFramesPerRain) restartSubject();
        },
        [&] {
            engine::AutoreleasePool::drain();
            if (baselineFrames >= kFramesPerRain || !plain.world) restartBaseline();
        });
    state.counters["bodies"] = bodies;
    rain->stop();
    rain->removeFromParentAndCleanup(true);
    physics->unbindAll();
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_CoinRainFrameAgainstThePhysicsEngineAlone)->UseManualTime();

}  // namespace
