// The world boss: "ai" reports a fight window that is open (started at 0, ends at the int
// limit) with a boss of 5 000 000 HP and a leaderboard of two; each "ak" poll finds the
// boss 1000 HP lower.
#include <cstdint>

#include "host/services/Answers.h"

namespace kt::services {

void addWorldBossAnswers(AnswerTable& table) {
    table.add("ai", [](const GameFrame&, World&) {
        Wire body;
        body.ints({120, 10101, 1, 0, 0, INT32_MAX, 5000000, 0, 0, 0, 0});
        body.i32(4).str("Ann").i32(900).str("Bo").i32(500);
        body.i32(0);
        return reply("ai", 0, body);
    });
    table.add("ak", [](const GameFrame&, World&) {
        static int hp = 5000000;
        hp -= 1000;
        Wire body;
        body.i32(hp).i32(2).str("Ann").i32(1900);
        return reply("ak", 0, body);
    });
}

}  // namespace kt::services
