// Reply branches of the holiday lottery ("ar", "as", "at"), the shipwright ("rd", "re"), the
// scratch card ("eg") and the lucky cat's try ("ks"). Each reads on status 0 and posts its
// message only when the reply was whole; every branch closes its wait.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void lotteryBranch(const char* code, bool (ReturnChristmasData::*reader)(TMInputStream*), int message) {
    ReturnCommandData::registerBranch(code, [code, reader, message](const KTReply& r) {
        if (r.status == 0 && (ReturnChristmasData::shared()->*reader)(r.stream)) post(message);
        ReturnCommandData::closeWait(code);
    });
}

void shipMainMenu(const KTReply& r) {
    ReturnShipMasterData* ship = ReturnShipMasterData::shared();
    if (r.status == 0) {
        ship->set_isTimeToSM(1);
        ship->returnShipMasterMainMenu(r.stream);
    } else if (r.status == 200) {
        ship->set_isTimeToSM(0);
        if (ship->get_isOpenShipMaster() != 0) {
            ship->set_isOpenShipMaster(0);
            ReturnCommandData::toastTip(50376);
        }
    }
    ReturnCommandData::closeWait("rd");
}

void shipRank(const KTReply& r) {
    if (r.status == 0) ReturnShipMasterData::shared()->returnShipMasterRank(r.stream);
    ReturnCommandData::closeWait("re");
}

void scratchCard(const KTReply& r) {
    ReturnGGKData* card = ReturnGGKData::shared();
    if (r.status == 0 && card->returnGGKData(r.stream)) {
        post(kt::msg::kScratchCardUsed);
    } else {
        // A refused or cut card: the popup may ask again.
        card->waitingForCard = false;
    }
    ReturnCommandData::closeWait("eg");
}

void luckyCatPlay(const KTReply& r) {
    if (r.status == 0 && ReturnZhaoCaiMaoData::instance()->returnPlay(r.stream)) post(kt::msg::kLuckyCatPlayed);
    ReturnCommandData::closeWait("ks");
}

}  // namespace

void installTimedEventsRoutes() {
    lotteryBranch("ar", &ReturnChristmasData::returnChristmasData, kt::msg::kHolidayLotteryRead);
    lotteryBranch("as", &ReturnChristmasData::returnChristmasReward, kt::msg::kHolidayLotteryDrawn);
    lotteryBranch("at", &ReturnChristmasData::returnReceiveScoreReward, kt::msg::kHolidayLotteryTierClaimed);
    ReturnCommandData::registerBranch("rd", shipMainMenu);
    ReturnCommandData::registerBranch("re", shipRank);
    ReturnCommandData::registerBranch("eg", scratchCard);
    ReturnCommandData::registerBranch("ks", luckyCatPlay);
}

}  // namespace kt::routes
