// Reply branches of the daily rewards: the make-up sign-in ("un"), the seven-day state and
// claim ("da", "db"), the online-time reward ("uf"), a level gift ("ur"), the welfare
// status, goods and purchase ("xa", "xc", "xd") and ending the no-experience state early
// ("ug"). Each reads on status 0, posts its ids, and closes its wait whatever the status;
// a reply cut short changes nothing.
//
// "da" also ends the login's chain of daily popups: the login's reply shows the hub's
// greeting, a reply asked for by the seven-day button opens the popup, and every reply is
// followed by the monthly top-up request ("rn").
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/DailyRewards/DailyRewardRequests.h"
#include "Classes/UI/ScreenUI/DailyRewards/SevenDays/ScreenSevenDays.h"
#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliShopLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void makeUpSignIn(const KTReply& r) {
    if (r.status == 0 && ReturnDayRewardData::shared()->returnDayRewardSuccess(r.stream)) {
        // The newly signed day is stamped, and its reward shows, in the open calendar.
        if (EverydayRewardLayer* calendar = EverydayRewardLayer::instance()) calendar->update();
    }
    ReturnCommandData::closeWait("un");
}

void sevenDays(const KTReply& r) {
    ReturnSevenDaysData* seven = ReturnSevenDaysData::shared();
    if (r.status == 0 && seven->returnDaCommandData(r.stream)) {
        if (seven->get_isWaitingForData()) {
            seven->set_isWaitingForData(false);
            ScreenUI* hub = ScreenUI::existing();
            if (hub && !TutorialManager::shared()->inTut()) hub->showEverydayReward();
            post(kt::msg::kSevenDaysRead);
        } else if (seven->get_isOpenOnReply()) {
            seven->set_isOpenOnReply(false);
            ScreenSevenDays::create();
        } else {
            post(kt::msg::kSevenDaysRead);
        }
    }
    // The monthly top-up rewards follow every seven-day reply; the chain keeps its wait up.
    ReturnMonthRachargeData::shared()->autoRefresh = true;
    KTServerProtocol::sendProtocol_rn();
    ReturnCommandData::closeWait("da");
}

void sevenDayClaim(const KTReply& r) {
    int day = 0;
    const bool kept = kt::daily::takeClaimedDay(day);
    ReturnSevenDaysData* seven = ReturnSevenDaysData::shared();
    if (r.status == 0 && seven->returnDbCommandData(r.stream)) {
        if (kept) seven->selectedDay = day;
        post(kt::msg::kSevenDayClaimed);
    }
    ReturnCommandData::closeWait("db");
}

// The gains of an online-time reward as the hub shows a reward block: the gold toast at
// once, the silver toast two seconds later, and the display of cards, items and gems.
void showGains(const KTRewardBlock& block) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    KTStatic* statics = KTStatic::shared();
    if (block.goldGained >= 1) {
        const std::string text = TMStringFromFormat(statics->getTipByID(50128), {std::to_string(block.goldGained)});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
    }
    if (block.silverGained >= 1) {
        const std::string text = TMStringFromFormat(statics->getTipByID(50258), {std::to_string(block.silverGained)});
        MyMessageNotice::openMessageNotice(text.c_str(), 2);
    }
    auto* rewards = new std::vector<KTReward>();
    for (const Json::Value& c : block.cards) rewards->push_back({2, kt::json::intAt(c, "card_index"), 1, 0});
    for (const Json::Value& i : block.items)
        rewards->push_back({4, kt::json::intAt(i, "props_index"), kt::json::intAt(i, "props_count_added"), 0});
    for (const Json::Value& g : block.gems) rewards->push_back({9, kt::json::intAt(g, "gem_index"), 1, 0});
    if (rewards->empty()) {
        delete rewards;
        return;
    }
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards)) hub->addGameLayerChild(display);
}

void onlineReward(const KTReply& r) {
    if (r.status == 0) {
        const int counted = r.stream->readInt();
        const int step = r.stream->readInt();
        KTRewardBlock block;
        if (!r.stream->isOverrun() && block.read(r.stream, true)) {
            // The new pair is stamped with the up-time of its arrival: the next step's
            // countdown starts here.
            ReturnBaseData::instance()->updateOnlineData(counted, step, static_cast<int>(TMGetSystemUpTime()));
            block.applyTotals();
            showGains(block);
        }
    }
    ReturnCommandData::closeWait("uf");
}

void levelGift(const KTReply& r) {
    if (r.status == 0 && ReturnGotLevelupRewardData::shared()->returnGotLevelupRewardData(r.stream))
        post(kt::msg::kLevelGiftAnswered);
    ReturnCommandData::closeWait("ur");
}

void welfareStatus(const KTReply& r) {
    if (r.status == 0 && ReturnFuliShopData::shared()->returnRechargesData(r.stream)) {
        // The window is the hub's: without one there is nowhere to show it.
        if (ScreenUI* hub = ScreenUI::existing()) {
            if (KTFuliLayer* window = KTFuliLayer::create()) hub->addScreenUiChild(window);
        }
    }
    ReturnCommandData::closeWait("xa");
}

void welfareGoods(const KTReply& r) {
    ScreenUI* hub = ScreenUI::existing();
    if (r.status == 0 && ReturnFuliShopData::shared()->returnShopData(r.stream) && hub) {
        KTFuliShopLayer* existing = KTFuliShopLayer::existing();
        KTFuliShopLayer* shop = KTFuliShopLayer::shared();
        // A shop already shown takes the fresh goods on the tab asked for.
        if (existing) shop->_openTab(ReturnFuliShopData::shared()->currentShop);
        hub->addScreenUiChild(shop);
    }
    ReturnCommandData::closeWait("xc");
}

void welfarePurchase(const KTReply& r) {
    int good = 0;
    const bool kept = kt::daily::takeBoughtGood(good);
    ReturnFuliShopData* welfare = ReturnFuliShopData::shared();
    if (kept) welfare->buyingGoodId = good;
    if (r.status == 0 && welfare->returnBuyShopItemData(r.stream)) post(kt::msg::kWelfareGoodBought);
    ReturnCommandData::closeWait("xd");
}

void noExpEnded(const KTReply& r) {
    if (r.status == 0) {
        const int gold = r.stream->readInt();
        // A reply without its gold changes nothing.
        if (!r.stream->isOverrun()) {
            Json::Value values(Json::objectValue);
            values["gold"] = gold;
            ReturnBaseData::instance()->updatePlayer(values, false);
            ReturnBaseData::instance()->updateNoExpTimeData(0);
        }
    }
    ReturnCommandData::closeWait("ug");
}

}  // namespace

void installDailyRewardRoutes() {
    ReturnCommandData::registerBranch("un", makeUpSignIn);
    ReturnCommandData::registerBranch("da", sevenDays);
    ReturnCommandData::registerBranch("db", sevenDayClaim);
    ReturnCommandData::registerBranch("uf", onlineReward);
    ReturnCommandData::registerBranch("ur", levelGift);
    ReturnCommandData::registerBranch("xa", welfareStatus);
    ReturnCommandData::registerBranch("xc", welfareGoods);
    ReturnCommandData::registerBranch("xd", welfarePurchase);
    ReturnCommandData::registerBranch("ug", noExpEnded);
}

}  // namespace kt::routes
