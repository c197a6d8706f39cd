// Reply branch of the online-time reward ("uf"): the new online-reward pair, stamped with
// the up-time of its arrival, then the reward block the hub applies and shows.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

void onlineReward(const KTReply& r) {
    if (r.status == 0) {
        const int counted = r.stream->readInt();
        const int index = r.stream->readInt();
        // A reply cut before its pair changes nothing.
        if (!r.stream->isOverrun()) {
            ReturnBaseData::instance()->updateOnlineData(counted, index, static_cast<int>(TMGetSystemUpTime()));
            ScreenUI::instance()->commonRewardExplain(r.stream);
        }
    }
    ReturnCommandData::closeWait("uf");
}

}  // namespace

void installHubRoutes() { ReturnCommandData::registerBranch("uf", onlineReward); }

}  // namespace kt::routes
