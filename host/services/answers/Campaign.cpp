// The story campaign and the recruiting house. The campaign keeps each phase's progress
// in the world: "tt" lists the chapter's phases reached (the first one at the start),
// "te" completes one more run of the phase's mission in progress and drops a hero card,
// "tl" wins the boss fight with a drop of coins and opens the next phase (the first boss
// brings a new role up to the level the hub's later entrances ask for), "tb" sells three fights. "hg" draws
// a card and opens the next house (house 3, whose slot machine shows stars 3 to 5, draws a
// four-star Blade); "ha" draws ten, three of them fragments, and opens
// houses 1 and 3.
#include <algorithm>
#include <string>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int32_t kFirstPhase = 101;
constexpr int32_t kFragment = 49116;
constexpr int32_t kDrawnHero = 10301;
constexpr int32_t kHouseThreeHero = 10101;
constexpr int kCoinDrop = 5;
// At or above every entry level of the PvE and training hubs (the rebirth's 30 the highest),
// and a level whose popup starts no tutorial and offers no gift pack.
constexpr int32_t kLevelAfterTheFirstBoss = 31;

Json::Value& phases(World& world) {
    Json::Value& story = world.feature("story");
    if (!story.isMember("phases")) {
        Json::Value first(Json::objectValue);
        first["phase"] = kFirstPhase;
        first["step"] = 0;
        first["times"] = 0;
        first["completed"] = 0;
        first["free"] = 1;
        story["phases"].append(first);
    }
    return story["phases"];
}

Json::Value& phaseOf(World& world, int32_t phase) {
    for (Json::Value& p : phases(world)) {
        if (p["phase"].asInt() == phase) return p;
    }
    return phases(world)[0];
}

int32_t nextCardId(World& world) {
    Json::Value& n = world.feature("cards")["next"];
    n = n.asInt() == 0 ? 5001 : n.asInt() + 1;
    return n.asInt();
}

// A hero card won: the world keeps its hero, so a later login lists it.
int32_t grantCard(World& world, int32_t hero) {
    const int32_t id = nextCardId(world);
    world.feature("cards")["granted"][std::to_string(id)] = hero;
    return id;
}

}  // namespace

void addCampaignAnswers(AnswerTable& table) {
    table.add("tt", [](const GameFrame&, World& world) {
        Wire body;
        const Json::Value& list = phases(world);
        body.list(list, [](Wire& e, const Json::Value& p) {
            e.passedOver(0).ints(
                {p["phase"].asInt(), p["completed"].asInt(), p["step"].asInt(), p["times"].asInt(), p["free"].asInt()});
        });
        return reply("tt", 0, body);
    });
    table.add("te", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        Json::Value& p = phaseOf(world, in.i32());
        // Every mission of the walk's phases wants one run.
        p["step"] = p["step"].asInt() + 1;
        p["times"] = 0;
        world.player.silver += 25;
        Wire body;
        body.ints({worldEnergy(world), 20, 0, 15, world.player.level, 40, 25, world.player.silver, 0, 1});
        body.ints({0, 0, grantCard(world, kDrawnHero), kDrawnHero, 1});
        body.ints({0, 0, p["step"].asInt(), p["times"].asInt()});
        return reply("te", 0, body);
    });
    table.add("tl", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        in.i32();  // the repeat flag
        const int32_t phase = in.i32();
        Json::Value& p = phaseOf(world, phase);
        p["completed"] = 1;
        const int32_t next = phase + 1;
        Json::Value entry(Json::objectValue);
        entry["phase"] = next;
        entry["step"] = 0;
        entry["times"] = 0;
        entry["completed"] = 0;
        entry["free"] = 1;
        phases(world).append(entry);
        BattleRecordSpec record = quietBattle(2);
        record.attackName = world.player.name.empty() ? "Player" : world.player.name;
        record.defendName = "Bandit";
        // A win with a drop of coins, as the fights' answer gives.
        ResultFields result;
        result.dropType = kCoinDrop;
        result.dropItems = {{120}};
        // The totals are the player's own: the client takes them as they stand.
        result.silver = 0;
        result.totalSilver = world.player.silver;
        result.totalGold = world.player.gold;
        world.player.level = std::max(world.player.level, kLevelAfterTheFirstBoss);
        result.level = world.player.level;
        // The totals the client takes are the world's.
        result.totalSilver = world.player.silver;
        result.totalGold = world.player.gold;
        Wire body;
        body.raw(commonWire(record, &result, worldEnergy(world), 20, 1));
        body.ints({0, next, p["step"].asInt(), p["times"].asInt()});
        return reply("tl", 0, body);
    });
    table.add("tb", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        Json::Value& p = phaseOf(world, in.i32());
        p["free"] = 3;
        world.player.gold -= 20;
        return reply("tb", 0, Wire().i32(world.player.gold).i32(3));
    });

    table.add("hg", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t house = in.i32();
        world.player.silver -= 100 * (house + 1);
        Wire body;
        const int32_t hero = house >= 3 ? kHouseThreeHero : kDrawnHero;
        // The flag opens the next house.
        body.ints({world.player.silver, world.player.gold}).flag(true).ints({0, grantCard(world, hero), hero, 1});
        return reply("hg", 0, body);
    });
    table.add("ha", [](const GameFrame&, World& world) {
        world.player.silver -= 2000;
        Wire body;
        // The houses' open states, the rebate, the silver; then the draws to the end.
        const std::vector<int32_t> houses = {1, 1, 0, 1};
        body.intList(houses).ints({150, world.player.silver});
        for (int i = 0; i < 10; ++i) {
            if (i < 3) body.ints({kFragment, nextCardId(world), 1});
            else body.ints({kDrawnHero, grantCard(world, kDrawnHero), 1});
        }
        return reply("ha", 0, body);
    });
}

}  // namespace kt::services
