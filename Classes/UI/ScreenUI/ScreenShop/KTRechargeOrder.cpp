// The top-up screen's order road: the web top-up page or an order asked of the order
// service, the order reply checked, and the ten fields handed to the channel's payment.
// The credit itself comes later from the game server ("rs").
#include <cstdio>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLoadingLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Log.h"
#include "framework/TMData.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMServerManager.h"
#include "host/ClientSettings.h"

namespace {

const Json::Value& onlineConfig() { return GameLayer::instance()->onlineConfig; }

TMServerItem* selectedServer() { return TMServerManager::shared()->selectedServer; }

// A price is a whole positive number written in digits.
bool positivePrice(const std::string& price) {
    // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot throw.
    // "30" passes; "6.00", "-5" and an empty text are refused here or in the loop, and "000" by
    // the last test.
    if (price.empty() || price.size() > 9) return false;
    for (char c : price) {
        if (c < '0' || c > '9') return false;
    }
    return std::stoi(price) > 0;
}

}  // namespace

// "Id" is the player who pays and "Target" the one to be credited; they differ for a gift. The
// forever pack, 7, goes out as Item=365, the others under their own number. Without a selected
// server the "Server" value is empty.
std::string KTRechargeLayer::orderUrl() const {
    TMServerItem* server = selectedServer();
    char tail[512];
    std::snprintf(tail, sizeof tail, "order?Id=%i&Target=%i&Server=%s&Item=%i&Platform=%s",
                  GameLayer::instance()->getUserID(), recipientId,
                  TMHttp::escape(server ? server->id : std::string()).c_str(), goodsKey(selectedPack), kPlatformTag);
    return host::clientSettings().orderBase + tail;
}

void KTRechargeLayer::recharege(engine::Object*) {
    // The value must be exactly "on"; anything else takes the order road. The web road makes no
    // order and shows no overlay.
    if (kt::json::stringAt(onlineConfig(), "webCharge") == "on") {
        TMServerItem* server = selectedServer();
        const std::string url = host::clientSettings().webChargeUrl +
                                "?uname=" + TMHttp::escape(ReturnBaseData::instance()->getPlayerName()) +
                                "&server=" + TMHttp::escape(server ? server->id : std::string());
        TMOpenUrl(url.c_str());
        return;
    }
    setRechargeWay(ReCharge_Way_Platform);
    rechargeSure();
}

void KTRechargeLayer::rechargeSure() {
    const std::string url = orderUrl();
    // The overlay goes up before the request. It has no time-out of its own, so it relies on
    // onGetOrderSuccess being called for a failed request too, which then ends it through
    // purchaseFailed.
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepPreparing);
    // The screen stays held by the request until its reply, also when it is closed first.
    TMHttp::shared()->http(url.c_str(), nullptr, this, &KTRechargeLayer::onGetOrderSuccess, nullptr, true, false,
                           kOrderSeconds);
}

bool KTRechargeLayer::readOrderReply(const char* body, size_t length, std::string& orderId) {
    // Cleared first, so a refused reply cannot leave an earlier order id with the caller.
    orderId.clear();
    if (!body) return false;
    engine::RefPtr<TMData> reply = engine::adopt(tm_json_load(body, length));
    if (!reply || !reply->isObject()) return false;
    // Both pointers belong to reply and are read before it is released on return.
    TMData* code = reply->get("ErrorCode");
    TMData* order = reply->get("OrderId");
    // The code must be a number: {"ErrorCode":0,"OrderId":"A1"} passes, while "ErrorCode":"0" as
    // text is refused, as is a missing field.
    if (!code || !code->isNumber() || code->numberValue() != 0 || !order || !order->isString()) return false;
    orderId = order->string();
    return !orderId.empty();
}

// Each failed order has to come through here, since otherwise the overlay would stay up. With a
// delegate, telling it is all that is done here.
void KTRechargeLayer::purchaseFailed() {
    if (TMPlatformDelegate* d = TMPlatform::shared()->getPlatformDelegate()) {
        d->onPlatformBuyGoodFail();
    } else {
        KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepDone);
    }
}

// Called for failures as well as successes, despite its name; status and body decide. Nothing
// reaches the payment unless the order and the goods entry both pass.
void KTRechargeLayer::onGetOrderSuccess(TMHttpStatus status, const char* body, unsigned long length, void*) {
    WaitForNetwork::closeWaitForNetwork("getOrder");
    // An order stands only when the service said so and a goods entry of this pack with a
    // price is there to hand on.
    std::string orderId;
    const bool made = status == TMHttpStatusSuccess && body && readOrderReply(body, length, orderId);
    // The entry is looked up by the same key the order used, written as text, such as "365" for
    // the forever card. A missing entry is caught by the isObject test below.
    const Json::Value& goods =
        kt::json::member(kt::json::member(onlineConfig(), "goodsInfo"), std::to_string(goodsKey(selectedPack)));
    const std::string price = kt::json::stringAt(goods, "price");
    const bool accepted = made && goods.isObject() && !kt::json::stringAt(goods, "goodsName").empty() &&
                          !kt::json::stringAt(goods, "goodsId").empty() && positivePrice(price);
    if (!accepted) {
        engine::log("top-up: the order was not made");
        purchaseFailed();
        return;
    }
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepBilling);
    ReturnBaseData* base = ReturnBaseData::instance();
    TMServerItem* server = selectedServer();
    TMPlatformImpl* platform = TMPlatform::shared();
    // Asked before the purchase call, so that the answer does not depend on what the call does.
    const bool reported = platform->getPlatformDelegate() != nullptr;
    // The user id, name, level and VIP level are the paying player's, also for a gift; the
    // recipient went into the order as its "Target".
    platform->buyGoodWithQX(kt::json::stringAt(goods, "goodsName"), orderId, kt::json::stringAt(goods, "goodsId"),
                            price, kt::json::stringAt(onlineConfig(), "5-7-callbackUrl"),
                            std::to_string(GameLayer::instance()->getUserID()), base->getPlayerName(),
                            std::to_string(base->getLevel()), server ? server->name : std::string(),
                            std::to_string(base->getvip_level()));
    // With no delegate there is nobody to report the end of the purchase, so the overlay is closed
    // right after the call.
    if (!reported) KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepDone);
}
