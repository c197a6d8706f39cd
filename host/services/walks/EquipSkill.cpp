// The equipment-skill screen from the weapon's detail: the same weapon chosen again in the
// item slot's picker, then unsealed after the one confirmation ("if" when the animation
// ends), the rolled line kept in the popup ("ii"), then cultivated once ("ij"), and the
// screens closed. It runs after the detail walk has put the weapon back on slot 1.
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// Gives null when there is no stack, when it is empty, and when its last object is of another
// type. A wait can therefore poll it until the wanted screen is on top, or negate it to see that a
// screen is no longer there.
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// Looks through the whole popup stack, not just its top, so the popup is found even with another
// one above it. Null means none is open, which the wait after "ii" uses as the sign that it has
// closed.
ReturnEquipSkillWash* washPopup() {
    engine::Array* popups = ScreenUI::instance()->getPopupStack();
    for (unsigned i = 0; popups && i < popups->count(); ++i) {
        if (auto* p = dynamic_cast<ReturnEquipSkillWash*>(popups->objectAtIndex(i))) return p;
    }
    return nullptr;
}

// The record is looked up afresh in the client's own data at each call, so a check made after an
// answer sees what that answer left there.
const Json::Value& pieceOf(int id) {
    return kt::json::member(kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "propsListJson"), id);
}

std::string skillName(int id) { return KTStatic::shared()->getCardJsonByString(7, id, "name"); }

// Each tap is followed by a wait on the state it should bring about, and the waits fill the local
// pointers from inside their conditions. The weapon's id ties the stages together: it finds the
// piece in the picker, confirms the choice and selects the records compared at the end.
void walkEquipSkill(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the equipment-skill screen opens from the main game");
    backToVillage(w);
    SquadLayer* squad = openSquadScreen(w);
    if (squad->weaponRecord.isNull()) w.fail(kExitStepMissed, "slot 1 holds no weapon");
    // This id singles out the piece itself. The name reported later is looked up by another field,
    // props_index, so the two must not be swapped.
    const int weaponId = kt::json::intAt(squad->weaponRecord, "props_id");
    w.tap(squad->slotButtons[0]);
    ScreenThings* detail = nullptr;
    w.until("the weapon's detail screen", [&] { return (detail = topOfStack<ScreenThings>()) != nullptr; });
    if (!detail->equipSkillButton || !detail->equipSkillButton->isTouchEnabled())
        w.fail(kExitStepMissed, "the weapon's detail offers no equipment skill");
    w.tap(detail->equipSkillButton);
    EquipSkillLayer* screen = nullptr;
    // Being on top of the stack is not enough here: the layer must also be running before its
    // content is read and tapped.
    w.until("the equipment-skill screen",
            [&] { return (screen = topOfStack<EquipSkillLayer>()) && screen->isRunning(); });
    w.say("the equipment-skill screen of weapon " + std::to_string(ReturnEquipSkillData::shared()->currentItemId) +
          ": price " + Walker::textOf(Walker::byName(screen->content, "price")) + " gold and " +
          Walker::textOf(Walker::byName(screen->content, "materialCount")) + " seal stone(s)");

    // The same weapon again, through the item slot's picker.
    w.tap(Walker::byName(screen->content, "itemSlot"));
    EquipSkillSelect* picker = nullptr;
    w.until("the equipment picker", [&] { return (picker = topOfStack<EquipSkillSelect>()) && picker->isRunning(); });
    size_t listed = 0;
    for (const auto& cell : picker->cells) listed += static_cast<size_t>(cell->size());
    // A cell can show several pieces, and indexOfFrame turns a frame's place in the cell into an
    // index into its records. The bound is tested before the record is read, so a frame without a
    // record is passed over: with a size of 3, index 3 is skipped.
    engine::Node* face = w.need("the weapon in the picker", [&]() -> engine::Node* {
        for (const auto& cell : picker->cells) {
            for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
                const int i = cell->indexOfFrame(static_cast<int>(j));
                if (i < cell->size() && kt::json::intAt(cell->records[i], "props_id") == weaponId)
                    return cell->faceFrames[j];
            }
        }
        return nullptr;
    });
    w.tap(face);
    // The choose button is tapped only after the picker itself holds this weapon as its choice.
    w.until("the weapon marked", [&] { return picker->chosenItemId == weaponId; });
    w.say("the picker lists " + std::to_string(listed) + " piece(s) in " + std::to_string(picker->cells.size()) +
          " cell(s); chose " +
          KTStatic::shared()->getCardJsonByString(100, kt::json::intAt(picker->chosenItem, "props_index"), "name"));
    w.tap(picker->frame.chooseItem);
    // The screen pointer is taken again from the stack, and the shared data must name the same
    // weapon, so the unseal that follows acts on the piece picked at the start.
    w.until("the skill screen on the chosen piece", [&] {
        return !topOfStack<EquipSkillSelect>() && (screen = topOfStack<EquipSkillLayer>()) && screen->isRunning() &&
               ReturnEquipSkillData::shared()->currentItemId == weaponId;
    });
    w.say("the skill screen works on weapon " + std::to_string(ReturnEquipSkillData::shared()->currentItemId) +
          " again");

    // Read before the unseal so that the report can show the change; the check itself uses the
    // amount in the answer.
    const int gold = ReturnBaseData::instance()->getGold();
    w.tap(screen->unsealButton);
    MyAlertView* ask = nullptr;
    w.until("the question 50964", [&] { return (ask = openQuestion(w, "50964")) != nullptr; });
    w.say("the question: " + ask->getMessages().front());
    w.tap(ask->getConfirmButton());
    ReturnEquipSkillWash* popup = nullptr;
    w.until("the rolled line", [&] { return idle() && (popup = washPopup()) != nullptr; });
    // Integers are taken from the built answer one after another, so the checks must keep its
    // order: gold first, then the five roll fields.
    Built roll = w.built("if");
    w.expect("the gold after \"if\"", ReturnBaseData::instance()->getGold(), roll.i32());
    // The roll the popup is drawn from.
    const Json::Value& wash = ReturnEquipSkillData::shared()->washResult;
    // The order of the keys matters, as each pass takes the next integer: itemIndex is compared
    // with the answer's second, equipSkillExp with its sixth.
    for (const char* key : {"itemIndex", "itemNum", "eqipId", "equipSkillIndex", "equipSkillExp"})
        w.expect(std::string("the unseal's ") + key, kt::json::intAt(wash, key), roll.i32());
    w.say("\"if\" answered: " + skillName(popup->shownSkillId) + " rolled, gold " + std::to_string(gold) + " -> " +
          std::to_string(ReturnBaseData::instance()->getGold()));
    // Counted before the tap, so an earlier "ii" cannot end the wait: if 2 were read already, it
    // goes on until there are 3.
    const size_t keeps = requestsRead(w, "ii");
    w.tap(popup->keepButton);
    w.until("the line kept", [&w, keeps] { return requestsRead(w, "ii") > keeps && idle() && !washPopup(); });
    // The weapon's line, rolled line and skill exp, as the server now holds them.
    const Json::Value& held = w.world().features["equipskill"]["pieces"][std::to_string(weaponId)];
    w.expect("the weapon's skill after \"ii\"", kt::json::intAt(pieceOf(weaponId), "props_skillIdx"),
             held["line"].asInt());
    w.expect("the weapon's rolled skill after \"ii\"", kt::json::intAt(pieceOf(weaponId), "props_tmpSkillIdx"),
             held["rolled"].asInt());
    w.expect("the weapon's skill exp after \"ii\"", kt::json::intAt(pieceOf(weaponId), "props_skillExp"),
             held["exp"].asInt());
    screen = topOfStack<EquipSkillLayer>();
    w.say("\"ii\" answered: the weapon's skill is " + Walker::textOf(Walker::byName(screen->content, "skillName")) +
          ", " + Walker::textOf(Walker::byName(screen->content, "level")));

    // The client's value before cultivating, kept for the report; the wait below compares the
    // server's own value instead.
    const int exp = kt::json::intAt(pieceOf(weaponId), "props_skillExp");
    w.tap(screen->cultivateButton);
    const int kept = w.world().features["equipskill"]["pieces"][std::to_string(weaponId)]["exp"].asInt();
    // Any change in the server's exp ends the wait, up or down: with 40 kept, 50 ends it and 40
    // does not. The step therefore relies on a cultivation that alters the exp.
    w.until("the cultivation answered", [&w, weaponId, kept] {
        return idle() && w.world().features["equipskill"]["pieces"][std::to_string(weaponId)]["exp"].asInt() != kept;
    });
    Built cultivated = w.built("ij");
    // Read in a statement of its own because the next check needs the id for its label and lookup
    // while also reading the following integer, and C++ does not fix the order in which arguments
    // are evaluated.
    const int piece = cultivated.i32();
    w.expect("piece " + std::to_string(piece) + "'s skill exp after \"ij\"",
             kt::json::intAt(pieceOf(piece), "props_skillExp"), cultivated.i32());
    w.expect("the cultivation items after \"ij\"",
             ReturnBaseData::instance()->getItemCount(ReturnEquipSkillData::kCultivationItem), cultivated.i32());
    screen = topOfStack<EquipSkillLayer>();
    w.say("\"ij\" answered: skill exp " + std::to_string(exp) + " -> " +
          std::to_string(kt::json::intAt(pieceOf(weaponId), "props_skillExp")) + ", " +
          Walker::textOf(Walker::byName(screen->content, "level")) + ", souls " +
          Walker::textOf(Walker::byName(screen->content, "souls")));

    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

// The walk leaves lasting changes in the weapon's skill data, so a second run would not start from
// the same state.
void addEquipSkillWalk(WalkTable& table) {
    table.addOnce("equipskill", walkEquipSkill, "the weapon it unseals stays unsealed");
}

}  // namespace kt::walks
