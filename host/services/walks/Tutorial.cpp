// The tutorial's first phase, as a new role meets it on entering the main game: its
// dialogs are confirmed and each highlighted control is tapped, until the phase ends and
// the hub is back in the village.
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialItem.h"
#include "Classes/UI/Shell/TutorialLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "host/services/EmbeddedServices.h"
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

// The step's text on the dialog's page (counted from 1), from the tutorial table.
std::string stepText(TutorialItem* item, int page) {
    if (!item || page < 1 || static_cast<size_t>(page) > item->textId.size()) return "";
    return KTStatic::shared()->getTipByID(item->textId[static_cast<size_t>(page - 1)]);
}

void walkTutorial(Walker& w) {
    TutorialManager* tut = TutorialManager::shared();
    w.until("the tutorial to start", [tut] { return tut->tutLayerIsShown(); });
    // A new role's progress, as the login answer gave it.
    w.expect("the tutorial's first step", tut->getTutState(), w.world().player.tutorialProgress);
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
            TutorialItem* item = tut->itemAt(step);
            const std::string text = Walker::textOf(dialog->getTextLabel());
            w.expect("step " + std::to_string(step) + "'s text", text, stepText(item, page));
            w.say("step " + std::to_string(step) + " says: " + text);
            w.tap(dialog->getConfirmButton());
        } else {
            TutorialItem* item = layer->getCurrentItem();
            const int tag = item->controllerId;
            if (!GameLayer::instance()->getChildByTagRecursively(tag))
                w.fail(kExitStepMissed, "step " + std::to_string(step) + ": no control " + std::to_string(tag));
            w.expect("the control step " + std::to_string(step) + " points at", tag, tut->itemAt(step)->controllerId);
            w.say("step " + std::to_string(step) + " points at control " + std::to_string(tag) + ": tap it");
            // The hole in the mask over the control (a chosen tab shows its marker there).
            w.tapAt({item->rect.getMidX(), item->rect.getMidY()});
        }
        w.until("the tutorial to move on from step " + std::to_string(step), [&] {
            return !tut->isRunning() || tut->getTutState() != step || tut->tutorialLayer() != layer ||
                   (dialog && (dialog->isClosed() || dialog->pageIndex != page));
        });
    }
    w.until("the tutorial layer to go", [tut] { return !tut->tutLayerIsShown(); });
    ScreenUI* hub = ScreenUI::instance();
    // The phase ends past its last step: the one that does not continue.
    int last = 0;
    while (tut->itemAt(last) && tut->itemAt(last)->isContinue) ++last;
    w.expect("the step after the phase", tut->getTutState(), last + 1);
    w.expect("the screens open after the phase", static_cast<int64_t>(hub->getScreenStack()->count()), 0);
    w.say("the phase ends: the next step is " + std::to_string(tut->getTutState()) + ", back in the village with " +
          std::to_string(hub->getScreenStack()->count()) + " screen(s) open");
}

}  // namespace

void addTutorialWalk(WalkTable& table) {
    table.addOnce("tutorial", walkTutorial, "the tutorial's first phase comes once to a new role");
}

}  // namespace kt::walks
