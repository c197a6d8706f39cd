// Reply branches of the hub: a server text shown as a toast ("ps") and the player's rank
// pushed by the server ("r0"). A refusal shows nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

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
    ReturnCommandData::registerBranch("ps", serverText);
    ReturnCommandData::registerBranch("r0", rankPushed);
}

}  // namespace kt::routes
