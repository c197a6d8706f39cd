// The embedded server's idea of the game's server time for the boss events: seconds since
// its answers were made. The login answer gives the client a server time of 0, so the
// client's clock runs at most this far. It reads the engine clock the client runs on, so a
// walk that steps game time moves both alike.
#pragma once

#include <cstdint>

#include "engine/Clock.h"

namespace kt::services {

inline int32_t bossServerNow() {
    static const double start = engine::Clock::uptimeSeconds();
    return static_cast<int32_t>(engine::Clock::uptimeSeconds() - start);
}

}  // namespace kt::services
