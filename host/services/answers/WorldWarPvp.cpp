// The world-war PvP: the player enters with 120 cups, unranked, today's progress at the
// daily box's 5 and the box not taken. The box ("4e") holds 17 militia heroes (98001-98017)
// and 20 gold; from the next entry ("4a") the server has put militia n on slot n of the
// attack squad and of the defence squad. Each fight moves the defence line on by one slot
// (militia n to slot n + 1, the last to the first), so every entry after a fight places
// every militia anew. A fight ("4b", a won one-phase record) wins 15 cups, ranks the player 42nd and
// leaves militia 98003 fallen; the first revive ("4d") is free, the next ones cost 50 gold.
// The ranking ("4c") lists three players of two servers. The score shop is the nuclear-war
// campaign's ("3f", "3d", answers/NuclearWar.cpp).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/WorldWarPvpReplies.h"

namespace kt::services {

namespace {

constexpr int32_t kFirstMilitia = 98001;
constexpr int32_t kMilitiaHero = 10101;
constexpr int32_t kSlots = worldwar::kSquadSlots;
constexpr int32_t kFallen = 98003;
constexpr int32_t kBoxGold = 20;
constexpr int32_t kRevivePrice = 50;

Json::Value& state(World& world) {
    Json::Value& s = world.feature("worldwarpvp");
    if (!s.isMember("cups")) {
        s["cups"] = 120;
        s["rank"] = 0;
        s["progress"] = 5;
        s["box"] = 0;
        s["revives"] = 0;
        s["dead"] = Json::Value(Json::arrayValue);
        s["fights"] = 0;
    }
    return s;
}

std::vector<int> deadList(const Json::Value& s) {
    std::vector<int> ids;
    for (const Json::Value& id : s["dead"]) ids.push_back(id.asInt());
    return ids;
}

}  // namespace

void addWorldWarPvpAnswers(AnswerTable& table) {
    table.add("4a", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        worldwar::Base b;
        b.cups = s["cups"].asInt();
        b.rank = s["rank"].asInt();
        b.progress = s["progress"].asInt();
        b.boxTaken = s["box"].asInt();
        b.reviveTimes = s["revives"].asInt();
        b.dead = deadList(s);
        const int turn = s["fights"].asInt();
        if (b.boxTaken != 0)
            for (int n = 1; n <= kSlots; ++n)
                b.cards.push_back({kFirstMilitia + n - 1, n, (n - 1 + turn) % kSlots + 1});
        Wire body;
        body.raw(worldwar::baseWire(b));
        return reply("4a", 0, body);
    });
    table.add("4e", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        if (s["box"].asInt() != 0) return reply("4e", 1);
        s["box"] = 1;
        world.player.gold += kBoxGold;
        worldwar::Box box;
        box.silver = world.player.silver;
        box.goldGained = kBoxGold;
        box.gold = world.player.gold;
        for (int n = 0; n < kSlots; ++n) box.cards.push_back({kFirstMilitia + n, kMilitiaHero});
        Wire body;
        body.raw(worldwar::boxWire(box));
        return reply("4e", 0, body);
    });
    table.add("4b", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        if (s["box"].asInt() == 0 || !deadList(s).empty()) return reply("4b", 1);
        s["cups"] = s["cups"].asInt() + 15;
        s["rank"] = 42;
        s["progress"] = s["progress"].asInt() + 1;
        s["dead"].append(kFallen);
        s["fights"] = s["fights"].asInt() + 1;
        worldwar::Fight f;
        f.attackServer = "s_3";
        f.defendServer = "s_8";
        f.cupChange = 15;
        s["cupChange"] = f.cupChange;
        f.progress = s["progress"].asInt();
        f.dead = {kFallen};
        f.record = quietBattle(1);
        f.record.attackName = world.player.name.empty() ? "Player" : world.player.name;
        f.record.defendName = "Far Warden";
        Wire body;
        body.raw(worldwar::fightWire(f));
        return reply("4b", 0, body);
    });
    table.add("4c", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        // The first row kept for the walk's check.
        s["firstRanked"] = "Far Warden";
        Wire body;
        body.raw(worldwar::rankWire(s["rank"].asInt(),
                                    {{"s_8", "Far Warden", 400}, {"s_3", "Ash", 310}, {"s_8", "Dune", 290}}));
        return reply("4c", 0, body);
    });
    table.add("4d", [](const GameFrame& request, World& world) {
        Json::Value& s = state(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        std::vector<int> dead = deadList(s);
        const int32_t price = s["revives"].asInt() == 0 ? 0 : kRevivePrice;
        if (!in.ok() || std::find(dead.begin(), dead.end(), card) == dead.end() || world.player.gold < price)
            return reply("4d", 1);
        world.player.gold -= price;
        Json::Value left(Json::arrayValue);
        for (int id : dead)
            if (id != card) left.append(id);
        s["dead"] = left;
        s["revives"] = s["revives"].asInt() + 1;
        Wire body;
        body.raw(worldwar::reviveWire(world.player.gold, card, s["revives"].asInt()));
        return reply("4d", 0, body);
    });
}

}  // namespace kt::services
