/*
 * Reaches buildings on the village map by taps and drags alone, waiting after each for the state
 * the next step needs. Entering a building chains the smaller steps: open the map, drag until the
 * site is in the window, tap it, tap its ring menu's button, then wait on the caller's condition.
 * Tap points are worked out from the nodes at the moment of use, because the map moves under them.
 */
#include "host/services/walks/VillageSteps.h"

#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "engine/Director.h"
#include "framework/TMButton.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks::village {

// The home layer is looked up at every poll and counts only while it has a parent, so a detached
// one does not yield its map.
VillageMap* openMap(Walker& w) {
    backToVillage(w);
    VillageMap* map = nullptr;
    w.until("the home screen's village map", [&map] {
        VillageLayer* home = VillageLayer::existing();
        map = home && home->getParent() ? home->getMap() : nullptr;
        return map && map->isRunning();
    });
    return map;
}

// The body's position is in its parent's space, hence the conversion through the parent. A body at
// (300, 200) on screen is tapped at (300, 240).
engine::Vec2 tapPoint(VillageMapBuild* slot) {
    engine::Node* body = slot->getBodyNode();
    return body->getParent()->convertToWorldSpace(body->getPosition()) + engine::Vec2(0, 40);
}

bool onScreen(engine::Vec2 p) {
    const engine::Size win = engine::Director::shared()->getWinSize();
    return p.x > 0 && p.x < win.width && p.y > 0 && p.y < win.height;
}

void drag(Walker& w, engine::Vec2 from, engine::Vec2 to, bool hold) { w.drag(from, to, hold); }

engine::Node* openMenu(Walker& w, VillageMapBuild* slot, const std::string& what) {
    w.tapAt(tapPoint(slot));
    return w.need("the ring menu of " + what, [slot] { return slot->getMenu(); });
}

// Only sideways drags, at most 12. On a window 900 wide, a site at x 1300 comes to about 1000 and
// then 700, where the loop ends. Holding before the lift keeps a slide from carrying the site past
// the window.
void bringIntoView(Walker& w, VillageMap* map, VillageMapBuild* slot, const std::string& what) {
    const engine::Size win = engine::Director::shared()->getWinSize();
    const float y = win.height / 3;
    for (int i = 0; i < 12 && !onScreen(tapPoint(slot)); ++i) {
        // A site off to the right comes nearer as the finger moves left.
        const float step = tapPoint(slot).x > win.width ? -win.width / 3 : win.width / 3;
        drag(w, engine::Vec2(win.width / 2, y), engine::Vec2(win.width / 2 + step, y), true);
        w.until("the slide ends", [map] { return !map->isTouching() && map->getVelocity() == 0; });
    }
    if (!onScreen(tapPoint(slot))) w.fail(kExitStepMissed, what + " on screen");
}

VillageMapBuild* enterBuilding(Walker& w, int buildType, const std::string& what, const std::string& screen,
                               const std::function<bool()>& opened) {
    VillageMap* map = openMap(w);
    VillageMapBuild* building = nullptr;
    for (const auto& slot : map->getBuilds()) {
        // With several buildings of the type, the last one in the map's list is entered.
        if (slot->getBuildType() == buildType) building = slot;
    }
    if (!building) w.fail(kExitStepMissed, what + " on the village map");
    bringIntoView(w, map, building, what);
    engine::Node* menu = openMenu(w, building, what);
    w.tap(w.need("its enter button", [menu] { return Walker::byTag(menu, VillageMapBuild::kMenuEnter); }));
    w.until(screen, opened);
    return building;
}

TrainingEntranceLayer* enterTrainingHub(Walker& w) {
    constexpr int kTrainingBuilding = 92303;
    TrainingEntranceLayer* hub = nullptr;
    // The condition fills `hub` while it polls, so the pointer is set once enterBuilding returns.
    enterBuilding(w, kTrainingBuilding, "the training building", "the training hub",
                  [&hub] { return (hub = onTop<TrainingEntranceLayer>()) != nullptr && hub->isRunning(); });
    return hub;
}

void tapEntrance(Walker& w, TrainingEntranceLayer* hub, TMButton* entrance, const std::string& what) {
    if (!entrance) w.fail(kExitStepMissed, "the training hub has no " + what);
    const float width = GameLayer::instance()->winSize.width;
    auto inView = [entrance, width] {
        const float x = entrance->getParent()->convertToWorldSpace(entrance->getPosition()).x;
        return x > 0 && x < width;
    };
    // Only the horizontal position decides, and one arrow tap must be enough to bring the entrance
    // in.
    if (!inView()) {
        // The strip holds three frames: the right arrow shows the far one, the left the first.
        const float x = entrance->getParent()->convertToWorldSpace(entrance->getPosition()).x;
        w.tap(x >= width ? hub->rightArrow : hub->leftArrow);
        w.until(what + " in view", inView);
    }
    w.tap(entrance);
}

}  // namespace kt::walks::village
