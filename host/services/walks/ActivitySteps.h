// Checks of the activity answers several walks bring about (a top-up refreshes the monthly
// ladder, "rn").
#pragma once

#include "host/services/walks/Walker.h"

namespace kt::walks {

// The ladder's days, claims and reached days the client took from the last "rn", against the
// answer as built; nothing when none was built.
void expectLadderAsBuilt(Walker& w);

}  // namespace kt::walks
