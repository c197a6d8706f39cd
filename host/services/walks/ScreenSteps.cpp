#include "host/services/walks/ScreenSteps.h"

#include <functional>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/walks/VillageSteps.h"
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

bool atHome() {
    ScreenUI* hub = ScreenUI::existing();
    VillageLayer* home = VillageLayer::existing();
    return hub && home && home->getParent() && hub->getScreenStack()->count() == 0 && hub->isClearOnGamelayer();
}

// The hub's tabs, left to right.
constexpr int kVillageTab = 0;
constexpr int kSquadTab = 1;

SquadLayer* openSquadScreen(Walker& w) {
    GameLayer::instance()->set_currentSelectedKeltoSlot(0);
    w.tap(ScreenUI::instance()->getTabItem(kSquadTab));
    SquadLayer* squad = nullptr;
    w.until("the squad screen", [&squad] { return (squad = SquadLayer::existing()) && squad->isRunning(); });
    return squad;
}

void backToVillage(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    hub->removeAllGameLayerChildren();
    w.tap(hub->getTabItem(kVillageTab));
    w.until("the home screen", [] { return idle() && atHome(); });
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

void dragIntoView(Walker& w, MyScrollView* list, engine::Node* node, const std::string& what) {
    auto shown = [list, node] {
        const engine::Vec2 at = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
        return at.y > low.y + 15 && at.y < low.y + list->getViewSize().height - 15;
    };
    for (int i = 0; i < 8 && !shown(); ++i) {
        const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Size size = list->getViewSize();
        const engine::Vec2 middle(low.x + size.width / 2, low.y + size.height / 2);
        village::drag(w, middle, middle + engine::Vec2(0, size.height / 3), true);
        w.frames(30);
    }
    if (!shown()) w.fail(kExitStepMissed, what + " on screen");
}

}  // namespace kt::walks
