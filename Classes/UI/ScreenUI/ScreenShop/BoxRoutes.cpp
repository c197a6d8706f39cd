// Reply branches of the treasure boxes ("ic") and of the handbook's got lists ("uc").
#include "Classes/UI/AllRoutes.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTOpenBoxRequests.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

// The reply takes the context its own request was sent with, failed or not.
void boxOpened(const KTReply& r) {
    KTOpenBoxRequest asked;
    if (!openBoxRequests().take(asked)) {
        // A reply that answers no opening sent on this connection (one written twice): applied,
        // it would take the keys a second time and turn the reel again.
        engine::log("ic: a reply without its request, dropped");
        return;
    }
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        record->openBoxKind = asked.kind;
        record->openBoxKeyItem = asked.keyItem;
        record->openBoxStateBefore = asked.stateBefore;
        record->openBoxTen = asked.ten;
        record->openBoxAgain = asked.again;
        record->parseOpenBoxData(r.stream);
        if (r.stream->isOverrun()) engine::log("ic: a cut reply, the drops read so far are kept");
        post(kt::msg::kBoxOpened);
    }
    ReturnCommandData::closeWait("ic");
}

void handbookLists(const KTReply& r) {
    if (r.status == 0 && ReturnBaseData::instance()->readHandbookLists(r.stream)) post(kt::msg::kHandbookListsRead);
    ReturnCommandData::closeWait("uc");
}

}  // namespace

void installBoxRoutes() {
    ReturnCommandData::registerBranch("ic", boxOpened);
    ReturnCommandData::registerBranch("uc", handbookLists);
}

}  // namespace kt::routes
