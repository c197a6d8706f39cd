// What more than one walk asks of the game between steps: whether a request is still
// waiting for its reply, which screen is on top of the hub's stack, which popup of a kind
// is open, the confirmation of an open question, the way into the squad screen and the bag, and a
// list dragged until a node shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "host/services/Wire.h"

class BagLayer;
class KTTaskChoiceWay;
class MyAlertView;
class MyScrollView;
class ScreenEquip;
class SquadLayer;
class TMButton;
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

class Built;
class Walker;
// The open question of that tag anywhere on the stage, else null.
MyAlertView* openQuestion(Walker& w, const std::string& tag);
// Waits for the open question of that tag.
MyAlertView* waitQuestion(Walker& w, const std::string& tag);
// The caption over the question's labelled button (a price), else empty.
std::string labelledCaption(MyAlertView* alert);
// Waits for the open question of that tag, says its text and taps its confirm button.
void confirm(Walker& w, const std::string& tag);
// Taps a top-up's buy button and waits until its order reached the channel
// ("PlatformBuyGood") and the order's overlay closed; returns what the channel got.
std::string buyThroughChannel(Walker& w, engine::Node* button);
// Taps the collect button of each reward display the last reply opened, until none is on
// top of the popups.
void collectRewards(Walker& w);

// Opens the squad screen by the hub's squad tab, waits until it is on the stage (it takes
// the home screen's place) and, when it opened on another slot, swipes its hero pages over
// to the slot.
SquadLayer* openSquadScreen(Walker& w, int slot = 0);

// Opens the PvE hub by the hub's task tab and waits until it is the hub's screen.
KTTaskChoiceWay* openPveHub(Walker& w);

// The village is the hub's screen with no screen or popup over it.
bool atHome();
// A home screen on the stage whose top bar is still to come (the frame after a return).
bool homeHalfBuilt();

// Back to the home screen the way a player goes back: the launcher's open menu closed by a
// tap beside it, the top popup by its close button (or a tap beside its frame), the top
// screen by its back button (or the village tab, which shows over every pushed screen),
// another tab's screen by the village tab; until the village is on the stage with nothing
// over it.
void backToVillage(Walker& w);
// Closes the popups over the screens the way a player does (their close buttons, or a tap
// beside their frames), top first, and leaves the screens as they are.
void closePopups(Walker& w);
// The button a player leaves the screen or popup by (a close or back button), else null.
engine::Node* closeButtonOf(engine::Node* screen);

// The amount as the money labels show it (thousands with a "K" above 99999).
std::string moneyText(long value);
// The home screen's top bar: its silver and gold show what the embedded server holds.
void expectPurse(Walker& w, const std::string& when);

// Opens the bag through the home screen's main menu and waits until it is on the stage.
BagLayer* openBag(Walker& w);

// Taps the screen's rules button ("rules"), checks the rules popup shows `rules` rules (its
// "rule0".. labels), says the first and closes the popup by a tap beside its panel.
void readRules(Walker& w, engine::Node* screen, const std::string& what, int rules);
// The same from a help button of another name.
void readRulesFrom(Walker& w, engine::Node* button, const std::string& what, int rules);

// A base-record push ("rs", mode 2) as the server sends it: the client record's own server
// time (a push that said 0 would set the client's clock back), user, VIP level, money topped
// up, player level, gold, silver, trainings, energy, stamina, the story's task in progress,
// top-ups, name, level gifts claimed and a running no-experience state's end, the given rows
// in their place, every other row 0.
kt::services::Bytes recordPush(const std::map<int, int32_t>& rows, const std::map<int, std::string>& texts = {});

// A countdown set once a second from the client's server clock to `end`, checked right after
// it moves: that clock is then the one it was set by, so it reads the time left exactly. One
// stopped at zero moves no more. Walks in real time skip it.
void expectCountdownAfterItsTick(Walker& w, const engine::Node* label, int64_t end, const std::string& what);

// The touch area over the face of an owned id on the bag's hero, equipment or gem tab.
engine::Node* bagFace(BagLayer* bag, int tab, int id);
// Taps the bag's tab button and waits until the tab shows.
void openBagTab(Walker& w, BagLayer* bag, TMButton* tab, const std::string& name);
// Touches the entry (it replaces the tab's first selection, so the small buttons slide
// out) and waits until they stand.
void selectInBag(Walker& w, BagLayer* bag, int tab, int id, const std::string& what);

// Drags the list up until `node`'s middle stands well inside its view (a node the view does
// not show takes no tap).
void dragIntoView(Walker& w, MyScrollView* list, engine::Node* node, const std::string& what);

// The face of an owned card on the open card picker, else null.
engine::Node* pickerFace(ScreenEquip* picker, int cardId);

// A card list of an answer as built, read from where `answer` stands (its count, then each
// card as the login writes it): each card's fields against the client's record of that card,
// which the card screens draw from. The ids read, in order.
std::vector<int> expectCardsAsBuilt(Walker& w, Built& answer, const std::string& what);
// One item (its word, id, type, index, level, then an equipment's fields and gem slots or a
// stack's count) or a list of them likewise, against the client's record of each item.
int expectItemAsBuilt(Walker& w, Built& answer, const std::string& what);
std::vector<int> expectItemsAsBuilt(Walker& w, Built& answer, const std::string& what);
// The requests of that code the embedded game server has read so far: a step waits for its
// request's answer by this (and idle()), not for the value the answer should set.
size_t requestsRead(Walker& w, const std::string& code);
// The count of the owned stack the client holds (0 when none).
int stackCount(int ownedId);

// The last hero placement ("hp") as built: the cards it moved and the weapon a first one
// hands over, each against the client's record.
void expectPlacementAsBuilt(Walker& w);
// The last synthesis ("hc") as built: the card it changed against the client's record, and
// the materials it consumed gone from the client's cards.
void expectSynthesisAsBuilt(Walker& w);

}  // namespace kt::walks
