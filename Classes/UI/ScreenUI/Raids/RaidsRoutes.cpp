// Reply branches of the wars hub: the opponent lists ("cl"), the merit credit's rank rewards,
// refresh and claims ("gl", "sc", "gr"), the score exchange ("xx", "xe") and the quick
// grabs ("ca" pet fragments, "cd" silver). Each reads on status 0 only and closes its wait
// on every status. A reply that asked for something kept at send ("cl", "gr", "xe") takes
// its own request's entry whatever its status, so the entries stay in step with the replies.
//
// Refusals: "ca" speaks only while the hub is on screen (1 the rival is gone, message 70;
// 202 tip 50355; 2 tip 50034); "cd" 202 tip 50034; the others show nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/RaidsRequests.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

enum Status {
    kOk = 0,
    kRivalGone = 1,
    kRivalProtected = 2,
    kAlreadyRevenged = 202,
};

constexpr int kTipProtected = 50034;
constexpr int kTipAlreadyRevenged = 50355;
// A list number no slot has: the reply is read and stored nowhere.
constexpr int kNoList = -1;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void lists(const KTReply& r) {
    kt::raids::ListAsk ask{kNoList};
    if (!kt::raids::keptLists().take(ask)) {
        // Sent by no builder of this run (a reply of an ended connection has no entry).
        if (KeltoWarsLayer* hub = KeltoWarsLayer::existing()) ask.list = hub->fightListIndex;
    }
    if (r.status == kOk) ReturnKeltoFightData::instance()->returnKeltoFightData(r.stream, ask.list);
    ReturnCommandData::closeWait("cl");
}

void rankRewards(const KTReply& r) {
    if (r.status == kOk) ReturnKeltoFightData::instance()->returnRankRewardStatus(r.stream);
    ReturnCommandData::closeWait("gl");
}

void creditRefreshed(const KTReply& r) {
    if (r.status == kOk) ReturnKeltoFightData::instance()->returnUpdateZhanGong(r.stream);
    ReturnCommandData::closeWait("sc");
}

void claimed(const KTReply& r) {
    kt::raids::ClaimAsk ask;
    const bool kept = kt::raids::keptClaims().take(ask);
    if (r.status == kOk) {
        ReturnKeltoFightData* fights = ReturnKeltoFightData::instance();
        if (kept) fights->claimedTierIndex = ask.cell;
        fights->returnChangeZhanGong(r.stream);
    }
    ReturnCommandData::closeWait("gr");
}

void exchangeOffers(const KTReply& r) {
    if (r.status == kOk) {
        ReturnKeltoItemListData::shared()->returnItemExchangeData(r.stream);
        TutorialManager::shared()->currentStateDone();
    }
    ReturnCommandData::closeWait("xx");
}

// The row of the purchase's offer in the offers now held: the kept row while it still
// holds that offer, else wherever the offer moved; -1 when it is gone.
int rowOfOffer(const kt::raids::PurchaseAsk& ask) {
    const Json::Value& offers = ReturnKeltoItemListData::shared()->itemExchangeData;
    if (kt::json::intAt(kt::json::element(offers, ask.row), "id") == ask.offerId && ask.row < kt::json::size(offers))
        return ask.row;
    for (int i = 0; i < kt::json::size(offers); ++i) {
        if (kt::json::intAt(kt::json::element(offers, i), "id") == ask.offerId) return i;
    }
    return -1;
}

void purchased(const KTReply& r) {
    kt::raids::PurchaseAsk ask;
    const bool kept = kt::raids::keptPurchases().take(ask);
    if (r.status == kOk) {
        ReturnKeltoItemListData* exchange = ReturnKeltoItemListData::shared();
        if (kept) exchange->set_updateCellId(rowOfOffer(ask));
        exchange->returnItemUseData(r.stream);
    }
    ReturnCommandData::closeWait("xe");
}

void fragmentGrab(const KTReply& r) {
    if (r.status == kOk) {
        ReturnQuickGrabData::shared()->returnQuickGrabDataSuccess(r.stream);
    } else if (KeltoWarsLayer::shown()) {
        if (r.status == kRivalGone) post(kt::msg::kFragmentRivalGone);
        if (r.status == kAlreadyRevenged) kt::raids::toastTip(kTipAlreadyRevenged);
        if (r.status == kRivalProtected) kt::raids::toastTip(kTipProtected);
    }
    ReturnCommandData::closeWait("ca");
}

void silverGrab(const KTReply& r) {
    if (r.status == kOk) {
        if (ReturnQuickGrabData::shared()->returnQuickGrabDataSuccess(r.stream)) post(kt::msg::kFightReplied);
    } else if (r.status == kAlreadyRevenged) {
        kt::raids::toastTip(kTipProtected);
    }
    ReturnCommandData::closeWait("cd");
}

}  // namespace

void installRaidsRoutes() {
    ReturnCommandData::registerBranch("cl", lists);
    ReturnCommandData::registerBranch("gl", rankRewards);
    ReturnCommandData::registerBranch("sc", creditRefreshed);
    ReturnCommandData::registerBranch("gr", claimed);
    ReturnCommandData::registerBranch("xx", exchangeOffers);
    ReturnCommandData::registerBranch("xe", purchased);
    ReturnCommandData::registerBranch("ca", fragmentGrab);
    ReturnCommandData::registerBranch("cd", silverGrab);
}

}  // namespace kt::routes
