// The welfare offer of the player's first fourteen days: the days on which the player
// topped up, the two discount shops' end times and goods, the shop asked for and the good
// being bought. Made on first use, kept for the run.
//
// Replies: "xa" (the day marks and the shop ends), "xc" (the goods of both shops, which
// replace the list whole) and "xd" (a purchase: the player's totals and what was bought).
// A reply cut anywhere changes nothing and its reader answers false.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnFuliShopData : public KTShared<ReturnFuliShopData> {
public:
    static constexpr int kDayMarks = 16;
    static constexpr int kSeventyShop = 0;
    static constexpr int kFiftyShop = 1;

    virtual ~ReturnFuliShopData() = default;
    virtual bool init() { return true; }
    void clearForLogin() {
        kt::frees::moveOut(goods);
        dayMarks = {};
        firstWeekDays = topUpDays = seventyShopEnd = fiftyShopEnd = currentShop = buyingGoodId = 0;
    }

    // "xa": a count of day marks, the marks, the 70 % and the 50 % shop's end. Marks past
    // the sixteen kept flags still count towards the top-up days.
    bool returnRechargesData(TMInputStream* stream);
    // "xc": the 70 % shop's goods, then the 50 % shop's.
    bool returnShopData(TMInputStream* stream);
    // "xd": the totals and the cards and items bought; the good being bought has one
    // purchase less.
    bool returnBuyShopItemData(TMInputStream* stream);

    // A copy of the good with this "id", or a null value.
    Json::Value getShopItem(int id) const;
    // Copies of the goods of a shop (discount 70 for kSeventyShop, 50 for kFiftyShop), in
    // list order.
    Json::Value returnTabItem(int shop) const;

    // "id", "name", "desc", "discount", "item_type_id", "count", "maxbuytimes", "price",
    // "sell_type" (1 gold, else silver).
    Json::Value goods;
    // Mark i is set when the player topped up on day i + 1.
    std::array<uint8_t, kDayMarks> dayMarks{};
    int firstWeekDays = 0;
    int topUpDays = 0;
    int seventyShopEnd = 0;
    int fiftyShopEnd = 0;
    // 0 the 70 % shop, 1 the 50 % shop; set by the welfare window before it sends "xc".
    int currentShop = 0;
    int buyingGoodId = 0;

private:
    friend class KTShared<ReturnFuliShopData>;
    ReturnFuliShopData() = default;
};
