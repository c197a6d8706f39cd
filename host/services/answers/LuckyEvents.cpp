// The lucky wheel ("ah" entry, "af" shots, "ag" ranking, "ao" lucky list), the card recycle
// ("ac" state, "ad" reset, "ae" guess) and the cells culture ("ap" list, "aq" hand-in).
//
// Rules of our own. The wheel runs for a day from the first entry, 20 gold a shot, with a
// pool of 6000 gold that grows by the gold paid. One shot wins 5000 silver (the wheel's
// first cell); ten shots win 3000 and 5000 silver, 50 gold, three shards (47116) and an
// Archer card (10002), new ids from 9601 on, and after each shot another player's win is
// pushed ("a3": 700 silver to "Rival" of S7). The card recycle's first level offers 3101
// (one Archer for 500 silver, a right guess adds 500 more), 3102 and 3103, the second 3104
// and 3105 from VIP 3, the third 3106 to 3109 from VIP 6 (the VIP level the record pushes
// left); each level rolls its offers over on its own clock (one, two and three hours) and
// counts its own resets, two of them free; the face shown is 1 to 6 in turn, so odd comes
// first. The cells culture has two tasks:
// "c-1" asks 300 silver for a Spirit Ore (47201), three times; "c-2" asks two Lucky Stones;
// both end an hour after the list is asked for.
// The world's "luckyevents" feature keeps the shots, the pool, the cards granted, the guesses,
// the resets and the hand-ins, and what the last answers of each kind gave ("shot", "rank",
// "lucky", "offers", "guess", "tasks", "handIn", and "level": the recycle level last told)
// for the walks to check the screens by.
#include <json/json.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/answers/BossClock.h"

namespace kt::services {

namespace {

constexpr int32_t kRefused = 1;
constexpr int32_t kShotPrice = 20;
constexpr int32_t kEventSeconds = 86400;
constexpr int32_t kFirstThingId = 9601;
constexpr int32_t kShard = 47116;
constexpr int32_t kArcher = 10002;
constexpr int32_t kSpiritOre = 47201;
constexpr int32_t kCultureSilver = 300;
constexpr int32_t kFreeResets = 2;
// The recycle's levels: the VIP level each needs, its offers and its offers' lifetime.
struct RecycleLevel {
    int32_t vip;
    std::vector<int32_t> offers;
    int32_t refreshSeconds;
};
const RecycleLevel kRecycleLevels[] = {
    {0, {3101, 3102, 3103}, 3600}, {3, {3104, 3105}, 7200}, {6, {3106, 3107, 3108, 3109}, 10800}};
constexpr int32_t kRecycleLevelCount = static_cast<int32_t>(std::size(kRecycleLevels));
constexpr int32_t kTaskSeconds = 3600;

Json::Value& events(World& world) {
    Json::Value& e = world.feature("luckyevents");
    if (!e.isMember("pool")) {
        e["pool"] = 6000;
        e["played"] = 0;
        e["start"] = bossServerNow();
        e["nextId"] = kFirstThingId;
        e["guesses"] = 0;
        e["resets"] = 0;
        e["archers"] = Json::Value(Json::arrayValue);
        e["handIns"] = Json::Value(Json::objectValue);
    }
    return e;
}

int32_t at(const Json::Value& e, const char* key) { return e[key].asInt(); }

int32_t nextId(Json::Value& e) {
    const int32_t id = at(e, "nextId");
    e["nextId"] = id + 1;
    return id;
}

void values(Wire& w, const std::vector<int32_t>& list) { w.intList(list); }

// Another player's win, as every client hears it.
Bytes rivalWin(Json::Value& e) {
    e["rival"] = "Rival";
    Wire w;
    w.str("S7").str("Rival");
    values(w, {700});
    values(w, {});
    w.emptyList().emptyList().emptyList();  // no items, heroes or gems
    w.i32(at(e, "pool"));
    return encodeReply("a3", 0, w);
}

std::vector<Bytes> shoot(const GameFrame& request, World& world) {
    WireReader in(request.payload);
    in.i32();
    const int32_t kind = in.i32();  // 0 one shot, 1 ten
    if (!in.ok() || (kind != 0 && kind != 1)) return reply("af", kRefused);
    const int32_t spins = kind == 0 ? 1 : 10;
    const int32_t price = kShotPrice * spins;
    World::Player& p = world.player;
    if (p.gold < price) return reply("af", kRefused);
    Json::Value& e = events(world);
    p.gold -= price;
    e["pool"] = at(e, "pool") + price;
    e["played"] = at(e, "played") + spins;
    std::vector<int32_t> silver{5000}, gold;
    Wire cards, items;
    if (spins == 1) {
        cards.emptyList();
        items.emptyList();
    } else {
        silver = {3000, 5000};
        gold = {50};
        const int32_t archer = nextId(e);
        e["archers"].append(archer);
        const std::vector<int32_t> archers = {archer}, shards = {nextId(e)};
        cards.list(archers, [](Wire& c, int32_t id) { c.ints({0, id, kArcher, 0}); });
        items.list(shards, [](Wire& i, int32_t id) { i.ints({0, id, kShard, 3, 0}); });
    }
    Json::Value& shot = e["shot"];
    shot = Json::Value(Json::objectValue);
    shot["price"] = price;
    shot["silver"] = 0;
    shot["gold"] = 0;
    // Every silver and gold win, the card and the shards.
    shot["rewards"] = static_cast<int32_t>(silver.size() + gold.size()) + (spins == 1 ? 0 : 2);
    for (int32_t s : silver) {
        p.silver += s;
        shot["silver"] = shot["silver"].asInt() + s;
    }
    for (int32_t g : gold) {
        p.gold += g;
        shot["gold"] = shot["gold"].asInt() + g;
    }
    Wire body;
    body.ints({spins == 1 ? 0 : 1, 0, 0, at(e, "pool"), at(e, "played")}).passedOver(0);
    values(body, silver);
    body.i32(p.silver);
    values(body, gold);
    body.i32(p.gold);
    body.raw(cards).raw(items).emptyList();
    std::vector<Bytes> out = reply("af", 0, body);
    out.push_back(rivalWin(e));
    return out;
}

// ---- the card recycle ---------------------------------------------------------------------

// The recycle level a request asks for, when the VIP level the server holds opens it; -1
// otherwise.
int32_t recycleLevel(const GameFrame& request, const World& world) {
    WireReader in(request.payload);
    in.i32();
    const int32_t level = in.i32();
    if (!in.ok() || level < 0 || level >= kRecycleLevelCount) return -1;
    const Json::Value& vip = world.features["record"]["6"];
    return (vip.isInt() ? vip.asInt() : 0) >= kRecycleLevels[level].vip ? level : -1;
}

// The resets made on a level ("resets" counts the first level's).
Json::Value& resetsOf(Json::Value& e, int32_t level) {
    return level == 0 ? e["resets"] : e["levelResets"][std::to_string(level)];
}

std::vector<Bytes> recycleState(const char* code, World& world, int32_t level) {
    Json::Value& e = events(world);
    const RecycleLevel& l = kRecycleLevels[level];
    e["level"] = level;
    Wire body;
    body.ints({world.player.gold, resetsOf(e, level).asInt()});
    values(body, l.offers);
    // The offers roll over on the level's clock from the first entry.
    const int32_t since = bossServerNow() - at(e, "start");
    body.i32(bossServerNow() - since % l.refreshSeconds);
    return reply(code, 0, body);
}

std::vector<Bytes> guess(const GameFrame& request, World& world) {
    WireReader in(request.payload);
    in.i32();
    const int32_t level = in.i32();
    const int32_t offer = in.i32();
    const int32_t odd = in.i32();
    Json::Value& e = events(world);
    // Only the Archer offer takes a card the server knows.
    if (!in.ok() || level != 0 || offer != 3101 || (odd != 0 && odd != 1) || e["archers"].empty())
        return reply("ae", kRefused);
    const int32_t card = e["archers"][e["archers"].size() - 1].asInt();
    e["archers"].resize(e["archers"].size() - 1);
    const int32_t face = at(e, "guesses") % 6 + 1;
    e["guesses"] = at(e, "guesses") + 1;
    // Odd is the first button.
    const bool right = (face % 2 == 1) == (odd == 0);
    const int32_t gained = right ? 1000 : 500;
    World::Player& p = world.player;
    p.silver += gained;
    Json::Value& told = e["guess"];
    told["face"] = face;
    told["silver"] = gained;
    told["card"] = card;
    Wire body;
    body.flag(right).ints({face, 0});
    // The cards handed in leave the record by their owned ids.
    const int32_t handed[] = {card};
    body.keyedList(handed, [](Wire& e, int32_t c) { e.i32(c); });
    body.passedOver(0).ints({gained, p.silver, 0, p.gold});
    body.emptyList().emptyList().emptyList();  // no hero, item or gem
    return reply("ae", 0, body);
}

// ---- the cells culture ----------------------------------------------------------------------

struct Task {
    const char* key;
    int32_t award, maxTimes;
    std::vector<int32_t> silver;
    std::vector<std::pair<int32_t, int32_t>> items;
};
const Task kTasks[] = {
    {"c-1", kSpiritOre, 3, {kCultureSilver}, {}},
    {"c-2", 47202, 1, {}, {{47140, 2}}},
};

std::vector<Bytes> cultureList(World& world) {
    Json::Value& e = events(world);
    Wire body;
    e["tasks"] = Json::Value(Json::arrayValue);
    body.list(kTasks, [&e](Wire& task, const Task& t) {
        Json::Value told(Json::objectValue);
        told["key"] = t.key;
        told["silver"] = t.silver.empty() ? 0 : t.silver[0];
        told["awardNum"] = 1;
        told["left"] = t.maxTimes - e["handIns"][t.key].asInt();
        told["max"] = t.maxTimes;
        e["tasks"].append(told);
        task.i32(0).str(t.key);
        task.ints({bossServerNow() + kTaskSeconds, t.award, 1, t.maxTimes, e["handIns"][t.key].asInt()});
        values(task, t.silver);
        values(task, {});
        task.list(t.items, [](Wire& thing, const auto& item) { thing.ints({0, item.first, item.second}); });
    });
    return reply("ap", 0, body);
}

std::vector<Bytes> handIn(const GameFrame& request, World& world) {
    WireReader in(request.payload);
    in.i32();
    const std::string key = in.str();
    Json::Value& e = events(world);
    // Only the silver task can be fed here: the server keeps no bag of Lucky Stones.
    if (!in.ok() || key != "c-1") return reply("aq", 301);
    if (e["handIns"][key].asInt() >= kTasks[0].maxTimes) return reply("aq", 302);
    World::Player& p = world.player;
    if (p.silver < kCultureSilver) return reply("aq", 301);
    e["handIns"][key] = e["handIns"][key].asInt() + 1;
    p.silver -= kCultureSilver;
    e["handIn"]["silver"] = kCultureSilver;
    e["handIn"]["ore"] = 1;
    Wire body;
    body.ints({0, 0, 0, 0});  // no cards, items, counted items or gems taken
    body.ints({0, -kCultureSilver, p.silver, 0, p.gold});
    body.ints({0, 1, 0, nextId(e), kSpiritOre, 1, 0, 0});  // no cards, one Spirit Ore, no gems
    return reply("aq", 0, body);
}

}  // namespace

void addLuckyEventsAnswers(AnswerTable& table) {
    table.add("ah", [](const GameFrame&, World& world) {
        const Json::Value& e = events(world);
        Wire body;
        body.ints({at(e, "start"), at(e, "start") + kEventSeconds, at(e, "played"), at(e, "pool"), kArcher});
        return reply("ah", 0, body);
    });
    table.add("af", shoot);
    table.add("ag", [](const GameFrame&, World& world) {
        Json::Value& e = events(world);
        struct Row {
            int32_t id;
            std::string server, name;
            int32_t score;
        };
        const Row rows[] = {{5101, "S7", "Rival", 300},
                            {world.player.userId, "S1", world.player.name, at(e, "played")}};
        e["rank"] = Json::Value(Json::arrayValue);
        Wire body;
        body.i32(static_cast<int32_t>(std::size(rows)));
        for (const Row& r : rows) {
            body.i32(0).i32(r.id).str(r.server).str(r.name).i32(r.score);
            Json::Value told(Json::objectValue);
            told["name"] = r.name;
            told["score"] = r.score;
            e["rank"].append(told);
        }
        return reply("ag", 0, body);
    });
    table.add("ao", [](const GameFrame&, World& world) {
        Json::Value& lucky = events(world)["lucky"];
        lucky = Json::Value(Json::arrayValue);
        Json::Value told(Json::objectValue);
        told["name"] = "Lucky Lin";
        told["month"] = 12;
        told["day"] = 24;
        told["gold"] = 9000;
        lucky.append(told);
        Wire body;
        body.i32(1).i32(0).str("S3").str(told["name"].asString());
        body.ints({told["month"].asInt(), told["day"].asInt(), told["gold"].asInt()});
        return reply("ao", 0, body);
    });
    table.add("ac", [](const GameFrame& request, World& world) {
        const int32_t level = recycleLevel(request, world);
        return level < 0 ? reply("ac", kRefused) : recycleState("ac", world, level);
    });
    table.add("ad", [](const GameFrame& request, World& world) {
        const int32_t level = recycleLevel(request, world);
        if (level < 0) return reply("ad", kRefused);
        Json::Value& e = events(world);
        Json::Value& resets = resetsOf(e, level);
        const int32_t made = resets.asInt();
        if (made >= kFreeResets) {
            // 10 doubled for each paid reset; past what any purse holds it is refused.
            const int32_t paid = made - kFreeResets;
            const int64_t cost = paid < 40 ? int64_t{10} << paid : std::numeric_limits<int64_t>::max();
            if (world.player.gold < cost) return reply("ad", kRefused);
            world.player.gold -= static_cast<int32_t>(cost);
        }
        resets = made + 1;
        return recycleState("ad", world, level);
    });
    table.add("ae", guess);
    table.add("ap", [](const GameFrame&, World& world) { return cultureList(world); });
    table.add("aq", handIn);
}

}  // namespace kt::services
