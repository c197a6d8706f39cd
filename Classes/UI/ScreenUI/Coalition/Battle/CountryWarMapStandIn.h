// The seven-nation map the battle entrance opens on the nation map reply; its screen
// comes with the country war.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(CountryWarMapLayer);
