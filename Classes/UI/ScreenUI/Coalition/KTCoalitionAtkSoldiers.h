// The positions of a running coalition battle, pushed by the "lj" reader.
//
// This build shows it as a stand-in that notes each time it is shown; its positions come
// with the coalition battle screens.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTCoalitionAtkSoldiers);
