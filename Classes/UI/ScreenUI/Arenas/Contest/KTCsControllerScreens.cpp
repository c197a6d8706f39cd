// The contest controller's screens: which activity view a state opens, and the releases
// that a view's own removal calls back into. A release forgets the view before it takes
// it off, so the removal's call back finds nothing left to drop.
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsActivityView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsQuarterfinalView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsRankRewardView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaLayer.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaPlayerView.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"

namespace {

// Makes the view and hands it over unowned, so the caller must adopt it. All ten finals states
// share one class: 3, 7 and 12 each give the finals view, while 14 or -1 give null.
KTCsActivityView* viewOfState(int state) {
    if (state == KTCsModel::kStateEntry) return new KTCsActivityEntryView();
    if (state == KTCsModel::kStateWaitQualifier) return new KTCsActivityWaitForQuarterfinalView();
    if (state == KTCsModel::kStateQualifier) return new KTCsActivityQuarterfinalView();
    if (state >= KTCsModel::kStateFirstFinal && state <= KTCsModel::kStateLastFinal) return new KTCsActivityFinalView();
    if (state == KTCsModel::kStateOver) return new KTCsActivityVisitView();
    return nullptr;
}

}  // namespace

// Whatever view was up goes first, so after a state without a view, or an init that fails, the
// controller holds none. A new view is kept only once its init succeeded.
void KTCsController::openActivityView() {
    releaseActivityView();
    const int state = model->state;
    // In these two states the rank comes from the player's base data instead of the last reply,
    // and it has to be in the model before init builds the view from it.
    if (state == KTCsModel::kStateEntry || state == KTCsModel::kStateWaitQualifier)
        model->rank = ReturnBaseData::instance()->getRank();
    KTCsActivityView* made = viewOfState(state);
    if (!made) {
        engine::log("contest state %d has no view", state);
        return;
    }
    auto view = engine::adopt(made);
    if (!view->init(this, model.get())) return;
    // Held before it goes on screen, so from its first frame a removal can find it through the
    // controller.
    activityView = view;
    ScreenUI::instance()->addScreenUiChild(view.get());
}

// The local reference keeps the view alive until the function ends, even when its parent lets go
// of it. The parent test serves the other way in: a view that is already off the screen is only
// let go, not removed a second time.
void KTCsController::releaseActivityView() {
    engine::RefPtr<KTCsActivityView> view = std::move(activityView);
    activityView.reset();
    if (view && view->getParent()) ScreenUI::instance()->removeScreenUIChild(view.get());
}

void KTCsController::openQuarterfinalsView() {
    releaseQuarterfinalsView();
    auto view = engine::adopt(new KTCsQuarterfinalView());
    if (!view->init(this, model.get())) return;
    quarterfinalView = view;
    ScreenUI::instance()->addScreenUiChild(view.get());
}

// The game layer is emptied even when no list was open, and since opening the list calls this
// first, opening empties it too.
void KTCsController::releaseQuarterfinalsView() {
    engine::RefPtr<KTCsQuarterfinalView> view = std::move(quarterfinalView);
    quarterfinalView.reset();
    if (view && view->getParent()) ScreenUI::instance()->removeScreenUIChild(view.get());
    ScreenUI::instance()->removeAllGameLayerChildren();
}

void KTCsController::openSquadView() { ScreenUI::instance()->addScreenUiChild(SetSquadLayer::create()); }

// The hub is brought up, with its tab marked, only when it is not on screen yet; its list button
// is then run as if tapped.
void KTCsController::openRankListView() {
    releaseActivityView();
    KeltoWarsLayer* hub = KeltoWarsLayer::instance();
    if (!hub->getParent()) {
        ScreenUI::instance()->showScreen(hub);
        ScreenUI::instance()->buttDownEffect(ScreenUI::kTabFight);
    }
    hub->listButtDown();
}

// No member keeps the bracket: once added, it lives by its parent's reference, and if init fails
// the local one frees it on return.
void KTCsController::showArenaLayer() {
    auto arena = engine::adopt(new KtCsArenaLayer(this, model.get()));
    if (!arena->init()) return;
    ScreenUI::instance()->addScreenUiChild(arena.get());
}

void KTCsController::showPlayerView() {
    auto popup = engine::adopt(new KtCsArenaPlayerView());
    if (!popup->init(this, model.get())) return;
    ScreenUI::instance()->addGameLayerChild(popup.get());
}

void KTCsController::openRankRewardView() {
    auto view = engine::adopt(new KTCsRankRewardView());
    if (!view->init()) return;
    ScreenUI::instance()->addScreenUiChild(view.get());
}

void KTCsController::openActivityReadmeView() {
    auto view = engine::adopt(new KTCsReadmeView());
    if (!view->init(model.get())) return;
    ScreenUI::instance()->addGameLayerChild(view.get());
}
