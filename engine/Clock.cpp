/*
 * Routes both time readings through replaceable functions, where an empty one means the system
 * clock. ManualClock installs readers of its own atomics on construction and removes them on
 * destruction.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::function<int64_t()> gWall;
std::function<double()> gUptime;
}  // namespace

int64_t Clock::wallMillis() {
    if (gWall) return gWall();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Clock::uptimeSeconds() {
    if (gUptime) return gUptime();
    timespec ts{};
    // On Linux this clock also counts time spent suspended, which CLOCK_MONOTONIC leaves out.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void Clock::setSources(std::function<int64_t()> wallMs, std::function<double()> uptime) {
    gWall = std::move(wallMs);
    gUptime = std::move(uptime);
}

void Clock::useRealTime() { setSources({}, {}); }

ManualClock::ManualClock(int64_t wallMs, double uptime) : wallMs_(wallMs), uptime_(uptime) {
    Clock::setSources([this] { return wallMs_.load(); }, [this] { return uptime_.load(); });
}

// The installed functions capture this, so they must be gone before the object is.
ManualClock::~ManualClock() { Clock::useRealTime(); }

void ManualClock::advance(double seconds) {
    // Cut to whole milliseconds: advance(0.0015) adds 1 here but the full 0.0015 to the uptime.
    wallMs_ += static_cast<int64_t>(seconds * 1000.0);
    uptime_ += seconds;
}

}  // namespace engine
