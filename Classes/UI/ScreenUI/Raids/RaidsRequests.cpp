// The wars hub's requests whose replies apply what was asked for: "cl" (the list), "gr"
// (the merit-credit cell in ReturnKeltoFightData::claimedTierIndex) and "xe" (the row in
// ReturnKeltoItemListData::updateCellId, with its offer's id).
#include "Classes/UI/ScreenUI/Raids/RaidsRequests.h"

#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

KTKeptRequests<kt::raids::ListAsk>& kt::raids::keptLists() {
    static KTKeptRequests<ListAsk> kept;
    return kept;
}

KTKeptRequests<kt::raids::ClaimAsk>& kt::raids::keptClaims() {
    static KTKeptRequests<ClaimAsk> kept;
    return kept;
}

KTKeptRequests<kt::raids::PurchaseAsk>& kt::raids::keptPurchases() {
    static KTKeptRequests<PurchaseAsk> kept;
    return kept;
}

void KTServerProtocol::sendProtocol_cl(const char*, int list, int second, int third) {
    kt::raids::keptLists().keep({list});
    KTRequest("cl").putInt(list).putInt(second).putInt(third).send();
}

void KTServerProtocol::sendProtocol_gr(const char*, int tier) {
    kt::raids::keptClaims().keep({ReturnKeltoFightData::instance()->claimedTierIndex});
    KTRequest("gr").putInt(tier).send();
}

void KTServerProtocol::sendProtocol_xe(int rowId) {
    kt::raids::keptPurchases().keep({ReturnKeltoItemListData::shared()->get_updateCellId(), rowId});
    KTRequest("xe").putInt(rowId).send();
}
