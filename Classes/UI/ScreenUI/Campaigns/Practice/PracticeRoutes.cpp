// Reply branches of the practice maps: the maps ("1a"), a fight ("1b"), a sweep ("1d")
// and the shop ("1e", "1f", "1g"). Each reads on status 0 and posts its message when the
// reply was whole; every status closes its wait.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

using Reader = bool (ReturnPracticeTaskData::*)(TMInputStream*);

void route(const char* code, Reader reader, int message) {
    ReturnCommandData::registerBranch(code, [code, reader, message](const KTReply& r) {
        if (r.status == 0 && (ReturnPracticeTaskData::shared()->*reader)(r.stream))
            TMMessageManager::shared()->postMessage(message);
        ReturnCommandData::closeWait(code);
    });
}

}  // namespace

void installPracticeRoutes() {
    route("1a", &ReturnPracticeTaskData::initPracticeTaskData, kt::msg::kPracticeMapsRead);
    route("1b", &ReturnPracticeTaskData::initBattleData, kt::msg::kPracticeFought);
    route("1d", &ReturnPracticeTaskData::sweepData, kt::msg::kPracticeSwept);
    route("1e", &ReturnPracticeTaskData::getShopData, kt::msg::kPracticeShopRead);
    route("1f", &ReturnPracticeTaskData::refreshShopData, kt::msg::kPracticeShopRefreshed);
    route("1g", &ReturnPracticeTaskData::buyItemSuccess, kt::msg::kPracticeShopBought);
}

}  // namespace kt::routes
