#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"

bool KTGemCompositeView::initWith(KTGemController*, KTGemModel* gemModel) {
    if (!KTLayer::init()) return false;
    model = gemModel;
    return true;
}

void KTGemCompositeView::removeFromParentAndCleanup(bool cleanup) {
    engine::RefPtr<KTGemCompositeView> keep(this);
    KTLayer::removeFromParentAndCleanup(cleanup);
    KTGemController* controller = KTGemController::shared();
    if (controller->compositeView() == this) controller->releaseCompositeView();
}
