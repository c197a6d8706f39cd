#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"

bool KTShopLayer::init() {
    if (!KTLayer::init()) return false;
    currentTab = shopTabType;
    shopTabType = kHotTab;
    return true;
}

void KTShopLayer::AlertViewButtDown(MyAlertView*) {}
