/*
 * Turns the group-buy reply into the model and derives from it the numbers a reward tree shows.
 * The reader first walks the reply with a scan that leaves the stream where it was, and writes
 * fields once the whole length is proven. The tier list is the base for the rest: the target, the
 * headings and the filled part are worked out from it.
 */
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"

#include <algorithm>
#include <cstdint>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTWireScan.h"
#include "framework/TMStream.h"

namespace {

int32_t peekInt(const TMInputStream* s, unsigned int ahead) {
    const unsigned char* p = s->getBytes() + s->getIndex() + ahead;
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

}  // namespace

// Four ints lead the reply and the fourth, 12 bytes in, counts the tiers; it is peeked because the
// scan needs it before anything may be read.
bool ReturnGrupBuyData::ReturnGrupBuyBaseDate(TMInputStream* s) {
    KTWireScan scan(s);
    if (!scan.ints(4).ok()) return false;
    const int n = peekInt(s, 12);
    for (int i = 0; i < n && scan.ok(); ++i) scan.ints(5).entries(12).entries(12).entries(12);
    if (!scan.ok()) return false;
    noticeFlag = s->readInt();
    buyerCount = s->readInt();
    endTime = s->readInt();
    tierCount = std::max(0, s->readInt());
    Json::Value tiers(Json::arrayValue);
    for (int i = 0; i < tierCount; ++i) {
        Json::Value tier(Json::objectValue);
        s->readInt();
        tier["needNums"] = s->readInt();
        s->readInt();
        tier["rewardSilver"] = s->readInt();
        tier["rewardGold"] = s->readInt();
        Json::Value things(Json::arrayValue);
        for (int list = 0; list < 3; ++list) {
            const unsigned int m = s->readCount(12);
            for (unsigned int k = 0; k < m; ++k) {
                s->readInt();
                Json::Value pair(Json::arrayValue);
                pair.append(s->readInt());
                pair.append(s->readInt());
                things.append(pair);
            }
        }
        tier["reward_item"] = things;
        tiers.append(tier);
    }
    grupBuyBaseData = std::move(tiers);
    // needOf reads grupBuyBaseData, so the new tiers must already be in place.
    targetCount = tierCount > 0 ? needOf(tierCount - 1) : 0;
    return true;
}

// Testing the target first keeps a target of 0 away from the division.
float ReturnGrupBuyData::fillFraction(int buyers, int target) {
    if (buyers >= target) return 1.0f;
    if (buyers <= 0) return 0.0f;
    return static_cast<float>(buyers) / static_cast<float>(target);
}

int ReturnGrupBuyData::needOf(int tier) const {
    return kt::json::intAt(kt::json::element(grupBuyBaseData, tier), "needNums");
}

// Needs of 10 and 30 give "10" and "11-30"; the sum is widened so that adding 1 cannot overflow.
std::string ReturnGrupBuyData::headingOf(int tier) const {
    if (tier == 0) return std::to_string(needOf(0));
    return std::to_string(static_cast<long long>(needOf(tier - 1)) + 1) + "-" + std::to_string(needOf(tier));
}
