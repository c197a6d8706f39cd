/*
 * Builds the diamond gift reply in local values and copies them into the model only after the
 * overrun check, so a cut reply leaves the three fields untouched. The ints must be taken in wire
 * order, skipped ones included. Gold and silver become ordinary [thing id, count] pairs ahead of
 * those from the three lists.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"

#include "Classes/UI/ScreenUI/ScreenShop/ReturnTopUpTiers.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {
constexpr unsigned kTierBytes = 7 * 4;  // four ints and three empty lists
}

bool ReturnDiamondGiftData::initRewardData(TMInputStream* s) {
    if (!s) return false;
    Json::Value read(Json::objectValue);
    read["start_time"] = s->readInt();
    read["end_time"] = s->readInt();
    const int amount = s->readInt();
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(kTierBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value tier(Json::objectValue);
        s->readInt();
        tier["reward_need"] = s->readInt();
        Json::Value& items = tier["reward_item"] = Json::Value(Json::arrayValue);
        // Gold comes before silver in this reply.
        const int gold = s->readInt();
        // A zero or negative amount adds no pair: gold 0 and silver 500 give [[49108, 500]] before
        // the lists are read.
        if (gold > 0) items.append(kt::topup::pair(kGoldId, gold));
        const int silver = s->readInt();
        if (silver > 0) items.append(kt::topup::pair(kSilverId, silver));
        kt::topup::readRewardLists(s, items);
        list.append(tier);
    }
    if (s->isOverrun()) {
        engine::log("an: a cut reply, the diamond gift stays as it was");
        return false;
    }
    base = read;
    tiers = list;
    currentAmount = amount;
    TMPrintJson("diamond gift BaseData", base);
    TMPrintJson("diamond gift RewardData", tiers);
    return true;
}
