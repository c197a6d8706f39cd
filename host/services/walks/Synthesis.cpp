// The synthesis screen, by the training hub's entrance: on the three-to-one page the main card (7003)
// and its two materials (7005, 7006) chosen through the picker, the synthesis sent ("hc")
// and the changed card shown turning over, then the list of heroes that can become gods.
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/ChangeGodList.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The recipe's three cards, which the player's record must hold when the walk starts: the picker
// has to offer each of them, or the walk fails.
constexpr int kMainCard = 7003;
constexpr int kMaterials[] = {7005, 7006};

// Null when there is no stack, when it is empty, or when its top screen is of another type. So the
// same call serves to wait for a screen to open (not null) and for it to close (null again).
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// Looked up afresh on each call, since the synthesis changes these records. A card no longer owned
// is expected to read as a null value.
const Json::Value& cardOf(int id) {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getCardJson(2, id);
}

// Taps the card's face on the open picker and confirms it.
void pickCard(Walker& w, int cardId, const std::string& what) {
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = topOfStack<ScreenEquip>()) != nullptr; });
    engine::Node* face = nullptr;
    for (EquipCell* cell : picker->cells) {
        for (engine::Node* f : cell->faces) {
            // A face that is not a PageOfCard casts to null and is passed over.
            auto* card = dynamic_cast<PageOfCard*>(f);
            if (card && kt::json::intAt(card->get_cardValue(), "card_id") == cardId) face = card;
        }
    }
    if (!face) w.fail(kExitStepMissed, "card " + std::to_string(cardId) + " is not offered for " + what);
    w.say("the picker offers " + std::to_string(picker->candidates.size()) + " card(s) for " + what);
    w.tap(face);
    w.tap(picker->confirmItem);
    // The next tap is meant for the page beneath, so the picker must have left the top of the
    // stack first.
    w.until("the picker closed", [] { return topOfStack<ScreenEquip>() == nullptr; });
}

// The order matters: the main card goes in first, then the materials, and the card's element is
// read on both sides of the synthesis so that the report can tell the change.
void walkSynthesis(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    TrainingEntranceLayer* entrances = village::enterTrainingHub(w);
    village::tapEntrance(w, entrances, entrances->buttons[TrainingEntranceLayer::Synthesis], "the synthesis entrance");
    CombineLayer* screen = nullptr;
    // Being on top of the stack is not enough: the screen must also be running before its page is
    // tapped.
    w.until("the synthesis screen", [&] { return (screen = topOfStack<CombineLayer>()) && screen->isRunning(); });
    w.say("the training hub's synthesis entrance shows " + std::to_string(screen->getPageCount()) +
          " recipe page(s): " + screen->desc->getString());

    CombineCell* page = screen->cells[0].get();
    // The card node's own origin, turned into world coordinates because tapAt takes a point and
    // not a node.
    w.tapAt(page->cardNode->convertToWorldSpace(engine::Vec2(0, 0)));
    pickCard(w, kMainCard, "the main card");
    w.until("the main card on the page", [page] { return page->mainCardId == kMainCard; });
    w.say("main card " + std::to_string(kMainCard) + ": " + screen->name_label->getString());
    // Slots count from 1 and the array from 0: slot 1 is the node "slot1" and takes 7005, slot 2
    // is "slot2" and takes 7006.
    for (int slot = 1; slot <= 2; ++slot) {
        engine::Node* area = w.need("material slot " + std::to_string(slot),
                                    [page, slot] { return Walker::byName(page, "slot" + std::to_string(slot)); });
        w.tap(area);
        pickCard(w, kMaterials[slot - 1], "slot " + std::to_string(slot));
    }
    engine::Node* combine = w.need("the combine button", [page] { return page->combineButton; });
    // Read before the tap, because the answer overwrites the card's record.
    const int before = kt::json::intAt(cardOf(kMainCard), "card_style");
    w.tap(combine);
    w.until("the changed card turned over", [page] { return idle() && page->resultShown; });
    expectSynthesisAsBuilt(w);
    const int after = kt::json::intAt(cardOf(kMainCard), "card_style");
    // True only when both records are gone. It words the report and does not fail the walk.
    const bool consumed = cardOf(kMaterials[0]).isNull() && cardOf(kMaterials[1]).isNull();
    w.say("\"hc\" answered: card " + std::to_string(kMainCard) + " element " + std::to_string(before) + " -> " +
          std::to_string(after) + (consumed ? ", both materials consumed" : ", materials kept"));
    // A second tap on the same spot dismisses the result face.
    w.tapAt(page->cardNode->convertToWorldSpace(engine::Vec2(0, 0)));
    w.until("the result face taken away", [page] { return !page->resultShown; });

    if (!screen->changeGodButton) w.fail(kExitStepMissed, "no god list button (\"chengshen\" is not \"on\")");
    w.tap(screen->changeGodButton);
    ChangeGodList* list = nullptr;
    // The list is captured by reference because the condition itself sets it, for use after the
    // wait.
    w.until("the god list", [&list] { return (list = topOfStack<ChangeGodList>()) != nullptr && list->isRunning(); });
    // The hero count comes from the static data, the row count below from the screen itself.
    const size_t gods = KTStatic::shared()->getGodHeroIds().size();
    w.say("the god list shows " + std::to_string(gods) + " hero(es) in " + std::to_string(list->rowCount) + " row(s)");
    backToVillage(w);
    // An empty screen stack is what marks the home screen here.
    w.until("the home screen again", [hub] { return hub->getScreenStack()->count() == 0; });
}

}  // namespace

void addSynthesisWalk(WalkTable& table) {
    table.addOnce("synthesis", walkSynthesis, "the materials it consumes are gone");
}

}  // namespace kt::walks
