// The strengthen screen from the main game: the role's first hero (7001) fed spare cards
// up to the top level from its detail screen ("hu", after the question for cards above three stars),
// the success display closed, the advice for a card at the top level taken to its evolution screen, then the
// weapon on slot 1 fed the spare club from its slot's detail ("iu"), the question for the
// emptied list answered. Last, a spare club the server grants is sold from the bag's
// equipment tab through the strengthen screen's sale ("im"). It runs before the
// growth walk, whose evolution asks for the top level this one reaches.
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
// The spare club the server grants for the sale (answers/Strengthen.cpp).
Bytes strengthenSaleGrantBody();
}  // namespace kt::services

namespace kt::walks {

namespace {

constexpr int kFirstCard = 7001;
constexpr int kSpareCards[] = {7901, 7902};
constexpr int kSpareClub = 9521;
constexpr int kClubForSale = 9522;

const Json::Value& ownedOf(int kind, int id) {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getCardJson(kind, id);
}

HoneShowLayer* display() { return onPopups<HoneShowLayer>(); }

// The face frame of the thing with that id on the screen's grid.
engine::Node* faceOf(ScreenHone* screen, int id) {
    for (auto& cell : screen->cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            const int entry = cell->indexOfFrame(static_cast<int>(j));
            if (entry < cell->size() && kt::json::intAt(cell->records[entry], cell->idKey) == id)
                return cell->faceFrames[j];
        }
    }
    return nullptr;
}

// The detail screen's strengthen button, then the strengthen screen it opens.
ScreenHone* openFromDetail(Walker& w, const std::string& what) {
    ScreenThings* detail = nullptr;
    w.until(what + "'s detail screen", [&] { return (detail = onTop<ScreenThings>()) && detail->isRunning(); });
    w.tap(detail->strengthenItem);
    ScreenHone* screen = nullptr;
    w.until("the strengthen screen and its list",
            [&] { return (screen = onTop<ScreenHone>()) && screen->isRunning() && screen->listComplete(); });
    return screen;
}

// The display closed by a tap once its pop-in has ended.
void closeDisplay(Walker& w) {
    HoneShowLayer* shown = nullptr;
    w.until("the success display", [&] { return idle() && (shown = display()) != nullptr; });
    w.until("the display's pop-in", [shown] { return shown->isTouchEnabled(); });
    w.tapAt(engine::Vec2(10, GameLayer::instance()->winSize.height * 0.5f));
    w.until("the display closed", [] { return display() == nullptr; });
}

// The things the answer as built names fed (the list after the changed ones) are gone.
void expectFedGone(Walker& w, Built& answer, int kind, const std::string& code) {
    const int32_t count = answer.i32();
    for (int32_t i = 0; i < count && answer.ok(); ++i) {
        const int id = answer.i32();
        w.expect("fed thing " + std::to_string(id) + " after \"" + code + "\"",
                 ownedOf(kind, id).isObject() ? "kept" : "gone", "gone");
    }
    if (!answer.ok()) w.fail(kExitValueWrong, "\"" + code + "\" as built holds no whole list of the fed things");
}

std::string nameOf(int kind, int id) {
    return KTStatic::shared()->getCardJsonByString(
        kind, kt::json::intAt(ownedOf(kind, id), kind == 2 ? "card_index" : "props_index"), "name");
}

// The bag's equipment tab sells the granted club through the strengthen screen's sale.
void sellFromTheBag(Walker& w) {
    w.services()->game().pushReply("up", 0, kt::services::strengthenSaleGrantBody());
    w.until("the spare club granted", [] { return ownedOf(0, kClubForSale).isObject(); });
    BagLayer* bag = openBag(w);
    w.tap(bag->equipTabButton);
    w.until("the equipment tab",
            [bag] { return bag->currentTab == BagLayer::kTabEquipment && bag->multipleSellButton; });
    w.tap(bag->multipleSellButton);
    ScreenHone* screen = nullptr;
    w.until("the sale screen", [&] {
        return (screen = onTop<ScreenHone>()) && screen->isRunning() && screen->mode == 1 && screen->listComplete();
    });
    engine::Node* club = faceOf(screen, kClubForSale);
    if (!club) w.fail(kExitStepMissed, "the spare club is not offered for sale");
    w.tap(club);
    w.say("the sale screen of the bag's equipment: " + std::to_string(screen->cells.size()) +
          " star group(s), the spare " + nameOf(0, kClubForSale) + " picked: " + Walker::textOf(screen->infoLabel));
    const int silver = ReturnBaseData::instance()->getSilver();
    const uint64_t sales = w.repliesRead("im");
    w.tap(screen->mainItem);
    w.untilRead("the sale's answer (\"im\")", "im", sales);
    {
        // The silver and the pieces the sale took, as the server built them.
        Built sold = w.built("im");
        w.expect("the silver after \"im\"", ReturnBaseData::instance()->getSilver(), sold.i32());
        for (int32_t i = 0, n = sold.i32(); i < n && sold.ok(); ++i) {
            const int piece = sold.i32();
            w.expect("piece " + std::to_string(piece) + " after its sale",
                     ownedOf(0, piece).isObject() ? "kept" : "gone", "gone");
        }
    }
    w.until("the club sold", [] { return idle() && !ownedOf(0, kClubForSale).isObject(); });
    w.until("the sale screen again and its list",
            [&] { return (screen = onTop<ScreenHone>()) && screen->isRunning() && screen->listComplete(); });
    if (faceOf(screen, kClubForSale)) w.fail(kExitStepMissed, "the sold club is still offered");
    w.say("\"im\" answered: piece " + std::to_string(kClubForSale) + " sold, silver " + std::to_string(silver) +
          " -> " + std::to_string(ReturnBaseData::instance()->getSilver()) + ", the sale screen again without it");
    backToVillage(w);
    w.until("the main game again",
            [] { return !onTop<ScreenHone>() && (!BagLayer::existing() || !BagLayer::existing()->isRunning()); });
}

void walkStrengthen(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the strengthen screen opens from the main game");
    backToVillage(w);
    ReturnBaseData* record = ReturnBaseData::instance();

    // The first hero, from its detail screen, opened from the bag's hero tab (by now another
    // hero stands on slot 1).
    BagLayer* bag = openBag(w);
    openBagTab(w, bag, bag->keltoTabButton, "hero");
    selectInBag(w, bag, BagLayer::kTabHeroes, kFirstCard, "card 7001");
    w.tap(bag->introduceButton);
    ScreenHone* screen = openFromDetail(w, "card 7001");
    const int level = kt::json::intAt(ownedOf(2, kFirstCard), "card_level");
    w.say("the strengthen screen of " + nameOf(2, kFirstCard) + " at level " + std::to_string(level) + ": " +
          std::to_string(screen->cells.size()) + " star group(s), " + Walker::textOf(screen->infoLabel));
    // Spare cards until the prediction reaches the top level.
    for (int id : kSpareCards) {
        if (screen->atMaximum) break;
        engine::Node* face = faceOf(screen, id);
        if (!face) w.fail(kExitStepMissed, "card " + std::to_string(id) + " is not offered");
        dragIntoView(w, screen->scrollView, face, "card " + std::to_string(id));
        w.tap(face);
    }
    const Json::Value picked = KTStatic::finalJson(screen->selectedIds);
    if (picked.empty()) w.fail(kExitStepMissed, "no spare card was picked");
    w.say("spare card(s) picked: " + Walker::textOf(screen->infoLabel) + ", cost " + Walker::textOf(screen->costLabel));
    const int silver = record->getSilver();
    w.tap(screen->mainItem);
    MyAlertView* ask = nullptr;
    w.until("the question 50013", [&] { return (ask = openQuestion(w, "50013")) != nullptr; });
    w.say("the question: " + ask->getMessages().front());
    const uint64_t feedings = w.repliesRead("hu");
    w.tap(ask->getConfirmButton());
    w.untilRead("the feeding's answer (\"hu\")", "hu", feedings);
    Built fedCards = w.built("hu");
    w.expect("the silver after \"hu\"", record->getSilver(), fedCards.i32());
    expectCardsAsBuilt(w, fedCards, "the card \"hu\" strengthened");
    expectFedGone(w, fedCards, 2, "hu");
    w.until("the cards fed", [] { return idle() && display() != nullptr; });
    w.say("\"hu\" answered: card 7001 level " + std::to_string(level) + " -> " +
          std::to_string(kt::json::intAt(ownedOf(2, kFirstCard), "card_level")) + ", silver " + std::to_string(silver) +
          " -> " + std::to_string(record->getSilver()) + ", " + std::to_string(picked.size()) + " spare card(s) gone");
    closeDisplay(w);
    MyAlertView* advice = nullptr;
    w.until("the advice 50509", [&] { return (advice = openQuestion(w, "50509")) != nullptr; });
    w.say("the advice: " + advice->getMessages().front());
    w.tap(advice->getConfirmButton());
    // The player is past the evolution's level: "sure" opens the card's evolution screen.
    EvolutionLayer* evolution = nullptr;
    w.until("the evolution screen", [&] { return (evolution = onTop<EvolutionLayer>()) && evolution->isRunning(); });
    w.expect("the card the evolution screen shows", evolution->selectedCardId, kFirstCard);
    w.say("\"sure\" opens the evolution screen of card " + std::to_string(evolution->selectedCardId));
    backToVillage(w);

    // The weapon on slot 1, from its slot.
    SquadLayer* squad = openSquadScreen(w);
    if (squad->weaponRecord.isNull()) w.fail(kExitStepMissed, "slot 1 holds no weapon");
    const int weapon = kt::json::intAt(squad->weaponRecord, "props_id");
    const int pieceLevel = kt::json::intAt(squad->weaponRecord, "props_level");
    w.tap(squad->slotButtons[0]);
    screen = openFromDetail(w, "the weapon");
    engine::Node* club = faceOf(screen, kSpareClub);
    if (!club) w.fail(kExitStepMissed, "the spare club is not offered");
    w.tap(club);
    w.say("the strengthen screen of " + nameOf(0, weapon) + ": the spare " + nameOf(0, kSpareClub) + " picked, " +
          Walker::textOf(screen->infoLabel));
    const uint64_t pieceFeedings = w.repliesRead("iu");
    w.tap(screen->mainItem);
    w.untilRead("the feeding's answer (\"iu\")", "iu", pieceFeedings);
    Built fedPiece = w.built("iu");
    w.expect("the silver after \"iu\"", ReturnBaseData::instance()->getSilver(), fedPiece.i32());
    expectItemsAsBuilt(w, fedPiece, "the piece \"iu\" strengthened");
    expectFedGone(w, fedPiece, 0, "iu");
    w.until("the weapon fed", [] { return idle() && display() != nullptr; });
    w.say("\"iu\" answered: weapon " + std::to_string(weapon) + " level " + std::to_string(pieceLevel) + " -> " +
          std::to_string(kt::json::intAt(ownedOf(0, weapon), "props_level")));
    closeDisplay(w);
    // The club was the last spare weapon: the empty list is told once the display is gone.
    MyAlertView* none = nullptr;
    w.until("the empty-list question", [&] { return (none = openQuestion(w, "item")) != nullptr; });
    w.say("no spare weapon left: " + none->getMessages().front());
    w.tap(none->getCancelButton());
    backToVillage(w);

    sellFromTheBag(w);
    w.say("back on the home screen");
}

}  // namespace

void addStrengthenWalk(WalkTable& table) { table.addOnce("strengthen", walkStrengthen, "it feeds every spare card"); }

}  // namespace kt::walks
