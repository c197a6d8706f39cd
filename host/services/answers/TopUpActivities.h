// The limited-time top-up's reply body, as the embedded server answers "xo" and as it
// pushes one on its own to arm the activity.
#pragma once

#include "host/services/GameServer.h"

namespace kt::services {

Wire limitTimeRewardBody();

}  // namespace kt::services
