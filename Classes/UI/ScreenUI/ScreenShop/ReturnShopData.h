// The shop model: the goods of the shop, the VIP gift bags bought, what the last VIP bag
// added, and the VIP shop's offers, with the good and the VIP shop offer being bought.
// Made on first use, kept for the run.
//
// This build holds the fields; the readers come with the shop screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnShopData : public KTShared<ReturnShopData> {
public:
    virtual ~ReturnShopData() = default;
    virtual bool init() {
        buyingVipShopIndex = 0;
        return true;
    }

    Json::Value goodsList;
    // {"state": the bought flags of the VIP gift bags, one '0' or '1' per bag}.
    Json::Value shopState;
    // The good of the last "xb", recorded by its builder.
    int buyingGoodId = 0;
    Json::Value vipBagCards;
    Json::Value vipBagItems;
    Json::Value vipBagGems;
    // "refresh_times", "refresh_time", "item".
    Json::Value vipShopInfo;
    // The offer of the last "2c", recorded by the VIP shop tab before it sends.
    int buyingVipShopIndex = 0;

private:
    friend class KTShared<ReturnShopData>;
    ReturnShopData() = default;
};
