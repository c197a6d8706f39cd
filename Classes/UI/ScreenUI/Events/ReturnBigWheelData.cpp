/*
 * Turns the lucky wheel's replies into JSON members and derives from them what the screens show. A
 * reply is either scanned whole before its first field is read, or read into a local array that
 * replaces the member only if the stream did not overrun. A shot's result waits in startDataJson
 * until getRewardWheelCellIndex() or getTenShotRewards() turns it into a cell or a list. Those two
 * also add the player's own lines to pushLines, the ticker list that pushes about other players
 * fill as well.
 */
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"

#include <utility>

#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::size;

namespace {

const Json::Value& config() { return KTStatic::shared()->getConfigJson("bigWheel"); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

// The text between the first `open` and the first `close` after it (see serverTagOf).
std::string between(const std::string& name, const std::string& open, const std::string& close) {
    // Without the opening mark the text starts at 0, and without the closing one it runs to the
    // end: "S3(East)" gives "East", and a plain "East" comes back whole.
    const size_t o = name.find(open);
    const size_t from = o == std::string::npos ? 0 : o + open.size();
    const size_t c = name.find(close, from);
    return name.substr(from, c == std::string::npos ? std::string::npos : c - from);
}

std::string selectedServerName() {
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    // With no server selected the name is empty, and so is the tag made from it.
    return server ? server->name : std::string();
}

Json::Value pair(int thing, int count) {
    Json::Value p(Json::arrayValue);
    p.append(thing);
    p.append(count);
    return p;
}

// A push's list of [unused, thing id, count] entries.
struct Won {
    int thing = 0;
    int count = 0;
};
std::vector<Won> readWon(TMInputStream* s) {
    std::vector<Won> out;
    // Each entry is three ints of 4 bytes, hence 12.
    const unsigned int n = readListCount(s, 12);
    for (unsigned int i = 0; i < n; ++i) {
        s->readInt();
        const int thing = s->readInt();
        out.push_back({thing, s->readInt()});
    }
    return out;
}

}  // namespace

bool ReturnBigWheelData::init() {
    wheel_index = 0;
    serverTag = serverTagOf(selectedServerName());
    return true;
}

void ReturnBigWheelData::clear() {
    kt::frees::moveOut(intoWheelJson, startDataJson, rankDataJson, luckyDataJson, pushLines);
    // init() doubles as the reset: the index returns to 0 and the tag is taken from the server
    // selected now.
    init();
}

std::string ReturnBigWheelData::serverTagOf(const std::string& name) {
    // Full-width brackets are tried first; a name without them falls through to the ASCII pair, or
    // comes back whole if it has neither.
    if (name.find("（") != std::string::npos) return between(name, "（", "）");
    return between(name, "(", ")");
}

int ReturnBigWheelData::levelLimit() {
    // The limit may stand inside the wheel's own section or as a config entry of its own; the
    // section wins when it has the key, even with the value 0.
    const Json::Value& inSection = member(config(), "bigWheelLevelLimit");
    if (!inSection.isNull()) return kt::json::toInt(inSection);
    return kt::json::toInt(KTStatic::shared()->getConfigJson("bigWheelLevelLimit"));
}

Json::Value ReturnBigWheelData::getValues(TMInputStream* s) {
    Json::Value values(Json::arrayValue);
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) values.append(s->readInt());
    return values;
}

// ---- replies ------------------------------------------------------------------------------

bool ReturnBigWheelData::returnIntoWheel(TMInputStream* s) {
    if (!KTWireScan(s).ints(5).ok()) return false;
    Json::Value state(Json::objectValue);
    // The keys stand in wire order, so moving one would file every value between its old and new
    // place under the wrong name.
    for (const char* key : {"start", "end", "played", "pool_gold", "highestRewardIdx"}) state[key] = s->readInt();
    // The whole state is replaced, so a "shot_state" left by an earlier shot goes too.
    intoWheelJson = std::move(state);
    // The tag of the server the player is on now: a model made before the server was
    // chosen would otherwise keep an empty one and take the player's own wins for others'.
    serverTag = serverTagOf(selectedServerName());
    ScreenUI* hub = ScreenUI::existing();
    // The reply has been read correctly even when there is no hub to show it on.
    if (!hub) return true;
    // One wheel screen: a second entry reply redraws the one open.
    if (ScreenBigWheel* open = ScreenBigWheel::openScreen()) {
        open->refreshState();
        return true;
    }
    if (ScreenBigWheel* screen = ScreenBigWheel::create()) hub->addScreenUiChild(screen);
    return true;
}

bool ReturnBigWheelData::returnStartButtData(TMInputStream* s) {
    // The lists are the player record's and are added as they are read: the whole layout
    // first, so a cut reply adds nothing.
    if (!KTWireScan(s).ints(6).intList().ints(1).intList().ints(1).entries(16).items().entries(12).ok()) return false;
    // The reads below must keep the order the scan walked: six ints, the silver list and its int,
    // the gold list and its int, then heroes, items and gems.
    Json::Value result(Json::objectValue);
    // "shot_state", "pool_gold" and "played" update the standing wheel state; the rest describes
    // this shot alone and goes into result.
    intoWheelJson["shot_state"] = s->readInt();
    result["is_best"] = s->readInt();
    result["best_reward"] = s->readInt();
    intoWheelJson["pool_gold"] = s->readInt();
    intoWheelJson["played"] = s->readInt();
    // The sixth int is not used, but it must be consumed or the silver list would start four bytes
    // early.
    s->readInt();
    result["reward_silver"] = getValues(s);
    const int silver = s->readInt();
    result["reward_gold"] = getValues(s);
    const int gold = s->readInt();
    ReturnBaseData* base = ReturnBaseData::instance();
    Json::Value totals(Json::objectValue);
    totals["silver"] = silver;
    totals["gold"] = gold;
    base->updatePlayer(totals, false);
    KTStatic::statisticsGold("大转盘", static_cast<float>(gold), 1);
    // These three calls both advance the stream and add to the player's record, so they can be
    // neither reordered nor repeated.
    result["reward_hero"] = base->appendKeltoData(s);
    result["reward_item"] = base->appendItemData(s);
    result["reward_gem"] = base->appendGemData(s);
    // Stored before the message goes out, so that an observer reading startDataJson finds this
    // shot and not the previous one.
    startDataJson = std::move(result);
    post(kt::msg::kWheelShotRead);
    return true;
}

bool ReturnBigWheelData::returnRankData(TMInputStream* s) {
    Json::Value rows(Json::arrayValue);
    // An entry is at least two ints, two empty texts and an int.
    const unsigned int n = s->readCount(20);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value row(Json::objectValue);
        row["player_id"] = s->readInt();
        row["player_server"] = s->readString();
        row["player_name"] = s->readString();
        row["player_score"] = s->readInt();
        rows.append(row);
    }
    // rows may end in a half-read entry here; leaving now keeps the previous ranking and posts
    // nothing.
    if (s->isOverrun()) return false;
    rankDataJson = std::move(rows);
    post(kt::msg::kWheelRankingRead);
    return true;
}

bool ReturnBigWheelData::returnLuckyData(TMInputStream* s) {
    Json::Value rows(Json::arrayValue);
    // An entry is at least an int, two empty texts and three ints.
    const unsigned int n = s->readCount(24);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value row(Json::objectValue);
        row["lucker_server"] = s->readString();
        row["lucker_name"] = s->readString();
        row["lucker_month"] = s->readInt();
        row["lucker_day"] = s->readInt();
        row["lucker_resward"] = s->readInt();
        rows.append(row);
    }
    // As with the ranking, a cut reply leaves the list already held in place.
    if (s->isOverrun()) return false;
    luckyDataJson = std::move(rows);
    post(kt::msg::kWheelLuckyListRead);
    return true;
}

bool ReturnBigWheelData::returnBigWheelPushData(TMInputStream* s) {
    if (!KTWireScan(s).text().text().intList().intList().entries(12).entries(12).entries(12).ints(1).ok()) return false;
    const std::string server = s->readString();
    const std::string name = s->readString();
    const Json::Value silver = getValues(s);
    const Json::Value gold = getValues(s);
    // Items come before heroes here, while the shot reply has heroes first. The three lists share
    // one layout, so swapped reads would pass the scan and yield wrong names.
    const std::vector<Won> items = readWon(s);
    const std::vector<Won> heroes = readWon(s);
    const std::vector<Won> gems = readWon(s);
    const int pool = s->readInt();
    // The player's own lines come from the shot result.
    const bool own = server == serverTag && name == ReturnBaseData::instance()->getPlayerName();
    if (!own) {
        // The same "[server]name" form that ownTag() gives the player's own lines.
        const std::string tag = TMFormat("[%s]%s", server.c_str(), name.c_str());
        pruneTicker();
        // Silver from a push gets a line whatever the amount, while gold must reach the configured
        // threshold: with pushGold at 100, a win of 80 is dropped and one of 100 is shown.
        for (const Json::Value& a : silver) addLine(tag, 0, kt::json::toInt(a), 0);
        const int pushGold = intAt(config(), "pushGold");
        for (const Json::Value& a : gold) {
            if (kt::json::toInt(a) >= pushGold) addLine(tag, 1, kt::json::toInt(a), 0);
        }
        for (const Won& w : items) addLine(tag, 3, w.thing, w.count);
        for (const Won& w : heroes) addLine(tag, 2, w.thing, w.count);
        for (const Won& w : gems) addLine(tag, 4, w.thing, w.count);
    }
    post(kt::msg::kWheelTickerChanged);
    // Outside the own-name check, because the pool changes for everyone, whoever won.
    intoWheelJson["pool_gold"] = pool;
    post(kt::msg::kWheelPoolChanged);
    return true;
}

// ---- what the screens derive ----------------------------------------------------------------

void ReturnBigWheelData::pruneTicker() {
    // Past the limit the whole list is emptied, not just its oldest lines. Callers prune before
    // adding a batch, so the list can exceed the limit until the next batch comes, and the lines
    // just added are never the ones lost. A null value becomes an empty array here too.
    if (!pushLines.isArray() || size(pushLines) > kTickerLimit) pushLines = Json::Value(Json::arrayValue);
}

std::string ReturnBigWheelData::ownTag() const {
    return TMFormat("[%s]%s", serverTag.c_str(), ReturnBaseData::instance()->getPlayerName().c_str());
}

// A line is a pair of tag and text: type 0 with the value 500 might give "[East]Ann" and "obtain
// 500 golds". The count matters only for types 2 to 4, so amounts pass 0.
void ReturnBigWheelData::addLine(const std::string& tag, int type, int value, int count) {
    Json::Value line(Json::arrayValue);
    line.append(tag);
    line.append(getRewardStr(type, value, count));
    if (!pushLines.isArray()) pushLines = Json::Value(Json::arrayValue);
    pushLines.append(line);
}

// The type says both the wording and where the name is looked up: 0 is a silver amount, worded as
// golds; 1 a gold amount, worded as diamonds; 2 a hero, 3 an item and 4 a gem. An unknown type is
// logged and gives an empty text.
std::string ReturnBigWheelData::getRewardStr(int type, int value, int count) const {
    KTStatic* statics = KTStatic::shared();
    switch (type) {
    case 0: return TMFormat("obtain %i golds", value);
    case 1: return TMFormat("obtain %i diamonds", value);
    case 2: return TMFormat("obtain %s x%i", statics->getCardJsonByString(2, value, "name").c_str(), count);
    case 3: return TMFormat("obtain %s x%i", statics->getCardJsonByString(4, value, "name").c_str(), count);
    case 4: return TMFormat("obtain %s x%i", statics->getCardJsonByString(9, value, "name").c_str(), count);
    default: engine::log("ERROE wrong type"); return std::string();
    }
}

bool ReturnBigWheelData::canBePush(int thingId) const {
    // If the config has no such list, the loop does not run and no thing is announced.
    for (const Json::Value& id : member(config(), "pushItem")) {
        if (kt::json::toInt(id) == thingId) return true;
    }
    return false;
}

// Finds the cell where a single shot's wheel must stop. This is no plain getter: each call may add
// a ticker line, so a second call for the same shot would announce the win twice. The result is -1
// when the reward is empty or mixed, or when no configured cell matches it.
int ReturnBigWheelData::getRewardWheelCellIndex() {
    pruneTicker();
    const std::string tag = ownTag();
    const Json::Value& r = startDataJson;
    const int pushSilver = intAt(config(), "pushSilver");
    const int pushGold = intAt(config(), "pushGold");
    // A missing or empty list counts as 0 here, which reads as no reward of that kind.
    const int s = kt::json::toInt(element(member(r, "reward_silver"), 0));
    const int g = kt::json::toInt(element(member(r, "reward_gold"), 0));
    const Json::Value& heroes = member(r, "reward_hero");
    const Json::Value& items = member(r, "reward_item");
    const Json::Value& gems = member(r, "reward_gem");
    const int h = size(heroes), i = size(items), m = size(gems);
    // Exactly one kind of reward names the cell.
    auto only = [&](bool s_, bool g_, bool h_, bool i_, bool m_) {
        // All five kinds must match, not just the expected one: with s at 500 and the rest 0 the
        // silver branch is taken, but with an item beside it no branch fits and the method returns
        // -1.
        return (s != 0) == s_ && (g != 0) == g_ && (h != 0) == h_ && (i != 0) == i_ && (m != 0) == m_;
    };
    Json::Value reward;
    // Tested first, so the jackpot names the cell whatever the lists hold.
    if (intAt(r, "is_best") != 0) {
        reward = pair(kJackpotThing, 1);
        const int best = intAt(r, "best_reward");
        if (best >= pushGold) addLine(tag, 1, best, 0);
    } else if (only(true, false, false, false, false)) {
        reward = pair(kSilverThing, s);
        if (s >= pushSilver) addLine(tag, 0, s, 0);
    } else if (only(false, true, false, false, false)) {
        reward = pair(kGoldThing, g);
        if (g >= pushGold) addLine(tag, 1, g, 0);
    } else if (only(false, false, true, false, false)) {
        const int id = intAt(element(heroes, 0), "card_index");
        // A hero counts as one, so its cell must be configured with a count of 1; the same goes
        // for a gem.
        reward = pair(id, 1);
        if (canBePush(id)) addLine(tag, 2, id, 1);
    } else if (only(false, false, false, true, false)) {
        const Json::Value& item = element(items, 0);
        const int id = intAt(item, "props_index");
        const int count = intAt(item, "props_count_added");
        reward = pair(id, count);
        if (canBePush(id)) addLine(tag, 3, id, count);
    } else if (only(false, false, false, false, true)) {
        const int id = intAt(element(gems, 0), "gem_index");
        reward = pair(id, 1);
        if (canBePush(id)) addLine(tag, 4, id, 1);
    } else {
        return -1;
    }
    const Json::Value& cells = member(config(), "bigWheelShowReward");
    for (int k = 0; k < size(cells); ++k) {
        const Json::Value& cell = element(cells, k);
        // Thing and count must both agree: a reward of three pieces does not stop on a cell
        // showing one piece of the same thing. The first match wins, and k counts from 0.
        if (kt::json::toInt(element(cell, 0)) == kt::json::toInt(element(reward, 0)) &&
            kt::json::toInt(element(cell, 1)) == kt::json::toInt(element(reward, 1)))
            return k;
    }
    return -1;
}

// Lists every reward of a shot as [thing, count] pairs in a fixed order: jackpot, silver, gold,
// heroes, items, gems. Like the single-shot method it adds ticker lines as it goes, so it should
// run once per result.
Json::Value ReturnBigWheelData::getTenShotRewards() {
    pruneTicker();
    const std::string tag = ownTag();
    const Json::Value& r = startDataJson;
    const int pushSilver = intAt(config(), "pushSilver");
    const int pushGold = intAt(config(), "pushGold");
    Json::Value list(Json::arrayValue);
    // Here the jackpot is one entry among the others and does not hide the lists that follow.
    if (intAt(r, "is_best") != 0) {
        list.append(pair(kJackpotThing, 1));
        const int best = intAt(r, "best_reward");
        if (best >= pushGold) addLine(tag, 1, best, 0);
    }
    for (const Json::Value& v : member(r, "reward_silver")) {
        const int a = kt::json::toInt(v);
        list.append(pair(kSilverThing, a));
        // The threshold governs the ticker alone; a smaller amount is still in the returned list.
        if (a >= pushSilver) addLine(tag, 0, a, 0);
    }
    for (const Json::Value& v : member(r, "reward_gold")) {
        const int a = kt::json::toInt(v);
        list.append(pair(kGoldThing, a));
        if (a >= pushGold) addLine(tag, 1, a, 0);
    }
    for (const Json::Value& card : member(r, "reward_hero")) {
        const int id = intAt(card, "card_index");
        list.append(pair(id, 1));
        if (canBePush(id)) addLine(tag, 2, id, 1);
    }
    for (const Json::Value& item : member(r, "reward_item")) {
        const int id = intAt(item, "props_index");
        const int count = intAt(item, "props_count_added");
        list.append(pair(id, count));
        if (canBePush(id)) addLine(tag, 3, id, count);
    }
    for (const Json::Value& gem : member(r, "reward_gem")) {
        const int id = intAt(gem, "gem_index");
        // The list entry carries the number parsed from the gem's image path, while the
        // announcement check and the ticker line below go by the gem's id; the two must not be
        // swapped.
        const int picture = kt::json::textToInt(member(KTStatic::shared()->getGemJson(id), "imgpath"));
        list.append(pair(picture, 1));
        if (canBePush(id)) addLine(tag, 4, id, 1);
    }
    return list;
}
