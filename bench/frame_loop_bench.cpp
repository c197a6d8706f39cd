// The frame loop's own costs, in the same run:
// - pacing: 90 real-time frames of 2 ms of work each, every wake-up on the loop's schedule,
//   against the same frames each sleeping one interval from its own wake-up (as the loop
//   slept before); the counters are both rates in frames a second (goal: 60 held, at least
//   59.9);
// - a frame's fixed costs with nothing to do: the bridge's delivery when nothing waits and
//   a clipped layer whose rectangle has not moved, against a bare lock of the same mutex
//   kind and a plain layer's visit of the same children inside the same scissor calls,
//   made with a rectangle known beforehand (goal: at most 1.5 times;
//   "ratio_before" is the same against the old work: a batch made every frame, and the
//   rectangle worked out again on every visit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "framework/TMClippingNode.h"
#include "host/FrameLoop.h"
#include "host/JavaSide.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 90;
constexpr auto kInterval = std::chrono::microseconds(16667);

void work() {
    const auto until = Clock::now() + std::chrono::milliseconds(2);
    while (Clock::now() < until) {
    }
}

// Seconds for kFrames frames held to the schedule.
double paced() {
    const auto start = Clock::now();
    host::FramePacer pacer(start);
    for (int i = 0; i < kFrames; ++i) {
        work();
        std::this_thread::sleep_until(pacer.next(Clock::now(), kInterval));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same frames, each sleeping an interval from the moment its work began.
double relative() {
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        const auto now = Clock::now();
        work();
        std::this_thread::sleep_until(now + kInterval);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FramePacing(benchmark::State& state) {
    double pacedSeconds = 0;
    double relativeSeconds = 0;
    for (auto _ : state) {
        const double p = paced();
        pacedSeconds += p;
        relativeSeconds += relative();
        state.SetIterationTime(p);
    }
    state.counters["fps"] = kFrames * static_cast<double>(state.iterations()) / pacedSeconds;
    state.counters["fps_before"] = kFrames * static_cast<double>(state.iterations()) / relativeSeconds;
    state.counters["goal_fps"] = 59.9;
}
BENCHMARK(BM_FramePacing)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_IdleBridgeDelivery(benchmark::State& state) {
    host::JavaSide* bridge = host::JavaSide::shared();
    bridge->setNativeCallback([](const std::string&, const std::string&) {});
    std::mutex mu;
    int pending = 0;
    auto bare = [&] {
        std::lock_guard<std::mutex> lock(mu);
        benchmark::DoNotOptimize(pending);
    };
    kt::bench::compareWithBaseline(
        state, 1.5, [bridge] { bridge->deliverPending(); }, bare, 256);
    // As each frame delivered before: a batch made and the callback copied under the lock.
    std::deque<std::pair<std::string, std::string>> queue;
    std::function<void(const std::string&, const std::string&)> native = [](const std::string&, const std::string&) {};
    auto before = [&] {
        std::deque<std::pair<std::string, std::string>> batch;
        std::function<void(const std::string&, const std::string&)> cb;
        {
            std::lock_guard<std::mutex> lock(mu);
            batch.swap(queue);
            cb = native;
        }
        for (auto& [c, a] : batch) cb(c, a);
    };
    state.counters["ratio_before"] = kt::bench::ratioInTurns(before, bare, 256);
}
BENCHMARK(BM_IdleBridgeDelivery)->UseManualTime();

void BM_StillClippedLayer(benchmark::State& state) {
    auto* d = engine::Director::shared();
    engine::Scene* scene = engine::Scene::create();
    d->replaceScene(scene);
    d->runFrame(1.f / 60);
    // A clipped list three levels down, as a screen holds one, and a plain layer beside it
    // with the same children.
    engine::Node* outer = engine::Node::create();
    engine::Node* middle = engine::Node::create();
    scene->addChild(outer);
    outer->addChild(middle);
    middle->setPosition(engine::Vec2(10, 20));
    TMClippingNode* clip = TMClippingNode::createWithSize(engine::Size(200, 300));
    engine::Layer* plain = engine::Layer::create();
    middle->addChild(clip);
    middle->addChild(plain);
    for (int i = 0; i < 8; ++i) {
        clip->addChild(engine::Node::create());
        plain->addChild(engine::Node::create());
    }
    // The scissor work any clipped visit does, around the plain layer.
    engine::GLView* view = d->getOpenGLView();
    const engine::Rect known = clip->getClippingRect();
    auto bare = [plain, view, known] {
        const bool wasOn = view->isScissorEnabled();
        const engine::Rect outer = view->getScissorRect();
        view->recordGLCall("pushMatrix");
        view->setScissorEnabled(true);
        view->setScissorInPoints(known.origin.x, known.origin.y, known.size.width, known.size.height);
        plain->visit();
        if (wasOn) {
            view->setScissorInPoints(outer.origin.x, outer.origin.y, outer.size.width, outer.size.height);
        } else {
            view->setScissorEnabled(false);
        }
        view->recordGLCall("popMatrix");
    };
    kt::bench::compareWithBaseline(
        state, 1.5, [clip] { clip->visit(); }, bare, 64);
    // As each visit was before: the rectangle worked out again from the world transform.
    auto before = [clip] {
        clip->resetClippingRect();
        clip->visit();
    };
    state.counters["ratio_before"] = kt::bench::ratioInTurns(before, bare, 64);
}
BENCHMARK(BM_StillClippedLayer)->UseManualTime();

}  // namespace
