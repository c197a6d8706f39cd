// What more than one walk asks of the game between steps: whether a request is still
// waiting for its reply, which screen is on top of the hub's stack, which popup of a kind
// is open, the confirmation of an open question, the way into the squad screen and the bag, and a
// list dragged until a node shows.
#pragma once

#include <string>

#include "Classes/UI/ScreenUI/ScreenUI.h"

class BagLayer;
class MyScrollView;
class SquadLayer;
namespace engine {
class Node;
}

namespace kt::walks {

// No request is waiting for its reply.
bool idle();

// The screen on top of the hub's stack when it is a T and still on the stage.
template <class T>
T* onTop() {
    ScreenUI* hub = ScreenUI::existing();
    engine::Array* stack = hub ? hub->getScreenStack() : nullptr;
    auto* top = stack && stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    return top && top->getParent() ? top : nullptr;
}

// The first popup on the hub's popup stack that is a T.
template <class T>
T* onPopups() {
    ScreenUI* hub = ScreenUI::existing();
    engine::Array* popups = hub ? hub->getPopupStack() : nullptr;
    for (unsigned i = 0; popups && i < popups->count(); ++i) {
        if (auto* p = dynamic_cast<T*>(popups->objectAtIndex(i))) return p;
    }
    return nullptr;
}

class Walker;
// Waits for the open question of that tag, says its text and taps its confirm button.
void confirm(Walker& w, const std::string& tag);

// Opens the squad screen at its first slot by the hub's squad tab and waits until it is on
// the stage (it takes the home screen's place).
SquadLayer* openSquadScreen(Walker& w);

// The village is the hub's screen with no screen or popup over it.
bool atHome();

// Back to the home screen by the hub's village tab (it closes every screen over it) and
// waits until the village is on the stage with nothing over it.
void backToVillage(Walker& w);

// Opens the bag through the home screen's main menu and waits until it is on the stage.
BagLayer* openBag(Walker& w);

// Drags the list up until `node`'s middle stands well inside its view (a node the view does
// not show takes no tap).
void dragIntoView(Walker& w, MyScrollView* list, engine::Node* node, const std::string& what);

}  // namespace kt::walks
