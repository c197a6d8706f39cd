// The village: the map scrolled by a drag and its slide, a free site's ring menu and the
// build menu building a mill there ("bu"), the construction, the mill's ready income
// collected with a tap ("bg") and its coins falling, the mill's ring menu entering its
// detail screen, and an upgrade from the upgrade popup ("bu" again). The map is the home
// screen's: the walk opens the village tab and walks the map under the launcher.
#include <string>

#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildMenuLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageUpgradeLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Director.h"
#include "framework/TMUtils.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The same number is the type in the static building table, on the build menu's cell, on the map's
// slot and in the answer's "build_index", so one constant serves every check below.
constexpr int kMill = 92100;

// Null when the stack is missing or empty, or when another kind of screen is on top. The waits
// below poll it until the wanted type appears, or until it is gone. A screen covered by another
// one is not found.
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// A popup still listed in the stack but already taken off its parent counts as closed, which is
// what the wait for the popup to close relies on.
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

// The static row of the building type at that level (the first row for level 1).
const Json::Value& buildingRow(int type, int level) {
    // Levels count from 1 and rows from 0, so level 2 reads element 1.
    return kt::json::element(KTStatic::shared()->table(KTTable::Building)[std::to_string(type)], level - 1);
}

// The embedded server's record of the building on the site.
const Json::Value& builtOn(Walker& w, int position) {
    return w.world().features["village"]["buildings"][std::to_string(position)];
}

// A build's, an upgrade's ("bu") or a collection's ("bg") answer as the client took it: the
// amounts and the building on its site, against the answer as built.
void expectBuildAsBuilt(Walker& w, int position, const std::string& code = "bu") {
    // Each i32() takes the next integer of the answer, so the order of the checks below is the
    // answer's field order. A check added, dropped or moved shifts every value after it.
    Built bu = w.built(code);
    ReturnBaseData* record = ReturnBaseData::instance();
    w.expect("the energy after \"" + code + "\"", record->getEnergy(), bu.i32());
    w.expect("the stamina after the build", record->getStamina(), bu.i32());
    w.expect("the silver after the build", static_cast<int64_t>(record->getSilver()), bu.i32());
    w.expect("the gold after the build", static_cast<int64_t>(record->getGold()), bu.i32());
    bu.skip(2);  // one building, its spare int
    const Json::Value& building = record->getBuildingValueByPosition(position);
    // The keys stand in the order the answer carries them, one integer per key.
    for (const char* key :
         {"build_id", "build_index", "build_level", "build_last_tax_time_or_mode", "build_last_item_time_or_mode_limit",
          "build_loss", "build_tax_accelerated_times_today", "build_item_accelerated_times_today", "build_pos"})
        w.expect(std::string("the building's ") + key, kt::json::intAt(building, key), bu.i32());
}

// One site carries the whole walk: the position picked at the start is built on, collected from,
// entered and upgraded. Each of those stages needs the one before it, and each payment is measured
// from a silver amount noted just before its tap.
void walkVillage(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the village opens from the main game");
    backToVillage(w);
    VillageMap* map = village::openMap(w);
    w.say("the village map shows its sites");

    const engine::Size win = engine::Director::shared()->getWinSize();
    const float y = win.height / 3;
    // On a window 1000 wide the finger goes from 800 to 400 and lifts while moving, so the map
    // slides on after it.
    drag(w, engine::Vec2(win.width * 0.8f, y), engine::Vec2(win.width * 0.4f, y));
    w.until("the slide ends", [map] { return !map->isTouching() && map->getVelocity() == 0; });
    // Scrolling towards the right-hand sites makes the node's x negative. Zero or more after the
    // slide means the drag did not move the map.
    if (map->getParallaxNode()->getPositionX() >= 0) w.fail(kExitStepMissed, "the village scrolls");
    w.say("the village scrolls and slides on");
    // Goes back towards the start, at most four drags of 0.3 of the width, and stops once x is -60
    // or higher. Falling short is no failure: the search below takes the sites that are on screen
    // wherever the map rests.
    for (int i = 0; i < 4 && map->getParallaxNode()->getPositionX() < -60; ++i) {
        drag(w, engine::Vec2(win.width * 0.2f, y), engine::Vec2(win.width * 0.5f, y));
        w.until("the slide back ends", [map] { return !map->isTouching() && map->getVelocity() == 0; });
    }

    int position = -1;
    for (const auto& slot : map->getBuilds()) {
        // The map is not moved again before the tap, so a free site counts only if its tap point
        // is already inside the window.
        if (slot->isAvailableEmptySlot() && onScreen(tapPoint(slot))) {
            position = slot->getSlotPosition();
            break;
        }
    }
    if (position < 0) w.fail(kExitStepMissed, "a free site on screen");
    engine::Node* menu = openMenu(w, map->slotAt(position), "the free site " + std::to_string(position));
    w.tap(w.need("the build button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuBuild); }));
    BuildMenuLayer* builds = nullptr;
    // The condition also stores the layer it finds, so the pointer is set when the wait ends.
    // Being on the stack is not enough: the layer must be running before its cells are used.
    w.until("the build menu", [&] { return (builds = topOfStack<BuildMenuLayer>()) && builds->isRunning(); });
    BuildCell* mill = nullptr;
    for (BuildCell* cell : builds->getCells()) {
        if (cell->getType() == kMill) mill = cell;
    }
    if (!mill) w.fail(kExitStepMissed, "the build menu offers the mill");
    w.say("the build menu offers the mill");
    // The price is the first entry of the "cost" list in the mill's level 1 row.
    const int price = kt::json::toInt(kt::json::element(kt::json::member(buildingRow(kMill, 1), "cost"), 0));
    // The silver and the count of "bu" answers are both noted before the tap. Taken later, they
    // could already include this build.
    int silver = w.world().player.silver;
    uint64_t buildsRead = w.repliesRead("bu");
    w.tap(mill->getButton());
    w.untilRead("the build's answer (\"bu\")", "bu", buildsRead);
    expectBuildAsBuilt(w, position);
    w.until("the build menu closes", [] { return topOfStack<BuildMenuLayer>() == nullptr; });
    // The slot is looked up at every poll, because a change to the building can put a new object
    // on the site.
    w.until("the mill stands", [&] { return map->slotAt(position)->getBuildType() == kMill; });
    w.expect("the building the village answers put on site " + std::to_string(position),
             kt::json::intAt(builtOn(w, position), "build_index"), kMill);
    // Before minus after: with a price of 200, 1000 silver must have become 800.
    w.expect("the silver the mill cost", silver - w.world().player.silver, price);
    // Compared again now that the menu has closed and the map has changed, so the client's record
    // must still hold the answer's values.
    expectBuildAsBuilt(w, position);
    expectPurse(w, "after the mill was built");
    w.say("the mill is under construction on site " + std::to_string(position) + " for " + std::to_string(price) +
          " silver");

    VillageMapBuild* built = map->slotAt(position);
    // This wait spans the construction as well as the time until the first income.
    w.until("its income is ready", [built] { return built->getIconState() == VillageMapBuild::kIncomeReady; });
    // Noted afresh after the build was paid, so the difference below is the collection alone.
    silver = w.world().player.silver;
    const uint64_t collections = w.repliesRead("bg");
    w.tapAt(tapPoint(built));
    w.untilRead("the collection's answer (\"bg\")", "bg", collections);
    expectBuildAsBuilt(w, position, "bg");
    // The coins are waited for before the icon, since they are on the drop layer only for a while.
    w.until("the coins fall", [built] { return built->getDropLayer()->getChildrenCount() > 0; });
    w.until("the income is collected", [built] { return built->getIconState() == VillageMapBuild::kNothingReady; });
    expectBuildAsBuilt(w, position, "bg");
    // After minus before, the reverse of a cost: 800 becoming 850 is an income of 50, and the
    // detail's text must then contain "50 silver".
    const int income = w.world().player.silver - silver;
    expectPurse(w, "after the income was collected");
    w.say("the mill's income is collected and its coins fall: silver +" + std::to_string(income));

    menu = openMenu(w, built, "the mill");
    w.tap(w.need("the enter button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuEnter); }));
    BizBuildDetailLayer* detail = nullptr;
    w.until("the mill's detail", [&] { return (detail = topOfStack<BizBuildDetailLayer>()) && detail->isRunning(); });
    // What the detail says a collection brings is what the server paid.
    w.expectIn("the mill's income on its detail", detail->getTextLabel()->getString(),
               std::to_string(income) + " silver");
    w.say("the mill's detail: " + detail->getTextLabel()->getString().substr(0, 40));
    backToVillage(w);
    // Map and slot are both fetched again after the detail screen; the steps below use these
    // pointers, not the earlier ones.
    map = village::openMap(w);
    built = map->slotAt(position);

    menu = openMenu(w, built, "the mill");
    w.tap(w.need("the upgrade button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuUpgrade); }));
    VillageUpgradeLayer* upgrade = nullptr;
    w.until("the upgrade popup", [&] { return (upgrade = openPopup<VillageUpgradeLayer>()) != nullptr; });
    // Read from the server's record before the upgrade. With level 1 here, the title, the price
    // row and the final checks all use 2.
    const int level = kt::json::intAt(builtOn(w, position), "build_level");
    w.expectShows(upgrade->getTitleLabel(), "the upgrade's level",
                  TMSafeFormat(KTStatic::shared()->getTipByID(VillageUpgradeLayer::kTitleTip), {level + 1}));
    w.say("the upgrade popup: " + upgrade->getTitleLabel()->getString());
    // The price of reaching a level stands in that level's own row, so the next level's row is
    // read.
    const int upgradePrice =
        kt::json::toInt(kt::json::element(kt::json::member(buildingRow(kMill, level + 1), "cost"), 0));
    silver = w.world().player.silver;
    buildsRead = w.repliesRead("bu");
    w.tap(w.need("its upgrade button", [upgrade] { return Walker::byName(upgrade, "upgrade"); }));
    w.untilRead("the upgrade's answer (\"bu\")", "bu", buildsRead);
    expectBuildAsBuilt(w, position);
    w.until("the popup closes", [] { return openPopup<VillageUpgradeLayer>() == nullptr; });
    // The upgrade puts a new slot object on the site, so the wait asks for a different pointer as
    // well as the new level. The old pointer is only compared here, not followed.
    w.until("the mill at level 2", [&] {
        VillageMapBuild* now = map->slotAt(position);
        return now != built && kt::json::intAt(now->getRecord(), "build_level") == level + 1;
    });
    w.expect("the mill's level the village answers keep", kt::json::intAt(builtOn(w, position), "build_level"),
             level + 1);
    w.expect("the silver the upgrade cost", silver - w.world().player.silver, upgradePrice);
    expectBuildAsBuilt(w, position);
    expectPurse(w, "after the upgrade");
    w.say("the mill is upgraded to level " + std::to_string(level + 1) + " for " + std::to_string(upgradePrice) +
          " silver");
}

}  // namespace

// The one name visible outside; the walk and its helpers stay in the unnamed namespace.
void addVillageWalk(WalkTable& table) {
    table.addOnce("village", walkVillage, "the mill it builds takes the free site");
}

}  // namespace kt::walks
