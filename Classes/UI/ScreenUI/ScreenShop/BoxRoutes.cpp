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
    const bool kept = openBoxRequests().take(asked);
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        if (kept) {
            record->openBoxKind = asked.kind;
            record->openBoxKeyItem = asked.keyItem;
            record->openBoxStateBefore = asked.stateBefore;
            record->openBoxTen = asked.ten;
            record->openBoxAgain = asked.again;
        }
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
