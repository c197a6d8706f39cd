// The village: the map scrolled by a drag and its slide, a free site's ring menu and the
// build menu building a mill there ("bu"), the construction, the mill's ready income
// collected with a tap ("bg") and its coins falling, the mill's ring menu entering its
// detail screen, and an upgrade from the upgrade popup ("bu" again). The map is the home
// screen's: the walk opens the village tab and walks the map under the launcher.
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildMenuLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageUpgradeLayer.h"
#include "Classes/data/KTJson.h"
#include "engine/Director.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kMill = 92100;

template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

template <class T>
T* openPopup() {
    for (engine::Object* o : *ScreenUI::instance()->getPopupStack()) {
        if (auto* t = dynamic_cast<T*>(o); t && t->getParent()) return t;
    }
    return nullptr;
}

using village::drag;
using village::onScreen;
using village::openMenu;
using village::tapPoint;

void walkVillage(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the village opens from the main game");
    ScreenUI* hub = ScreenUI::instance();
    hub->closeScreenChildrens();
    VillageMap* map = village::openMap(w);
    w.say("the village map shows " + std::to_string(map->getBuilds().size()) + " sites");

    const engine::Size win = engine::Director::shared()->getWinSize();
    const float y = win.height / 3;
    drag(w, engine::Vec2(win.width * 0.8f, y), engine::Vec2(win.width * 0.4f, y));
    w.until("the slide ends", [map] { return !map->isTouching() && map->getVelocity() == 0; });
    if (map->getParallaxNode()->getPositionX() >= 0) w.fail(kExitStepMissed, "the village scrolls");
    w.say("the village scrolls and slides on");
    for (int i = 0; i < 4 && map->getParallaxNode()->getPositionX() < -60; ++i) {
        drag(w, engine::Vec2(win.width * 0.2f, y), engine::Vec2(win.width * 0.5f, y));
        w.until("the slide back ends", [map] { return !map->isTouching() && map->getVelocity() == 0; });
    }

    int position = -1;
    for (const auto& slot : map->getBuilds()) {
        if (slot->isAvailableEmptySlot() && onScreen(tapPoint(slot))) {
            position = slot->getSlotPosition();
            break;
        }
    }
    if (position < 0) w.fail(kExitStepMissed, "a free site on screen");
    engine::Node* menu = openMenu(w, map->slotAt(position), "the free site " + std::to_string(position));
    w.tap(w.need("the build button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuBuild); }));
    BuildMenuLayer* builds = nullptr;
    w.until("the build menu", [&] { return (builds = topOfStack<BuildMenuLayer>()) && builds->isRunning(); });
    BuildCell* mill = nullptr;
    for (BuildCell* cell : builds->getCells()) {
        if (cell->getType() == kMill) mill = cell;
    }
    if (!mill) w.fail(kExitStepMissed, "the build menu offers the mill");
    w.say("the build menu offers " + std::to_string(builds->getCells().size()) + " business buildings");
    w.tap(mill->getButton());
    w.until("the build menu closes", [] { return topOfStack<BuildMenuLayer>() == nullptr; });
    w.say("the mill is under construction on site " + std::to_string(position));
    w.until("the mill stands", [&] { return map->slotAt(position)->getBuildType() == kMill; });

    VillageMapBuild* built = map->slotAt(position);
    w.until("its income is ready", [built] { return built->getIconState() == VillageMapBuild::kIncomeReady; });
    w.tapAt(tapPoint(built));
    w.until("the coins fall", [built] { return built->getDropLayer()->getChildrenCount() > 0; });
    w.until("the income is collected", [built] { return built->getIconState() == VillageMapBuild::kNothingReady; });
    w.say("the mill's income is collected and its coins fall");

    menu = openMenu(w, built, "the mill");
    w.tap(w.need("the enter button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuEnter); }));
    BizBuildDetailLayer* detail = nullptr;
    w.until("the mill's detail", [&] { return (detail = topOfStack<BizBuildDetailLayer>()) && detail->isRunning(); });
    w.say("the mill's detail: " + detail->getTextLabel()->getString().substr(0, 40));
    hub->removeScreenUIChild(detail);
    w.until("the detail closes", [] { return topOfStack<BizBuildDetailLayer>() == nullptr; });

    menu = openMenu(w, built, "the mill");
    w.tap(w.need("the upgrade button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuUpgrade); }));
    VillageUpgradeLayer* upgrade = nullptr;
    w.until("the upgrade popup", [&] { return (upgrade = openPopup<VillageUpgradeLayer>()) != nullptr; });
    w.say("the upgrade popup: " + upgrade->getTitleLabel()->getString());
    w.tap(w.need("its upgrade button", [upgrade] { return Walker::byName(upgrade, "upgrade"); }));
    w.until("the popup closes", [] { return openPopup<VillageUpgradeLayer>() == nullptr; });
    w.until("the mill at level 2", [&] {
        VillageMapBuild* now = map->slotAt(position);
        return now != built && kt::json::intAt(now->getRecord(), "build_level") == 2;
    });
    w.say("the mill is upgraded to level 2");
}

}  // namespace

void addVillageWalk(WalkTable& table) {
    table.addOnce("village", walkVillage, "the mill it builds takes the free site");
}

}  // namespace kt::walks
