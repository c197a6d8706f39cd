// The rolling result popup's reel over 60 box rewards, one frame at a time while it spins
// (every entry moves and wraps), against moving 60 plain nodes by the same step, in the
// same run. The counter "ratio" is reel time / plain-move time (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "framework/TMRollingLayer.h"

namespace {

constexpr int kEntries = 60;
constexpr float kDt = 1.f / 60;

void BM_RollingFrameAgainstMovingNodes(benchmark::State& state) {
    auto* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    TMRollingLayer* reel = TMRollingLayer::rollingLayerWithSize({200, 102}, 55, 10);
    for (int i = 0; i < kEntries; ++i) {
        engine::Sprite* item = engine::Sprite::createEmpty({180, 55});
        item->setTag(i);
        reel->addRollingNode(item);
    }
    scene->addChild(reel);
    // A tag no entry carries: the reel spins at its start speed without stopping.
    reel->rollToTag(-1);
    const float step = reel->getSpeed();
    engine::Node* plain = engine::Node::create();
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < kEntries; ++i) {
        engine::Node* n = engine::Node::create();
        n->setPositionY(i * reel->getPitch());
        plain->addChild(n);
        nodes.push_back(n);
    }
    scene->addChild(plain);
    const float span = kEntries * reel->getPitch();
    kt::bench::compareWithBaseline(
        state, 1.5, [&] { reel->update(kDt); },
        [&] {
            for (engine::Node* n : nodes) {
                float y = n->getPositionY() - step;
                if (y < 0) y += span;
                n->setPositionY(y);
            }
        },
        64);
    reel->removeFromParent();
    plain->removeFromParent();
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_RollingFrameAgainstMovingNodes)->UseManualTime();

}  // namespace
