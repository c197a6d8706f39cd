// The squad screen from the hub's squad tab: paged through, a hero placed on the empty
// first slot by a tap on its picture and a weapon on the hero by the weapon slot's button,
// each through the picker ("hp", "ip"), the hero's detail screen opened and closed, and
// back home.
#include <string>

#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Director.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"
#include "host/services/walks/WorldFacts.h"

namespace kt::walks {

namespace {

// Null both when the stack is empty and when its last screen is of another type, so a wait can
// poll it for a screen opening or closing. Unlike onTop it does not ask that the screen still has
// a parent.
template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// The level rows count from zero: level 1 reads row 0, level 12 reads row 11. A level below 1
// gives 0 slots instead of asking for row -1.
int heroSlotsAt(int level) {
    return level < 1 ? 0 : kt::json::intAt(KTStatic::shared()->getLevelJson(level - 1), "heroSlots");
}

// Taps the first face of the open picker, then its confirm button; the id chosen.
int chooseFirst(Walker& w, const std::string& what) {
    // The wait's lambda fills this in, so the pointer is set once the wait ends.
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = topOfStack<ScreenEquip>()) != nullptr; });
    if (picker->cells.empty() || picker->cells[0]->faces.empty())
        w.fail(kExitStepMissed, "the picker lists no " + what);
    w.tap(picker->cells[0]->faces[0]);
    w.until(what + " chosen", [&] { return picker->chosenId != 0; });
    // Copied before the confirm tap, because the picker leaves the stack after it and must not be
    // read from then on.
    const int chosen = picker->chosenId;
    w.say("the picker lists the " + what + "; chose " + std::to_string(chosen));
    w.tap(picker->confirmItem);
    return chosen;
}

void walkSquads(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the squad screen opens from the main game");
    backToVillage(w);
    SquadLayer* squad = openSquadScreen(w);
    const int group = ReturnBaseData::instance()->getCurrentSquad();
    // Worked out from the server's player level, so the comparison below sets the screen's own
    // page count against an independent figure.
    const int slots = heroSlotsAt(w.world().player.level);
    w.expect("the squad screen's pages", squad->heroSlots, slots);
    w.expectShows(squad->filledLabel, "the heroes placed",
                  std::to_string(facts::cardsPlaced(w.world(), group, slots)) + "/" + std::to_string(slots));
    w.say("the squad screen opens: " + std::to_string(squad->heroSlots) + " pages, " + squad->filledLabel->getString() +
          " placed");
    if (squad->heroSlots < 2) w.fail(kExitStepMissed, "the squad screen has fewer than two pages");

    const engine::Rect view = squad->pages->worldBoundingBox();
    // The drag points lie 0.3 of the width either side of the middle: on a view 600 wide the
    // finger travels 360, from +180 to -180.
    const engine::Vec2 right(view.getMidX() + view.size.width * 0.3f, view.getMidY());
    const engine::Vec2 left(view.getMidX() - view.size.width * 0.3f, view.getMidY());
    w.drag(right, left);
    // The selected slot counts from zero, so page 2 is index 1.
    w.until("page 2", [] { return GameLayer::instance()->get_currentSelectedKeltoSlot() == 1; });
    w.say("paged to slot 2");
    w.frames(30);  // the page settles before the next drag
    w.drag(left, right);
    w.until("page 1", [] { return GameLayer::instance()->get_currentSelectedKeltoSlot() == 0; });
    w.say("back on slot 1");
    w.frames(30);

    // The empty slot's picture opens the hero picker.
    w.tap(squad->cells[0]->bigPicture());
    // Counted before the confirm tap inside chooseFirst: a count taken after it could already
    // include this answer, and the wait would then look for one more.
    const uint64_t placements = w.repliesRead("hp");
    const int hero = chooseFirst(w, "heroes");
    w.untilRead("the placement's answer (\"hp\")", "hp", placements);
    expectPlacementAsBuilt(w);
    // The screen is looked up afresh at each poll and may be null meanwhile. The record must be
    // filled and the picker gone before the next tap can land on the squad screen.
    w.until("the hero on slot 1", [] {
        SquadLayer* s = SquadLayer::existing();
        return s && !s->heroRecord.isNull() && !topOfStack<ScreenEquip>();
    });
    squad = SquadLayer::existing();
    // Slots count from 1 here, while the same slot is cells[0] and selected index 0 on the client.
    w.expect("the card the squad answers put on slot 1", facts::cardOnSlot(w.world(), 1, group), hero);
    w.expect("the card slot 1 shows", kt::json::intAt(squad->heroRecord, "card_id"), hero);
    w.expectShows(squad->filledLabel, "the heroes placed",
                  std::to_string(facts::cardsPlaced(w.world(), group, slots)) + "/" + std::to_string(slots));
    w.say("\"hp\" answered: card " + std::to_string(hero) + " on slot 1, " + squad->filledLabel->getString() +
          " placed");

    // The weapon slot's button, with nothing on it, opens the weapon picker.
    w.tap(squad->slotButtons[0]);
    // Counted ahead of the confirm tap for the same reason as the "hp" replies.
    const uint64_t moves = w.repliesRead("ip");
    const int weapon = chooseFirst(w, "weapons");
    w.untilRead("the weapon's answer (\"ip\")", "ip", moves);
    Built put = w.built("ip");
    expectItemsAsBuilt(w, put, "the pieces \"ip\" moved");
    w.until("the weapon on slot 1", [] {
        SquadLayer* s = SquadLayer::existing();
        return s && !s->weaponRecord.isNull() && !topOfStack<ScreenEquip>();
    });
    squad = SquadLayer::existing();
    w.expect("the weapon the squad answers put on slot 1", facts::pieceOnSlot(w.world(), 0, 1, group), weapon);
    w.expect("the weapon slot 1 shows", kt::json::intAt(squad->weaponRecord, "props_id"), weapon);
    w.say("\"ip\" answered: weapon " + std::to_string(weapon) + " on slot 1");

    // The same picture that opened the picker while the slot was empty now opens the detail
    // screen, so this step depends on the placement above.
    w.tap(squad->cells[0]->bigPicture());
    ScreenThings* detail = nullptr;
    w.until("the hero's detail screen", [&] { return (detail = topOfStack<ScreenThings>()) != nullptr; });
    w.expect("the card the detail screen shows", kt::json::intAt(detail->thing, "card_id"), hero);
    w.say("the detail screen opens for card " + std::to_string(hero));
    w.tap(detail->backButton);
    // From here `detail` must not be used; the wait asks the stack, not the old pointer.
    w.until("the squad screen again", [] { return topOfStack<ScreenThings>() == nullptr; });
    w.say("the detail screen closes");

    backToVillage(w);
    w.say("the squad screen closes");
}

}  // namespace

void addSquadWalk(WalkTable& table) {
    // A second run would also find slot 1 filled: the picture tap would open the detail screen,
    // and chooseFirst would wait for a picker that does not come.
    table.addOnce("squads", walkSquads, "the weapon it puts on the hero stays on, so the picker offers none again");
}

}  // namespace kt::walks
