// The welfare offer of the player's first fourteen days: the days on which the player
// topped up, the two discount shops' end times and goods, the shop asked for and the good
// being bought. Made on first use, kept for the run.
//
// This build holds the fields; the readers come with the welfare screens.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>

#include "framework/KTShared.h"

class ReturnFuliShopData : public KTShared<ReturnFuliShopData> {
public:
    static constexpr int kDayMarks = 16;

    virtual ~ReturnFuliShopData() = default;
    virtual bool init() { return true; }

    // "id", "name", "desc", "discount", "item_type_id", "count", "maxbuytimes", "price".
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
