// The growth screens' answers: a skill re-rolled for gold ("hr"), the re-rolled skill kept
// ("hv") or cancelled ("hk"), a card evolved ("hn") or advanced a star step ("hq").
// Rules of our own: a re-roll costs 50 gold and offers the next skill of the cycle 7101,
// 7102, 7103, 7104 after the one it replaces; a star advance costs 200 silver and switches
// on the card's second skill; an evolution costs 100 silver, as the client takes it off, and
// confirms (the client knows its result).
// The world keeps each card's pending skill and the slot it was rolled for.
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kRerollGold = 50;
constexpr int32_t kAdvanceSilver = 200;
constexpr int32_t kEvolveSilver = 100;
constexpr int32_t kFirstSkill = 7101;
constexpr int32_t kSkillCount = 4;

int32_t nextSkill(int32_t skill) {
    const int32_t at = skill >= kFirstSkill && skill < kFirstSkill + kSkillCount ? skill - kFirstSkill : -1;
    return kFirstSkill + (at + 1) % kSkillCount;
}

// The skill a card has in a slot, as the squad answers wrote it (7101 main, 7102 second).
int32_t skillOf(const Json::Value& growth, int32_t card, int32_t slot) {
    const Json::Value& kept = growth["skills"][std::to_string(card)][std::to_string(slot)];
    return kept.isInt() ? kept.asInt() : (slot == 1 ? kFirstSkill : kFirstSkill + 1);
}

}  // namespace

void addGrowthAnswers(AnswerTable& table) {
    table.add("hr", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        const int32_t slot = in.i32();
        World::Player& p = world.player;
        if (!in.ok() || (slot != 1 && slot != 2) || p.gold < kRerollGold) return reply("hr", kStatusRefused);
        p.gold -= kRerollGold;
        Json::Value& growth = world.feature("growth");
        Json::Value& pending = growth["pending"][std::to_string(card)];
        pending["skill"] = nextSkill(skillOf(growth, card, slot));
        pending["slot"] = slot;
        return reply("hr", 0, Wire().i32(pending["skill"].asInt()).i32(p.gold));
    });
    table.add("hv", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        Json::Value& growth = world.feature("growth");
        const std::string id = std::to_string(card);
        if (!in.ok() || !growth["pending"].isMember(id)) return reply("hv", kStatusRefused);
        const Json::Value pending = growth["pending"][id];
        growth["pending"].removeMember(id);
        const int32_t slot = pending["slot"].asInt();
        growth["skills"][id][std::to_string(slot)] = pending["skill"].asInt();
        return reply("hv", 0, Wire().i32(pending["skill"].asInt()).i32(0).i32(slot));
    });
    table.add("hk", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        if (!in.ok()) return reply("hk", kStatusRefused);
        world.feature("growth")["pending"].removeMember(std::to_string(card));
        return reply("hk", 0, Wire().i32(card));
    });
    table.add("hn", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        in.i32();
        if (!in.ok() || world.player.silver < kEvolveSilver) return reply("hn", kStatusRefused);
        // The client takes the evolution's price off its own record; the server keeps the same.
        world.player.silver -= kEvolveSilver;
        return reply("hn", 0);
    });
    table.add("hq", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        in.i32();
        in.i32();
        World::Player& p = world.player;
        if (!in.ok() || p.silver < kAdvanceSilver) return reply("hq", kStatusRefused);
        p.silver -= kAdvanceSilver;
        return reply("hq", 0, Wire().i32(p.silver).i32(3));
    });
}

}  // namespace kt::services
