#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"

bool ReturnLimitTimeRewardData::init() {
    activityStatus_ = false;
    return true;
}
