#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

bool KeltoWarsResultLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool KeltoWarsResultLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

void KeltoWarsResultLayer::registerWithTouchDispatcher() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void KeltoWarsResultLayer::initKeltoWarsResultLayer(int battleMode) { battleMode_ = battleMode; }
