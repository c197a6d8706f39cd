// The tutorial's search for the control a step points at: a depth-first search for a
// tutorial tag that only the last node of a 10,000-node tree carries, against a plain
// recursive walk of the same tree comparing the same tag, in the same run (goal: at most
// 1.3 times the walk).
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"
#include "engine/Node.h"

namespace {

constexpr int kTag = 100063;

// 10,000 nodes below the root: 100 branches of one node with 99 leaves each.
engine::RefPtr<engine::Node> buildTree() {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* last = nullptr;
    for (int b = 0; b < 100; ++b) {
        engine::Node* branch = engine::Node::create();
        root->addChild(branch);
        for (int l = 0; l < 99; ++l) {
            last = engine::Node::create();
            branch->addChild(last);
        }
    }
    last->setTutorialTag(kTag);
    return root;
}

engine::Node* plainWalk(const engine::Node* node, int tag) {
    for (engine::Node* c : node->getChildren()) {
        if (c->getTutorialTag() == tag) return c;
        if (engine::Node* found = plainWalk(c, tag)) return found;
    }
    return nullptr;
}

void BM_TutorialTagSearchAgainstPlainWalk(benchmark::State& state) {
    engine::RefPtr<engine::Node> root = buildTree();
    engine::AutoreleasePool::drain();
    engine::Node* found = nullptr;
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            found = root->getChildByTagRecursively(kTag);
            benchmark::DoNotOptimize(found);
        },
        [&] {
            found = plainWalk(root.get(), kTag);
            benchmark::DoNotOptimize(found);
        });
    if (!found || found->getTutorialTag() != kTag) state.SkipWithError("the tagged node was not found");
    root.reset();
}
BENCHMARK(BM_TutorialTagSearchAgainstPlainWalk)->UseManualTime();

}  // namespace
