// The online-time reward popup with the current step's reward and its take button,
// opened by the launcher's online-time reward button.
//
// This build shows it as a stand-in that notes each time it is shown; its content comes
// with its feature.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTOnlineRewardLayer);
