// The treasure boxes' answers ("ic"), the handbook's got lists ("uc") and the three timed
// top-up activities the launcher opens: the consecutive top-up ("xp"), the limited-time
// rewards ("xo") and the diamond gift ("an").
//
// Rules of our own: a paid opening costs 10, 50 or 200 gold by box kind; each opening
// moves the box's state on (1 to 5, then 1 again); single openings take turns between
// nothing much (drop type 0) and three shards (item 47116), ten at once alternate beginning
// with shards; the shards are new bag entries from id 9901 on. The
// handbook lists the first hero as got. The activities run for a day: the consecutive
// top-up counts 2 days and 300 topped up, the limited-time top-up ends at server second
// 86400 with a largest single top-up of 100 and 300 in all, the diamond gift has 300
// topped up. The world's "boxes" feature keeps the states, the drops given and the next id.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/answers/TopUpActivities.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kPrices[] = {10, 50, 200};
constexpr int32_t kShard = 47116;
constexpr int32_t kFirstItemId = 9901;
constexpr int32_t kActivityEnd = 86400;

Json::Value& boxes(World& world) { return world.feature("boxes"); }

// One tier's three thing lists, the things all in the first.
void things(Wire& w, const std::vector<std::pair<int32_t, int32_t>>& list) {
    w.list(list, [](Wire& e, const std::pair<int32_t, int32_t>& t) { e.i32(0).i32(t.first).i32(t.second); });
    w.emptyList().emptyList();
}

// A top-up tier: its days or kind, need, silver, gold and a spare int, then its things.
struct TopUpTier {
    int32_t days, need, silver, gold, spare;
    std::vector<std::pair<int32_t, int32_t>> things;
};

// The tiers as one list, so a changed count changes the tiers with it.
void tiers(Wire& w, const std::vector<TopUpTier>& list) {
    w.list(list, [](Wire& e, const TopUpTier& t) {
        e.i32(0).i32(t.days).i32(t.need).i32(t.silver).i32(t.gold).i32(t.spare);
        things(e, t.things);
    });
}

std::vector<Bytes> openBoxes(const GameFrame& request, World& world) {
    WireReader in(request.payload);
    in.i32();
    const int32_t code = in.i32();
    const int32_t count = in.i32();
    if (!in.ok() || code < 0 || code > 5 || (count != 1 && count != 10)) return reply("ic", kStatusRefused);
    const int32_t kind = code % 3;
    const bool paid = code >= 3;
    if (paid) {
        if (count != 1 || world.player.gold < kPrices[kind]) return reply("ic", kStatusRefused);
        world.player.gold -= kPrices[kind];
    }
    Json::Value& b = boxes(world);
    const std::string key = std::to_string(kind);
    const int32_t state = b["states"][key].asInt() % 5 + 1;
    b["states"][key] = state;
    Wire body;
    body.i32(0).i32(world.player.gold).i32(state);
    int32_t k = 0;
    body.list(std::vector<int32_t>(static_cast<size_t>(count)), [&b, &k, count](Wire& w, int32_t) {
        const int32_t given = b["given"].asInt();
        b["given"] = given + 1;
        // Single openings take turns; ten at once begin with shards.
        const bool shards = count == 1 ? given % 2 == 1 : k++ % 2 == 0;
        if (!shards) {
            w.ints({0, 0});
            return;
        }
        const int32_t id = b["nextItemId"].isInt() ? b["nextItemId"].asInt() : kFirstItemId;
        b["nextItemId"] = id + 1;
        // Drop type 2: one bag entry of three shards, no gem slots.
        w.ints({0, 2});
        const int32_t one[] = {id};
        w.list(one, [](Wire& e, int32_t entry) { e.ints({0, entry, kShard, 3}).flag(false); });
    });
    return reply("ic", 0, body);
}

}  // namespace

Wire limitTimeRewardBody() {
    Wire body;
    body.i32(0).i32(kActivityEnd);
    tiers(body, {{0, 100, 0, 500, 0, {{kShard, 1}}}, {1, 1000, 0, 0, 100, {{kShard, 3}}}});
    body.i32(0).i32(100).i32(300);
    return body;
}

void addBoxAnswers(AnswerTable& table) {
    table.add("ic", openBoxes);
    table.add("uc", [](const GameFrame&, World& world) {
        Wire body;
        std::vector<int32_t> heroes;
        if (world.player.initialHero != 0) heroes.push_back(world.player.initialHero);
        body.list(heroes, [](Wire& w, int32_t hero) { w.i32(hero); });
        body.emptyList().emptyList().emptyList();
        return reply("uc", 0, body);
    });
    table.add("xp", [](const GameFrame&, World&) {
        Wire body;
        body.i32(3600).i32(2).i32(300);
        tiers(body, {{1, 0, 0, 1000, 0, {{kShard, 2}}},
                     {3, 500, 0, 0, 50, {{kShard, 5}, {kShard, 1}, {kShard, 1}, {kShard, 1}}}});
        return reply("xp", 0, body);
    });
    table.add("xo", [](const GameFrame&, World&) { return reply("xo", 0, limitTimeRewardBody()); });
    table.add("an", [](const GameFrame&, World&) {
        Wire body;
        body.i32(0).i32(kActivityEnd).i32(300).i32(2);
        body.i32(0).i32(100).i32(20).i32(0);
        things(body, {{kShard, 1}});
        body.i32(0).i32(500).i32(50).i32(1000);
        things(body, {{kShard, 2}, {kShard, 3}, {kShard, 4}});
        return reply("an", 0, body);
    });
}

}  // namespace kt::services
