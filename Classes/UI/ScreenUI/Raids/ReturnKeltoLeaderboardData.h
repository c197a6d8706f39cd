// The rankings moved beside the arenas.
#pragma once

#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
