// The shop model: the goods of the shop, the VIP gift bags bought, what the last VIP bag
// added, and the VIP shop's offers. Made on first use, kept for the run.
//
// The good of an "xb" and the offer of a "2c" are kept with their request until its own
// reply (matched by code in send order, dropped when the session ends), so a late reply
// names and marks what its request bought, not what the screens show by then.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <deque>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnShopData : public KTShared<ReturnShopData> {
public:
    static constexpr int kFirstVipBagId = 65001;

    virtual ~ReturnShopData() = default;
    virtual bool init() {
        buyingVipShopIndex = 0;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(goodsList, shopState, vipBagCards, vipBagItems, vipBagGems, vipShopInfo);
        buyingGoodId = 0;
        keptGoods_.clear();
        keptOffers_.clear();
        init();
    }

    // The readers of a status-0 reply, after its status. Each returns false, and changes
    // nothing, when the reply is cut in its fixed fields.
    bool returnShopData(TMInputStream* stream);            // "xl"
    bool returnBuyShopItemData(TMInputStream* stream);     // "xb"
    bool returnBuyShopVipItemData(TMInputStream* stream);  // "uv"
    bool returnVipShopData(TMInputStream* stream);         // "2a"
    bool refreshVipShopData(TMInputStream* stream);        // "2b"
    bool buyVipShopItemSuccess(TMInputStream* stream);     // "2c"
    // The reward bundle at the end of "2c": the mail's reader without the gold report.
    void onFetchAttachments(TMInputStream* stream);

    // The first good with that id, or null.
    const Json::Value* getShopItem(int goodId) const;
    // Tabs 0 and 1: the goods of that "type"; any later tab: the goods with "status" 1.
    Json::Value returnTabItem(int tab) const;
    // Bag n is bought when "state"[n - 65001] is '1'.
    bool isVipBagBought(int bagId) const;

    // What the "xb" and "2c" builders keep at send; the readers take them back.
    void keepBuyingGood(int goodId);
    void keepBuyingVipShopOffer(int index);

    Json::Value goodsList;
    // {"state": the bought flags of the VIP gift bags, one '0' or '1' per bag}.
    Json::Value shopState;
    // The good of the last "xb" sent; on its reply, the good that reply bought.
    int buyingGoodId = 0;
    Json::Value vipBagCards;
    Json::Value vipBagItems;
    Json::Value vipBagGems;
    // "refresh_times", "refresh_time", "item".
    Json::Value vipShopInfo;
    // The offer of the last "2c" sent; on its reply, the offer that reply bought.
    int buyingVipShopIndex = 0;

private:
    friend class KTShared<ReturnShopData>;
    ReturnShopData() = default;

    struct Kept {
        uint64_t session;
        int value;
    };
    static bool takeKept(std::deque<Kept>& kept, int& value);
    bool readVipShop(TMInputStream* stream, Json::Value& into);

    std::deque<Kept> keptGoods_;
    std::deque<Kept> keptOffers_;
};
