// The target coalitions of a coalition battle, pushed by the "lf" reader.
//
// This build shows it as a stand-in that notes each time it is shown; its list comes with
// the coalition battle screens.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTCoalitionAtkLayer);
