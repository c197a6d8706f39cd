// The tutorial's first phase, as a new role meets it on entering the main game: its
// dialogs are confirmed and each highlighted control is tapped, until the phase ends and
// the hub is back in the village.
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/TutorialLayer.h"
#include "Classes/UI/Login/TutorialManager.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

MyAlertView* openDialog(TutorialLayer* layer) {
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        auto* alert = dynamic_cast<MyAlertView*>(child);
        if (alert && !alert->isClosed() && alert->getDelegate() == layer) return alert;
    }
    return nullptr;
}

void walkTutorial(Walker& w) {
    TutorialManager* tut = TutorialManager::shared();
    w.until("the tutorial to start", [tut] { return tut->tutLayerIsShown(); });
    w.say("the tutorial starts at step " + std::to_string(tut->getTutState()));
    while (tut->isRunning()) {
        const int step = tut->getTutState();
        TutorialLayer* layer = tut->tutorialLayer();
        MyAlertView* dialog = nullptr;
        w.until("step " + std::to_string(step) + " to show", [&] {
            dialog = openDialog(layer);
            return dialog || (layer->getCurrentItem() && !layer->isTouchHeld()) || !tut->isRunning();
        });
        if (!tut->isRunning()) break;
        int page = 0;
        if (dialog) {
            page = dialog->pageIndex;
            w.say("step " + std::to_string(step) + " says: " + Walker::textOf(dialog->getTextLabel()));
            w.tap(dialog->getConfirmButton());
        } else {
            const int tag = layer->getCurrentItem()->controllerId;
            engine::Node* control = GameLayer::instance()->getChildByTagRecursively(tag);
            if (!control)
                w.fail(kExitStepMissed, "step " + std::to_string(step) + ": no control " + std::to_string(tag));
            w.say("step " + std::to_string(step) + " points at control " + std::to_string(tag) + ": tap it");
            w.tap(control);
        }
        w.until("the tutorial to move on from step " + std::to_string(step), [&] {
            return !tut->isRunning() || tut->getTutState() != step || tut->tutorialLayer() != layer ||
                   (dialog && (dialog->isClosed() || dialog->pageIndex != page));
        });
    }
    w.until("the tutorial layer to go", [tut] { return !tut->tutLayerIsShown(); });
    ScreenUI* hub = ScreenUI::instance();
    w.say("the phase ends: the next step is " + std::to_string(tut->getTutState()) + ", back in the village with " +
          std::to_string(hub->getScreenStack()->count()) + " screen(s) open; the daily reward asked " +
          std::to_string(hub->getEverydayRewardAsks()) + " time(s)");
}

}  // namespace

void addTutorialWalk(WalkTable& table) {
    table.addOnce("tutorial", walkTutorial, "the tutorial's first phase comes once to a new role");
}

}  // namespace kt::walks
