/*
 * Runs the director frame by frame, either a given number of times with a fixed delta or against
 * the steady clock with a pacer; both ways go through the same step.
 */
#include "host/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/Director.h"
#include "host/JavaSide.h"

namespace host {

void FrameLoop::step(float dt) {
    JavaSide::shared()->deliverPending();
    engine::Director::shared()->runFrame(dt);
}

void FrameLoop::runFrames(int n, float dt) {
    for (int i = 0; i < n && !engine::Director::shared()->hasEnded(); ++i) step(dt);
}

int64_t FrameLoop::runRealTime(const LoopLimits& limits) {
    using clock = std::chrono::steady_clock;
    auto* director = engine::Director::shared();
    const auto start = clock::now();
    auto last = start;
    FramePacer pacer(start);
    int64_t frames = 0;
    while (!director->hasEnded()) {
        // Limits are checked before a frame starts, so maxFrames 0 runs none.
        if (limits.maxFrames >= 0 && frames >= limits.maxFrames) break;
        const auto now = clock::now();
        if (limits.maxSeconds >= 0 && std::chrono::duration<double>(now - start).count() >= limits.maxSeconds) break;
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // Hardly any time has passed since `start` on the first frame, so it gets the nominal
        // interval as its delta.
        if (frames == 0) dt = static_cast<float>(director->getAnimationInterval());
        step(dt);
        ++frames;
        // Read anew each frame, so a changed interval takes effect at once.
        const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
        std::this_thread::sleep_until(pacer.next(clock::now(), std::chrono::duration_cast<clock::duration>(interval)));
    }
    return frames;
}

}  // namespace host
