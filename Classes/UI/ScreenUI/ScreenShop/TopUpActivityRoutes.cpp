// Reply branches of the three timed top-up activities the hub's launcher opens: the
// consecutive top-up ("xp", 297), the limited-time rewards ("xo", armed by the server's
// own first push, then 163) and the diamond gift ("an", 246).
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

// Statuses by which the server says why it sends no activity data.
constexpr int kStatusNotOn = 200;
constexpr int kStatusEnded = 201;
constexpr int kStatusNoTopUp = 202;
constexpr int kTipNotOn = 50376;
constexpr int kTipNoTopUp = 51133;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

// Posts the message only when the status is 0 and the model could read the reply, so listeners
// find the data in place. Statuses 200 and 202 show a tip; others, 201 among them, pass silently.
// The wait is closed on each path, or a refusal would leave it up.
void continueCharge(const KTReply& r) {
    if (r.status == 0) {
        if (ReturnContineChargeData::shared()->initRewardData(r.stream)) post(kt::msg::kContinueChargeRead);
    } else if (r.status == kStatusNotOn) {
        ReturnCommandData::toastTip(kTipNotOn);
    } else if (r.status == kStatusNoTopUp) {
        ReturnCommandData::toastTip(kTipNoTopUp);
    }
    ReturnCommandData::closeWait("xp");
}

// Shows no tip and posts nothing from here. Statuses 200 and 201 both switch the activity off in
// the model, while other refusals leave the model as it was.
void limitTimeReward(const KTReply& r) {
    ReturnLimitTimeRewardData* model = ReturnLimitTimeRewardData::shared();
    if (r.status == 0) {
        model->initRewardData(r.stream);
    } else if (r.status == kStatusNotOn || r.status == kStatusEnded) {
        model->set_activityStatus(false);
    }
    ReturnCommandData::closeWait("xo");
}

void diamondGift(const KTReply& r) {
    // The stream is read only on status 0, because && stops at the first false test.
    if (r.status == 0 && ReturnDiamondGiftData::shared()->initRewardData(r.stream)) post(kt::msg::kDiamondGiftRead);
    ReturnCommandData::closeWait("an");
}

}  // namespace

void installTopUpActivityRoutes() {
    ReturnCommandData::registerBranch("xp", continueCharge);
    ReturnCommandData::registerBranch("xo", limitTimeReward);
    ReturnCommandData::registerBranch("an", diamondGift);
}

}  // namespace kt::routes
