// Drives the director: at 60 frames a second in real time for the client program, or
// frame by frame with a fixed delta for tests. Bridge callbacks are delivered between
// frames, on the thread that runs the loop.
#pragma once

#include <cstdint>

namespace host {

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
