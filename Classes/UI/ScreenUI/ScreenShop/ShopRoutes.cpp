// Reply branches of the shop ("xl", "xb", "uv", "2a", "2b", "2c") and of the bag's sales
// ("hm", "im", "om"). "xl" is the game's open-the-shop command: its reply, not whoever
// sent it, puts the shop on top of the screen stack. And the monthly top-up day claimed
// ("ro"), and the VIP daily reward ("gs").
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnVIPSplitsData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

ReturnShopData* shop() { return ReturnShopData::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

// Pops the shop when it is up, then pushes the shop of now: the pop may have freed the
// old one, so it is asked for again.
void bringShopToTop() {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    if (KTShopLayer* old = KTShopLayer::existing(); old && old->getParent()) hub->removeScreenUIChild(old);
    hub->addScreenUiChild(KTShopLayer::shared());
}

void shopData(const KTReply& r) {
    if (r.status == 0 && shop()->returnShopData(r.stream)) bringShopToTop();
    ReturnCommandData::closeWait("xl");
}

// A status-0 reply read by `read`, then its message.
template <bool (ReturnShopData::*read)(TMInputStream*), int message>
void purchase(const KTReply& r) {
    if (r.status == 0 && (shop()->*read)(r.stream)) post(message);
    ReturnCommandData::closeWait(r.code);
}

// The silver total after the sale, then the ids the server took.
void sold(const KTReply& r) {
    if (r.status == 0) {
        const int silver = r.stream->readInt();
        if (r.stream->isOverrun()) {
            engine::log("%s: a cut reply, nothing sold", r.code);
        } else {
            ReturnBaseData* base = ReturnBaseData::instance();
            Json::Value totals(Json::objectValue);
            totals["silver"] = silver;
            base->updatePlayer(totals, false);
            if (r.is("hm")) {
                base->updateRemovedCards(r.stream);
                post(kt::msg::kCardsSold);
            } else if (r.is("im")) {
                base->updateRemovedItems(r.stream);
                post(kt::msg::kItemsSold);
            } else {
                base->updateRemovedGems(r.stream);
                post(kt::msg::kGemsSold);
            }
        }
    }
    ReturnCommandData::closeWait(r.code);
}

// A monthly top-up day claimed: its day, then its reward bundle.
void dayClaimed(const KTReply& r) {
    if (r.status == 0 && ReturnMonthRachargeData::shared()->returnTheReward(r.stream)) {
        post(kt::msg::kMonthlyDayClaimed);
        post(kt::msg::kPlayerValuesChanged);
        post(kt::msg::kBagChanged);
    }
    ReturnCommandData::closeWait("ro");
}

// The VIP daily reward: the fragments go into the record, then the toast and 82. A
// refusal shows nothing.
void vipReward(const KTReply& r) {
    if (r.status == 0 && ReturnVIPSplitsData::shared()->returnVIPSplitsData(r.stream)) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(ReturnVIPSplitsData::kClaimedTip).c_str(), 0);
        post(kt::msg::kVipRewardClaimed);
    }
    ReturnCommandData::closeWait("gs");
}

}  // namespace

void installShopRoutes() {
    ReturnCommandData::registerBranch("xl", shopData);
    ReturnCommandData::registerBranch("xb", purchase<&ReturnShopData::returnBuyShopItemData, kt::msg::kShopGoodBought>);
    ReturnCommandData::registerBranch("uv",
                                      purchase<&ReturnShopData::returnBuyShopVipItemData, kt::msg::kVipBagBought>);
    ReturnCommandData::registerBranch("2a", purchase<&ReturnShopData::returnVipShopData, kt::msg::kVipShopRead>);
    ReturnCommandData::registerBranch("2b", purchase<&ReturnShopData::refreshVipShopData, kt::msg::kVipShopRerolled>);
    ReturnCommandData::registerBranch("2c",
                                      purchase<&ReturnShopData::buyVipShopItemSuccess, kt::msg::kVipShopOfferBought>);
    ReturnCommandData::registerBranch({"hm", "im", "om"}, sold);
    ReturnCommandData::registerBranch("ro", dayClaimed);
    ReturnCommandData::registerBranch("gs", vipReward);
}

}  // namespace kt::routes
