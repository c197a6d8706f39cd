// Time sources. Everything that reads the time goes through here, so tests can move it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    // Wall time in milliseconds since the epoch.
    static int64_t wallMillis();
    // Seconds since the device started (monotonic); fractional.
    static double uptimeSeconds();

    // Replaces both sources; pass empty functions to go back to the real clocks.
    static void setSources(std::function<int64_t()> wallMs, std::function<double()> uptime);
    static void useRealTime();
};

// A clock under a test's control: starts at fixed values and moves only when told. Its
// readings may be taken on other threads (the embedded services' answers read the clock
// the client runs on) while the owner moves it.
class ManualClock {
public:
    explicit ManualClock(int64_t wallMs = 1'700'000'000'000LL, double uptime = 1000.0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(double seconds);
    void setWallMillis(int64_t ms) { wallMs_ = ms; }
    void setUptime(double s) { uptime_ = s; }
    int64_t wallMillis() const { return wallMs_; }
    double uptime() const { return uptime_; }

private:
    std::atomic<int64_t> wallMs_;
    std::atomic<double> uptime_;
};

}  // namespace engine
