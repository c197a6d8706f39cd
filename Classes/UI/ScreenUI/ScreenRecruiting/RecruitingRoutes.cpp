// Reply branches of the recruiting house's draws: a single draw ("hg") and a continuous
// draw ("ha"). Each fills the recruiting reply model and the player record and posts the
// message the house waits for; a refused or cut reply posts nothing, and a refused single
// draw lets the house take presses again.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void single(const KTReply& r) {
    if (r.status == 0 && ReturnHRData::shared()->returnRecruitingData(r.stream)) {
        TMMessageManager::shared()->postMessage(kt::msg::kSingleDrawRead);
    } else if (RecruitingLayer* house = RecruitingLayer::current()) {
        house->singleDrawRefused();
    }
    ReturnCommandData::closeWait("hg");
}

void continuous(const KTReply& r) {
    if (r.status == 0 && ReturnHRData::shared()->returnContinuousRecruitingData(r.stream)) {
        TMMessageManager::shared()->postMessage(kt::msg::kContinuousDrawRead);
    }
    ReturnCommandData::closeWait("ha");
}

}  // namespace

void installRecruitingRoutes() {
    ReturnCommandData::registerBranch("hg", single);
    ReturnCommandData::registerBranch("ha", continuous);
}

}  // namespace kt::routes
