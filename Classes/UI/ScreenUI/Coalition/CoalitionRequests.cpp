// The coalition list request ("ll"): a page asked for this way is not a search result.
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

void KTServerProtocol::sendProtocol_ll(int kind, int count, int first, const char* name) {
    ReturnCoalitionData::shared()->set_isSearch(0);
    KTRequest("ll").putInt(kind).putInt(count).putInt(first).putString(name).send();
}
