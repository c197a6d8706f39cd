// The seven-day reward popup of the greeting chain and the seven-day button.
//
// This build shows it as a stand-in that notes each time it is shown; its content comes
// with its feature.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(ScreenSevenDays);
