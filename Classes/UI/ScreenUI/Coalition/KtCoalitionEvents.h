// The coalition event log, pushed by the "jm" reader once the events are stored.
//
// This build shows it as a stand-in that notes each time it is shown; its list comes with
// the coalition screens.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KtCoalitionEvents);
