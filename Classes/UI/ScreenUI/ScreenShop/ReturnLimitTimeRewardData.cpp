/*
 * Parses the limited-time top-up reply into local JSON, stores it once the whole reply is known to
 * be there, then either marks the activity live or posts the message that opens the screen. The
 * activityStatus_ flag alone picks between the two, so its value before the call matters.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"

#include "Classes/UI/ScreenUI/ScreenShop/ReturnTopUpTiers.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {
constexpr unsigned kTierBytes = 9 * 4;  // six ints and three empty lists
}

bool ReturnLimitTimeRewardData::init() {
    // Only the flag is reset: base and tiers keep their values, and the next complete reply takes
    // the quiet path again.
    activityStatus_ = false;
    return true;
}

bool ReturnLimitTimeRewardData::initRewardData(TMInputStream* s) {
    if (!s) return false;
    Json::Value read(Json::objectValue);
    read["start_time"] = s->readInt();
    read["end_time"] = s->readInt();
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(kTierBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value tier(Json::objectValue);
        s->readInt();
        tier["reward_type"] = s->readInt();
        tier["reward_needNum"] = s->readInt();
        s->readInt();
        tier["reward_silver"] = s->readInt();
        tier["reward_gold"] = s->readInt();
        Json::Value& items = tier["reward_item"] = Json::Value(Json::arrayValue);
        kt::topup::readRewardLists(s, items);
        list.append(tier);
    }
    s->readInt();
    read["singleMaxRecharged"] = s->readInt();
    read["multipleRecharged"] = s->readInt();
    if (s->isOverrun()) {
        engine::log("xo: a cut reply, the limited-time top-up stays as it was");
        return false;
    }
    base = read;
    tiers = list;
    TMPrintJson("limitTimeBaseData", base);
    TMPrintJson("limitTimeRewardData", tiers);
    // A cut reply has returned before this point, so it neither uses up the quiet first reply nor
    // opens the screen.
    if (!activityStatus_) {
        activityStatus_ = true;
    } else {
        TMMessageManager::shared()->postMessage(kt::msg::kLimitTimeRewardOpen);
    }
    return true;
}
