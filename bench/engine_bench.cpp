// Frame cost of the engine: an empty frame against the scheduler's step alone, a large tree
// with many running actions against walking the same tree once, clearing a long list, and a
// frame's autoreleased objects against the same objects let go at once.
#include <benchmark/benchmark.h>

#include <vector>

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

// Clearing a parent of n children (as a long list's redraw does) against clearing n / 1,000
// parents of 1,000 children each: the same children told they leave and let go, so a clearing
// that is linear in the children stays at 1 (goal: at most 1.2).
static void BM_ClearManyChildren(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kSmall = 1000;
    RefPtr<Node> large = Node::create();
    std::vector<RefPtr<Node>> small(static_cast<size_t>(n / kSmall));
    for (auto& p : small) p = Node::create();
    // Children made outside the timing and kept here, so only the clearing is timed.
    std::vector<RefPtr<Node>> kids(static_cast<size_t>(n));
    for (auto& k : kids) k = Node::create();
    auto fill = [&] {
        for (auto& k : kids) large->addChild(k.get());
    };
    auto fillSmall = [&] {
        for (int i = 0; i < n; ++i)
            small[static_cast<size_t>(i / kSmall)]->addChild(kids[static_cast<size_t>(i)].get());
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.2, [&] { large->removeAllChildren(); },
        [&] {
            for (auto& p : small) p->removeAllChildren();
        },
        fill, fillSmall);
    state.counters["children"] = n;
    // The children removed one at a time in visiting order, each taken from the front (how a
    // clearing went before), up to 10,000 children: that is quadratic.
    if (n <= 10000) {
        fill();
        auto oneAtATime = [&] {
            while (large->getChildrenCount() > 0) large->removeChild(large->getChildren().front(), true);
        };
        state.counters["one_at_a_time_us"] = kt::bench::timed(oneAtATime, 1) * 1e6;
    }
}
BENCHMARK(BM_ClearManyChildren)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame's n autoreleased objects given back by the drain at its end, against the same
// objects made and released at once: what the pool adds on top of making and freeing them.
static void BM_DrainOfAFramesAutoreleasedObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    AutoreleasePool::drain();
    kt::bench::compareWithBaseline(
        state, 0,
        [n] {
            for (int i = 0; i < n; ++i) (new Object())->autorelease();
            AutoreleasePool::drain();
        },
        [n] {
            for (int i = 0; i < n; ++i) (new Object())->release();
        });
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DrainOfAFramesAutoreleasedObjects)->Arg(256)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);
