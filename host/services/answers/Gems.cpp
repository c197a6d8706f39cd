// The gem screens' answers: gems bought with fragments ("ob"), a gem set into, swapped in
// or taken out of a slot ("oi"), all gems of a piece taken out ("og") and new slot colours
// rolled ("or"). The pieces and their slot colours are those the squad answers keep
// (feature "squads": the starter weapon has a red, a blue and a yellow slot); the world
// keeps the gems, where each sits and the fragments left (feature "gems"; 100 fragments to
// begin with, gem ids from 8201). Rules of our own: a gem costs 10 fragments; a recast
// costs 20 gold and 10, 25 or 60 more for one, two or three locks, as kt-client's
// configuration says, and turns each open slot to the next colour (red, blue, yellow,
// red); a gem goes only into a slot of its colour. A request naming a piece or gem the
// world does not know, a slot past the piece's, a gem set elsewhere or too little to pay
// is refused.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kStatusNoFragments = 100;
constexpr int32_t kStatusWrongSlot = 100;
constexpr int32_t kStatusSetElsewhere = 101;
constexpr int32_t kFirstGem = 8201;
constexpr int32_t kFragments = 100;
constexpr int32_t kFragmentPrice = 10;
constexpr int32_t kRecastPrice = 20;
constexpr int32_t kLockPrices[] = {10, 25, 60};

std::string key(int32_t id) { return std::to_string(id); }

Json::Value& gemState(World& world) {
    Json::Value& state = world.feature("gems");
    if (!state.isMember("fragments")) state["fragments"] = kFragments;
    if (!state["gems"].isObject()) state["gems"] = Json::Value(Json::objectValue);
    return state;
}

// A piece with gem slots, or null.
Json::Value* pieceOf(World& world, int32_t id) {
    Json::Value& pieces = world.feature("squads")["pieces"];
    if (!pieces.isObject() || !pieces.isMember(key(id))) return nullptr;
    Json::Value& piece = pieces[key(id)];
    return piece["slots"].isArray() && !piece["slots"].empty() ? &piece : nullptr;
}

int32_t colourOf(int32_t gemIndex) { return (gemIndex / 100) % 10 - 1; }

}  // namespace

void addGemAnswers(AnswerTable& table) {
    table.add("ob", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t gemIndex = in.i32();
        const int32_t count = in.i32();
        if (!in.ok() || gemIndex < 43101 || gemIndex > 43799 || (count != 1 && count != 10))
            return reply("ob", kStatusRefused);
        Json::Value& state = gemState(world);
        const int32_t left = state["fragments"].asInt();
        if (left < kFragmentPrice * count) return reply("ob", kStatusNoFragments);
        state["fragments"] = left - kFragmentPrice * count;
        Wire body;
        body.i32(state["fragments"].asInt()).i32(2 * count);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = kFirstGem + static_cast<int32_t>(state["gems"].size());
            Json::Value& gem = state["gems"][key(id)];
            gem["index"] = gemIndex;
            gem["item"] = -1;
            gem["pos"] = -1;
            body.i32(id).i32(gemIndex);
        }
        return reply("ob", 0, body);
    });
    table.add("oi", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pieceId = in.i32();
        const int32_t slot = in.i32();
        const int32_t action = in.i32();
        const int32_t gemId = in.i32();
        Json::Value& gems = gemState(world)["gems"];
        Json::Value* piece = pieceOf(world, pieceId);
        if (!in.ok() || !piece || !gems.isMember(key(gemId)) || slot < 0 ||
            slot >= static_cast<int>((*piece)["slots"].size()) || action < 0 || action > 2)
            return reply("oi", kStatusRefused);
        Json::Value& gem = gems[key(gemId)];
        auto inSlot = [&]() -> Json::Value* {
            for (const std::string& id : gems.getMemberNames()) {
                Json::Value& g = gems[id];
                if (g["item"].asInt() == pieceId && g["pos"].asInt() == slot) return &g;
            }
            return nullptr;
        };
        Json::Value* held = inSlot();
        if (action == 2) {
            if (held != &gem) return reply("oi", kStatusRefused);
            gem["item"] = -1;
            gem["pos"] = -1;
            return reply("oi", 0);
        }
        if (gem["item"].asInt() != -1) return reply("oi", kStatusSetElsewhere);
        if (colourOf(gem["index"].asInt()) != (*piece)["slots"][slot].asInt()) return reply("oi", kStatusWrongSlot);
        if ((action == 1) != (held == nullptr)) return reply("oi", kStatusRefused);
        if (held) {
            (*held)["item"] = -1;
            (*held)["pos"] = -1;
        }
        gem["item"] = pieceId;
        gem["pos"] = slot;
        return reply("oi", 0);
    });
    table.add("og", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pieceId = in.i32();
        Json::Value& state = gemState(world);
        if (!in.ok() || !pieceOf(world, pieceId)) return reply("og", kStatusRefused);
        for (const std::string& id : state["gems"].getMemberNames()) {
            Json::Value& g = state["gems"][id];
            if (g["item"].asInt() == pieceId) {
                g["item"] = -1;
                g["pos"] = -1;
            }
        }
        return reply("og", 0);
    });
    table.add("or", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pieceId = in.i32();
        const int32_t n = in.i32();
        Json::Value* piece = pieceOf(world, pieceId);
        if (!in.ok() || !piece || n != static_cast<int32_t>((*piece)["slots"].size()))
            return reply("or", kStatusRefused);
        std::vector<int32_t> locked;
        for (int32_t i = 0; i < n; ++i) locked.push_back(in.i32());
        int locks = 0;
        for (int32_t f : locked) locks += f == 1 ? 1 : 0;
        if (!in.ok() || locks >= n) return reply("or", kStatusRefused);
        const int32_t price = kRecastPrice + (locks > 0 ? kLockPrices[locks - 1] : 0);
        World::Player& p = world.player;
        if (p.gold < price) return reply("or", kStatusRefused);
        p.gold -= price;
        Wire body;
        body.i32(p.gold).i32(n);
        for (int32_t i = 0; i < n; ++i) {
            Json::Value& colour = (*piece)["slots"][i];
            if (locked[static_cast<size_t>(i)] != 1) colour = (colour.asInt() + 1) % 3;
            body.i32(colour.asInt());
        }
        return reply("or", 0, body);
    });
}

}  // namespace kt::services
