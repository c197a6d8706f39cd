#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"

#include "Classes/UI/ScreenUI/ScreenUI.h"

void EverydayRewardLayer::openDayReward() {
    auto* calendar = new EverydayRewardLayer();
    calendar->init();
    calendar->autorelease();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(calendar);
}
