// The card-growth screens, each by the way a player takes (the story's first boss brought
// the player up to every entrance's level): from the training hub's synthesis screen, a
// card's element changed for pills and silver ("hd"); the body art of the squad's first hero
// trained from the squad screen ("hh") and, from the body-art screen, one level-60 hero's
// body-art experience inherited by the other ("hx"); by the hub's entrances, a cell of a
// card strengthened with an element pill ("hz") and a page of its equipment materials chosen
// and turned, the eight inner gates with one gate's help panel, and the role's veteran
// reborn for gold ("hi").
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/KTEightInnerGatesLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/RenewalLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/TransferSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// Looks only at the last entry of the screen stack. A missing stack, an empty one and a top screen
// of another type all give null, so a wait can poll it while screens change, and a screen covered
// by another does not count.
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// The element change's pills (an owned stack's static id).
constexpr int kElementPill = 47136;

// The squad screen opens body art from this player level.
constexpr int kBodyArtLevel = 10;

// The cast picks the const getCardJson, because access through the record's writable side counts
// as a write. The result is a reference into the record, so it is best read at once and not held
// across an answer.
const Json::Value& cardOf(int id) {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getCardJson(2, id);
}

// Looks the card up afresh on every call. The same expression therefore gives the old value before
// an answer and the new one after it, which the walks use for their before and after lines.
int cardValue(int id, const char* key) { return kt::json::intAt(cardOf(id), key); }

std::string elementOf(int id) { return KTStatic::getKeltoGroupName(cardValue(id, "card_style")); }

// The first card of the open picker, confirmed.
void pickFirst(Walker& w, const std::string& what) {
    // Set inside the wait's condition, which holds only while the picker is the top screen.
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = topOfStack<ScreenEquip>()) != nullptr; });
    // Both levels are checked before indexing: the picker may have no group at all, or a first
    // group without a face.
    if (picker->cells.empty() || picker->cells[0]->faces.empty())
        w.fail(kExitStepMissed, "the picker lists no card for " + what);
    w.tap(picker->cells[0]->faces[0]);
    // The tap is taken up by the picker in its own time, so confirming waits until a record is
    // really chosen. After the confirmation nothing is awaited here: each caller waits for the
    // card to arrive on its own screen.
    w.until("a card picked for " + what, [&] { return !picker->chosenRecord.isNull(); });
    w.tap(picker->confirmItem);
}

// Enters the training building and the hub's entrance, and waits for its screen on top.
template <class T>
T* throughTheTrainingHub(Walker& w, TrainingEntranceLayer::Entrance e, const std::string& what) {
    // T must be the screen that entrance e opens. With another type the cast below stays null and
    // the wait cannot be met. The enum value is also the index into the hub's buttons.
    TrainingEntranceLayer* entrances = village::enterTrainingHub(w);
    village::tapEntrance(w, entrances, entrances->buttons[e], what + "'s entrance");
    T* screen = nullptr;
    w.until(what, [&] { return (screen = topOfStack<T>()) && screen->isRunning(); });
    return screen;
}

void walkElementChange(Walker& w) {
    // The synthesis screen is only the way in; nothing is combined on it.
    auto* synthesis = throughTheTrainingHub<CombineLayer>(w, TrainingEntranceLayer::Synthesis, "the synthesis screen");
    w.tap(synthesis->changeAttButton);
    ChangeAttLayer* change = nullptr;
    w.until("the element-change screen",
            [&] { return (change = topOfStack<ChangeAttLayer>()) && change->isRunning(); });
    w.say("the training hub's synthesis screen opens the element change, pills" + change->pillCountLabel->getString());
    // The light is used twice: the first tap opens the picker, and after the change a tap on the
    // same node turns the result back to the card.
    if (!change->shining) w.fail(kExitStepMissed, "the element-change screen has no light to choose a card by");
    w.tap(change->shining.get());
    pickFirst(w, "the element change");
    // Both are awaited because both are used next: the id names the card in every later check, and
    // the change button may not exist until a card is chosen.
    w.until("the card chosen", [change] { return change->chosenCardId != 0 && change->changeButton; });
    const int card = change->chosenCardId;
    // Has to be read before the change is sent, since elementOf reads the live record and would
    // give the new element afterwards.
    const std::string before = elementOf(card);
    w.say("card " + std::to_string(card) + " chosen, element " + before);
    // The count from before the tap lets the wait tell this tap's answer from an earlier one.
    const uint64_t changes = w.repliesRead("hd");
    w.tap(change->changeButton);
    w.untilRead("the element change's answer (\"hd\")", "hd", changes);
    // The answer is read in its own order: silver, pills left, then the changed card.
    // expectCardsAsBuilt goes on from where the two reads left the cursor.
    Built changed = w.built("hd");
    w.expect("the silver after \"hd\"", ReturnBaseData::instance()->getSilver(), changed.i32());
    w.expect("the element pills after \"hd\"", ReturnBaseData::instance()->getItemCount(kElementPill), changed.i32());
    expectCardsAsBuilt(w, changed, "the card \"hd\" changed");
    // The record is already up to date here, but the screen still has to turn the card over.
    // Tapping the light before resultShown is set would not be the tap that turns it back.
    w.until("the changed card turned", [change] { return idle() && change->resultShown; });
    w.say("\"hd\" answered: card " + std::to_string(card) + " is now " + elementOf(card) + ", pills" +
          change->pillCountLabel->getString());
    w.tap(change->shining.get());
    w.until("the card again", [change] { return !change->resultShown; });
    backToVillage(w);
}

// The two level-60 heroes of the login: the first has body-art experience to give.
constexpr int kInheritSource = 7007;
constexpr int kInheritTarget = 7008;

// Starts on the body-art screen and must end there: art is used again after the inheritance screen
// has been closed on top of it.
void walkInheritance(Walker& w, BodyArtLayer* art) {
    // The hub's top-left button covers all but the entrance's lowest points.
    const engine::Rect entrance = Walker::byName(art, "inheritButton")->worldBoundingBox();
    // The y axis points up, so getMinY() is the lower edge. An entrance reaching from y 100 to y
    // 140 is tapped at y 102, in the middle of its width.
    w.tapAt({entrance.getMidX(), entrance.getMinY() + 2});
    BodyArtInheritLayer* inherit = nullptr;
    w.until("the inheritance screen",
            [&] { return (inherit = topOfStack<BodyArtInheritLayer>()) && inherit->isRunning(); });
    // The source is chosen before the target, and the preview logged below needs both.
    pickTransferCard(w, inherit, "sourceArea", kInheritSource, "the inheritance's source");
    pickTransferCard(w, inherit, "targetArea", kInheritTarget, "the inheritance's target");
    w.say("the inheritance screen: " + transferPreview(inherit, kInheritSource, kInheritTarget, "heritage stones"));
    w.tap(Walker::byName(inherit, "inheritButton"));
    // The target id was set by the second pick and goes back to 0 when the inheritance is done, so
    // this serves as the sign of completion in place of a count of answers.
    w.until("the inheritance confirmed", [] { return idle() && ReturnTrainingData::shared()->inheritTargetId == 0; });
    Built inherited = w.built("hx");
    w.expect("the silver after \"hx\"", ReturnBaseData::instance()->getSilver(), inherited.i32());
    // The answer names the stone's id first and then how many are left. The id is read in a
    // statement of its own because C++ does not fix the order in which the arguments of one call
    // are evaluated, and two reads inside the call below could swap the values.
    const int stone = inherited.i32();
    w.expect("the heritage stones after \"hx\"", ReturnBaseData::instance()->getItemCount(stone), inherited.i32());
    w.expect("card " + std::to_string(kInheritTarget) + "'s body-art experience after \"hx\"",
             cardValue(kInheritTarget, "toughExp"), inherited.i32());
    w.say("\"hx\" answered: card " + std::to_string(kInheritTarget) + " body-art experience " +
          std::to_string(cardValue(kInheritTarget, "toughExp")) + ", card " + std::to_string(kInheritSource) + " " +
          std::to_string(cardValue(kInheritSource, "toughExp")) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47160)) + " stones left");
    // Popups left by the inheritance go first, so that the tap on the close button reaches the
    // screen.
    closePopups(w);
    w.tap(inherit->closeBtn);
    // Compared with the pointer and not just the type: the very screen the walk left must be back
    // on top, not a new one.
    w.until("the body-art screen again", [art] { return topOfStack<BodyArtLayer>() == art; });
    w.say("the body-art screen shows card " + std::to_string(art->cardId) + " again");
}

void walkBodyArt(Walker& w, ScreenUI* hub) {
    SquadLayer* squad = openSquadScreen(w);
    if (!squad->bodyArtButton) w.fail(kExitStepMissed, "the squad screen has no body-art button");
    BodyArtLayer* art = nullptr;
    // Checked before the tap, so that a player below level 10 is reported as such and not as a
    // body-art screen that never came.
    w.expect("the player's level against the body art's", w.world().player.level >= kBodyArtLevel, true);
    w.tap(squad->bodyArtButton);
    w.until("the body-art screen", [&] { return (art = topOfStack<BodyArtLayer>()) && art->isRunning(); });
    // An id of 0 means the screen opened without a card, and the first one listed is chosen. A
    // card that is already shown is kept.
    if (art->cardId == 0) {
        if (art->cells.empty() || art->cells[0]->faces.empty()) w.fail(kExitStepMissed, "no card for body art");
        w.tap(art->cells[0]->faces[0]);
        w.until("a card for body art", [art] { return art->cardId != 0; });
    }
    const int card = art->cardId;
    // Copied before the training, because art->experience changes with the answer.
    const int before = art->experience;
    w.say("the body-art screen shows card " + std::to_string(card) + " at level " + std::to_string(art->level) + ", " +
          std::to_string(ReturnBaseData::instance()->get_bodySkillTrainTimes()) + " normal trainings left");
    // This counts requests the server has read, not answers the client has taken. That is why the
    // wait below also asks for idle(): a request being read does not yet mean that the screen and
    // the record are up to date.
    const size_t trainings = requestsRead(w, "hh");
    w.tap(art->normalButton);
    w.until("the training answered", [&w, trainings] { return requestsRead(w, "hh") > trainings && idle(); });
    // The screen's experience is the card's body-art experience the server now holds.
    const int held = w.world().features["cardgrowth"]["cards"][std::to_string(card)]["tough"].asInt();
    w.expect("the body-art experience shown after \"hh\"", art->experience, held);
    w.expect("card " + std::to_string(card) + "'s body-art experience after \"hh\"", cardValue(card, "toughExp"), held);
    Built trained = w.built("hh");
    trained.skip(2);  // the card and its experience, checked above
    w.expect("the silver after \"hh\"", ReturnBaseData::instance()->getSilver(), trained.i32());
    w.expect("the gold after \"hh\"", ReturnBaseData::instance()->getGold(), trained.i32());
    w.say("\"hh\" answered: body-art experience " + std::to_string(before) + " -> " + std::to_string(art->experience) +
          ", " + std::to_string(ReturnBaseData::instance()->get_bodySkillTrainTimes()) + " normal trainings left");
    // The inheritance begins with a tap on this same screen, so whatever the training popped up
    // must be out of the way.
    closePopups(w);
    walkInheritance(w, art);
    backToVillage(w);
}

void walkCellStrength(Walker& w, ScreenUI* hub) {
    auto* screen =
        throughTheTrainingHub<CellStrengthLayer>(w, TrainingEntranceLayer::Cell, "the cell-strengthening screen");
    w.tap(screen->chooseHeroButton);
    pickFirst(w, "cell strengthening");
    // The picker lies over the screen while the card is chosen. Asking for the top of the stack as
    // well makes sure it has gone before the cells are tapped.
    w.until("the hero chosen", [screen] { return screen->chosenCardId > 0 && topOfStack<CellStrengthLayer>(); });
    const int card = screen->chosenCardId;
    // Buttons are indexed from 0 and cells numbered from 1, so button 0 selects cell 1.
    w.tap(screen->cellButtons[0]);
    w.until("the attack cell", [screen] { return screen->selectedCell == 1; });
    // A tab's number cannot be worked out from its button: button 3 gives tab 4, but button 1,
    // used further down, gives tab 100.
    w.tap(screen->tabButtons[3]);
    w.until("the item tab", [screen] { return screen->currentTab == 4; });
    engine::Node* pill = w.need("the element pills", [screen]() -> engine::Node* {
        // The faces are searched by tag, and null is returned as long as the pills' face is not
        // there, so that it can be looked for again.
        for (PageOfCard* face : screen->itemFaces) {
            if (face->getTag() == 9505) return face;
        }
        return nullptr;
    });
    // The face may exist outside the visible part of the list, where a tap would miss it.
    dragIntoView(w, screen->scrollView, pill, "the element pills");
    w.tap(pill);
    // The tag is checked again on the chosen face, so that a tap landing on a neighbour in the
    // list does not pass for the pills.
    w.until("the pills chosen",
            [screen] { return screen->selectedItemFace && screen->selectedItemFace->getTag() == 9505; });
    // Read before the strengthening, as the record holds only the new experience afterwards.
    const int before = cardValue(card, "snake_atk");
    // Gain and silver cost are the screen's forecast for the current choice, so they are logged
    // before the button is tapped.
    w.say("card " + std::to_string(card) + "'s attack cell fed one pill: +" + std::to_string(screen->gain) +
          " predicted, " + screen->levelLabel->getString() + ", " + std::to_string(screen->silverCost) + " silver");
    const uint64_t strengthenings = w.repliesRead("hz");
    w.tap(screen->strengthButton);
    w.untilRead("the strengthening's answer (\"hz\")", "hz", strengthenings);
    // Read in order: silver, the strengthened card, three values passed over, then a number
    // telling whether bag entries follow.
    Built strengthened = w.built("hz");
    w.expect("the silver after \"hz\"", ReturnBaseData::instance()->getSilver(), strengthened.i32());
    expectCardsAsBuilt(w, strengthened, "the card \"hz\" strengthened");
    strengthened.skip(3);  // no card, item or gem taken away
    // An entry's id and count follow only when this is not 0; with 0 nothing more is read. The id
    // is again taken in its own statement, ahead of the count that belongs to it.
    if (strengthened.i32() != 0) {
        const int entry = strengthened.i32();
        w.expect("bag entry " + std::to_string(entry) + "'s count after \"hz\"", stackCount(entry), strengthened.i32());
    }
    w.say("\"hz\" answered: attack cell experience " + std::to_string(before) + " -> " +
          std::to_string(cardValue(card, "snake_atk")) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47136)) + " pills left");

    // The equipment tab's one-star rings fill two pages: the first chosen whole, then the
    // next page turned to, which takes the first one's choice back.
    // First the level-up popup away: only its button closes it.
    auto* levelUp = static_cast<CellStrengthEffectLayer*>(w.need("the cell's level-up popup", [hub]() -> engine::Node* {
        // The whole popup stack is searched and not only its top, since another popup may lie over
        // this one. The cast here is also what makes the static_cast on the result valid.
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; popups && i < popups->count(); ++i) {
            if (auto* p = dynamic_cast<CellStrengthEffectLayer*>(popups->objectAtIndex(i))) return p;
        }
        return nullptr;
    }));
    w.tap(Walker::byName(levelUp, "sure"));
    w.until("the level-up popup closed", [hub] {
        // Again the whole stack is looked through, and no stack at all counts as closed.
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; popups && i < popups->count(); ++i) {
            if (dynamic_cast<CellStrengthEffectLayer*>(popups->objectAtIndex(i))) return false;
        }
        return true;
    });
    w.tap(screen->tabButtons[1]);
    // The tab number may change before its groups are built, so the wait also asks for cells
    // before they are searched.
    w.until("the equipment tab", [screen] { return screen->currentTab == 100 && !screen->cells.empty(); });
    StrengthCell* rings = nullptr;
    // Takes the first group with more than one page and goes on without changing it. The pointer
    // is borrowed: the screen's cells own the group, so it is good only as long as the list is not
    // built anew.
    for (auto& cell : screen->cells) {
        if (!rings && cell->pageCount > 1) rings = cell.get();
    }
    if (!rings) w.fail(kExitStepMissed, "no material group of the equipment tab fills two pages");
    const std::string name =
        KTStatic::shared()->getCardJsonByString(100, kt::json::intAt(rings->records[0], "props_index"), "name");
    w.say("the equipment tab: " + std::to_string(screen->cells.size()) + " cell(s), " + name + " x" +
          std::to_string(rings->size()) + " on " + std::to_string(rings->pageCount) + " pages");
    // Select-all works on the page that is shown, not on the whole group, which is why turning the
    // page can be told from it below.
    w.tap(rings->selectAllItem);
    w.until("page 1 chosen", [rings] { return rings->selectAllMark->isVisible(); });
    w.say("select-all on page 1: " + std::to_string(screen->selectedIds.size()) + " chosen, " +
          std::to_string(screen->silverCost) + " silver");
    // The page controls stand under the third row: the list dragged up until they show.
    dragIntoView(w, screen->scrollView, rings->nextItem, "the material page controls");
    w.tap(rings->nextItem);
    // Pages are numbered from 1, so one tap on next leads from 1 to 2.
    w.until("page 2", [rings] { return rings->currentPage == 2; });
    int shown = 0;
    // A piece without a face on the shown page gives null and adds 0, the others add 1. With 12
    // pieces, 8 of them on page 1, the sum for page 2 would be 4.
    for (int i = 0; i < rings->size(); ++i) shown += rings->faceOf(i) != nullptr;
    w.say("page 2 of " + std::to_string(rings->pageCount) + " shows " + std::to_string(shown) +
          " piece(s); page 1's choice taken back: " + std::to_string(screen->selectedIds.size()) + " chosen, " +
          std::to_string(screen->silverCost) + " silver");
    // The walk leaves without tapping the strengthen button again, so none of the chosen materials
    // are fed.
    backToVillage(w);
}

void walkGates(Walker& w, ScreenUI* hub) {
    auto* gates = throughTheTrainingHub<KTEightInnerGatesLayer>(w, TrainingEntranceLayer::Gates, "the eight gates");
    int open = 0;
    // Each visible open button adds 1. Every gate has an open and a closed button at the same
    // index, and visibility tells which state it is in.
    for (int i = 0; i < KTEightInnerGatesLayer::kGates; ++i) open += gates->openButtons[i]->isVisible();
    w.say("the eight gates: " + std::to_string(open) + " open");
    // Only the button that is showing can be tapped, so the closed one is taken when the open one
    // is hidden.
    TMButton* first = gates->openButtons[0]->isVisible() ? gates->openButtons[0] : gates->closedButtons[0];
    w.tap(first);
    EightInnerGatesReadMe* help = nullptr;
    // help is filled through the capture with its own type, so the plain node that need() returns
    // is not used.
    w.need("the first gate's help", [&]() -> engine::Node* {
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; popups && i < popups->count(); ++i) {
            if ((help = dynamic_cast<EightInnerGatesReadMe*>(popups->objectAtIndex(i)))) return help;
        }
        return nullptr;
    });
    w.say("the first gate opens with: " + Walker::textOf(Walker::byName(help, "condition")));
    // The gate's help is only read; no gate is trained and no answer is compared.
    backToVillage(w);
}

void walkRebirth(Walker& w, ScreenUI* hub) {
    auto* screen = throughTheTrainingHub<RenewalLayer>(w, TrainingEntranceLayer::Renewal, "the rebirth screen");
    // Checked before the first face is taken, as the list can be empty when no card qualifies.
    if (screen->cells.empty() || screen->cells[0]->faces.empty()) w.fail(kExitStepMissed, "no card can be reborn");
    w.tap(screen->cells[0]->faces[0]);
    int card = 0;
    // The assignment inside the condition keeps the id. It is 0 until the choice has reached the
    // shared rebirth data, so the walk cannot go on with card 0.
    w.until("a card chosen", [&card] { return (card = ReturnRenewalData::shared()->renewalSelectId) != 0; });
    // Rebirths and gold are both copied now for the closing line, because the record shows only
    // the new figures after the answer.
    const int before = cardValue(card, "renewal_times");
    const int gold = ReturnBaseData::instance()->getGold();
    w.say("the rebirth screen lists " + std::to_string(screen->cells.size()) + " group(s); card " +
          std::to_string(card) + " chosen, reborn " + std::to_string(before) + " time(s), for " +
          screen->costLabel->getString() + " gold");
    w.tap(screen->startButton);
    confirm(w, "51185");
    HoneShowLayer* shown = nullptr;
    // The display alone could be up while work is still going on, so idle() is asked too before
    // the record is compared.
    w.until("the card reborn", [&] { return idle() && (shown = onPopups<HoneShowLayer>()) != nullptr; });
    // The order in the answer is gold, element, rebirths. The element is compared as well because
    // the answer carries the card's style along with the count.
    Built reborn = w.built("hi");
    w.expect("the gold after \"hi\"", ReturnBaseData::instance()->getGold(), reborn.i32());
    w.expect("card " + std::to_string(card) + "'s element after \"hi\"", cardValue(card, "card_style"), reborn.i32());
    w.expect("card " + std::to_string(card) + "'s rebirths after \"hi\"", cardValue(card, "renewal_times"),
             reborn.i32());
    w.say("\"hi\" answered: card " + std::to_string(card) + " reborn " + std::to_string(before) + " -> " +
          std::to_string(cardValue(card, "renewal_times")) + " time(s), gold " + std::to_string(gold) + " -> " +
          std::to_string(ReturnBaseData::instance()->getGold()));
    // The display takes touches only after its pop-in, and a tap sent earlier would be lost.
    w.until("the display's pop-in", [shown] { return shown->isTouchEnabled(); });
    // A point 10 from the left edge at half height, so y 160 on a window 320 high.
    w.tapAt(engine::Vec2(10, GameLayer::instance()->winSize.height * 0.5f));
    w.until("the display closed", [] { return !onPopups<HoneShowLayer>(); });
    backToVillage(w);
}

void walkCardGrowth(Walker& w) {
    // The steps rely on the village and its screens, so the walk stops at once in any other state,
    // before the first tap.
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the card-growth screens open from the main game");
    ScreenUI* hub = ScreenUI::instance();
    // Brings the game to a known starting point. Each of the five parts sets out from the village
    // and goes back to it at its end, so a new part must do the same.
    backToVillage(w);
    walkElementChange(w);
    walkBodyArt(w, hub);
    walkCellStrength(w, hub);
    walkGates(w, hub);
    walkRebirth(w, hub);
    w.say("back on the home screen");
}

}  // namespace

// Entered as a walk for one run: a second one on the same player would find the card with the
// element the first gave it, and fewer pills, silver and gold.
void addCardGrowthWalk(WalkTable& table) {
    table.addOnce("cardgrowth", walkCardGrowth, "the element it changes is not the one it starts from again");
}

}  // namespace kt::walks
