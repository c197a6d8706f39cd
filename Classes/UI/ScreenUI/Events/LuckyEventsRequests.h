// What the card recycle's and the cells culture's requests keep for their own replies, in
// send order: the level an "ac" or "ad" asks for (its reply describes that level, and only
// then does the screen show it) and the task an "aq" hands in (its reply counts the hand-in
// on that task, wherever the task stands in the list by then).
#pragma once

#include <string>

#include "Classes/net/KTKeptRequests.h"

namespace kt::events {

KTKeptRequests<int>& keptRecycleStatusLevels();
KTKeptRequests<int>& keptRecycleResetLevels();
KTKeptRequests<std::string>& keptCultureTasks();

}  // namespace kt::events
