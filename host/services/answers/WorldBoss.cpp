// The world boss: the first "ai" reports a window that opens 10 s later (the waiting and
// exchange screen counts down), every later one a window that is open (it ends at the int
// limit), with a boss of 5 000 000 HP and a leaderboard of two. The world's "worldboss"
// feature keeps the player's credit (120 to begin with), the boss's HP, the inspires, the
// death time and the exchanges:
//   "am" exchanges credit for an offer of the exchange table (worldboss::kOffers), the
//        things into the bag;
//   "aw" inspires for silver (currency 0) or gold (1), +10% a time, at most five times;
//   "aj" revives for gold: the next attack may come at once;
//   "cb" in mode 101 is a one-phase fight, then the player's death time (now: the revive
//        wait starts) and damage 1200;
//   "ak" polls: each finds the boss 1000 HP lower; the first poll after the second fight
//        also pushes the activity's result ("ce": a win, the killing blow named).
// The other modes of "cb" keep the answer already there.
#include <cstdint>
#include <string>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/BossClock.h"
#include "host/services/answers/WorldBossTable.h"

namespace kt::services {

namespace {

constexpr int32_t kWorldBossMode = 101;
constexpr int32_t kKillerDamage = 1999999999;
constexpr int32_t kStatusShort = 1;
constexpr int32_t kStatusGoldShort = 2;
// A death time long past any revive wait: the player may attack at once.
constexpr int32_t kLongAgo = -1000000;

Json::Value& boss(World& world) {
    Json::Value& b = world.feature("worldboss");
    if (!b.isMember("credit")) {
        b["credit"] = worldboss::kStartCredit;
        b["hp"] = worldboss::kStartHp;
        b["died"] = kLongAgo;
    }
    return b;
}

Wire& board(Wire& w, int32_t first) {
    return w.i32(6)
        .str(worldboss::kKiller)
        .i32(first)
        .str("Bo")
        .i32(500)
        .str(std::string(worldboss::kKiller) + "@123ls2anfmg7")
        .i32(kKillerDamage);
}

}  // namespace

void addWorldBossAnswers(AnswerTable& table) {
    bossServerNow();
    table.add("ai", [](const GameFrame&, World& world) {
        Json::Value& b = boss(world);
        const int joins = b["joins"].asInt();
        b["joins"] = joins + 1;
        const int32_t start = joins == 0 ? bossServerNow() + worldboss::kWaitSeconds : 0;
        Wire body;
        body.ints({b["credit"].asInt(), worldboss::kBossHero, 1, 0, start, INT32_MAX, b["hp"].asInt(),
                   b["damage"].asInt(), b["died"].asInt(), b["buff"].asInt(), b["inspires"].asInt()});
        body.i32(4).str(worldboss::kKiller).i32(900).str("Bo").i32(500);
        body.i32(0);
        return reply("ai", 0, body);
    });
    table.add("am", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t index = in.i32();
        const worldboss::Offer* offer = worldboss::offerOf(index);
        Json::Value& b = boss(world);
        if (!in.ok() || !offer || b["credit"].asInt() < offer->cost) return reply("am", kStatusShort);
        b["credit"] = b["credit"].asInt() - offer->cost;
        Json::Value& owned = b["bag"][std::to_string(index)];
        owned = owned.asInt() + offer->count;
        // No cards; one item entry: its id, index and the count added, no gem slots.
        Wire body;
        body.i32(b["credit"].asInt()).emptyList();
        body.i32(1).ints({0, worldboss::ownedIdOf(index), index, offer->count, 0});
        return reply("am", 0, body);
    });
    table.add("aw", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t currency = in.i32();
        Json::Value& b = boss(world);
        World::Player& p = world.player;
        if (!in.ok() || b["inspires"].asInt() >= worldboss::kMostInspires) return reply("aw", kStatusShort);
        if (currency == 0) {
            if (p.silver < worldboss::kSilverInspire) return reply("aw", kStatusShort);
            p.silver -= worldboss::kSilverInspire;
        } else {
            if (p.gold < worldboss::kGoldInspire) return reply("aw", kStatusGoldShort);
            p.gold -= worldboss::kGoldInspire;
        }
        b["inspires"] = b["inspires"].asInt() + 1;
        b["buff"] = b["buff"].asInt() + worldboss::kInspirePercent;
        return reply("aw", 0, Wire().ints({p.silver, p.gold, b["buff"].asInt(), b["inspires"].asInt()}));
    });
    table.add("aj", [](const GameFrame&, World& world) {
        Json::Value& b = boss(world);
        World::Player& p = world.player;
        if (p.gold < worldboss::kRevivePrice) return reply("aj", kStatusShort);
        p.gold -= worldboss::kRevivePrice;
        b["died"] = kLongAgo;
        return reply("aj", 0, Wire().i32(p.gold));
    });
    table.add("ak", [](const GameFrame&, World& world) {
        Json::Value& b = boss(world);
        b["hp"] = b["hp"].asInt() - worldboss::kHpPerPoll;
        const bool ends = b["fights"].asInt() >= worldboss::kFightsToTheEnd && !b["over"].asBool();
        if (ends) b["over"] = true;
        // Once the boss is down its board names the killing blow.
        Wire body;
        body.i32(b["hp"].asInt());
        if (b["over"].asBool()) {
            board(body, 1900);
        } else {
            body.i32(2).str(worldboss::kKiller).i32(1900);
        }
        std::vector<Bytes> frames = reply("ak", 0, body);
        if (ends) {
            Wire result;
            board(result.i32(1), 1900);
            frames.push_back(encodeReply("ce", 0, result.bytes));
        }
        return frames;
    });
    const Answer common = table.answers().count("cb") ? table.answers().at("cb") : Answer();
    table.add("cb", [common](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();  // the user id
        const int32_t mode = in.i32();
        if (mode != kWorldBossMode) return common ? common(request, world) : reply("cb", 1);
        Json::Value& b = boss(world);
        b["fights"] = b["fights"].asInt() + 1;
        b["died"] = bossServerNow();
        b["damage"] = b["damage"].asInt() + worldboss::kDamagePerFight;
        BattleRecordSpec r = quietBattle(1);
        r.attackName = world.player.name.empty() ? "Player" : world.player.name;
        r.defendName = "World Boss";
        Wire body;
        body.raw(recordWire(r)).i32(b["died"].asInt()).i32(b["damage"].asInt());
        return reply("cb", 0, body);
    });
}

}  // namespace kt::services
