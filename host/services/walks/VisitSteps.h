// A visit's squad view, as the player opens it from a row or a popup: the view that opens
// against the squad the answer built, and the tap beside that closes it.
#pragma once

#include <string>

#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/data/KTJson.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

// Waits for the squad view the visit's request (`code`) opens, checks the player the
// answer built (the one visited) and what the view's model holds of that player against
// it, and closes the view. Returns the hero count the view shows.
inline int expectVisitedSquad(Walker& w, const char* code, int visited, const std::string& what) {
    w.until(what + " (\"" + code + "\")", [] { return idle() && ChoiceSquadLayer::existing() != nullptr; });
    w.frames(30);  // the opening animation
    Built squad = w.built(code);
    const int id = squad.i32();
    const int level = squad.i32();
    const std::string name = squad.str();
    w.expect(what + ": the player whose squad the server gave", id, visited);
    const Json::Value& held = ReturnChoiceSquadData::shared()->getChoiceSquadJson();
    w.expect(what + ": the player viewed", kt::json::intAt(held, "id"), id);
    w.expect(what + ": the viewed player's level", kt::json::intAt(held, "level"), level);
    w.expect(what + ": the viewed player's name", kt::json::stringAt(held, "name"), name);
    const int heroes = ChoiceSquadLayer::existing()->memberCount();
    w.tapAt(engine::Vec2(2, 2));
    w.until("the squad view to close", [] { return ChoiceSquadLayer::existing() == nullptr; });
    return heroes;
}

}  // namespace kt::walks
