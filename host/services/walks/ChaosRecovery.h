// The walker under the embedded server's chaos (host/services/chaos/Chaos.h): a walk that
// a fault stops is recovered from the way a player would, and walked again; after each walk
// the client's record is compared with the server's state.
//
// Recovery: frames run until the game is at rest (the time-out or lost-connection alert is
// answered by its button, a stalled reply has come, the reconnects are over, no request
// waits); back at the login screen the login road is walked again, in the main game the
// player goes back to the village; then the stopped walk runs again from its start. A new
// role's tutorial starts again after each login (the server keeps no tutorial progress of
// it): its walk runs again, without faults. A
// failure with no fault injected since the walk began is the walk's own and ends the run.
// From its fourth run a walk runs without faults, so every walk ends.
//
// A walk that cannot start again from where a fault left the server (what it spent, won or
// moved on stays so) is given the server's world: the world as it was when the walk began
// is put back after a fault, and the player logs out and in again, so the client takes the
// record from the server as it was, and the walk runs again from there.
#pragma once

#include <map>
#include <string>

#include "host/services/walks/Walk.h"

namespace kt::services {
struct World;
}

namespace kt::walks {

// `road`: the table's walks; its first is the login road. `world`: the embedded server's
// world for a walk that starts again only from the state it began with; null for the
// others.
void runThroughChaos(Walker& w, const Walk& walk, const std::vector<Walk>& road, kt::services::World* world = nullptr);

// The client's record against the server's state (gold, silver, level, the bag's counts);
// the first difference fails the run (kExitRecordDiffers), naming `when` and the field.
void compareRecords(Walker& w, const std::string& when);

// The difference, or empty: the values as read, for the tests.
struct RecordValues {
    int gold = 0, silver = 0, level = 0;
    // Owned id -> count; the server's ids are the ones compared.
    std::map<std::string, int> bag;
};
std::string recordDifference(const RecordValues& client, const RecordValues& server);

}  // namespace kt::walks
