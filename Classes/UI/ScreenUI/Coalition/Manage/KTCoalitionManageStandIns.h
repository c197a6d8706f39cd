// The screens the details lead to that come later: the member list and the resource
// allocation.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTCoalitionManageLayer);
KT_STAND_IN_SCREEN(KTCoalitionAllocateResLayer);
