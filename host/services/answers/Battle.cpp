// The fights: "cb" answers every battle mode it carries with a scripted win over a rival
// named after the target, three cards a side and three phases, and the common result
// block (the silver and experience of the win go into the world's player).
#include <string>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"

namespace kt::services {

namespace {

BattleRecordSpec scriptedFight(const World& world, int32_t target) {
    BattleRecordSpec r = quietBattle(3);
    r.attackName = world.player.name.empty() ? "Player" : world.player.name;
    r.attackLevel = world.player.level;
    r.defendName = "Rival " + std::to_string(target);
    r.defendLevel = world.player.level + 1;
    return r;
}

}  // namespace

void addBattleAnswers(AnswerTable& table) {
    table.add("cb", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();  // the user id
        const int32_t mode = in.i32();
        const int32_t target = in.i32();
        if (!in.ok()) return reply("cb", 1);
        Json::Value& fights = world.feature("battle")["fights"];
        Json::Value fight(Json::objectValue);
        fight["mode"] = mode;
        fight["target"] = target;
        fights.append(fight);
        ResultFields result;
        result.level = world.player.level;
        result.silver = 50;
        result.totalSilver = world.player.silver += result.silver;
        result.totalGold = world.player.gold;
        Wire body;
        body.raw(commonReply(scriptedFight(world, target), &result));
        return reply("cb", 0, body);
    });
}

}  // namespace kt::services
