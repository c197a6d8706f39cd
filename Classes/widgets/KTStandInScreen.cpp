#include "Classes/widgets/KTStandInScreen.h"

#include "engine/Log.h"

void KTStandInScreen::onEnter() {
    KTLayer::onEnter();
    shownScreens().emplace_back(name_);
    engine::log("[SCREEN] %s", name_);
}

std::vector<std::string>& KTStandInScreen::shownScreens() {
    static std::vector<std::string> shown;
    return shown;
}
