/*
 * Keeps the monthly top-up ladder as JSON, matches each claim reply to the day its request asked
 * for, and answers what a day shows and whether it is claimed. returnRewardsListData replaces the
 * ladder, while returnTheReward appends to its claimed list, so a claim shows before the next
 * ladder arrives. keepClaim must run when the request is sent: the kept days form a queue that the
 * replies empty from the front.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServer.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

using kt::json::intAt;

// The skipped int, silver, gold and the counts of three empty lists.
constexpr unsigned kDayBytes = 6 * 4;
constexpr unsigned kEntryBytes = 3 * 4;

// A list of (skipped, id, count) entries: the last one is what the day keeps.
void readLast(TMInputStream* s, Json::Value& day, const char* idKey, const char* countKey) {
    // Entries overwrite one another: (x, 7, 2) then (x, 9, 1) leaves id 9 and count 1. An empty
    // list leaves both keys as the caller set them.
    const unsigned n = s->readCount(kEntryBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        day[idKey] = s->readInt();
        day[countKey] = s->readInt();
    }
}

}  // namespace

bool ReturnMonthRachargeData::returnRewardsListData(TMInputStream* s) {
    if (!s) return false;
    Json::Value read(Json::objectValue);
    Json::Value& days = read["rewardsList"] = Json::Value(Json::arrayValue);
    const unsigned n = s->readCount(kDayBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value day(Json::objectValue);
        // All eight keys start at 0, so a day whose lists are empty still has every key.
        for (const char* key :
             {"silver", "gold", "card_index", "card_count", "item_index", "item_count", "gem_index", "gem_count"})
            day[key] = 0;
        s->readInt();
        day["silver"] = s->readInt();
        day["gold"] = s->readInt();
        readLast(s, day, "card_index", "card_count");
        readLast(s, day, "item_index", "item_count");
        readLast(s, day, "gem_index", "gem_count");
        days.append(day);
    }
    Json::Value& claimed = read["receives"] = Json::Value(Json::arrayValue);
    const unsigned r = s->readCount(4);
    for (unsigned i = 0; i < r && !s->isOverrun(); ++i) claimed.append(s->readInt());
    read["rdays"] = s->readInt();
    if (s->isOverrun()) {
        engine::log("rn: a cut reply, the ladder stays as it was");
        return false;
    }
    rewardsJson = read;
    engine::log("rewardsListMeta: %d days, %d claimed, %d reached", static_cast<int>(days.size()),
                static_cast<int>(claimed.size()), intAt(rewardsJson, "rdays"));
    return true;
}

void ReturnMonthRachargeData::keepClaim(int day) {
    claimIndex = day - 1;
    keptClaims_.push_back({KTServer::shared()->sessionNumber(), day});
}

// Takes the oldest day kept in the current session: after claims for days 3 and 4, the first reply
// records 3 and the second 4. With nothing kept, claimIndex + 1 is used.
bool ReturnMonthRachargeData::returnTheReward(TMInputStream* s) {
    // The bundle's totals must be there: a cut reply claims nothing.
    if (!s || s->getRemain() < 5 * 4) return false;
    const uint64_t now = KTServer::shared()->sessionNumber();
    while (!keptClaims_.empty() && keptClaims_.front().session != now) keptClaims_.pop_front();
    int day = claimIndex + 1;
    if (!keptClaims_.empty()) {
        day = keptClaims_.front().day;
        keptClaims_.pop_front();
    }
    Json::Value& claimed = rewardsJson["receives"];
    // Before any ladder has come there is no array to append to, so one is made here.
    if (!claimed.isArray()) claimed = Json::Value(Json::arrayValue);
    claimed.append(day);
    ReturnMessageData::shared()->onFetchAttachments(s);
    return true;
}

Json::Value ReturnMonthRachargeData::returnErgodicListMeta() const {
    Json::Value pairs(Json::arrayValue);
    const Json::Value& days = kt::json::member(rewardsJson, "rewardsList");
    for (int k = 0; k < kt::json::size(days); ++k) {
        const Json::Value& d = kt::json::element(days, k);
        int id = 0, count = 0;
        // Later lines override earlier ones: silver 500 and gold 20 with no things give [49113,
        // 20], and a gem 7 with count 2 would replace that with [7, 2].
        if (intAt(d, "silver") != 0) id = kSilverId, count = intAt(d, "silver");
        if (intAt(d, "gold") != 0) id = kGoldId, count = intAt(d, "gold");
        if (intAt(d, "card_index") != 0) id = intAt(d, "card_index"), count = intAt(d, "card_count");
        if (intAt(d, "item_index") != 0) id = intAt(d, "item_index"), count = intAt(d, "item_count");
        if (intAt(d, "gem_index") != 0) id = intAt(d, "gem_index"), count = intAt(d, "gem_count");
        Json::Value pair(Json::arrayValue);
        pair.append(id);
        pair.append(count);
        pairs.append(pair);
    }
    return pairs;
}

bool ReturnMonthRachargeData::hasClaimed(int day) const {
    const Json::Value& claimed = kt::json::member(rewardsJson, "receives");
    for (int i = 0; i < kt::json::size(claimed); ++i) {
        if (kt::json::toInt(kt::json::element(claimed, i)) == day) return true;
    }
    return false;
}
