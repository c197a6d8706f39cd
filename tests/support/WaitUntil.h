// Bounded waiting on real time for tests that talk to real threads and sockets.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace kt::test {

// Calls `step` (for example one engine frame) until `done` holds or `timeout` of real time
// has passed; sleeps `pause` between steps. Returns whether `done` held. Never unbounded.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                      const std::function<void()>& step = {},
                      std::chrono::milliseconds pause = std::chrono::milliseconds(2)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return done();
        if (step) step();
        std::this_thread::sleep_for(pause);
    }
}

// Keeps calling `step` for the given real time (for "nothing happens within t" checks).
inline void pumpFor(std::chrono::milliseconds duration, const std::function<void()>& step,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(2)) {
    pumpUntil([] { return false; }, duration, step, pause);
}

}  // namespace kt::test
