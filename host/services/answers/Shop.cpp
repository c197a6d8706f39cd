// The bag's and the shop's answers: sales of hero cards, equipment and gems ("hm", "im",
// "om"), decompositions of hero cards and equipment ("ho", "io") and the shop's goods
// ("xl") and their purchase ("xb"), and the monthly top-up ladder ("rn", "ro"; its "rn"
// takes the place of the hub's empty one). Rules of our own: day d of the ladder pays
// 10 d gold and two days are reached; a sale pays 10 silver a thing; a decomposition gives one hero
// pack (47001) a thing, from owned id 9701 on, and takes 1000 silver a thing (the client
// takes its own price off); the shop sells a hero pack for 20 gold and a gem for 500
// silver, and no VIP gift bag is bought. The world keeps the silver and the next id.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/answers/ShopGoods.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kSalePrice = 10;
constexpr int32_t kDecomposeCost = 1000;
constexpr int32_t kMaterial = 47001;
constexpr int32_t kFirstMaterialId = 9701;
constexpr int32_t kMostIds = 100;
// This month's ladder pays on 24 days: the popup's 25th cell stays bare.
constexpr int32_t kLadderDays = 24;
constexpr int32_t kLadderReached = 2;

// Sold and decomposed things are gone from the role's lists (the login answer leaves them out).
void markGone(World& world, const std::vector<int32_t>& ids) {
    for (int32_t id : ids) world.feature("bag")["gone"][std::to_string(id)] = true;
}

// The ids after the user id: a count, then that many ids.
bool readIds(const GameFrame& request, std::vector<int32_t>& ids) {
    WireReader in(request.payload);
    in.i32();
    const int32_t n = in.i32();
    if (!in.ok() || n < 1 || n > kMostIds) return false;
    for (int32_t i = 0; i < n; ++i) ids.push_back(in.i32());
    return in.ok();
}

Answer sale(const std::string& code) {
    return [code](const GameFrame& request, World& world) {
        std::vector<int32_t> ids;
        if (!readIds(request, ids)) return reply(code, kStatusRefused);
        world.player.silver += kSalePrice * static_cast<int32_t>(ids.size());
        markGone(world, ids);
        Wire body;
        // The client drops each sold thing by its owned id.
        body.i32(world.player.silver).keyedList(ids, [](Wire& e, int32_t id) { e.i32(id); });
        return reply(code, 0, body);
    };
}

Answer decomposition(const std::string& code) {
    return [code](const GameFrame& request, World& world) {
        std::vector<int32_t> ids;
        if (!readIds(request, ids)) return reply(code, kStatusRefused);
        const int32_t cost = kDecomposeCost * static_cast<int32_t>(ids.size());
        if (world.player.silver < cost) return reply(code, kStatusRefused);
        world.player.silver -= cost;
        markGone(world, ids);
        Json::Value& bag = world.feature("bag");
        const int32_t first = bag["nextMaterialId"].isInt() ? bag["nextMaterialId"].asInt() : kFirstMaterialId;
        bag["nextMaterialId"] = first + static_cast<int32_t>(ids.size());
        Wire body;
        int32_t next = first;
        body.list(ids, [&next](Wire& e, int32_t) { e.i32(0).i32(next++).i32(kMaterial).i32(1); });
        return reply(code, 0, body);
    };
}

}  // namespace

void addShopAnswers(AnswerTable& table) {
    table.add("hm", sale("hm"));
    table.add("im", sale("im"));
    table.add("om", sale("om"));
    table.add("ho", decomposition("ho"));
    table.add("io", decomposition("io"));
    table.add("xb", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const shop::Good* offered = shop::goodOf(in.i32());
        World::Player& p = world.player;
        if (!in.ok() || !offered) return reply("xb", kStatusRefused);
        const int32_t price = offered->price;
        const bool gold = offered->gold;
        if ((gold ? p.gold : p.silver) < price) return reply("xb", kStatusRefused);
        (gold ? p.gold : p.silver) -= price;
        Json::Value& bag = world.feature("bag");
        const int32_t id = bag["nextMaterialId"].isInt() ? bag["nextMaterialId"].asInt() : kFirstMaterialId;
        bag["nextMaterialId"] = id + 1;
        Wire body;
        body.i32(0).i32(gold ? 0 : -price).i32(p.silver).i32(gold ? -price : 0).i32(p.gold);
        body.emptyList();  // no cards
        const std::vector<int32_t> one = {id};
        const int32_t thing = offered->thing;
        if (gold) {
            // The item, with no gem slots.
            body.list(one, [thing](Wire& e, int32_t owned) { e.i32(0).i32(owned).i32(thing).i32(1).flag(false); });
            body.emptyList();
        } else {
            body.emptyList();
            body.list(one, [thing](Wire& e, int32_t owned) { e.i32(0).i32(owned).i32(thing); });
        }
        return reply("xb", 0, body);
    });
    // The monthly ladder: 24 days of 10 gold a day more, two days reached this month;
    // a claim of a reached day not claimed yet pays its gold in a reward bundle.
    table.add("rn", [](const GameFrame&, World& world) {
        const Json::Value& claimed = world.feature("ladder")["claimed"];
        Wire body;
        // Each day: a spare int, silver, gold, and no cards, items or gems.
        std::vector<int32_t> days;
        for (int32_t day = 1; day <= kLadderDays; ++day) days.push_back(day);
        body.list(days,
                  [](Wire& e, int32_t day) { e.i32(0).i32(0).i32(10 * day).emptyList().emptyList().emptyList(); });
        body.list(claimed, [](Wire& e, const Json::Value& d) { e.i32(d.asInt()); });
        return reply("rn", 0, body.i32(kLadderReached));
    });
    table.add("ro", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t day = in.i32();
        Json::Value& claimed = world.feature("ladder")["claimed"];
        bool already = false;
        for (const Json::Value& d : claimed) already = already || d.asInt() == day;
        if (!in.ok() || day < 1 || day > kLadderReached || already) return reply("ro", kStatusRefused);
        claimed.append(day);
        World::Player& p = world.player;
        p.gold += 10 * day;
        Wire body;
        // The bundle's leading int, which its reader passes over, then the silver and gold gained
        // and held.
        body.passedOver(0).i32(0).i32(p.silver).i32(10 * day).i32(p.gold);
        body.emptyList().emptyList().emptyList();  // no cards, items or gems
        return reply("ro", 0, body);
    });
    // Each good: id, type, name, text, hot, two zeros (on the hot tab a one), a full price
    // (100 %), its thing, then one price in gold or silver.
    table.add("xl", [](const GameFrame&, World&) {
        Wire body;
        body.list(shop::goods(), [](Wire& e, const shop::Good& g) {
            e.i32(0).i32(g.id).i32(g.type).str(g.name).str(g.text).i32(g.hot).i32(0).i32(g.hot).i32(100).i32(g.thing);
            e.i32(1).i32(g.price);  // one of it, for the price
        });
        body.str("0");
        return reply("xl", 0, body);
    });
}

}  // namespace kt::services
