/*
 * Sends the seven-day claim and the welfare purchase, and holds each value until its reply takes
 * it back. The two kinds are kept in separate function-local statics, so a reply of one cannot use
 * up a value of the other.
 */
#include "Classes/UI/ScreenUI/DailyRewards/DailyRewardRequests.h"

#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTKeptRequests.h"
#include "Classes/net/KTServerProtocol.h"

namespace kt::daily {
namespace {

KTKeptRequests<int>& claimedDays() {
    static KTKeptRequests<int> kept;
    return kept;
}

KTKeptRequests<int>& boughtGoods() {
    static KTKeptRequests<int> kept;
    return kept;
}

}  // namespace

void claimSevenDay(int day) {
    ReturnSevenDaysData::shared()->selectedDay = day;
    // Kept before the send, so the value is in place whenever the reply arrives.
    claimedDays().keep(day);
    KTServerProtocol::sendProtocol_db(day);
}

bool takeClaimedDay(int& day) { return claimedDays().take(day); }

void buyWelfareGood(int id) {
    ReturnFuliShopData::shared()->buyingGoodId = id;
    boughtGoods().keep(id);
    KTServerProtocol::sendProtocol_xd(id);
}

bool takeBoughtGood(int& id) { return boughtGoods().take(id); }

}  // namespace kt::daily
