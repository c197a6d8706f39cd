/*
 * Decodes the welfare shop replies into the shared offer and answers lookups on its goods. The
 * readers parse into locals or a reward block first and touch the members once the whole reply has
 * been read. A purchase reply does not name its good, so buyingGoodId must be set before it
 * arrives.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"

#include <utility>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "framework/TMStream.h"

namespace {

// A good on the wire: eight ints and two texts (each at least its length).
constexpr unsigned int kGoodBytes = 40;
constexpr int kFirstWeek = 7;

// Appends to the list, so two calls join both shops. On false the list may end in a half-read good
// and the caller must drop it.
bool readGoods(TMInputStream* s, Json::Value& into) {
    const unsigned int n = s->readCount(kGoodBytes);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value good(Json::objectValue);
        s->readInt();
        good["id"] = s->readInt();
        good["name"] = s->readString();
        good["desc"] = s->readString();
        // The keys stand in wire order; moving one would shift the values of the rest.
        for (const char* key : {"discount", "item_type_id", "count", "maxbuytimes", "price", "sell_type"})
            good[key] = s->readInt();
        into.append(std::move(good));
    }
    return !s->isOverrun();
}

}  // namespace

bool ReturnFuliShopData::returnRechargesData(TMInputStream* s) {
    if (!s) return false;
    const unsigned int n = s->readCount(4);
    // Starts from the kept flags, so a reply with fewer than sixteen marks leaves the later ones
    // as they were. The two counts start at 0: marks on days 2 and 8 give firstWeekDays 1 and
    // topUpDays 2.
    std::array<uint8_t, kDayMarks> marks = dayMarks;
    int firstWeek = 0, days = 0;
    for (unsigned int i = 0; i < n; ++i) {
        const bool topped = s->readInt() != 0;
        if (i < kDayMarks) marks[i] = topped ? 1 : 0;
        if (!topped) continue;
        ++days;
        if (i < kFirstWeek) ++firstWeek;
    }
    const int seventyEnd = s->readInt();
    const int fiftyEnd = s->readInt();
    if (s->isOverrun()) return false;
    dayMarks = marks;
    firstWeekDays = firstWeek;
    topUpDays = days;
    seventyShopEnd = seventyEnd;
    fiftyShopEnd = fiftyEnd;
    return true;
}

bool ReturnFuliShopData::returnShopData(TMInputStream* s) {
    if (!s) return false;
    // Both lists come whole each time: the goods of an earlier reply do not linger.
    Json::Value list(Json::arrayValue);
    if (!readGoods(s, list) || !readGoods(s, list)) return false;
    goods = std::move(list);
    return true;
}

bool ReturnFuliShopData::returnBuyShopItemData(TMInputStream* s) {
    KTRewardBlock block;
    if (!block.read(s, false)) return false;
    KTStatic::statisticsGold("折扣商城购买", static_cast<float>(block.gold), 1);
    block.applyTotals();
    // Before any "xc" the goods are a null value; the purchase still counts as read, as its totals
    // are applied.
    if (!goods.isArray()) return true;
    for (Json::Value& good : goods) {
        if (kt::json::intAt(good, "id") != buyingGoodId) continue;
        good["maxbuytimes"] = kt::clamped::add(kt::json::intAt(good, "maxbuytimes"), -1);
        break;
    }
    return true;
}

Json::Value ReturnFuliShopData::getShopItem(int id) const {
    if (goods.isArray()) {
        for (const Json::Value& good : goods) {
            if (kt::json::intAt(good, "id") == id) return good;
        }
    }
    return Json::Value();
}

Json::Value ReturnFuliShopData::returnTabItem(int shop) const {
    // Any other shop number looks for a discount of -1.
    const int discount = shop == kSeventyShop ? 70 : shop == kFiftyShop ? 50 : -1;
    Json::Value out(Json::arrayValue);
    if (!goods.isArray()) return out;
    for (const Json::Value& good : goods) {
        if (kt::json::intAt(good, "discount") == discount) out.append(good);
    }
    return out;
}
