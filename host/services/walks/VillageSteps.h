// Steps on the home screen's village map that more than one walk takes: opening the map
// from the village tab, where a tap on a site lands, a finger dragged over the map, a
// site's ring menu, the map moved until a site is on screen, and a building entered.
#pragma once

#include <functional>
#include <string>

#include "engine/Types.h"
#include "host/services/walks/Walk.h"

class TMButton;
class TrainingEntranceLayer;
class VillageMap;
class VillageMapBuild;
namespace engine {
class Node;
}

namespace kt::walks::village {

// Goes back to the home screen and waits for the map under the launcher.
VillageMap* openMap(Walker& w);
// Inside the square over the site's base.
engine::Vec2 tapPoint(VillageMapBuild* slot);
bool onScreen(engine::Vec2 p);
// The finger lifts while it moves (the map slides on), or after it stopped (`hold`).
void drag(Walker& w, engine::Vec2 from, engine::Vec2 to, bool hold = false);
// Taps the site and waits for its ring menu.
engine::Node* openMenu(Walker& w, VillageMapBuild* slot, const std::string& what);
// Drags the map a third of the screen at a time, without a slide, towards the site until
// it is on screen.
void bringIntoView(Walker& w, VillageMap* map, VillageMapBuild* slot, const std::string& what);
// Opens the map, brings the site of that building type into view, taps it and its ring
// menu's enter button, and waits until `opened` holds (`screen` names what opens); the
// site entered. `what` names the building in the walk's lines.
VillageMapBuild* enterBuilding(Walker& w, int buildType, const std::string& what, const std::string& screen,
                               const std::function<bool()>& opened);

// Enters the training building and waits for the training hub on top.
TrainingEntranceLayer* enterTrainingHub(Walker& w);
// Brings the entrance into view by the hub's arrows and taps it.
void tapEntrance(Walker& w, TrainingEntranceLayer* hub, TMButton* entrance, const std::string& what);

}  // namespace kt::walks::village
