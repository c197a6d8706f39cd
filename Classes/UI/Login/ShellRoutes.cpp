// Reply branches of the shell pages around the main game: the notice list ("ma").
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/Login/ReturnNoticeData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {

namespace {

constexpr int kMsgNoticesRead = 49;

void notices(const KTReply& r) {
    if (r.status == 0 && ReturnNoticeData::shared()->returnNoitceData(r.stream)) {
        TMMessageManager::shared()->postMessage(kMsgNoticesRead);
        ReturnBaseData::instance()->setIsFirstLogin(0);
    }
    ReturnCommandData::closeWait("ma");
}

}  // namespace

void installShellRoutes() { ReturnCommandData::registerBranch("ma", notices); }

}  // namespace kt::routes
