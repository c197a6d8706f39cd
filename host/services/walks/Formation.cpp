// The formation screen from the home screen: the third starter hero put on position 2
// ("hp"), then moved to position 1 on the positions tab; squad 1 switched to and back
// ("hs") on the squads tab; the love rooms fetched ("rc") and their first position bought
// ("ra"); then another player's squad viewed ("ct") and its view closed by a tap beside it.
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/LoveRoomCell.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kThirdHero = 7003;
constexpr int kRival = 9001;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

int positionOf(int cardId) {
    const ReturnBaseData* r = record();
    const Json::Value& cards = kt::json::member(r->getBaseDataJson(), "cardListJson");
    const std::string key = "card_pos" + std::to_string(record()->getCurrentSquad());
    return kt::json::intAt(kt::json::member(cards, cardId), key.c_str());
}

MyAlertView* openAlert() {
    for (engine::Node* c : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(c);
        if (a && !a->isClosed()) return a;
    }
    return nullptr;
}

engine::Node* button(SetSquadLayer* screen, int squad, const char* name) {
    if (screen->squadCells.size() <= static_cast<size_t>(squad)) return nullptr;
    return Walker::byName(screen->squadCells[static_cast<size_t>(squad)].get(), name);
}

void switchTo(Walker& w, SetSquadLayer* screen, int squad) {
    engine::Node* b = w.need("squad " + std::to_string(squad) + "'s switch button",
                             [screen, squad] { return button(screen, squad, "switch"); });
    w.tap(b);
    const int group = SetSquadLayer::groupOfSquad(squad);
    w.until("squad " + std::to_string(squad) + " current",
            [group] { return idle() && record()->getCurrentSquad() == group; });
}

void walkFormation(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the formation screen opens from the main game");
    ScreenUI* hub = ScreenUI::instance();
    hub->closeScreenChildrens();
    w.until("the home screen", [hub] { return idle() && hub->getScreenStack()->count() == 0; });
    record()->setCurrentSquad(0);

    // A second hero in the squad, so there is someone to move.
    KTServerProtocol::sendProtocol_hp("hp", kThirdHero, 2, 0);
    w.until("card 7003 on position 2", [] { return idle() && positionOf(kThirdHero) == 2; });
    w.say("\"hp\" answered: card 7003 on position 2");

    SetSquadLayer::selectTab = 0;
    SetSquadLayer* screen = SetSquadLayer::create();
    hub->addScreenUiChild(screen);
    w.until("the formation screen", [screen] { return screen->isRunning(); });
    std::string positions;
    for (auto* cell : screen->positionCells) positions += " " + std::to_string(cell->getTag());
    w.say("the positions tab lists positions" + positions);
    if (screen->positionCells.size() < 2) w.fail(kExitStepMissed, "fewer than two heroes to move");

    w.tap(screen->positionCells[0]);
    w.until("position 1 selected", [screen] { return screen->selectedCell == screen->positionCells[0]; });
    engine::Node* move = screen->positionCells[1]->getChildByTag(SetSquadLayer::kMoveButtonTag);
    w.until("the move button of position 2", [move] { return move->isVisible(); });
    w.tap(move);
    w.until("card 7003 on position 1", [] { return idle() && positionOf(kThirdHero) == 1; });
    w.say("moved card 7003 to position 1 (\"hp\"); card 7001 now on position " + std::to_string(positionOf(7001)));

    w.tap(screen->tabButtons[1]);
    w.until("the squads tab", [screen] { return screen->currentTab == 1 && !screen->squadCells.empty(); });
    w.say("the squads tab shows " + std::to_string(screen->squadCells.size()) + " squads");
    switchTo(w, screen, 1);
    w.say("switched to squad 1 (\"hs\")");
    switchTo(w, screen, 0);
    w.say("back on squad 0");

    w.tap(screen->tabButtons[2]);
    w.until("the love-room tab", [screen] { return idle() && screen->currentTab == 2 && !screen->roomCells.empty(); });
    LoveRoomCell* room = screen->roomCells[0].get();
    w.say("\"rc\" answered: " + std::to_string(screen->roomCells.size()) + " love room(s), " +
          room->countLabel->getString() + " seated");
    const int silver = record()->getSilver();
    w.tap(room->unlockButtons[0]);
    MyAlertView* question = nullptr;
    w.until("the unlock question", [&question] { return (question = openAlert()) != nullptr; });
    w.say("the question: " + (question->getMessages().empty() ? std::string() : question->getMessages()[0]));
    w.tap(question->getConfirmButton());
    w.until("position 1 of room 1 bought", [room] { return idle() && !room->unlockButtons[0]->isVisible(); });
    w.say("\"ra\" answered: the first seat is open, silver " + std::to_string(silver) + " -> " +
          std::to_string(record()->getSilver()));

    hub->closeScreenChildrens();
    w.until("the home screen again", [hub] { return hub->getScreenStack()->count() == 0; });
    w.say("the formation screen closes");

    ChoiceSquadLayer::sendCommand(kRival);
    w.until("another player's squad", [] { return idle() && ChoiceSquadLayer::existing() != nullptr; });
    w.frames(30);  // the opening animation
    ChoiceSquadLayer* view = ChoiceSquadLayer::existing();
    ReturnChoiceSquadData* viewed = ReturnChoiceSquadData::shared();
    w.say("\"ct\" answered: " + kt::json::stringAt(viewed->getChoiceSquadJson(), "name") + "'s squad, " +
          std::to_string(view->memberCount()) + " heroes, " + view->shownName + " with " + view->equipNames[0] +
          ", attack " + view->attackLabel->getString());
    w.tapAt(engine::Vec2(2, 2));
    w.until("the view closed", [] { return ChoiceSquadLayer::existing() == nullptr; });
    w.say("a tap beside closes it");
}

}  // namespace

void addFormationWalk(WalkTable& table) {
    table.addOnce("formation", walkFormation, "the love-room seat it buys stays open");
}

}  // namespace kt::walks
