// The embedded server's idea of the game's server time for the boss events: seconds since
// its answers were made. The login answer gives the client a server time of 0, so the
// client's clock runs at most this far.
#pragma once

#include <chrono>
#include <cstdint>

namespace kt::services {

inline int32_t bossServerNow() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace kt::services
