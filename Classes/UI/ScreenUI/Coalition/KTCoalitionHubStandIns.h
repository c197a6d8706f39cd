// The screens the coalition hub leads to that come with the coalition management and
// battle screens: the wars entrance.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTCoalitionBattleEntranceLayer);
