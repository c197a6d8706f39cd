#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMMessageManager.h"

namespace {
ReturnTrainingData* model() { return ReturnTrainingData::shared(); }
}  // namespace

BodyArtInheritLayer* BodyArtInheritLayer::create() { return engine::createAutoreleased<BodyArtInheritLayer>(); }

bool BodyArtInheritLayer::init() {
    if (!KTLayer::init()) return false;
    _drawCloseBtn();
    return true;
}

void BodyArtInheritLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kMsgInherited, this, &BodyArtInheritLayer::inheritSuccess);
}

void BodyArtInheritLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kMsgInherited, this, &BodyArtInheritLayer::inheritSuccess);
    KTLayer::onExit();
}

void BodyArtInheritLayer::chooseSource(int cardId) { model()->inheritSourceId = cardId; }
void BodyArtInheritLayer::chooseTarget(int cardId) { model()->inheritTargetId = cardId; }

bool BodyArtInheritLayer::inheritBtnDown(engine::Object*) {
    if (model()->inheritSourceId == 0 || model()->inheritTargetId == 0) return false;
    KTServerProtocol::sendProtocol_hx(model()->inheritSourceId, model()->inheritTargetId);
    return true;
}

void BodyArtInheritLayer::inheritSuccess(engine::Object*) {
    model()->inheritSourceId = 0;
    model()->inheritTargetId = 0;
}
