// Arbitrary bytes as the body of a shop reply ("xl", "xb", "uv", "2a", "2b", "2c"), of a
// reward bundle or of the monthly ladder ("rn"), the first byte choosing which, read into a small player record. A
// reply the reader refuses must leave the record and the shop model as they were.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["gold"] = 40;
    d["silver"] = 500;
    Json::Value item(Json::objectValue);
    item["props_id"] = 900;
    item["props_index"] = 47001;
    item["props_count"] = 3;
    item["props_type"] = 4;
    d["propsListJson"]["900"] = item;
    ReturnShopData* shop = ReturnShopData::shared();
    shop->goodsList = Json::Value(Json::arrayValue);
    shop->shopState["state"] = "01";
    shop->vipShopInfo = Json::Value(Json::objectValue);
    shop->vipShopInfo["item"].append(Json::Value(Json::objectValue));
    shop->buyingVipShopIndex = 0;
}

bool readWith(uint8_t which, TMInputStream* s) {
    ReturnShopData* shop = ReturnShopData::shared();
    switch (which % 8) {
    case 0: return shop->returnShopData(s);
    case 1: return shop->returnBuyShopItemData(s);
    case 2: return shop->returnBuyShopVipItemData(s);
    case 3: return shop->returnVipShopData(s);
    case 4: return shop->refreshVipShopData(s);
    case 5: return shop->buyVipShopItemSuccess(s);
    case 6: return ReturnMessageData::readRewardBundle(s, false);
    default: return ReturnMonthRachargeData::shared()->returnRewardsListData(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    ReturnShopData* shop = ReturnShopData::shared();
    const Json::Value goods = shop->goodsList, state = shop->shopState, vip = shop->vipShopInfo;
    const Json::Value ladder = ReturnMonthRachargeData::shared()->rewardsJson;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    if (!readWith(data[0], s.get()) &&
        (ReturnBaseData::instance()->baseDataJson.edit() != before || shop->goodsList != goods ||
         shop->shopState != state || shop->vipShopInfo != vip ||
         ReturnMonthRachargeData::shared()->rewardsJson != ladder)) {
        std::abort();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
