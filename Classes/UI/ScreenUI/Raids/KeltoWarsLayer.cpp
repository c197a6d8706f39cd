#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"

bool KeltoWarsLayer::init() { return engine::Layer::init(); }

void KeltoWarsLayer::updateButtDown() { ++refreshCount; }
