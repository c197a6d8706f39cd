// The fights: "cb" answers every battle mode it carries with a scripted win over a rival
// named after the target, three cards a side and three phases, and the common result
// block (the silver and experience of the win go into the world's player) with a drop of
// coins. The phases hold one of each kind of step: the first a pet's cast and both heroes'
// skills, the second an after-battle skill and, after the defender's fall, an equipment
// skill, the third nothing but the duel (its skill ids are in the client's static data).
#include <string>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int kPetWard = 30105;
constexpr int kStrike = 31001;
constexpr int kRally = 32021;
constexpr int kBomb = 33096;
constexpr int kCoinDrop = 5;

BattleRecordSpec scriptedFight(const World& world, int32_t target) {
    BattleRecordSpec r = quietBattle(3);
    r.attackName = world.player.name.empty() ? "Player" : world.player.name;
    r.attackLevel = world.player.level;
    r.defendName = "Rival " + std::to_string(target);
    r.defendLevel = world.player.level + 1;
    BattlePhase& first = r.phases[0];
    first.result = {1, 1};
    first.petSkill = {kPetWard, 0};
    first.petEffects.attacker = {20, 10};
    first.heroSkill = {kStrike, kStrike};
    first.heroEffects.attacker = {0, -40};
    first.heroEffects.defender = {0, -30};
    BattlePhase& second = r.phases[1];
    second.afterBattle = {kRally, 0};
    second.heroEffects2.attacker = {30, 0};
    second.heroEffects2.defender = {0, 0};
    second.equipSkill = {kBomb, 0};
    second.equipEffects.attacker = {0, -50};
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
        fight["win"] = 1;
        fights.append(fight);
        ResultFields result;
        result.level = world.player.level;
        result.silver = 50;
        result.totalSilver = world.player.silver += result.silver;
        result.totalGold = world.player.gold;
        result.dropType = kCoinDrop;
        result.dropItems = {{120}};
        Wire body;
        body.raw(commonWire(scriptedFight(world, target), &result, worldEnergy(world), 32, fight["win"].asInt()));
        return reply("cb", 0, body);
    });
}

}  // namespace kt::services
