// The coalition's own defence positions, opened by the battle entrance on the defence
// list reply.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTCoalitionDefLayer);
