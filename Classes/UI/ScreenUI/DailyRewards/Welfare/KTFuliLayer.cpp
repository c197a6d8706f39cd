#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliLayer.h"

KTFuliLayer* KTFuliLayer::create() { return engine::createAutoreleased<KTFuliLayer>(); }
