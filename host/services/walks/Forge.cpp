// The equipment forge from an armour piece's detail: the server grants a spare Cuirass and
// two Mail Shirts; the Cuirass's forge button, the
// forge short of material, its alert leading on to the decomposition, two Mail Shirts
// decomposed there ("io") for the Forge Gems, and back on the forge the Cuirass forged
// into the Great Cuirass ("in"), the success display closed and the screens with it.
#include <string>
#include <utility>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
// The spare armour the server grants for this walk (answers/Forge.cpp).
Bytes forgeGrantBody();
}  // namespace kt::services

namespace kt::walks {

namespace {

// Two kinds of number are used here: 9611, 9612 and 9613 are owned ids, the keys of single pieces
// in the role's list, while 45201 is a props_index, which tells what a piece is. Forging changes
// the second and keeps the first.
constexpr int kCuirass = 9611;
constexpr int kCuirassIndex = 45201;
constexpr int kShirts[2] = {9612, 9613};
constexpr int kForgeGem = 47199;

// Looks the piece up afresh on each call, because the answers change the list during the walk. An
// id the role does not own gives a value that is no object, which the waits below use to see a
// piece arrive or disappear.
const Json::Value& pieceOf(int id) {
    return kt::json::member(kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "propsListJson"), id);
}

std::string itemName(int index) { return KTStatic::shared()->getCardJsonByString(0, index, "name"); }

std::string silver() { return std::to_string(ReturnBaseData::instance()->getSilver()); }

// Says what the alert of that tag asks, then presses its first button.
void confirm(Walker& w, const std::string& tag, const std::string& what) {
    // The wait's condition also stores the alert it finds, so `ask` is set once the wait is over.
    MyAlertView* ask = nullptr;
    w.until(what, [&] { return (ask = openQuestion(w, tag)) != nullptr; });
    w.say(what + ": " + ask->getMessages().front());
    w.tap(ask->getConfirmButton());
}

// Gives the first success display on the popup stack, or null when there is none. The walk uses it
// both to see the display open and to see it gone.
HoneShowLayer* successDisplay() {
    engine::Array* popups = ScreenUI::instance()->getPopupStack();
    for (unsigned i = 0; popups && i < popups->count(); ++i) {
        if (auto* p = dynamic_cast<HoneShowLayer*>(popups->objectAtIndex(i))) return p;
    }
    return nullptr;
}

std::string panelText(EquipEvolutionLayer* forge, const char* name) {
    return Walker::textOf(Walker::byName(forge->actionPanel, name));
}

// Each step taps something and then waits for the state the next step needs. The screen pointers
// are filled inside those wait conditions, so they are usable only after the wait that sets them.
void walkForge(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the forge opens from the main game");
    backToVillage(w);
    // Granted only now: the other walks' equipment lists stay as they count them.
    w.services()->game().pushReply("up", 0, kt::services::forgeGrantBody());
    // The grant is pushed rather than asked for by the client, so the walk waits for its effect on
    // the role's data before it opens the bag.
    w.until("the spare armour granted", [] { return pieceOf(kCuirass).isObject(); });
    const Json::Value cuirass = pieceOf(kCuirass);
    if (!cuirass.isObject()) w.fail(kExitStepMissed, "the role owns no spare Cuirass");
    // Its detail screen, from the bag's equipment tab.
    BagLayer* bag = openBag(w);
    openBagTab(w, bag, bag->equipTabButton, "equipment");
    selectInBag(w, bag, BagLayer::kTabEquipment, kCuirass, "the spare Cuirass");
    w.tap(bag->introduceButton);
    ScreenThings* detail = nullptr;
    // Being on top is not enough: the screen must be running and its forge button made, as the
    // next step taps that button.
    w.until("the Cuirass's detail screen",
            [&] { return (detail = onTop<ScreenThings>()) && detail->isRunning() && detail->forgeButton; });
    w.tap(detail->forgeButton);
    EquipEvolutionLayer* forge = nullptr;
    w.until("the forge", [&] { return (forge = onTop<EquipEvolutionLayer>()) && forge->isRunning(); });
    w.say("the forge of " + itemName(kCuirassIndex) + ": " + Walker::textOf(Walker::byName(forge->resultHead, "name")) +
          " at level " + Walker::textOf(Walker::byName(forge->resultHead, "level")) + ", material " +
          panelText(forge, "materialCount") + ", silver " + panelText(forge, "silverCost"));

    w.tap(w.need("the forge button", [&] { return Walker::byName(forge->actionPanel, "forgeButton"); }));
    // This first press forges nothing. Its alert has the tag 50780 and leads to the decomposition,
    // while the same button pressed after it brings up 50781, the confirmation of the forging
    // itself.
    confirm(w, "50780", "the alert");
    EquipDecomposeLayer* decompose = nullptr;
    w.until("the decomposition over the forge",
            [&] { return (decompose = onTop<EquipDecomposeLayer>()) && decompose->isRunning(); });
    // A cell shows several pieces, and a frame's number is not its record's number, so
    // indexOfFrame translates between them. Only the two granted shirts are tapped, whatever else
    // the screen lists.
    for (const auto& cell : decompose->cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            const Json::Value& record = cell->records[cell->indexOfFrame(static_cast<int>(j))];
            const int id = kt::json::intAt(record, "props_id");
            if (id == kShirts[0] || id == kShirts[1])
                w.tapAt(cell->convertToWorldSpace(cell->faceFrames[j]->getPosition()));
        }
    }
    // Both choices must be registered before the decompose button is pressed, because the later
    // wait ends only when both shirts have left the role's list.
    w.until("both Mail Shirts chosen", [] { return ReturnEquipOperationData::shared()->chosenIds.size() == 2; });
    w.say("the decomposition: " + decompose->summaryLabel->getString() + "; " + decompose->yieldLabel->getString());
    // Read before the tap, so that the closing message can show the silver on both sides of the
    // answer.
    const std::string before = silver();
    w.tap(decompose->decomposeButton);
    confirm(w, "", "the question");
    w.until("the Mail Shirts decomposed",
            [] { return idle() && !pieceOf(kShirts[0]).isObject() && !pieceOf(kShirts[1]).isObject(); });
    // A stack new to the bag is kept under the owned id the answer gave it.
    Built gains = w.built("io");
    // The answer starts with a count, then gives four ints for each gain. The second is the owned
    // id and the third the props_index; the first and fourth are read only to keep the place. For
    // 1, 9700, 47199, 5 the role must hold index 47199 under id 9700.
    for (int32_t i = 0, n = gains.i32(); i < n && gains.ok(); ++i) {
        gains.i32();
        const int id = gains.i32();
        const int index = gains.i32();
        gains.i32();
        w.expect("the thing owned as " + std::to_string(id) + " after \"io\"",
                 kt::json::intAt(std::as_const(*ReturnBaseData::instance()).getCardJson(4, id), "props_index"), index);
    }
    // The gains display lists each gain of the answer: its thing and how many.
    KTDecomSuss* shown = nullptr;
    w.until("the gains display", [&] { return (shown = onPopups<KTDecomSuss>()) != nullptr; });
    // The answer is taken again because the loop above has read through `gains`. This time the
    // third and fourth ints matter: for 1, 9700, 47199, 5 the display must show thing 47199 with a
    // count of 5.
    Built listed = w.built("io");
    const int32_t gained = listed.i32();
    w.expect("the gains the display lists after \"io\"", static_cast<int64_t>(shown->getRewards().size()), gained);
    // The loop is also bounded by the display's own list, so a display with fewer gains than the
    // answer is not indexed past its end.
    for (int32_t i = 0; i < gained && listed.ok() && i < static_cast<int32_t>(shown->getRewards().size()); ++i) {
        listed.i32();
        listed.i32();
        const KTReward& reward = shown->getRewards()[static_cast<size_t>(i)];
        w.expect("the thing of gain " + std::to_string(i) + " on the display", reward.id, listed.i32());
        w.expect("the count of gain " + std::to_string(i) + " on the display", reward.count, listed.i32());
    }
    w.say("\"io\" answered: " + std::to_string(ReturnBaseData::instance()->getItemCount(kForgeGem)) +
          " Forge Gem(s), silver " + before + " -> " + silver() + ", " + std::to_string(decompose->cells.size()) +
          " group(s) left");
    // The gains display is still open over the decomposition, so it is closed before that screen's
    // close button is tapped.
    closePopups(w);
    w.tap(decompose->closeBtn);
    w.until("the forge again", [&] { return (forge = onTop<EquipEvolutionLayer>()) != nullptr; });
    w.say("the forge again: material " + panelText(forge, "materialCount"));

    const std::string beforeForge = silver();
    w.tap(w.need("the forge button", [&] { return Walker::byName(forge->actionPanel, "forgeButton"); }));
    confirm(w, "50781", "the confirmation");
    // The piece stays under owned id 9611, so the change shows in its props_index leaving 45201.
    // The success display is waited for as well, because its button is tapped next.
    w.until("the Cuirass forged", [] {
        return idle() && kt::json::intAt(pieceOf(kCuirass), "props_index") != kCuirassIndex && successDisplay();
    });
    const Json::Value& forged = pieceOf(kCuirass);
    w.say("\"in\" answered: now " + itemName(kt::json::intAt(forged, "props_index")) + " at level " +
          std::to_string(kt::json::intAt(forged, "props_level")) + ", silver " + beforeForge + " -> " + silver());
    w.tap(Walker::byName(successDisplay(), "ok"));
    w.until("the success display closed", [] { return successDisplay() == nullptr; });
    backToVillage(w);
    w.until("the main game again", [] { return !onTop<EquipEvolutionLayer>() && !onTop<EquipDecomposeLayer>(); });
    w.say("back on the home screen");
}

}  // namespace

void addForgeWalk(WalkTable& table) {
    table.addOnce("forge", walkForge, "the Cuirass it forges is the Great Cuirass afterwards");
}

}  // namespace kt::walks
