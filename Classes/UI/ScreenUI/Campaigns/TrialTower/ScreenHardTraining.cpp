#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"

bool ScreenHardTraining::init() {
    if (!engine::Layer::init()) return false;
    skipMark = engine::Sprite::createWithName("bb_tiaoguo.png");
    skipMark->setVisible(false);
    addChild(skipMark);
    return true;
}
