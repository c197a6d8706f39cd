// The equipment-skill answers: a piece unsealed ("if"), the rolled line kept ("ii") or
// cancelled ("ik"), and the skill cultivated ("ij"). Rules of our own: an unseal costs 20
// gold and two seal stones (47150; the role starts with 6 in stack 9507) and rolls the
// next line of the cycle 8111, 8121 after the piece's own; a cultivation takes one soul
// (47149; 3 to begin with, stack 9508) for 100 skill exp. The world keeps each piece's
// line, rolled line and exp (feature "equipskill") and the stones and souls left.
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kUnsealGold = 20;
constexpr int32_t kStone = 47150, kStonesAtStart = 6, kStonesPerUnseal = 2;
constexpr int32_t kSoulsAtStart = 3, kExpPerSoul = 100;
constexpr int32_t kFirstLine = 8111, kSecondLine = 8121;

int32_t left(const Json::Value& state, const char* key, int32_t start) {
    return state.isMember(key) ? state[key].asInt() : start;
}

}  // namespace

void addEquipSkillAnswers(AnswerTable& table) {
    table.add("if", [](const GameFrame& request, World& world) {
        const int32_t id = request.secondInt();
        Json::Value& state = world.feature("equipskill");
        const int32_t stones = left(state, "stones", kStonesAtStart);
        World::Player& p = world.player;
        if (id == 0 || stones < kStonesPerUnseal || p.gold < kUnsealGold) return reply("if", kStatusRefused);
        p.gold -= kUnsealGold;
        state["stones"] = stones - kStonesPerUnseal;
        Json::Value& piece = state["pieces"][std::to_string(id)];
        const int32_t line = piece["line"].asInt() == kFirstLine ? kSecondLine : kFirstLine;
        piece["rolled"] = line;
        const int32_t exp = piece["exp"].asInt();
        return reply("if", 0, Wire().i32(p.gold).i32(kStone).i32(stones - kStonesPerUnseal).i32(id).i32(line).i32(exp));
    });
    table.add("ii", [](const GameFrame& request, World& world) {
        const int32_t id = request.secondInt();
        Json::Value& pieces = world.feature("equipskill")["pieces"];
        const std::string key = std::to_string(id);
        if (id == 0 || !pieces.isMember(key) || pieces[key]["rolled"].asInt() == 0) return reply("ii", kStatusRefused);
        Json::Value& piece = pieces[key];
        piece["line"] = piece["rolled"].asInt();
        piece["rolled"] = 0;
        return reply("ii", 0, Wire().i32(id).i32(piece["line"].asInt()).i32(0).i32(piece["exp"].asInt()));
    });
    table.add("ik", [](const GameFrame& request, World& world) {
        const int32_t id = request.secondInt();
        Json::Value& pieces = world.feature("equipskill")["pieces"];
        if (id == 0 || !pieces.isMember(std::to_string(id))) return reply("ik", kStatusRefused);
        pieces[std::to_string(id)]["rolled"] = 0;
        return reply("ik", 0, Wire().i32(id));
    });
    table.add("ij", [](const GameFrame& request, World& world) {
        const int32_t id = request.secondInt();
        Json::Value& state = world.feature("equipskill");
        const int32_t souls = left(state, "souls", kSoulsAtStart);
        Json::Value& pieces = state["pieces"];
        const std::string key = std::to_string(id);
        if (id == 0 || souls < 1 || !pieces.isMember(key) || pieces[key]["line"].asInt() == 0)
            return reply("ij", kStatusRefused);
        state["souls"] = souls - 1;
        Json::Value& piece = pieces[key];
        piece["exp"] = piece["exp"].asInt() + kExpPerSoul;
        return reply("ij", 0, Wire().i32(id).i32(piece["exp"].asInt()).i32(souls - 1));
    });
}

}  // namespace kt::services
