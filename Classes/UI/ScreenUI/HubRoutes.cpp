// Reply branches of the hub: the online-time reward ("uf": the new online-reward pair,
// stamped with the up-time of its arrival, then the reward block the hub applies and
// shows), a server text shown as a toast ("ps") and the player's rank pushed by the server
// ("r0"). A refusal of "ps" or "r0" shows nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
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

void serverText(const KTReply& r) {
    if (r.status == 0) {
        const std::string text = r.stream->readString();
        // A text cut short is not the server's text: nothing shows.
        if (!r.stream->isOverrun()) ReturnCommandData::toastText(text);
    }
    ReturnCommandData::closeWait("ps");
}

void rankPushed(const KTReply& r) {
    if (r.status == 0) {
        const int rank = r.stream->readInt();
        if (!r.stream->isOverrun()) {
            ReturnBaseData::instance()->setRank(rank);
            TMMessageManager::shared()->postMessage(kt::msg::kRankPushed);
        }
    }
    ReturnCommandData::closeWait("r0");
}

}  // namespace

void installHubRoutes() {
    ReturnCommandData::registerBranch("uf", onlineReward);
    ReturnCommandData::registerBranch("ps", serverText);
    ReturnCommandData::registerBranch("r0", rankPushed);
}

}  // namespace kt::routes
