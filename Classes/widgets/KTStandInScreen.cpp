#include "Classes/widgets/KTStandInScreen.h"

#include "engine/Log.h"

bool KTStandInScreen::init() {
    if (!KTLayer::init()) return false;
    // The one way a player leaves a screen that has nothing else yet.
    _drawCloseBtn();
    return true;
}

void KTStandInScreen::onEnter() {
    KTLayer::onEnter();
    shownScreens().emplace_back(name_);
    engine::log("[SCREEN] %s", name_);
}

std::vector<std::string>& KTStandInScreen::shownScreens() {
    static std::vector<std::string> shown;
    return shown;
}
