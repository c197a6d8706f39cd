/*
 * Reads the consecutive top-up's reply into locals and hands them to secondsLeft, progress and
 * tiers only once the whole reply has been read, so those three always come from the same reply.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"

#include "Classes/UI/ScreenUI/ScreenShop/ReturnTopUpTiers.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {
constexpr unsigned kTierBytes = 9 * 4;  // six ints and three empty lists
}

bool ReturnContineChargeData::initRewardData(TMInputStream* s) {
    if (!s) return false;
    const int seconds = s->readInt();
    Json::Value read(Json::objectValue);
    read["curChargeDay"] = s->readInt();
    read["curChargeNum"] = s->readInt();
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(kTierBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value tier(Json::objectValue);
        // Read and dropped, like the second bare readInt below: a tier's fields are found by
        // position, so leaving one out would shift all that follow.
        s->readInt();
        tier["reward_needDay"] = s->readInt();
        const int need = s->readInt();
        tier["reward_needNum"] = need;
        // Derived from the amount, not read: a need of 300 gives 1, a need of 0 gives 0.
        tier["reward_type"] = need > 0 ? 1 : 0;
        s->readInt();
        tier["reward_silver"] = s->readInt();
        tier["reward_gold"] = s->readInt();
        Json::Value& items = tier["reward_item"] = Json::Value(Json::arrayValue);
        kt::topup::readRewardLists(s, items);
        list.append(tier);
    }
    if (s->isOverrun()) {
        engine::log("xp: a cut reply, the consecutive top-up stays as it was");
        return false;
    }
    secondsLeft = seconds;
    progress = read;
    tiers = list;
    TMPrintJson("continue recharge BaseData", progress);
    TMPrintJson("continue recharge RewardData", tiers);
    return true;
}
