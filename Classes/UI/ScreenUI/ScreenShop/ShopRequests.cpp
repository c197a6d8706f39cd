// Request builders of the shops and the monthly rewards whose replies apply the good, the
// offer or the day kept at send, one per request.
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

void KTServerProtocol::sendProtocol_buyShopItem(int goodId) {
    ReturnShopData::shared()->keepBuyingGood(goodId);
    KTRequest("xb").putInt(goodId).send();
}

void KTServerProtocol::sendProtocol_2c(int row) {
    ReturnShopData::shared()->keepBuyingVipShopOffer(row);
    KTRequest("2c").putInt(row).send();
}

void KTServerProtocol::sendProtocol_ro(int day) {
    ReturnMonthRachargeData::shared()->keepClaim(day);
    KTRequest("ro").putInt(day).send();
}
