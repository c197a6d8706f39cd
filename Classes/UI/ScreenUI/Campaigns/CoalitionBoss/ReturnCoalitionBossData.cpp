/*
 * Turns the server's replies about the coalition boss into the shared model and tells the screens
 * by message. Each reader takes the fields in wire order, checks the stream for an overrun, stores
 * the result and posts last, so that an observer finds the new values in place. The base reply
 * replaces the whole boss state, while the inspire and revive replies patch single keys of it and
 * update the player's currency totals. Whoever requests the base data must set requestOrigin
 * beforehand, since it selects the message.
 */
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

namespace {

constexpr float kSlowestRefresh = 3.f;

// An entry of either ranking: a skipped int, the server, the coalition, the damage.
bool readEntry(TMInputStream* s, Json::Value& out, const char* damageKey) {
    // The value is not used, but it must be read for the strings after it to line up.
    s->readInt();
    // Keys of static text: a ranking of hundreds of entries makes no copy of them.
    Json::Value e(Json::objectValue);
    e[Json::StaticString("sever_name")] = s->readString();
    e[Json::StaticString("union_name")] = s->readString();
    e[Json::StaticString(damageKey)] = s->readInt();
    // Checked before the append, so a half-read entry does not enter the list.
    if (s->isOverrun()) return false;
    out.append(std::move(e));
    return true;
}

// n entries; a count larger than the bytes can hold ends with them (and fails).
bool readList(TMInputStream* s, Json::Value& out, const char* damageKey) {
    out = Json::Value(Json::arrayValue);
    // A count of zero or less gives an empty array and still succeeds.
    const int n = s->readInt();
    if (s->isOverrun()) return false;
    for (int i = 0; i < n; ++i)
        if (!readEntry(s, out, damageKey)) return false;
    return true;
}

// The live ranking: n coalitions, each a skipped int, the server, the coalition, the damage.
bool readLive(TMInputStream* s, std::vector<CoalitionBossRank>& out) {
    // Four fields of at least four bytes: a count beyond the bytes is cut to what they hold,
    // and the stream marked short.
    const unsigned int n = s->readCount(16);
    if (s->isOverrun()) return false;
    out.clear();
    out.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        s->readInt();
        CoalitionBossRank& e = out.emplace_back();
        e.server = s->readString();
        e.coalition = s->readString();
        e.hurt = s->readInt();
    }
    // The count was checked against the smallest possible entry; longer strings can still run past
    // the end, so the stream is checked again.
    return !s->isOverrun();
}

void post(int id) { TMMessageManager::shared()->postMessage(id); }

}  // namespace

bool ReturnCoalitionBossData::init() {
    const Json::Value& cfg = KTStatic::shared()->getConfigJson("unionBoss");
    revivePrice = intAt(cfg, "revivePrice");
    silverInspirePrice = toInt(element(member(cfg, "BuffPrice"), 0));
    goldInspirePrice = toInt(element(member(cfg, "BuffPrice"), 1));
    refreshInterval = intAt(cfg, "refreshtime");
    bossKilled = false;
    // Without a known previous value, the first reply after this does not count as a change of the
    // boss value.
    previousBossValueKnown = false;
    inFight = false;
    return true;
}

float ReturnCoalitionBossData::refreshSeconds() const {
    // A missing or zero interval would ask the server every frame.
    return refreshInterval < 1 ? kSlowestRefresh : static_cast<float>(refreshInterval);
}

bool ReturnCoalitionBossData::returnBossBaseData(TMInputStream* s) {
    static const char* const kKeys[] = {"boss_index", "boss_type",   "begin_time",    "end_time",     "boss_value",
                                        "mine_hurt",  "revive_time", "spiring_times", "spiring_value"};
    Json::Value state(Json::objectValue);
    // The order of kKeys is the order on the wire; moving a key would store its value under
    // another name.
    for (const char* k : kKeys) state[k] = s->readInt();
    std::vector<CoalitionBossRank> live;
    if (s->isOverrun() || !readLive(s, live)) return false;
    bossState = std::move(state);
    liveRanking = std::move(live);

    const int value = intAt(bossState, "boss_value");
    // Replies of 5000, 4800 and 4800 give false, true and false: the first has nothing to compare
    // with, and the last repeats the value before it.
    bossValueChanged = previousBossValueKnown && value != previousBossValue;
    previousBossValue = value;
    previousBossValueKnown = true;

    if (requestOrigin == kOriginHall) post(kt::msg::kCoalitionBossOpenFight);
    if (requestOrigin == kOriginFight) post(kt::msg::kCoalitionBossRefreshed);
    return true;
}

bool ReturnCoalitionBossData::returnRankData(TMInputStream* s) {
    Json::Value ranking;
    // The last hit's entry follows the list and is appended to the same array, so n coalitions
    // give n + 1 elements.
    if (!readList(s, ranking, "hurt_value") || !readEntry(s, ranking, "hurt_value")) return false;
    s->readInt();
    Json::Value rewards(Json::arrayValue);
    for (int i = 0; i < 5; ++i) rewards.append(s->readString());
    const int end = s->readInt();
    if (s->isOverrun()) return false;
    finalRanking = std::move(ranking);
    // An empty server name in the closing entry means that nobody landed a last hit. The entry was
    // appended above, so the index is at least 0.
    bossKilled = !kt::json::stringAt(element(finalRanking, kt::json::size(finalRanking) - 1), "sever_name").empty();
    rewardTexts = std::move(rewards);
    rankingEndTime = end;
    post(kt::msg::kCoalitionBossRanking);
    return true;
}

bool ReturnCoalitionBossData::returnInspiring(TMInputStream* s) {
    const int silver = s->readInt();
    const int gold = s->readInt();
    const int value = s->readInt();
    const int left = s->readInt();
    if (s->isOverrun()) return false;
    // Totals, not amounts spent.
    Json::Value totals(Json::objectValue);
    totals["silver"] = silver;
    totals["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(totals, false);
    KTStatic::statisticsGold("世界Boss能力强化", static_cast<float>(gold), 1);
    // Before the first base reply there may be no object to write to. An existing one is kept, so
    // its other keys survive the two writes below.
    if (!bossState.isObject()) bossState = Json::Value(Json::objectValue);
    bossState["spiring_value"] = value;
    bossState["spiring_times"] = left;
    post(kt::msg::kCoalitionBossInspired);
    return true;
}

bool ReturnCoalitionBossData::returnReviveData(TMInputStream* s) {
    const int gold = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value totals(Json::objectValue);
    totals["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(totals, false);
    KTStatic::statisticsGold("联军世界Boss复活", static_cast<float>(gold), 1);
    if (!bossState.isObject()) bossState = Json::Value(Json::objectValue);
    // Ends the cooldown locally, without waiting for the next base reply.
    bossState["revive_time"] = 0;
    post(kt::msg::kCoalitionBossRevived);
    return true;
}
