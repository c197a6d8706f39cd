// The monthly card popup the greeting chain shows after the notices.
//
// This build shows it as a stand-in that notes each time it is shown; its content comes
// with its feature.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTMonthlyRecharge);
