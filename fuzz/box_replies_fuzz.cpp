// Arbitrary bytes as the body of a box opening ("ic"), the handbook's got lists ("uc") or a
// timed top-up activity ("xp", "xo", "an"), the first byte choosing which, read into a
// small player record. A reply a reader refuses must leave its model as it was; a box
// opening reads what it can and never reads past its bytes.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    ReturnBaseData* r = ReturnBaseData::instance();
    Json::Value& d = r->baseDataJson.edit();
    d["gold"] = 40;
    Json::Value key(Json::objectValue);
    key["props_id"] = 900;
    key["props_index"] = 47110;
    key["props_count"] = 3;
    key["props_type"] = 23;
    d["propsListJson"]["900"] = key;
    r->openBoxKind = 2;
    r->openBoxKeyItem = 47110;
    r->gotCardIds = {10101};
    r->gotWeaponIds = {40101, 40102};
    r->gotArmorIds.clear();
    r->gotCowryIds.clear();
}

std::vector<std::vector<int>> gotLists() {
    ReturnBaseData* r = ReturnBaseData::instance();
    return {r->gotCardIds, r->gotWeaponIds, r->gotArmorIds, r->gotCowryIds};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    auto* charge = ReturnContineChargeData::shared();
    auto* limit = ReturnLimitTimeRewardData::shared();
    auto* gift = ReturnDiamondGiftData::shared();
    switch (data[0] % 5) {
    case 0: ReturnBaseData::instance()->parseOpenBoxData(s.get()); break;
    case 1: {
        const auto before = gotLists();
        if (!ReturnBaseData::instance()->readHandbookLists(s.get()) && gotLists() != before) std::abort();
        break;
    }
    case 2: {
        const Json::Value progress = charge->progress, tiers = charge->tiers;
        const int seconds = charge->secondsLeft;
        if (!charge->initRewardData(s.get()) &&
            (charge->progress != progress || charge->tiers != tiers || charge->secondsLeft != seconds))
            std::abort();
        break;
    }
    case 3: {
        const Json::Value base = limit->base, tiers = limit->tiers;
        const bool on = limit->get_activityStatus();
        if (!limit->initRewardData(s.get()) &&
            (limit->base != base || limit->tiers != tiers || limit->get_activityStatus() != on))
            std::abort();
        break;
    }
    default: {
        const Json::Value base = gift->base, tiers = gift->tiers;
        const int amount = gift->currentAmount;
        if (!gift->initRewardData(s.get()) &&
            (gift->base != base || gift->tiers != tiers || gift->currentAmount != amount))
            std::abort();
        break;
    }
    }
    engine::AutoreleasePool::drain();
    return 0;
}
