// A visit's squad view, as the player opens it from a row or a popup: the view that opens
// against the squad the answer built, and the tap beside that closes it.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/data/KTJson.h"
#include "framework/TMStream.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

// Waits for the squad view the visit's request (`code`) opens, checks the player the
// answer built (the one visited) and every part the view's model holds of that squad
// against the answer as the game's reader reads it, and closes the view. Returns the hero count the view shows.
inline int expectVisitedSquad(Walker& w, const char* code, int visited, const std::string& what) {
    // The caller has waited for the answer: a squad the server sent opens the view at once.
    w.expect(what + " (\"" + code + "\"): the squad view open after its answer",
             ChoiceSquadLayer::existing() != nullptr, true);
    w.frames(30);  // the opening animation
    Built squad = w.built(code);
    // The game's own reader on a stream of the walk's, over the server's bytes.
    const std::vector<uint8_t> bytes = squad.rest();
    TMInputStream stream;
    if (!bytes.empty()) stream.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value wanted;
    int group = 0;
    if (bytes.empty() || !ReturnChoiceSquadData::readOthersInto(&stream, wanted, group))
        w.fail(kExitStepMissed, what + ": the server's squad does not read");
    w.expect(what + ": the player whose squad the server gave", kt::json::intAt(wanted, "id"), visited);
    const ReturnChoiceSquadData* held = ReturnChoiceSquadData::shared();
    w.expect(what + ": the squad shown", held->viewedGroup, group);
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    // The pieces, gems and pets move to the view's data once read; the rest stays received.
    for (const std::string& part : wanted.getMemberNames()) {
        const bool moved = part == "propsListJson" || part == "gemListJson" || part == "monsterListJson";
        const Json::Value& kept = moved ? held->getChoiceSquadJson() : held->othersData;
        w.expect(what + ": the viewed " + part, Json::writeString(compact, kept.get(part, Json::Value())),
                 Json::writeString(compact, wanted[part]));
    }
    const int heroes = ChoiceSquadLayer::existing()->memberCount();
    w.tapAt(engine::Vec2(2, 2));
    w.until("the squad view to close", [] { return ChoiceSquadLayer::existing() == nullptr; });
    return heroes;
}

}  // namespace kt::walks
