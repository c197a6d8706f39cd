// The card-recycle screen.
//
// This build shows it as a stand-in that notes each time it is shown; its content comes
// with its feature.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(ScreenCCK);
