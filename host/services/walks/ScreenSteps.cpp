#include "host/services/walks/ScreenSteps.h"

#include <functional>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

bool idle() {
    WaitForNetwork* wait = WaitForNetwork::existing();
    return !wait || wait->pendingCount() == 0;
}

void confirm(Walker& w, const std::string& tag) {
    MyAlertView* alert = nullptr;
    w.until("the question " + tag, [&] {
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> look = [&](engine::Node* n) {
            if (auto* a = dynamic_cast<MyAlertView*>(n); a && !a->isClosed() && a->alertTag == tag) found = a;
            for (engine::Node* c : n->getChildren()) look(c);
        };
        look(w.root());
        alert = dynamic_cast<MyAlertView*>(found);
        return alert != nullptr;
    });
    w.say("the question: " + alert->getMessages().front());
    w.tap(alert->getConfirmButton());
}

BagLayer* openBag(Walker& w) {
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    w.tap(menu->getButton("beibaoButt.png"));
    BagLayer* bag = nullptr;
    w.until("the bag", [&bag] { return (bag = BagLayer::existing()) && bag->isRunning(); });
    return bag;
}

}  // namespace kt::walks
