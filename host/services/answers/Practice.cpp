// The practice maps (the player's energy is the world's, as the item answers keep it): maps 1 and 2 open with three
// runs each, map 3 closed; no run in progress, and the first map's first difficulty cleared to stage 3 on an earlier
// run. A stage fight ("1b") on the stage a run has reached (stage 1 starts a run) is won: 2 energy, 50 silver and 5
// practice crystals, the run moves on and the map's best stage follows it. A sweep ("1d") replays the run from its
// stage to the best, each stage paying as a fight. The shop ("1e") sells ten rows for crystals (row r costs r + 1); a
// row bought ("1g") is sold out and pays 20 silver; a renewal ("1f") costs 10, 20, then 30 crystals.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int32_t kCrystal = 47175;
constexpr int32_t kStages = 10;
constexpr int32_t kEnergyPerStage = 2;
constexpr int32_t kRenewals[] = {10, 20, 30};

Json::Value& practice(World& world) {
    Json::Value& p = world.feature("practice");
    if (!p.isMember("maps")) {
        for (int m = 0; m < 3; ++m) {
            Json::Value map(Json::objectValue);
            map["open"] = m < 2 ? 1 : 0;
            map["total"] = 3;
            map["used"] = 0;
            map["id"] = 0;
            map["level"] = 1;
            map["run"] = 0;
            for (int mode = 0; mode < 2; ++mode)
                for (int d = 0; d < 6; ++d) map["top"][mode][d] = 0;
            // The first map's first difficulty was cleared to stage 3 before.
            if (m == 0) map["top"][0][0] = 3;
            p["maps"].append(map);
        }
        p["crystals"] = 0;
        p["renewals"] = 0;
        p["nextItem"] = 9801;
        for (int r = 0; r < 10; ++r) p["sold"][r] = 0;
    }
    return p;
}

Wire& mapRecord(Wire& w, const Json::Value& map) {
    w.ints(
        {0, map["open"].asInt(), map["total"].asInt(), map["used"].asInt(), map["id"].asInt(), map["level"].asInt()});
    // Each mode's best stage per difficulty.
    const std::vector<int> modes = {0, 1};
    w.list(modes, [&map](Wire& e, int mode) {
        std::vector<int32_t> best;
        for (int d = 0; d < 6; ++d) best.push_back(map["top"][mode][d].asInt());
        e.intList(best);
    });
    return w.i32(map["run"].asInt());
}

// What a stage pays: silver and one lot of crystals (the only item).
Wire& stagePay(Wire& w, Json::Value& p, World& world) {
    world.player.silver += 50;
    p["crystals"] = p["crystals"].asInt() + 5;
    const int32_t item = p["nextItem"].asInt();
    p["nextItem"] = item + 1;
    w.ints({0, 50, world.player.silver, 0, world.player.gold});
    w.emptyList();  // no card
    const std::vector<int32_t> items = {item};
    w.list(items, [](Wire& e, int32_t id) { e.ints({0, id, kCrystal, 5, 0}); });
    return w.emptyList();  // no gem
}

struct Task {
    int32_t map, mode, difficulty, stage;
    bool ok;
};

Task decode(int32_t id) {
    const Task t{id / 10000 - 1, (id / 1000) % 10, (id / 100) % 10 - 1, id % 100, false};
    return {t.map, t.mode, t.difficulty, t.stage,
            t.map >= 0 && t.map < 3 && (t.mode == 0 || t.mode == 1) && t.difficulty >= 0 && t.difficulty < 6 &&
                t.stage >= 1 && t.stage <= kStages};
}

int32_t taskOf(const Task& t, int32_t stage) {
    return (t.map + 1) * 10000 + t.mode * 1000 + (t.difficulty + 1) * 100 + stage;
}

// Starts a run when none is in progress; false when no run is left.
bool runFor(Json::Value& map, const Task& t) {
    if (map["run"].asInt() != 0)
        return decode(map["id"].asInt()).mode == t.mode && decode(map["id"].asInt()).difficulty == t.difficulty;
    if (map["used"].asInt() >= map["total"].asInt()) return false;
    map["used"] = map["used"].asInt() + 1;
    map["run"] = 1;
    map["level"] = 1;
    map["id"] = taskOf(t, 1);
    return true;
}

void cleared(Json::Value& map, const Task& t, int32_t stage) {
    map["level"] = stage + 1;
    Json::Value& top = map["top"][t.mode][t.difficulty];
    top = std::max(top.asInt(), stage);
}

Wire& shopRows(Wire& w, const Json::Value& p) {
    w.ints({p["renewals"].asInt(), 600});
    std::vector<int> rows;
    for (int r = 0; r < 10; ++r) rows.push_back(r);
    return w.list(rows, [&p](Wire& e, int r) {
        e.ints({0, r % 2 == 0 ? 47001 : 47140, 1 + r % 3, r + 1, p["sold"][r].asInt() ? 0 : 1});
    });
}

}  // namespace

void addPracticeAnswers(AnswerTable& table) {
    table.add("1a", [](const GameFrame&, World& world) {
        Json::Value& p = practice(world);
        Wire body;
        body.list(p["maps"], [](Wire& e, const Json::Value& map) { mapRecord(e, map); });
        return reply("1a", 0, body);
    });
    table.add("1b", [](const GameFrame& request, World& world) {
        Json::Value& p = practice(world);
        WireReader in(request.payload);
        in.i32();
        const Task t = decode(in.i32());
        if (!in.ok() || !t.ok) return reply("1b", 1);
        Json::Value& map = p["maps"][t.map];
        if (map["open"].asInt() != 1 || worldEnergy(world) < kEnergyPerStage || !runFor(map, t) ||
            t.stage != map["level"].asInt())
            return reply("1b", 1);
        setWorldEnergy(world, worldEnergy(world) - kEnergyPerStage);
        cleared(map, t, t.stage);
        BattleRecordSpec r = quietBattle(1);
        r.attackName = world.player.name.empty() ? "Player" : world.player.name;
        r.defendName = "Practice Guard";
        Wire body;
        mapRecord(body, map);
        body.i32(worldEnergy(world)).flag(true).raw(recordWire(r));
        stagePay(body, p, world);
        return reply("1b", 0, body);
    });
    table.add("1d", [](const GameFrame& request, World& world) {
        Json::Value& p = practice(world);
        WireReader in(request.payload);
        in.i32();
        const Task t = decode(in.i32());
        if (!in.ok() || !t.ok) return reply("1d", 1);
        Json::Value& map = p["maps"][t.map];
        const int32_t top = map["top"][t.mode][t.difficulty].asInt();
        if (map["open"].asInt() != 1 || top == 0 || !runFor(map, t)) return reply("1d", 1);
        const int32_t from = map["level"].asInt();
        if (from > top) return reply("1d", 1);
        std::vector<Wire> rows;
        for (int32_t s = from; s <= top && worldEnergy(world) >= kEnergyPerStage; ++s) {
            setWorldEnergy(world, worldEnergy(world) - kEnergyPerStage);
            stagePay(rows.emplace_back(), p, world);
            cleared(map, t, s);
        }
        Wire body;
        mapRecord(body, map);
        body.ints({from, worldEnergy(world)}).list(rows, [](Wire& e, const Wire& row) { e.raw(row); });
        return reply("1d", 0, body);
    });
    table.add("1e", [](const GameFrame&, World& world) {
        Wire body;
        return reply("1e", 0, shopRows(body, practice(world)));
    });
    table.add("1f", [](const GameFrame&, World& world) {
        Json::Value& p = practice(world);
        const int32_t price = kRenewals[std::min(p["renewals"].asInt(), 2)];
        if (p["crystals"].asInt() < price) return reply("1f", 1);
        p["crystals"] = p["crystals"].asInt() - price;
        p["renewals"] = p["renewals"].asInt() + 1;
        for (int r = 0; r < 10; ++r) p["sold"][r] = 0;
        Wire body;
        body.i32(p["crystals"].asInt());
        return reply("1f", 0, shopRows(body, p));
    });
    table.add("1g", [](const GameFrame& request, World& world) {
        Json::Value& p = practice(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t r = in.i32();
        if (!in.ok() || r < 0 || r >= 10 || p["sold"][r].asInt() || p["crystals"].asInt() < r + 1)
            return reply("1g", 1);
        p["crystals"] = p["crystals"].asInt() - (r + 1);
        p["sold"][r] = 1;
        world.player.silver += 20;
        Wire body;
        body.i32(p["crystals"].asInt());
        body.ints({0, 20, world.player.silver, 0, world.player.gold});
        body.emptyList().emptyList().emptyList();  // no cards, items or gems
        return reply("1g", 0, body);
    });
}

}  // namespace kt::services
