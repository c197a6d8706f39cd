/*
 * Sends three requests, each after filing the value that its reply will need.
 */
#include "Classes/UI/ScreenUI/Events/LuckyEventsRequests.h"

#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

KTKeptRequests<int>& kt::events::keptRecycleStatusLevels() {
    // Built on first use and alive until the program ends, so a reply branch may hold the
    // reference.
    static KTKeptRequests<int> kept;
    return kept;
}

KTKeptRequests<int>& kt::events::keptRecycleResetLevels() {
    static KTKeptRequests<int> kept;
    return kept;
}

KTKeptRequests<std::string>& kt::events::keptCultureTasks() {
    static KTKeptRequests<std::string> kept;
    return kept;
}

void KTServerProtocol::sendProtocol_cckStatus(int level) {
    kt::events::keptRecycleStatusLevels().keep(level);
    KTRequest("ac").putInt(level).send();
}

void KTServerProtocol::sendProtocol_cckRefresh(int level) {
    kt::events::keptRecycleResetLevels().keep(level);
    KTRequest("ad").putInt(level).send();
}

void KTServerProtocol::sendCellsCulture_aq(const char* indexId) {
    // A std::string cannot be built from null; the empty text still gives this send its own entry.
    kt::events::keptCultureTasks().keep(indexId ? indexId : "");
    KTRequest("aq").putString(indexId).send();
}
