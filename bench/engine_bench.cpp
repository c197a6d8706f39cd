// Frame cost of the engine: an empty frame against the scheduler's step alone, and a large
// tree with many running actions against walking the same tree once.
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// Every node of the tree visited once, its position read.
float walk(Node* n) {
    float sum = n->getPosition().x;
    for (Node* child : n->getChildren()) sum += walk(child);
    return sum;
}

}  // namespace

static void BM_EmptyFrame(benchmark::State& state) {
    auto* d = Director::shared();
    if (!d->getRunningScene()) d->runWithScene(Scene::create());
    kt::bench::compareWithBaseline(
        state, 0, [d] { d->runFrame(1.f / 60); }, [d] { d->getScheduler()->update(1.f / 60); }, 256);
}
BENCHMARK(BM_EmptyFrame)->UseManualTime();

static void BM_FrameWithTreeAndActions(benchmark::State& state) {
    auto* d = Director::shared();
    auto* scene = Scene::create();
    d->replaceScene(scene);
    d->runFrame(1.f / 60);
    const int nodes = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    // A tree: 100 groups of nodes, a few levels deep.
    std::vector<Node*> all;
    for (int i = 0; i < nodes; ++i) {
        auto* n = Node::create();
        n->setContentSize(Size(10, 10));
        if (i < 100 || all.empty()) scene->addChild(n, i % 3);
        else all[static_cast<size_t>(i) / 10]->addChild(n, i % 5);
        all.push_back(n);
    }
    for (int i = 0; i < actions; ++i) {
        Node* n = all[static_cast<size_t>(i * 7) % all.size()];
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
    }
    kt::bench::compareWithBaseline(
        state, 0, [d] { d->runFrame(1.f / 60); }, [scene] { benchmark::DoNotOptimize(walk(scene)); });
    state.SetItemsProcessed(state.iterations() * nodes);
    scene->removeAllChildren();
    d->runFrame(1.f / 60);
}
BENCHMARK(BM_FrameWithTreeAndActions)->Args({10000, 1000})->UseManualTime()->Unit(benchmark::kMicrosecond);
