// The detail screen from the squad screen: the first slot's hero opened (its two skills and
// its combination skills), then its weapon (its star-step lines and the heroes it suits),
// the weapon taken off from the detail ("ip" with slot 0, whose reply closes the detail)
// and put back on through the picker, and the squad screen closed.
#include <string>

#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// Gives the screen on top of the stack as a T, or null when there is no stack, when it is empty or
// when another kind of screen is on top. Waits poll it, so null means "not on top", which is not
// the same as "not on the stack".
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// How many nodes named `prefix` + 0, 1, ... the list holds.
int countNamed(engine::Node* list, const std::string& prefix) {
    // The count ends at the first missing number: with prefix0, prefix1 and prefix3 in the list
    // the result is 2.
    int n = 0;
    while (Walker::byName(list, prefix + std::to_string(n))) ++n;
    return n;
}

std::string skillName(int id) { return KTStatic::shared()->getCardJsonByString(7, id, "name"); }

SquadLayer* openSquad(Walker& w) {
    backToVillage(w);
    return openSquadScreen(w);
}

ScreenThings* waitDetail(Walker& w, const std::string& what) {
    ScreenThings* detail = nullptr;
    // The lambda stores what it finds, so the pointer returned is the very screen that ended the
    // wait.
    w.until(what, [&] { return (detail = topOfStack<ScreenThings>()) != nullptr; });
    return detail;
}

// Slot 1's weapon put on through the picker; the weapon's id.
int putTheWeaponOn(Walker& w) {
    // Needs the squad screen open and the weapon slot empty: on a filled slot the same button
    // opens the weapon's detail instead of the picker.
    SquadLayer* squad = SquadLayer::existing();
    w.tap(squad->slotButtons[0]);
    ScreenEquip* picker = nullptr;
    w.until("the weapon picker", [&] { return (picker = topOfStack<ScreenEquip>()) != nullptr; });
    if (picker->cells.empty() || picker->cells[0]->faces.empty()) w.fail(kExitStepMissed, "the picker lists no weapon");
    w.tap(picker->cells[0]->faces[0]);
    // The picker is looked up again on each poll, so the confirm button tapped next belongs to the
    // picker that is on top at that moment.
    w.until("a weapon chosen",
            [&] { return (picker = topOfStack<ScreenEquip>()) != nullptr && picker->chosenId != 0; });
    // Counted before the tap, so an "ip" read earlier, such as the take-off's, cannot pass for
    // this answer.
    const uint64_t moves = w.repliesRead("ip");
    w.tap(picker->confirmItem);
    w.untilRead("the put-on's answer (\"ip\")", "ip", moves);
    Built on = w.built("ip");
    expectItemsAsBuilt(w, on, "the pieces \"ip\" put on");
    // Both halves are needed: the record shows that the weapon was taken in, and the absent picker
    // that the squad screen is on top again for the next tap.
    w.until("the weapon back on", [] {
        SquadLayer* s = SquadLayer::existing();
        return s && !s->weaponRecord.isNull() && !topOfStack<ScreenEquip>();
    });
    return kt::json::intAt(SquadLayer::existing()->weaponRecord, "props_id");
}

void walkThingDetail(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the detail screen opens from the main game");
    SquadLayer* squad = openSquad(w);
    // Walked again after a fault that stopped it between the take-off and the put-on.
    if (!squad->heroRecord.isNull() && squad->weaponRecord.isNull() && w.chaos()) {
        // Only a chaos run repairs the empty slot; in a plain run a hero without a weapon fails at
        // the check below.
        const int back = putTheWeaponOn(w);
        w.say("the weapon a stopped run took off goes back on first: weapon " + std::to_string(back));
        squad = SquadLayer::existing();
    }
    if (squad->heroRecord.isNull() || squad->weaponRecord.isNull())
        w.fail(kExitStepMissed, "slot 1 holds no hero with a weapon");
    // Read now, because the take-off empties this record and the report after it still names the
    // weapon.
    const int weaponId = kt::json::intAt(squad->weaponRecord, "props_id");

    w.tap(squad->cells[0]->bigPicture());
    ScreenThings* hero = waitDetail(w, "the hero's detail screen");
    const std::string name = KTStatic::shared()->getCardJsonByString(2, hero->staticIndex, "name");
    if (!hero->skill1Icon || !hero->skill1Icon->isVisible())
        w.fail(kExitStepMissed, "the hero's detail shows no skill");
    w.say("the detail of " + name + ": skills " + skillName(hero->skill1Id) + " and " + skillName(hero->skill2Id) +
          ", " + std::to_string(countNamed(hero->scrollView, "combination")) + " combination skill(s)");
    w.tap(hero->backButton);
    w.until("the squad screen again", [] { return topOfStack<ScreenThings>() == nullptr; });

    squad = SquadLayer::existing();
    // The button that opens the picker on an empty slot opens the detail here, since the slot
    // holds a weapon.
    w.tap(squad->slotButtons[0]);
    ScreenThings* weapon = waitDetail(w, "the weapon's detail screen");
    const int heroes = countNamed(weapon->scrollView, "relatedHero");
    // A star-step line is counted by its "a" node: starStep0a and starStep1a without starStep2a
    // make two lines.
    int steps = 0;
    while (Walker::byName(weapon->scrollView, "starStep" + std::to_string(steps) + "a")) ++steps;
    w.say("the detail of " + KTStatic::shared()->getCardJsonByString(0, weapon->staticIndex, "name") + ": " +
          std::to_string(steps) + " star-step line(s), " + std::to_string(heroes) + " suited hero(es)");
    if (!weapon->takeOffItem || !weapon->takeOffItem->isVisible())
        w.fail(kExitStepMissed, "the weapon's detail offers no take-off");
    const uint64_t offs = w.repliesRead("ip");
    w.tap(weapon->takeOffItem);
    w.untilRead("the take-off's answer (\"ip\")", "ip", offs);
    Built off = w.built("ip");
    expectItemsAsBuilt(w, off, "the pieces \"ip\" took off");
    // The reply must close the detail and clear the slot. Both are awaited because the put-on
    // below starts from an empty slot on the squad screen.
    w.until("the weapon taken off", [] {
        SquadLayer* s = SquadLayer::existing();
        return topOfStack<ScreenThings>() == nullptr && s && s->weaponRecord.isNull();
    });
    w.say("\"ip\" answered: weapon " + std::to_string(weaponId) + " off slot 1, the detail closed");

    // The picker's first entry goes on, so the id reported is read back from the slot and not
    // taken from weaponId.
    const int back = putTheWeaponOn(w);
    w.say("\"ip\" answered: weapon " + std::to_string(back) + " on slot 1 again");

    backToVillage(w);
    w.say("the squad screen closes");
}

}  // namespace

void addThingDetailWalk(WalkTable& table) { table.add("thingdetail", walkThingDetail); }

}  // namespace kt::walks
