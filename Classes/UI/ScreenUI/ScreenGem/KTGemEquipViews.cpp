/*
 * Ties the inlay and recast layers to the controller, which lets go of a layer once it leaves its
 * parent.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemEquipViews.h"

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"

bool KTGemEquipStandIn::initWith(KTGemController* controller, KTGemModel* gemModel) {
    if (!KTLayer::init()) return false;
    controller_ = controller;
    model = gemModel;
    return true;
}

void KTGemInlayView::removeFromParentAndCleanup(bool cleanup) {
    // Removal and release may each drop the last reference; this one lasts until the end.
    engine::RefPtr<KTGemInlayView> keep(this);
    KTLayer::removeFromParentAndCleanup(cleanup);
    // Skipped when the controller already holds another view or none.
    if (controller_ && controller_->inlayView() == this) controller_->releaseInlayView();
}

void KTGemRecastView::removeFromParentAndCleanup(bool cleanup) {
    engine::RefPtr<KTGemRecastView> keep(this);
    KTLayer::removeFromParentAndCleanup(cleanup);
    if (controller_ && controller_->recastView() == this) controller_->releaseRecastView();
}
