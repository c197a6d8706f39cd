// The scroll view's glide step, run by the scheduler every frame while a list glides,
// against an empty per-frame update through the same scheduler, in the same run. The
// counter "ratio" is glide time / empty-update time (goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>

#include "Classes/widgets/MyScrollView.h"
#include "engine/Engine.h"

namespace {

class EmptyUpdate : public engine::Node {
public:
    void update(float) override {}
};

void BM_GlideStepAgainstEmptyUpdate(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 64;
    constexpr float kDt = 1.f / 60;
    auto* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    engine::Scheduler* scheduler = director->getScheduler();

    // Both axes: the glide has no stop condition, so it steps every frame.
    MyScrollView* view = MyScrollView::create({320, 480}, nullptr);
    view->layoutSign = 1;
    view->itemExtent = 35;
    view->itemTotal = 100000;
    scene->addChild(view);
    view->resetInset();
    view->schedule(engine::selector(&MyScrollView::deaccelerateScrolling));
    auto* idle = new EmptyUpdate();
    scene->addChild(idle);
    idle->release();
    idle->scheduleUpdate();
    scheduler->pauseTarget(idle);

    double glideNs = 0, emptyNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            // A fresh push each frame keeps the velocity out of denormal numbers.
            view->velocity = engine::Vec2(3, 3);
            scheduler->update(kDt);
        }
        const auto t1 = Clock::now();
        scheduler->pauseTarget(view);
        scheduler->resumeTarget(idle);
        const auto t2 = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            view->velocity = engine::Vec2(3, 3);
            scheduler->update(kDt);
        }
        const auto t3 = Clock::now();
        scheduler->pauseTarget(idle);
        scheduler->resumeTarget(view);
        glideNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        emptyNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
        benchmark::DoNotOptimize(view->getContentOffset());
    }
    state.counters["ratio"] = emptyNs > 0 ? glideNs / emptyNs : 0;
    state.SetItemsProcessed(state.iterations() * kFrames);
    view->removeFromParent();
    idle->removeFromParent();
}
BENCHMARK(BM_GlideStepAgainstEmptyUpdate);

}  // namespace
