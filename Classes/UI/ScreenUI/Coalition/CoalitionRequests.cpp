// Coalition requests that keep context in the coalition model: a list page asked for
// this way is not a search result ("ll"), and an application keeps the coalition it names
// for its reply ("le"), which carries nothing.
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

void KTServerProtocol::sendProtocol_ll(int kind, int count, int first, const char* name) {
    ReturnCoalitionData::shared()->set_isSearch(0);
    KTRequest("ll").putInt(kind).putInt(count).putInt(first).putString(name).send();
}

void KTServerProtocol::sendProtocol_le(int coalitionId) {
    ReturnCoalitionData::shared()->keepApplication(coalitionId);
    KTRequest("le").putInt(coalitionId).send();
}
