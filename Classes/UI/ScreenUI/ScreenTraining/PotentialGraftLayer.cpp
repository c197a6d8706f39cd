#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"

#include "Classes/UI/ScreenUI/Squads/SquadStandIns.h"
#include "engine/Log.h"

PotentialGraftLayer* PotentialGraftLayer::create() {
    auto* layer = new PotentialGraftLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void PotentialGraftLayer::onEnter() {
    KTLayer::onEnter();
    SquadStandIn::shown().emplace_back("PotentialGraftLayer");
    engine::log("[SCREEN] PotentialGraftLayer");
}
