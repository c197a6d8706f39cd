// The trial tower: no climb today and none started ("current_mode" -1), two climbs a day,
// best stages 4 (attack) and 6 (defence), sweeps to stages 3 and 5, ranking group 2 at
// rank 17. A mode chosen ("cc") starts the climb at stage 0 against groups 7, 8 and 9; the
// sweep ("cz") takes a climb at stage 0 to the mode's sweep stage; a fight ("cx") is won
// with the group's number plus one in stars and 100 silver, moves one stage on and puts
// three bonuses on sale (levels 1, 2, 1 of kinds 0, 1 and 3); a bonus chosen ("cf") is
// taken and the climb goes on; the three-stage jump ("cy") wins three stages at three
// stars each without a bonus. The leaderboards ("cr") hold six lists, the player's group's
// (the third) of three players.
#include <cstdint>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kClimbsADay = 2;
constexpr int32_t kSweepAttack = 3;
constexpr int32_t kSweepDefence = 5;
constexpr int32_t kJump = 3;

Json::Value& tower(World& world) {
    Json::Value& t = world.feature("tower");
    if (!t.isMember("mode")) {
        t["mode"] = -1;
        t["challenged"] = 0;
        t["step"] = 0;
        t["total"] = 0;
        t["used"] = 0;
        t["need"] = 0;
        t["bought"] = 0;
        t["got0"] = 100;
    }
    return t;
}

int32_t at(const Json::Value& t, const char* key) { return t[key].asInt(); }

// The base block; the "cf" form (also the sweep's) carries no ranking.
Wire& base(Wire& w, const Json::Value& t, bool withRank) {
    w.ints({0, at(t, "mode"), at(t, "challenged"), 4, 6, kSweepAttack, kSweepDefence});
    if (withRank) w.ints({2, 17});
    return w;
}

Wire& climb(Wire& w, const Json::Value& t) {
    if (at(t, "mode") == -1) return w.i32(0);
    w.ints({0, at(t, "mode"), at(t, "step"), 5});
    const std::vector<int32_t> groups = {7, 8, 9};
    w.list(groups, [](Wire& e, int32_t g) { e.ints({0, g, g - 4}); });
    w.ints({0, at(t, "need"), at(t, "bought"), at(t, "used"), at(t, "total"), 0});
    // Six bonuses got and five on sale, each group behind a count its reader steps over.
    w.group(6, [&](Wire& g) { g.ints({at(t, "got0"), 0, 0, 0, 0, 0}); });
    const bool sale = at(t, "need") != 0;
    w.group(5, [sale](Wire& g) { g.ints({sale ? 1 : 0, sale ? 2 : 0, 0, sale ? 1 : 0, 0}); });
    return w.i32(3);
}

// A won tower fight up to the tower's blocks: its stars, the record, 100 silver, no drop.
void towerWin(Wire& body, World& world, int32_t stars) {
    world.player.silver += 100;
    BattleRecordSpec r = quietBattle(1);
    r.attackName = world.player.name.empty() ? "Player" : world.player.name;
    r.defendName = "Tower Guard";
    body.ints({1, stars, 0});
    body.raw(recordWire(r));
    body.ints({0, 100, world.player.silver, 0, world.player.gold});
    body.ints({0, 0});  // no hero, no item
}

std::vector<Bytes> standing(const char* code, World& world, bool withRank = true) {
    Json::Value& t = tower(world);
    Wire body;
    base(body, t, withRank);
    climb(body, t);
    return reply(code, 0, body);
}

}  // namespace

void addTrialTowerAnswers(AnswerTable& table) {
    table.add("cp", [](const GameFrame&, World& world) { return standing("cp", world); });
    table.add("cc", [](const GameFrame& request, World& world) {
        Json::Value& t = tower(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t mode = in.i32();
        if (!in.ok() || (mode != 0 && mode != 1)) return reply("cc", 1);
        if (at(t, "mode") == -1) {
            if (at(t, "challenged") >= kClimbsADay) return reply("cc", 1);
            t["mode"] = mode;
            t["challenged"] = at(t, "challenged") + 1;
        } else if (at(t, "mode") != mode) {
            return reply("cc", 1);
        }
        return standing("cc", world);
    });
    table.add("cx", [](const GameFrame& request, World& world) {
        Json::Value& t = tower(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t group = in.i32();
        if (!in.ok() || at(t, "mode") == -1 || group < 0 || group > 2) return reply("cx", 1);
        const int32_t stars = group + 1;
        t["step"] = at(t, "step") + 1;
        t["total"] = at(t, "total") + stars;
        t["need"] = 1;
        Wire body;
        towerWin(body, world, stars);
        base(body, t, true);
        climb(body, t);
        return reply("cx", 0, body);
    });
    table.add("cz", [](const GameFrame& request, World& world) {
        Json::Value& t = tower(world);
        WireReader in(request.payload);
        in.i32();
        if (!in.ok() || at(t, "mode") == -1 || at(t, "step") != 0) return reply("cz", 1);
        t["step"] = at(t, "mode") == 0 ? kSweepAttack : kSweepDefence;
        return standing("cz", world, false);
    });
    table.add("cy", [](const GameFrame& request, World& world) {
        Json::Value& t = tower(world);
        WireReader in(request.payload);
        in.i32();
        if (!in.ok() || at(t, "mode") == -1) return reply("cy", 1);
        const int32_t first = at(t, "step") + 1;
        t["step"] = at(t, "step") + kJump;
        t["total"] = at(t, "total") + 3 * kJump;
        Wire body;
        towerWin(body, world, 3 * kJump);
        base(body, t, true);
        climb(body, t);
        // The stars of each stage jumped.
        body.i32(kJump);
        for (int32_t i = 0; i < kJump; ++i) body.ints({0, first + i, 3});
        return reply("cy", 0, body);
    });
    table.add("cf", [](const GameFrame& request, World& world) {
        Json::Value& t = tower(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t kind = in.i32();
        if (!in.ok() || at(t, "need") == 0 || kind < 0 || kind > 4) return reply("cf", 1);
        t["need"] = 0;
        t["bought"] = at(t, "bought") + 1;
        // The client counts the stars it paid; the server's count is the one kept.
        t["used"] = at(t, "used") + 3;
        if (kind == 0) t["got0"] = at(t, "got0") + 5;
        return standing("cf", world, false);
    });
    table.add("cr", [](const GameFrame&, World&) {
        Wire body;
        body.i32(6);
        const char* names[] = {"Aster", "Birch", "Cedar"};
        for (int l = 0; l < 6; ++l) {
            if (l != 2) {
                body.i32(0);
                continue;
            }
            body.i32(3);
            for (int32_t i = 0; i < 3; ++i) {
                body.ints({0, 5000 + i});
                body.str(names[i]);
                body.ints({40 - i, 12 - i, 30 - 3 * i, 2});
            }
        }
        return reply("cr", 0, body);
    });
}

}  // namespace kt::services
