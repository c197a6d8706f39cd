// The daily sign-in calendar, opened on the hub's popup stack.
//
// This build shows it as a stand-in that notes each time it is shown; the calendar comes
// with the sign-in screen.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

class EverydayRewardLayer : public KTStandInScreen {
public:
    EverydayRewardLayer() : KTStandInScreen("EverydayRewardLayer") {}
    // Opens a new calendar on the popup stack.
    static void openDayReward();
};
