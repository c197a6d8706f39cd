// Drives the director: at 60 frames a second in real time for the client program, or
// frame by frame with a fixed delta for tests. Bridge callbacks are delivered between
// frames, on the thread that runs the loop.
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

// When each frame of a loop held to a fixed rate may start: one interval after the last
// frame's start time, not after the moment its sleep ended, so a late wake-up is not added
// to every later frame. A frame that ends more than an interval behind starts the schedule
// again from its end: a stall is not made up for by a burst of frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(Clock::time_point start) : next_(start) {}
    // The start time of the next frame, for a frame that ended at `now`.
    Clock::time_point next(Clock::time_point now, Clock::duration interval) {
        next_ += interval;
        if (now - next_ > interval) next_ = now;
        return next_;
    }

private:
    Clock::time_point next_;
};

struct LoopLimits {
    int64_t maxFrames = -1;  // < 0: no limit
    double maxSeconds = -1;  // < 0: no limit
};

class FrameLoop {
public:
    // Real time; stops at a limit or when the director ends. Returns frames run.
    static int64_t runRealTime(const LoopLimits& limits);
    // Deterministic: n frames of dt seconds each.
    static void runFrames(int n, float dt = 1.f / 60);
    // One frame: deliver bridge callbacks, then run the director's frame.
    static void step(float dt);
};

}  // namespace host
