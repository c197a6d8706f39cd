// The fight request between players ("cb") keeps the mode, the target and the rank before
// the fight for its own reply, in send order: the reply reads those, not the root layer's
// latest mode and target.
#pragma once

#include "Classes/net/KTKeptRequests.h"

namespace kt::battle {

struct FightAsk {
    int mode = 0;
    int target = 0;
    int rankBefore = 0;
};

KTKeptRequests<FightAsk>& keptFights();

}  // namespace kt::battle
