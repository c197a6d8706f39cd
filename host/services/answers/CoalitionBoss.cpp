// The coalition boss: an event that ends 45 s after the first "vb" of a run (time for a
// fight, a revive and a second fight), a boss of
// 5 000 000 that each fight ("vc", a one-phase record) brings 10 000 lower, three
// coalitions in the live ranking; the final ranking ("va") names the last hit and closes
// 3 s after it is asked for. A fight leaves the player down for 20 s ("vb" counts them
// down); a revive ("vd") costs 40 gold and ends that at once; an inspire ("ve") costs 1000
// silver or 20 gold and raises the bonus by 5 while inspires are left.
#include <cstdint>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/BossClock.h"

namespace kt::services {

namespace {

// The client's prices ("unionBoss" "BuffPrice").
constexpr int32_t kSilverInspire = 1000;
constexpr int32_t kGoldInspire = 20;
constexpr int32_t kRevivePrice = 40;
constexpr int32_t kDownSeconds = 20;
constexpr int32_t kEventSeconds = 45;

int32_t downFor(const Json::Value& boss) {
    const int32_t left = boss["downUntil"].asInt() - bossServerNow();
    return left > 0 ? left : 0;
}

Wire& coalition(Wire& w, const char* server, const char* name, int32_t damage) {
    return w.i32(0).str(server).str(name).i32(damage);
}

}  // namespace

void addCoalitionBossAnswers(AnswerTable& table) {
    bossServerNow();
    table.add("vb", [](const GameFrame&, World& world) {
        Json::Value& boss = world.feature("coalitionboss");
        if (!boss.isMember("end")) boss["end"] = bossServerNow() + kEventSeconds;
        if (!boss.isMember("inspires")) boss["inspires"] = 3;
        const int32_t fights = boss["fights"].asInt();
        Wire body;
        body.ints({10101, 1, 0, boss["end"].asInt(), 5000000 - 10000 * fights, 10000 * fights, downFor(boss),
                   boss["inspires"].asInt(), boss["bonus"].asInt()});
        body.i32(3);
        coalition(body, "S1", "Red", 90000);
        coalition(body, "S2", "Blue", 50000 + 10000 * fights);
        coalition(body, "S3", "Green", 10000);
        return reply("vb", 0, body);
    });
    table.add("vc", [](const GameFrame&, World& world) {
        Json::Value& boss = world.feature("coalitionboss");
        boss["fights"] = boss["fights"].asInt() + 1;
        boss["downUntil"] = bossServerNow() + kDownSeconds;
        BattleRecordSpec r = quietBattle(1);
        r.attackName = world.player.name.empty() ? "Player" : world.player.name;
        r.defendName = "Coalition Boss";
        return reply("vc", 0, Wire().raw(recordWire(r)));
    });
    table.add("va", [](const GameFrame&, World&) {
        Wire body;
        body.i32(3);
        coalition(body, "S1", "Red", 90000);
        coalition(body, "S2", "Blue", 60000);
        coalition(body, "S3", "Green", 10000);
        coalition(body, "S2", "Blue", 0).i32(0);
        for (const char* reward : {"500 gold", "300 gold", "100 gold", "50 silver", "200 gold"}) body.str(reward);
        body.i32(bossServerNow() + 3);
        return reply("va", 0, body);
    });
    table.add("vd", [](const GameFrame&, World& world) {
        Json::Value& boss = world.feature("coalitionboss");
        if (downFor(boss) == 0) return reply("vd", 1);
        if (world.player.gold < kRevivePrice) return reply("vd", 300);
        boss["downUntil"] = 0;
        boss["revives"] = boss["revives"].asInt() + 1;
        return reply("vd", 0, Wire().i32(world.player.gold -= kRevivePrice));
    });
    table.add("ve", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t currency = in.i32();
        Json::Value& boss = world.feature("coalitionboss");
        if (!boss.isMember("inspires")) boss["inspires"] = 3;
        if (!in.ok() || (currency != 0 && currency != 1) || boss["inspires"].asInt() < 1) return reply("ve", 1);
        int32_t& purse = currency == 0 ? world.player.silver : world.player.gold;
        const int32_t price = currency == 0 ? kSilverInspire : kGoldInspire;
        if (purse < price) return reply("ve", 1);
        purse -= price;
        boss["inspires"] = boss["inspires"].asInt() - 1;
        boss["bonus"] = boss["bonus"].asInt() + 5;
        return reply(
            "ve", 0,
            Wire().ints({world.player.silver, world.player.gold, boss["bonus"].asInt(), boss["inspires"].asInt()}));
    });
}

}  // namespace kt::services
