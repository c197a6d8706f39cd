// The nuclear-war campaign: the player starts on the first stage (7001) with one fight
// left and a score of 100. A stage fight ("3b", a won one-phase record) scores 30, pays
// 200 silver and a hero pack and opens the next stage; a fight bought ("3c") costs the price list's gold
// (10, 20, 40, 80) and a lost one bought back ("3g") 15 gold. The score shop ("3f")
// offers a hero pack for 50 and a gem for 80; a purchase ("3d") adds the pack and 100
// silver. A comment ("qs") is taken as it comes.
#include <cstdint>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kFirstStage = 7001;
constexpr int32_t kFightPrices[] = {10, 20, 40, 80};
constexpr int32_t kBuyBackPrice = 15;
// The record ids of the things the campaign hands out follow this one: a range no other
// answer hands out, so a new thing never overwrites the login's stacks (9501 on).
constexpr int32_t kThingsBefore = 9450;
struct Good {
    int32_t index, count, price;
};
constexpr Good kGoods[] = {{47001, 1, 50}, {43101, 1, 80}};

Json::Value& campaign(World& world) {
    Json::Value& c = world.feature("nuclearwar");
    if (!c.isMember("level")) {
        c["level"] = kFirstStage;
        c["left"] = 1;
        c["score"] = 100;
        c["bought"] = 0;
        c["nextItem"] = kThingsBefore;
    }
    return c;
}

int32_t take(Json::Value& c, const char* key, int32_t by) {
    const int32_t v = c[key].asInt() + by;
    c[key] = v;
    return v;
}

}  // namespace

void addNuclearWarAnswers(AnswerTable& table) {
    table.add("3a", [](const GameFrame&, World& world) {
        Json::Value& c = campaign(world);
        return reply("3a", 0,
                     Wire().ints({c["level"].asInt(), c["left"].asInt(), c["score"].asInt(), 0, c["bought"].asInt()}));
    });
    table.add("3b", [](const GameFrame& request, World& world) {
        Json::Value& c = campaign(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t stage = in.i32();
        if (!in.ok() || c["left"].asInt() < 1 || stage > c["level"].asInt()) return reply("3b", 1);
        take(c, "left", -1);
        // The second fight is lost: it gains nothing, and the map offers to buy it back.
        const bool won = take(c, "fights", 1) != 2;
        if (won) {
            take(c, "score", 30);
            if (stage == c["level"].asInt()) take(c, "level", 1);
            world.player.silver += 200;
        }
        BattleRecordSpec r = quietBattle(1);
        r.attackName = world.player.name.empty() ? "Player" : world.player.name;
        r.defendName = "Stage Guard";
        Wire body;
        body.ints({won ? 30 : 0, c["score"].asInt(), c["left"].asInt(), c["level"].asInt()}).flag(won);
        body.raw(recordWire(r));
        // Of the five totals the client reads the silver and the gold alone.
        body.passedOver(0).passedOver(0).ints({world.player.silver}).passedOver(0).ints({world.player.gold});
        // No card, one hero pack, no gem: the result screen's drop boxes hold the pack.
        body.emptyList();
        if (won) {
            const std::vector<int32_t> packs = {take(c, "nextItem", 1)};
            body.list(packs, [](Wire& e, int32_t id) { e.ints({0, id, 47001, 1, 0}); });
        } else {
            body.emptyList();
        }
        body.emptyList();
        return reply("3b", 0, body);
    });
    table.add("3c", [](const GameFrame&, World& world) {
        Json::Value& c = campaign(world);
        const int32_t bought = c["bought"].asInt();
        if (bought >= 4 || world.player.gold < kFightPrices[bought]) return reply("3c", 1);
        world.player.gold -= kFightPrices[bought];
        return reply("3c", 0, Wire().ints({world.player.gold, take(c, "left", 1), take(c, "bought", 1)}));
    });
    table.add("3g", [](const GameFrame&, World& world) {
        Json::Value& c = campaign(world);
        if (world.player.gold < kBuyBackPrice) return reply("3g", 1);
        world.player.gold -= kBuyBackPrice;
        return reply("3g", 0, Wire().ints({world.player.gold, take(c, "left", 1)}));
    });
    table.add("3f", [](const GameFrame&, World& world) {
        Json::Value& c = campaign(world);
        Wire body;
        // Each good after an int its readers pass over.
        body.i32(c["score"].asInt()).list(kGoods, [](Wire& e, const Good& g) {
            e.passedOver(0).ints({g.index, g.count, g.price});
        });
        return reply("3f", 0, body);
    });
    table.add("3d", [](const GameFrame& request, World& world) {
        Json::Value& c = campaign(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t row = in.i32();
        if (!in.ok() || row < 0 || row >= static_cast<int32_t>(std::size(kGoods)) ||
            c["score"].asInt() < kGoods[row].price)
            return reply("3d", 1);
        const Good& g = kGoods[row];
        take(c, "score", -g.price);
        world.player.silver += 100;
        Wire body;
        body.ints({c["score"].asInt(), 0, 100, world.player.silver, 0, world.player.gold});
        // No card; the good is a gem (43101) or an item.
        body.emptyList();
        const std::vector<int32_t> got = {take(c, "nextItem", 1)};
        if (g.index == 43101) {
            body.emptyList().list(got, [&g](Wire& e, int32_t id) { e.ints({0, id, g.index}); });
        } else {
            body.list(got, [&g](Wire& e, int32_t id) { e.ints({0, id, g.index, g.count, 0}); }).emptyList();
        }
        return reply("3d", 0, body);
    });
    table.add("qs", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t channel = in.i32();
        const std::string text = in.str();
        if (!in.ok() || text.empty()) return reply("qs", 400);
        Json::Value line(Json::objectValue);
        line["channel"] = channel;
        line["text"] = text;
        world.feature("comments").append(line);
        return reply("qs", 0);
    });
}

}  // namespace kt::services
