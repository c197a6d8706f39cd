// Frame cost of the engine: an empty frame, and a large tree with many running actions.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

static void BM_EmptyFrame(benchmark::State& state) {
    auto* d = Director::shared();
    if (!d->getRunningScene()) d->runWithScene(Scene::create());
    for (auto _ : state) d->runFrame(1.f / 60);
}
BENCHMARK(BM_EmptyFrame);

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
    for (auto _ : state) d->runFrame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * nodes);
    scene->removeAllChildren();
    d->runFrame(1.f / 60);
}
BENCHMARK(BM_FrameWithTreeAndActions)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);
