// Reply branches of the shell pages around the main game: the notice list ("ma").
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {

namespace {

void notices(const KTReply& r) {
    if (r.status == 0 && ReturnNoticeData::shared()->returnNoitceData(r.stream)) {
        TMMessageManager::shared()->postMessage(kt::msg::kNoticesRead);
        ReturnBaseData::instance()->setIsFirstLogin(0);
    }
    ReturnCommandData::closeWait("ma");
}

}  // namespace

void installShellRoutes() { ReturnCommandData::registerBranch("ma", notices); }

}  // namespace kt::routes
