// The training hub, entered from the training building (92303) on the village map: the
// strip scrolled by its arrows, the covered last entrance telling it is not open, and sage art trained
// from the hub ("1h"), then the trained card's magic screen opened from the offer after
// the success display, where the filled slot is re-rolled for gold ("1i") and the offered
// force kept ("1j"). No card of the login record is ready for sage art (star step 2,
// level 60, a god's element), so the server grants one as the hub is reached.
#include <json/json.h>

#include <functional>
#include <map>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMButton.h"
#include "host/services/Answers.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
// The card ready for sage art the server grants for this walk (answers/TrainingHub.cpp).
Bytes sageArtGrantBody();
}  // namespace kt::services

namespace kt::walks {

namespace {

constexpr int kTrainingBuilding = 92303;

using E = TrainingEntranceLayer::Entrance;

const ReturnBaseData* record() { return ReturnBaseData::instance(); }

constexpr int kSageCard = 7401;

// The card the server grants, as the player's record now holds it.
// The magic value the granted card's slots hold as the server wrote them (all alike).
int grantedMagic() {
    kt::services::Bytes payload(4, 0);
    const kt::services::Bytes body = kt::services::sageArtGrantBody();
    payload.insert(payload.end(), body.begin(), body.end());
    Built grant(std::move(payload));
    grant.skip(1 + 2 + 18);  // the count, the card's word and id, its head
    return grant.i32() > 0 ? grant.i32() : 0;
}

int grantSageCard(Walker& w) {
    if (!w.services()) w.fail(kExitStepMissed, "the sage-art card comes from the embedded game server");
    w.services()->game().pushReply("up", 0, kt::services::sageArtGrantBody());
    w.until("the sage-art card granted", [] { return record()->getCardJson(2, kSageCard).isObject(); });
    const Json::Value& card = record()->getCardJson(2, kSageCard);
    w.expect("the granted card's level", kt::json::intAt(card, "card_level"), 60);
    w.expect("the granted card's star step", kt::json::intAt(card, "starStep"), 2);
    return kSageCard;
}

// The last of the root layer's children (and theirs) that is a T and wanted.
template <class T>
T* onRoot(Walker& w, const std::function<bool(T*)>& wanted) {
    T* found = nullptr;
    for (engine::Node* c : w.root()->getChildren()) {
        if (auto* t = dynamic_cast<T*>(c); t && wanted(t)) found = t;
        for (engine::Node* n : c->getChildren())
            if (auto* t = dynamic_cast<T*>(n); t && wanted(t)) found = t;
    }
    return found;
}

std::string lastToast(Walker& w) {
    MyMessageNotice* n = onRoot<MyMessageNotice>(w, [](MyMessageNotice*) { return true; });
    return n ? n->getTextLabel()->getString() : "";
}

HoneShowLayer* display() {
    for (engine::Object* o : *ScreenUI::instance()->getPopupStack()) {
        if (auto* d = dynamic_cast<HoneShowLayer*>(o)) return d;
    }
    return nullptr;
}

std::string arrowsShown(TrainingEntranceLayer* h) {
    const bool l = h->leftArrow->isVisible(), r = h->rightArrow->isVisible();
    return l && r ? "both arrows" : l ? "only the left arrow" : r ? "only the right arrow" : "no arrow";
}

TrainingEntranceLayer* enterFromTheVillage(Walker& w) {
    TrainingEntranceLayer* hub = nullptr;
    VillageMapBuild* building =
        village::enterBuilding(w, kTrainingBuilding, "the training building", "the training hub",
                               [&hub] { return (hub = onTop<TrainingEntranceLayer>()) != nullptr; });
    int covered = 0;
    for (int e = 0; e < E::kEntrances; ++e) covered += hub->covers[e] != nullptr;
    w.say("the training building on site " + std::to_string(building->getSlotPosition()) +
          " opens the hub: " + std::to_string(E::kEntrances - covered) + " entrances open, " + std::to_string(covered) +
          " covered, " + arrowsShown(hub));
    return hub;
}

void scrollTheStrip(Walker& w, TrainingEntranceLayer* hub) {
    w.tap(hub->rightArrow);
    w.until("the strip at its end", [hub] { return !hub->rightArrow->isVisible(); });
    w.say("the right arrow scrolls the strip to its end: " + arrowsShown(hub));
    // At the run's level every entrance is open but the last, which no level opens.
    w.tap(hub->buttons[E::Slot]);
    w.until("the covered slot's tip", [&] { return !lastToast(w).empty(); });
    w.expect("the covered slot's tip", lastToast(w), KTStatic::shared()->getTipByID(50949));
    w.say("the covered last entrance: " + lastToast(w));
    w.tap(hub->leftArrow);
    w.until("the strip at its start", [hub] { return !hub->leftArrow->isVisible(); });
    w.say("the left arrow scrolls it back: " + arrowsShown(hub));
}

ScreenMagicIntroduce* trainSageArt(Walker& w, TrainingEntranceLayer* hub, int cardId) {
    w.tap(hub->buttons[E::SageArt]);
    TrainingMagicLayer* sage = nullptr;
    w.until("the sage-art screen", [&sage] { return (sage = onTop<TrainingMagicLayer>()) != nullptr; });
    w.say("the sage-art entrance opens its screen with no card chosen");
    w.tap(Walker::byName(sage->contentNode, "pick"));
    ScreenMagicSelect* picker = nullptr;
    w.until("the sage-art picker", [&picker] { return (picker = onTop<ScreenMagicSelect>()) != nullptr; });
    if (picker->cells.empty() || picker->cells[0]->faceFrames.empty())
        w.fail(kExitStepMissed, "the sage-art picker lists card " + std::to_string(cardId));
    w.tap(picker->cells[0]->faceFrames[0]);
    w.until("a card marked", [picker] { return picker->chosenCardId != 0; });
    w.expect("the card the picker lists first", picker->chosenCardId, cardId);
    w.tap(picker->chooseItem);
    // Found again each frame: a reply may put a new screen in the place of the one found.
    w.until("the card on the sage-art screen",
            [&sage] { return (sage = onTop<TrainingMagicLayer>()) != nullptr && sage->shownCardId != 0; });
    w.say("card " + std::to_string(sage->shownCardId) + " chosen: magic level " + std::to_string(sage->magicLevel) +
          ", " + Walker::textOf(Walker::byName(sage->contentNode, "cost")) + " silver, materials " +
          (sage->materialsReady ? "ready" : "short"));
    // The bag's counts before the step, by thing.
    std::map<int, int> bagBefore;
    for (const Json::Value& entry : kt::json::member(record()->readBaseDataJson(), "propsListJson"))
        bagBefore[kt::json::intAt(entry, "props_index")] = kt::json::intAt(entry, "props_count");
    w.tap(sage->trainButton);
    w.until("the success display", [] { return idle() && display() != nullptr; });
    {
        // The step's answer ("1h"): the money, the slots, what it removed and the materials it took.
        Built sage1h = w.built("1h");
        w.expect("the silver after the step (\"1h\")", static_cast<int64_t>(record()->getSilver()), sage1h.i32());
        w.expect("the gold after the step", static_cast<int64_t>(record()->getGold()), sage1h.i32());
        sage1h.skip(sage1h.i32());  // the slots' forces, checked on the magic screen
        sage1h.skip(2);             // no cards and no things removed: lists of none
        const int taken = sage1h.i32();
        for (int i = 0; i < taken && sage1h.ok(); ++i) {
            sage1h.skip(1);
            const int thing = sage1h.i32();
            const int count = sage1h.i32();
            w.expect("thing " + std::to_string(thing) + " after the step", record()->getItemCount(thing),
                     bagBefore[thing] - count);
        }
    }
    sage = onTop<TrainingMagicLayer>();
    if (!sage) w.fail(kExitStepMissed, "the sage-art screen under the success display");
    const int trained = sage->lastTrainedCardId;
    w.say("\"1h\" answered: card " + std::to_string(trained) + " at magic level " +
          std::to_string(record()->getCardMagicLevel(record()->getCardJson(2, trained))) + ", the screen " +
          (sage->shownCardId == 0 ? "empty again" : "still showing it"));
    w.frames(40);  // the display's pop-in
    w.tap(display());
    MyAlertView* offer = nullptr;
    w.until("the magic screen offered", [&] {
        offer = onRoot<MyAlertView>(
            w, [](MyAlertView* a) { return !a->isClosed() && a->alertTag == TrainingMagicLayer::kAlertTag; });
        return offer != nullptr;
    });
    w.tap(offer->getConfirmButton());
    ScreenMagicIntroduce* magic = nullptr;
    w.until("the magic screen", [&magic] { return (magic = onTop<ScreenMagicIntroduce>()) != nullptr; });
    w.say("\"sure\" opens the magic screen of card " + std::to_string(kt::json::intAt(magic->card, "card_id")));
    return magic;
}

engine::Node* forceOfSlot(ScreenMagicIntroduce* magic, int slot) {
    return Walker::byName(Walker::byName(magic->scrollView, "magicCell" + std::to_string(slot)), "force");
}

// The slot "1h" filled, re-rolled for gold ("1i") at the client's price, and the force the
// popup offers kept by its keep button ("1j").
// The magic screen, found again at each use: a reply may put a new one in its place.
ScreenMagicIntroduce* magicScreen(Walker& w) {
    ScreenMagicIntroduce* magic = onTop<ScreenMagicIntroduce>();
    if (!magic) w.fail(kExitStepMissed, "the magic screen");
    return magic;
}

void rerollSageArt(Walker& w, ScreenMagicIntroduce* magic) {
    const std::string card = std::to_string(kt::json::intAt(magic->card, "card_id"));
    const Json::Value& sage = w.world().features["sageart"];
    const Json::Value& slots = sage["cards"][card];
    if (!slots.isArray() || slots.empty()) w.fail(kExitStepMissed, "a filled sage-art slot on card " + card);
    w.expectShows(forceOfSlot(magic, 0), "the first slot's force", ScreenMagicIntroduce::forceName(slots[0].asInt()));
    // The slots the step did not fill show what the granted card held there.
    const int unfilled = grantedMagic();
    for (int slot = 1; slot < 4; ++slot) {
        const auto at = static_cast<Json::ArrayIndex>(slot);
        w.expectShows(forceOfSlot(magic, slot), "slot " + std::to_string(slot + 1) + "'s force",
                      ScreenMagicIntroduce::forceName(at < slots.size() ? slots[at].asInt() : unfilled));
    }
    const int gold = w.world().player.gold;
    const int price = kt::json::intAt(KTStatic::shared()->getConfigJson("skillStep"), "refreshcost");
    w.tap(magicScreen(w)->washButtons[0]);
    MyAlertView* ask = waitQuestion(w, "washMagic");
    const std::string asked = ask->getMessages().empty() ? std::string() : ask->getMessages()[0];
    w.expectIn("the re-roll's price", asked, std::to_string(price) + " gold");
    w.tap(ask->getConfirmButton());
    ReturnMagicWash* offer = nullptr;
    w.until("the re-rolled force", [&offer] { return idle() && (offer = onPopups<ReturnMagicWash>()) != nullptr; });
    w.expect("the gold the re-roll took", gold - w.world().player.gold, price);
    expectPurse(w, "after the re-roll");
    const int offered = sage["pending"][card]["force"].asInt();
    w.expectShows(Walker::byName(offer, "force"), "the offered force", ScreenMagicIntroduce::forceName(offered));
    w.say("\"1i\" answered: " + asked + " -> " + ScreenMagicIntroduce::forceName(offered) + " offered, gold " +
          std::to_string(gold) + " -> " + std::to_string(w.world().player.gold));
    w.tap(Walker::byName(offer, "keep"));
    w.until("the force kept", [] { return idle() && !onPopups<ReturnMagicWash>(); });
    w.expect("the slot's force the sage-art answers keep", sage["cards"][card][0].asInt(), offered);
    w.expectShows(forceOfSlot(magicScreen(w), 0), "the first slot's force", ScreenMagicIntroduce::forceName(offered));
    w.say("\"1j\" answered: the first slot now shows " + Walker::textOf(forceOfSlot(magicScreen(w), 0)));
}

void walkTrainingHub(Walker& w) {
    backToVillage(w);
    TrainingEntranceLayer* hub = enterFromTheVillage(w);
    scrollTheStrip(w, hub);
    const int cardId = grantSageCard(w);
    w.say("the server grants card " + std::to_string(cardId) + ", ready for sage art");
    hub = onTop<TrainingEntranceLayer>();
    if (!hub) w.fail(kExitStepMissed, "the training hub after the grant");
    rerollSageArt(w, trainSageArt(w, hub, cardId));
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addTrainingHubWalk(WalkTable& table) {
    table.addOnce("traininghub", walkTrainingHub,
                  "a second sage-art step costs more silver, and the forge after it is then short of its cost");
}

}  // namespace kt::walks
