/*
 * Builds autoreleased layers that log and list their name on every entry; the name pointer is
 * kept, so it must outlive them.
 */
#include "Classes/UI/ScreenUI/Squads/SquadStandIns.h"

#include "engine/Log.h"

SquadStandIn* SquadStandIn::create(const char* name) {
    auto* s = new SquadStandIn(name);
    s->init();
    s->autorelease();
    return s;
}

void SquadStandIn::onEnter() {
    KTLayer::onEnter();
    shown().emplace_back(name_);
    engine::log("[SCREEN] %s", name_);
}

std::vector<std::string>& SquadStandIn::shown() {
    static std::vector<std::string> screens;
    return screens;
}
