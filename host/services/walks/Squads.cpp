// The squad screen from the main game: pushed on the hub's screen stack (the squad tab's
// own handler comes with the hub), paged through, a hero placed on the
// first slot and a weapon on the hero through the picker ("hp", "ip"), the hero's detail
// screen opened and closed, and closed again.
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Director.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

void dragAcross(Walker& w, engine::Vec2 from, engine::Vec2 to) {
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->injectBegan(0, from);
    for (int i = 1; i <= 6; ++i) {
        touches->injectMoved(0, from + (to - from) * (i / 6.f));
        w.frame();
    }
    touches->injectEnded(0, to);
}

// Taps the first face of the open picker, then its confirm button.
void chooseFirst(Walker& w, const std::string& what) {
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = topOfStack<ScreenEquip>()) != nullptr; });
    if (picker->cells.empty() || picker->cells[0]->faces.empty())
        w.fail(kExitStepMissed, "the picker lists no " + what);
    w.say("the picker lists " + std::to_string(kt::json::size(picker->candidates)) + " " + what + " in " +
          std::to_string(picker->groupCount) + " star group(s)");
    w.tap(picker->cells[0]->faces[0]);
    w.until(what + " chosen", [&] { return picker->chosenId != 0; });
    w.tap(picker->confirmItem);
}

void walkSquads(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the squad screen opens from the main game");
    ScreenUI* hub = ScreenUI::instance();
    hub->closeScreenChildrens();
    SquadLayer* squad = openSquadScreen(w);
    w.say("the squad screen opens: " + std::to_string(squad->heroSlots) + " pages, " + squad->filledLabel->getString() +
          " placed");
    if (squad->heroSlots < 2) w.fail(kExitStepMissed, "the squad screen has fewer than two pages");

    const engine::Rect view = squad->pages->worldBoundingBox();
    const engine::Vec2 right(view.getMidX() + view.size.width * 0.3f, view.getMidY());
    const engine::Vec2 left(view.getMidX() - view.size.width * 0.3f, view.getMidY());
    dragAcross(w, right, left);
    w.until("page 2", [] { return GameLayer::instance()->get_currentSelectedKeltoSlot() == 1; });
    w.say("paged to slot 2");
    w.frames(30);  // the page settles before the next drag
    dragAcross(w, left, right);
    w.until("page 1", [] { return GameLayer::instance()->get_currentSelectedKeltoSlot() == 0; });
    w.say("back on slot 1");
    w.frames(30);

    squad->changeButtDown();
    chooseFirst(w, "heroes");
    w.until("the hero on slot 1", [] {
        SquadLayer* s = SquadLayer::existing();
        return s && !s->heroRecord.isNull() && !topOfStack<ScreenEquip>();
    });
    squad = SquadLayer::existing();
    w.say("\"hp\" answered: card " + std::to_string(kt::json::intAt(squad->heroRecord, "card_id")) + " on slot 1, " +
          squad->filledLabel->getString() + " placed");

    squad->addEquiptButt01Down(nullptr);
    chooseFirst(w, "weapons");
    w.until("the weapon on slot 1", [] {
        SquadLayer* s = SquadLayer::existing();
        return s && !s->weaponRecord.isNull() && !topOfStack<ScreenEquip>();
    });
    squad = SquadLayer::existing();
    w.say("\"ip\" answered: weapon " + std::to_string(kt::json::intAt(squad->weaponRecord, "props_id")) + " on slot 1");

    w.tap(squad->cells[0]->bigPicture());
    ScreenThings* detail = nullptr;
    w.until("the hero's detail screen", [&] { return (detail = topOfStack<ScreenThings>()) != nullptr; });
    w.say("the detail screen opens for card " + std::to_string(kt::json::intAt(detail->thing, "card_id")));
    w.tap(detail->backButton);
    w.until("the squad screen again", [] { return topOfStack<ScreenThings>() == nullptr; });
    w.say("the detail screen closes");

    backToVillage(w);
    w.say("the squad screen closes");
}

}  // namespace

void addSquadWalk(WalkTable& table) {
    table.addOnce("squads", walkSquads, "the weapon it puts on the hero stays on, so the picker offers none again");
}

}  // namespace kt::walks
