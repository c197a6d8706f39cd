// The world boss: the first "ai" reports a window that opens 3 s later (the waiting screen
// counts down), every later one a window that is open (it ends at the int limit), with a
// boss of 5 000 000 HP and a leaderboard of two. Each "ak" poll finds the boss 1000 HP
// lower; the first poll after a fight also pushes the activity's result ("ce": a win,
// the killing blow named). A fight ("cb" in mode 101) is a one-phase record, then the
// player's death time 0 and damage 1200; the other modes keep the answer already there.
#include <cstdint>
#include <string>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/BossClock.h"

namespace kt::services {

namespace {

constexpr int32_t kWorldBossMode = 101;
constexpr int32_t kKillerDamage = 1999999999;

Wire& board(Wire& w, int32_t first) {
    return w.i32(6).str("Ann").i32(first).str("Bo").i32(500).str("Ann@123ls2anfmg7").i32(kKillerDamage);
}

}  // namespace

void addWorldBossAnswers(AnswerTable& table) {
    bossServerNow();
    table.add("ai", [](const GameFrame&, World& world) {
        Json::Value& boss = world.feature("worldboss");
        const int joins = boss["joins"].asInt();
        boss["joins"] = joins + 1;
        const int32_t start = joins == 0 ? bossServerNow() + 3 : 0;
        Wire body;
        body.ints({120, 10101, 1, 0, start, INT32_MAX, 5000000, 0, 0, 0, 0});
        body.i32(4).str("Ann").i32(900).str("Bo").i32(500);
        body.i32(0);
        return reply("ai", 0, body);
    });
    table.add("ak", [](const GameFrame&, World& world) {
        static int hp = 5000000;
        hp -= 1000;
        Json::Value& boss = world.feature("worldboss");
        Wire body;
        body.i32(hp).i32(2).str("Ann").i32(1900);
        std::vector<Bytes> frames = reply("ak", 0, body);
        if (boss["fights"].asInt() > boss["results"].asInt()) {
            boss["results"] = boss["fights"].asInt();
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
        Json::Value& boss = world.feature("worldboss");
        boss["fights"] = boss["fights"].asInt() + 1;
        BattleRecordSpec r = quietBattle(1);
        r.attackName = world.player.name.empty() ? "Player" : world.player.name;
        r.defendName = "World Boss";
        Wire body;
        body.raw(recordBytes(r)).i32(0).i32(1200);
        return reply("cb", 0, body);
    });
}

}  // namespace kt::services
