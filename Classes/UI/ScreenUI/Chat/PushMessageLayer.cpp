#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"

#include "Classes/UI/ScreenUI/ScreenUI.h"

namespace {
PushMessageLayer* gMarquee = nullptr;
}  // namespace

PushMessageLayer::~PushMessageLayer() {
    if (gMarquee == this) gMarquee = nullptr;
}

PushMessageLayer* PushMessageLayer::instance() {
    if (!gMarquee) gMarquee = engine::createAutoreleased<PushMessageLayer>();
    return gMarquee;
}

PushMessageLayer* PushMessageLayer::existing() { return gMarquee; }

void PushMessageLayer::open() {
    if (gMarquee && gMarquee->getParent()) gMarquee->removeFromParentAndCleanup(true);
    ScreenUI* hub = ScreenUI::existing();
    if (!hub || !hub->getTopLayer()) return;
    hub->getTopLayer()->addChild(instance());
}
