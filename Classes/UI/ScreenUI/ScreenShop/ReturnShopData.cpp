// The shop replies: goods and bought flags, purchases, the VIP shop and its bundle.
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"

#include <string>

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

using kt::json::intAt;

// The smallest good on the wire: twelve ints, the two texts empty.
constexpr unsigned kGoodBytes = 12 * 4;
// One skipped int and the five fields that readVipShop names.
constexpr unsigned kOfferBytes = 6 * 4;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void applyTotals(const Json::Value& totals) { record()->updatePlayer(totals, false); }

Json::Value goldRecord(int gold) {
    Json::Value v(Json::objectValue);
    v["gold"] = gold;
    return v;
}

// The three lists every purchase ends with, added to the player record.
struct Gains {
    Json::Value cards, items, gems;
};
// The three appends read from the same stream, so their order is the wire order, and each call is
// needed even when its result is not used.
Gains readGains(TMInputStream* s) {
    Gains g;
    g.cards = record()->appendKeltoData(s);
    g.items = record()->appendItemData(s);
    g.gems = record()->appendGemData(s);
    return g;
}

}  // namespace

// Drops the entries of other sessions from the front, then takes the oldest one left. With none
// left it returns false and leaves value alone, so a caller can put its fallback there first.
bool ReturnShopData::takeKept(std::deque<Kept>& kept, int& value) {
    const uint64_t now = KTServer::shared()->sessionNumber();
    while (!kept.empty() && kept.front().session != now) kept.pop_front();
    if (kept.empty()) return false;
    value = kept.front().value;
    kept.pop_front();
    return true;
}

// The field holds only the latest purchase, the queue one entry per request. With goods 11 and 12
// sent, buyingGoodId is 12, and the first reply sets it back to 11.
void ReturnShopData::keepBuyingGood(int goodId) {
    buyingGoodId = goodId;
    keptGoods_.push_back({KTServer::shared()->sessionNumber(), goodId});
}

void ReturnShopData::keepBuyingVipShopOffer(int index) {
    buyingVipShopIndex = index;
    keptOffers_.push_back({KTServer::shared()->sessionNumber(), index});
}

// The goods are built in a local array and stored together with the state text that follows them,
// so a cut reply replaces neither.
bool ReturnShopData::returnShopData(TMInputStream* s) {
    if (!s) return false;
    const unsigned n = s->readCount(kGoodBytes);
    Json::Value goods(Json::arrayValue);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value g(Json::objectValue);
        s->readInt();
        g["id"] = s->readInt();
        g["type"] = s->readInt();
        g["name"] = s->readString();
        g["desc"] = s->readString();
        for (const char* key :
             {"status", "discount_status", "sell_type", "discount", "item_type_id", "count", "price"}) {
            g[key] = s->readInt();
        }
        goods.append(g);
    }
    const std::string state = s->readString();
    if (s->isOverrun()) {
        engine::log("xl: a cut reply, the shop keeps its goods");
        return false;
    }
    goodsList = goods;
    shopState["state"] = state;
    return true;
}

bool ReturnShopData::returnBuyShopItemData(TMInputStream* s) {
    if (!s) return false;
    s->readInt();
    Json::Value totals(Json::objectValue);
    for (const char* key : {"get_silver", "silver", "get_gold", "gold"}) totals[key] = s->readInt();
    int good = buyingGoodId;
    // Taken before the overrun check, since a cut reply still answers its request: left in the
    // queue, its good would be matched to the next reply.
    const bool kept = takeKept(keptGoods_, good);
    if (s->isOverrun()) return false;
    if (kept) buyingGoodId = good;
    KTStatic::statisticsGold("商城购买物品", static_cast<float>(intAt(totals, "gold")), 1);
    applyTotals(totals);
    readGains(s);
    return true;
}

bool ReturnShopData::returnBuyShopVipItemData(TMInputStream* s) {
    if (!s) return false;
    s->readInt();
    const int gold = s->readInt();
    if (s->isOverrun()) return false;
    KTStatic::statisticsGold("商城购买VIP礼包", static_cast<float>(gold), 1);
    applyTotals(goldRecord(gold));
    Gains g = readGains(s);
    vipBagCards = g.cards;
    vipBagItems = g.items;
    vipBagGems = g.gems;
    // The flags come after the gains, which are already in the player record by now. If the text
    // is cut, the old flags stay and the call still returns true.
    const std::string state = s->readString();
    if (!s->isOverrun()) shopState["state"] = state;
    return true;
}

// Overwrites into from the start, even for a cut reply, so the callers pass a local and copy it to
// vipShopInfo on success.
bool ReturnShopData::readVipShop(TMInputStream* s, Json::Value& into) {
    into = Json::Value(Json::objectValue);
    into["refresh_times"] = s->readInt();
    into["refresh_time"] = s->readInt();
    Json::Value& offers = into["item"] = Json::Value(Json::arrayValue);
    const unsigned n = s->readCount(kOfferBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value o(Json::objectValue);
        s->readInt();
        for (const char* key : {"index", "count", "price", "isbuy", "viplevel"}) o[key] = s->readInt();
        offers.append(o);
    }
    return !s->isOverrun();
}

bool ReturnShopData::returnVipShopData(TMInputStream* s) {
    if (!s) return false;
    Json::Value shop;
    if (!readVipShop(s, shop)) return false;
    vipShopInfo = shop;
    return true;
}

// The gold comes first on the wire but is applied only after the offers are read, so a cut reply
// changes neither.
bool ReturnShopData::refreshVipShopData(TMInputStream* s) {
    if (!s) return false;
    const int gold = s->readInt();
    Json::Value shop;
    if (!readVipShop(s, shop)) return false;
    applyTotals(goldRecord(gold));
    post(kt::msg::kPlayerValuesChanged);
    vipShopInfo = shop;
    return true;
}

bool ReturnShopData::buyVipShopItemSuccess(TMInputStream* s) {
    if (!s) return false;
    const int gold = s->readInt();
    int offer = buyingVipShopIndex;
    const bool kept = takeKept(keptOffers_, offer);
    if (s->isOverrun()) return false;
    if (kept) buyingVipShopIndex = offer;
    applyTotals(goldRecord(gold));
    post(kt::msg::kPlayerValuesChanged);
    Json::Value& offers = vipShopInfo["item"];
    // The offer is a position in the "item" array, counted from 0. One outside the list marks
    // nothing, and the bundle is still read.
    if (offers.isArray() && offer >= 0 && offer < static_cast<int>(offers.size())) {
        Json::Value& o = offers[static_cast<Json::ArrayIndex>(offer)];
        if (o.isObject()) o["isbuy"] = 0;
    }
    onFetchAttachments(s);
    return true;
}

void ReturnShopData::onFetchAttachments(TMInputStream* s) { ReturnMessageData::readRewardBundle(s, false); }

// The pointer leads into goodsList, so it must not be held across returnShopData or clearForLogin,
// which replace the list.
const Json::Value* ReturnShopData::getShopItem(int goodId) const {
    if (!goodsList.isArray()) return nullptr;
    for (const Json::Value& g : goodsList) {
        if (g.isObject() && intAt(g, "id") == goodId) return &g;
    }
    return nullptr;
}

Json::Value ReturnShopData::returnTabItem(int tab) const {
    Json::Value out(Json::arrayValue);
    if (!goodsList.isArray()) return out;
    for (const Json::Value& g : goodsList) {
        if (!g.isObject()) continue;
        // A good can be in two tabs: one with type 0 and status 1 is in tab 0 and in tab 2.
        if (tab <= 1 ? intAt(g, "type") == tab : intAt(g, "status") == 1) out.append(g);
    }
    return out;
}

bool ReturnShopData::isVipBagBought(int bagId) const {
    const std::string state = kt::json::stringAt(shopState, "state");
    // Bag 65003 is position 2, so "0010" says bought. Bag 65000 gives -1 and counts as not bought,
    // as does a bag past the end of the text. The subtraction is done in long long so that an
    // extreme id cannot overflow.
    const long long at = static_cast<long long>(bagId) - kFirstVipBagId;
    return at >= 0 && at < static_cast<long long>(state.size()) && state[static_cast<size_t>(at)] == '1';
}
