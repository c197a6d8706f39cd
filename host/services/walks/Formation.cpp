// The formation screen from the squad screen's formation button: the third starter hero
// put on the squad's second slot through its picture and the picker ("hp"), then moved to
// position 1 on the positions tab; squad 1 switched to and back ("hs") on the squads tab;
// the love rooms fetched ("rc"), their first position bought ("ra") and a hero seated
// there through its head and the picker ("rb"). A later walk, once the story has raised the
// player's level past the third squad's, opens that empty squad by its open button ("he").
#include <string>

#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/Squads/LoveRoomCell.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"
#include "host/services/walks/WorldFacts.h"

namespace kt::walks {

namespace {

constexpr int kThirdHero = 7003;
// The spare hero no other walk uses (a seated hero is offered nowhere else).
constexpr int kLoveRoomHero = 7010;
// The formation button of the squad screen's strip, by its tutorial tag.
constexpr int kFormationButtonTag = 200011;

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

// Picks the card on the open picker and confirms it; the card picked.
int pickOn(Walker& w, int cardId, const std::string& what) {
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = onTop<ScreenEquip>()) != nullptr; });
    engine::Node* face = pickerFace(picker, cardId);
    if (!face) w.fail(kExitStepMissed, "the picker for " + what + " offers card " + std::to_string(cardId));
    w.tap(face);
    w.until(what + " chosen", [&] { return picker->chosenId != 0; });
    const int chosen = picker->chosenId;
    w.tap(picker->confirmItem);
    w.until("the picker closed", [] { return onTop<ScreenEquip>() == nullptr; });
    return chosen;
}

// The positions of the room the love-room answers keep bought, and the card in each seat.
const Json::Value& boughtSeats(Walker& w, int room) {
    return w.world().features["formation"]["rooms"][std::to_string(room)];
}

// The third squad (group 4) holds no hero yet: its cell, dragged into view, offers the open
// button. "he" opens it empty, so the redrawn cell still counts no hero.
void openEmptySquad(Walker& w, SetSquadLayer* screen) {
    constexpr int kSquad = 2;
    const int group = SetSquadLayer::groupOfSquad(kSquad);
    engine::Node* open = w.need("squad 3's open button", [screen] { return button(screen, kSquad, "open"); });
    dragIntoView(w, screen->listView, open, "squad 3's open button");
    // Read afresh: the answers make the list on the first opening.
    auto opened = [&w]() -> const Json::Value& { return w.world().features["formation"]["opened"]; };
    const Json::ArrayIndex before = opened().size();
    w.tap(open);
    w.until("squad 3 opened (\"he\")", [&] { return idle() && opened().size() == before + 1; });
    w.expect("the group the formation answers opened", opened()[before].asInt(), group);
    engine::Node* filled = w.need("squad 3's hero count", [screen] { return button(screen, kSquad, "filled"); });
    const int slots = kt::json::intAt(KTStatic::shared()->getLevelJson(record()->getLevel() - 1), "heroSlots");
    w.expectShows(filled, "squad 3's hero count",
                  std::to_string(facts::cardsPlaced(w.world(), group, slots)) + "/" + std::to_string(slots));
    w.say("squad 3's open button: \"he\" opened group " + std::to_string(group) + ", " + Walker::textOf(filled) +
          " heroes");
}

// Each room's bought positions, as the client keeps them for the cells, against the server's.
void expectRoomsAsHeld(Walker& w) {
    const Json::Value& states = record()->loveRoomUnlockStates;
    for (int r = 0; r < kt::json::size(states); ++r) {
        const Json::Value& kept = kt::json::element(states, r);
        const Json::Value& held = boughtSeats(w, r);
        const std::string of = "room " + std::to_string(r + 1) + "'s bought positions";
        w.expect(of, kt::json::size(kept), static_cast<int64_t>(held.size()));
        for (int k = 0; k < kt::json::size(kept) && k < static_cast<int>(held.size()); ++k)
            w.expect(of + " (" + std::to_string(k + 1) + ")", kt::json::toInt(kt::json::element(kept, k)),
                     held[k].asInt());
    }
}

void walkLoveRoom(Walker& w, SetSquadLayer* screen) {
    w.tap(screen->tabButtons[2]);
    w.until("the love-room tab", [screen] { return idle() && screen->currentTab == 2 && !screen->roomCells.empty(); });
    LoveRoomCell* room = screen->roomCells[0].get();
    const int group = room->squadNumber;
    // One position a level row opens; none bought yet.
    const int open = room->levelIndex + 1;
    w.expectShows(room->countLabel, "the seated heroes of room 1", "0/" + std::to_string(open));
    w.expect("the positions the love-room answers keep bought", static_cast<int64_t>(boughtSeats(w, 0).size()), 0);
    expectRoomsAsHeld(w);
    w.say("\"rc\" answered: " + std::to_string(screen->roomCells.size()) + " love room(s), " +
          room->countLabel->getString() + " seated");
    const int silver = w.world().player.silver;
    w.tap(room->unlockButtons[0]);
    MyAlertView* question = nullptr;
    w.until("the unlock question", [&question] { return (question = openAlert()) != nullptr; });
    const std::string asked = question->getMessages().empty() ? std::string() : question->getMessages()[0];
    w.say("the question: " + asked);
    w.tap(question->getConfirmButton());
    // Each reply rebuilds the room cells (one written twice, twice): they are found again.
    w.until("position 1 of room 1 bought", [screen] {
        return idle() && !screen->roomCells.empty() && !screen->roomCells[0]->unlockButtons[0]->isVisible();
    });
    // The question's price is what the server took.
    w.expectIn("the seat's price", asked, std::to_string(silver - w.world().player.silver) + " ");
    w.expect("the positions bought", static_cast<int64_t>(boughtSeats(w, 0).size()), 1);
    expectRoomsAsHeld(w);
    w.say("\"ra\" answered: the first seat is open, silver " + std::to_string(silver) + " -> " +
          std::to_string(w.world().player.silver));

    // The bought seat's head opens the picker; the hero chosen sits there ("rb"). The
    // reply rebuilds the room cells.
    room = screen->roomCells[0].get();
    w.tap(room->headButtons[0]);
    const int hero = pickOn(w, kLoveRoomHero, "a hero for the love room");
    w.until("the hero seated (\"rb\")", [] { return idle(); });
    w.expect("the seat the love-room answers gave card " + std::to_string(hero),
             facts::slotOfCard(w.world(), hero, group), 101);
    room = screen->roomCells[0].get();
    w.expectShows(room->countLabel, "the seated heroes of room 1", "1/" + std::to_string(open));
    w.say("the first seat's head opens the picker; \"rb\" seats card " + std::to_string(hero) + ": " +
          room->countLabel->getString() + " seated");
}

SetSquadLayer* openFormation(Walker& w, SquadLayer* squad) {
    w.tap(w.need("the formation button", [squad] {
        return squad->headList ? squad->headList->getChildByTagRecursively(kFormationButtonTag) : nullptr;
    }));
    SetSquadLayer* screen = nullptr;
    w.until("the formation screen", [&] { return (screen = onTop<SetSquadLayer>()) && screen->isRunning(); });
    return screen;
}

// The first face of the open picker, chosen and confirmed; the card picked.
int pickFirst(Walker& w, const std::string& what) {
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = onTop<ScreenEquip>()) != nullptr; });
    if (picker->cells.empty() || picker->cells[0]->faces.empty()) w.fail(kExitStepMissed, "a card for " + what);
    w.tap(picker->cells[0]->faces[0]);
    w.until(what + " chosen", [&] { return picker->chosenId != 0; });
    const int chosen = picker->chosenId;
    w.tap(picker->confirmItem);
    w.until("the picker closed", [] { return onTop<ScreenEquip>() == nullptr; });
    return chosen;
}

int squadSlotsAt(Walker& w) {
    return kt::json::intAt(KTStatic::shared()->getLevelJson(w.world().player.level - 1), "heroSlots");
}

// At the story's level the squad has more slots than the home screen's head strip shows:
// the strip dragged until its last unlocked head shows, whose tap opens the squad screen on
// that slot; its empty picture places a free hero there ("hp"), and the strip shows it.
void fillTheLastSlot(Walker& w) {
    backToVillage(w);
    SquadHeadList* strip = VillageLayer::existing()->getSquadHeadList();
    const int slots = squadSlotsAt(w);
    w.expect("the unlocked heads at level " + std::to_string(w.world().player.level), strip->getHeroSlotCount(), slots);
    MyScrollView* view = strip->getScrollView();
    SquadHeadCell* last = strip->getCells()[static_cast<size_t>(slots - 1)].get();
    auto shown = [view, last] {
        const engine::Rect cell = last->getBackground()->worldBoundingBox();
        const engine::Vec2 low = view->convertToWorldSpace(engine::Vec2(0, 0));
        return cell.getMinX() >= low.x - 1 && cell.getMaxX() <= low.x + view->getViewSize().width + 1;
    };
    if (shown()) w.fail(kExitStepMissed, "a strip longer than it shows: its last head is in view at once");
    const engine::Vec2 low = view->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 middle(low.x + view->getViewSize().width / 2, low.y + view->getViewSize().height / 2);
    for (int i = 0; i < 6 && !shown(); ++i) {
        w.drag(middle, middle - engine::Vec2(view->getViewSize().width / 3, 0), true);
        w.frames(30);
    }
    if (!shown()) w.fail(kExitStepMissed, "the strip's last head on screen");
    w.say("the head strip holds " + std::to_string(slots) + " heads, more than it shows: dragged, it shows head " +
          std::to_string(slots));
    const engine::Rect cell = last->getBackground()->worldBoundingBox();
    w.tapAt({cell.getMidX(), cell.getMidY()});
    SquadLayer* squad = nullptr;
    w.until("the squad screen on the last slot", [&] {
        return (squad = SquadLayer::existing()) && squad->isRunning() &&
               GameLayer::instance()->get_currentSelectedKeltoSlot() == slots - 1;
    });
    const int group = record()->getCurrentSquad();
    w.expect("the card the squad answers have on slot " + std::to_string(slots),
             facts::cardOnSlot(w.world(), slots, group), 0);
    w.tap(squad->cells[static_cast<size_t>(slots - 1)]->bigPicture());
    const uint64_t placements = w.repliesRead("hp");
    const int hero = pickFirst(w, "the last slot");
    w.untilRead("the placement's answer (\"hp\")", "hp", placements);
    expectPlacementAsBuilt(w);
    w.expect("the slot the squad answers gave card " + std::to_string(hero), facts::slotOfCard(w.world(), hero, group),
             slots);
    w.expect("the position card " + std::to_string(hero) + " shows", positionOf(hero),
             facts::slotOfCard(w.world(), hero, group));
    w.say("its tap opens the squad screen on slot " + std::to_string(slots) + "; \"hp\" puts card " +
          std::to_string(hero) + " there");
    backToVillage(w);
}

// At the story's level the third squad is unlocked and still empty.
void walkSquadOpening(Walker& w) {
    fillTheLastSlot(w);
    backToVillage(w);
    // The squad screen opens on the slot last shown (the last one), and is swiped back to
    // the first; its strip holds the formation button.
    w.expect("the slot the squad screen opens on", GameLayer::instance()->get_currentSelectedKeltoSlot() + 1,
             squadSlotsAt(w));
    SquadLayer* squad = openSquadScreen(w, 0);
    w.say("the squad screen opens on slot " + std::to_string(squadSlotsAt(w)) + " and swipes back to slot " +
          std::to_string(GameLayer::instance()->get_currentSelectedKeltoSlot() + 1));
    SetSquadLayer* screen = openFormation(w, squad);
    w.tap(screen->tabButtons[1]);
    w.until("the squads tab", [screen] { return screen->currentTab == 1 && !screen->squadCells.empty(); });
    w.say("at level " + std::to_string(record()->getLevel()) + " the formation button's squads tab shows " +
          std::to_string(screen->squadCells.size()) + " squads");
    openEmptySquad(w, screen);
    backToVillage(w);
    w.say("the formation screen closes");
}

void walkFormation(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the formation screen opens from the main game");
    backToVillage(w);

    // A second hero in the squad, so there is someone to move: the empty second slot's
    // picture opens the picker.
    SquadLayer* squad = openSquadScreen(w, 1);
    const int group = record()->getCurrentSquad();
    w.tap(squad->cells[1]->bigPicture());
    uint64_t placements = w.repliesRead("hp");
    pickOn(w, kThirdHero, "the second slot");
    w.untilRead("the placement's answer (\"hp\")", "hp", placements);
    expectPlacementAsBuilt(w);
    w.expect("the slot the squad answers gave card 7003", facts::slotOfCard(w.world(), kThirdHero, group), 2);
    w.expect("the position card 7003 shows", positionOf(kThirdHero), facts::slotOfCard(w.world(), kThirdHero, group));
    w.say("\"hp\" answered: card 7003 on position 2");

    // The squad screen's strip holds the formation button.
    squad = SquadLayer::existing();
    SetSquadLayer* screen = openFormation(w, squad);
    std::string positions;
    for (auto* cell : screen->positionCells) positions += " " + std::to_string(cell->getTag());
    w.expect("the positions listed", static_cast<int64_t>(screen->positionCells.size()),
             facts::cardsPlaced(w.world(), group, squad->heroSlots));
    w.say("the formation button opens the positions tab: positions" + positions);
    if (screen->positionCells.size() < 2) w.fail(kExitStepMissed, "fewer than two heroes to move");

    w.tap(screen->positionCells[0]);
    w.until("position 1 selected", [screen] { return screen->selectedCell == screen->positionCells[0]; });
    engine::Node* move = screen->positionCells[1]->getChildByTag(SetSquadLayer::kMoveButtonTag);
    w.until("the move button of position 2", [move] { return move->isVisible(); });
    placements = w.repliesRead("hp");
    w.tap(move);
    w.untilRead("the move's answer (\"hp\")", "hp", placements);
    expectPlacementAsBuilt(w);
    w.expect("the slot the squad answers gave card 7003", facts::slotOfCard(w.world(), kThirdHero, group), 1);
    w.expect("the position card 7003 shows", positionOf(kThirdHero), facts::slotOfCard(w.world(), kThirdHero, group));
    w.expect("the slot the squad answers gave card 7001", facts::slotOfCard(w.world(), 7001, group), positionOf(7001));
    w.say("moved card 7003 to position 1 (\"hp\"); card 7001 now on position " + std::to_string(positionOf(7001)));

    w.tap(screen->tabButtons[1]);
    w.until("the squads tab", [screen] { return screen->currentTab == 1 && !screen->squadCells.empty(); });
    w.say("the squads tab shows " + std::to_string(screen->squadCells.size()) + " squads");
    switchTo(w, screen, 1);
    w.say("switched to squad 1 (\"hs\")");
    switchTo(w, screen, 0);
    w.say("back on squad 0");

    walkLoveRoom(w, screen);
    backToVillage(w);
    w.say("the formation screen closes");
}

}  // namespace

void addFormationWalk(WalkTable& table) {
    table.addOnce("formation", walkFormation, "the love-room seat it buys stays open");
}

void addSquadOpeningWalk(WalkTable& table) {
    table.addOnce("squadopening", walkSquadOpening, "the last slot it fills stays filled");
}

}  // namespace kt::walks
