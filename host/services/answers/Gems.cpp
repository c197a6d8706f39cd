// The gem screens' answers: gems bought with fragments ("ob"), composed ("od"), fused
// ("oe") and split ("of"), a gem set into, swapped in or taken out of a slot ("oi"), all
// gems of a piece taken out ("og") and new slot colours rolled ("or"). The pieces and their slot colours are those the
// squad answers keep (feature "squads": the starter weapon has a red, a blue and a yellow slot); the world keeps the
// gems, where each sits, the fragments left and the lucky stones and fusion dust the squad answers' starter pack handed
// over (feature "gems"; 100 fragments, 5 stones and 5 dust to begin with, gem ids from 8201). Rules of our own: a gem
// costs 10 fragments; every composite works and costs 100 silver (or 5 gold) and takes two free gems of the level
// below; a fusion costs 100 silver and one dust and takes one free gem of each of its colours; a split costs 5 gold and
// gives one gem of each colour back; a recast costs 20 gold and 10, 25 or 60 more for one, two or three locks, as
// kt-client's configuration says, and turns each open slot to the next colour (red, blue, yellow, red); a gem goes only
// into a slot of its colour. A request naming a piece or gem the world does not know, a slot past the piece's, a gem
// set elsewhere or too little to pay is refused.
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
constexpr int32_t kStarterStones = 5;
constexpr int32_t kStarterDust = 5;
constexpr int32_t kSilverPrice = 100;
constexpr int32_t kGoldPrice = 5;
constexpr int32_t kRecastPrice = 20;
constexpr int32_t kLockPrices[] = {10, 25, 60};

std::string key(int32_t id) { return std::to_string(id); }

Json::Value& gemState(World& world) {
    Json::Value& state = world.feature("gems");
    if (!state.isMember("fragments")) state["fragments"] = kFragments;
    if (!state.isMember("stones")) state["stones"] = kStarterStones;
    if (!state.isMember("dust")) state["dust"] = kStarterDust;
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

int32_t levelOf(int32_t gemIndex) { return gemIndex % 100; }

// The primary colours a gem of colour 3 to 6 is made of.
std::vector<int32_t> partsOf(int32_t colour) {
    switch (colour) {
    case 3: return {0, 1};
    case 4: return {1, 2};
    case 5: return {0, 2};
    case 6: return {0, 1, 2};
    default: return {};
    }
}

// Takes `count` free gems of a static id out of the world; their ids, or none when too few.
std::vector<int32_t> takeFree(Json::Value& gems, int32_t gemIndex, int32_t count) {
    std::vector<int32_t> ids;
    for (const std::string& id : gems.getMemberNames()) {
        const Json::Value& g = gems[id];
        if (static_cast<int32_t>(ids.size()) < count && g["index"].asInt() == gemIndex && g["item"].asInt() == -1)
            ids.push_back(std::stoi(id));
    }
    if (static_cast<int32_t>(ids.size()) < count) return {};
    for (int32_t id : ids) gems.removeMember(key(id));
    return ids;
}

// A new gem in the bag; ids are never given twice.
int32_t addGem(Json::Value& state, int32_t gemIndex) {
    const int32_t id = state.isMember("nextGem") ? state["nextGem"].asInt() : kFirstGem;
    state["nextGem"] = id + 1;
    Json::Value& gem = state["gems"][key(id)];
    gem["index"] = gemIndex;
    gem["item"] = -1;
    gem["pos"] = -1;
    return id;
}

// The tail of "od", "oe" and "of": the gems taken, then the gems made (skip, id, index).
void writeGems(Wire& body, const std::vector<int32_t>& taken, const std::vector<std::pair<int32_t, int32_t>>& made) {
    body.intList(taken);
    body.list(made, [](Wire& e, const std::pair<int32_t, int32_t>& m) { e.i32(0).i32(m.first).i32(m.second); });
}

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
        for (int32_t i = 0; i < count; ++i) body.i32(addGem(state, gemIndex)).i32(gemIndex);
        return reply("ob", 0, body);
    });
    table.add("od", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t result = in.i32();
        const int32_t batch = in.i32();
        const int32_t stones = in.i32();
        const int32_t gold = in.i32();
        Json::Value& state = gemState(world);
        World::Player& p = world.player;
        const int64_t price = int64_t{gold == 1 ? kGoldPrice : kSilverPrice} * batch;
        const int64_t stonesUsed = int64_t{stones} * batch;
        if (!in.ok() || batch < 1 || batch > 100 || stones < 0 || levelOf(result) < 2 || colourOf(result) < 0 ||
            stonesUsed > state["stones"].asInt() || price > (gold == 1 ? p.gold : p.silver))
            return reply("od", kStatusRefused);
        const std::vector<int32_t> taken = takeFree(state["gems"], result - 1, 2 * batch);
        if (taken.empty()) return reply("od", kStatusRefused);
        (gold == 1 ? p.gold : p.silver) -= static_cast<int32_t>(price);
        state["stones"] = state["stones"].asInt() - static_cast<int32_t>(stonesUsed);
        std::vector<std::pair<int32_t, int32_t>> made;
        for (int32_t i = 0; i < batch; ++i) made.emplace_back(addGem(state, result), result);
        Wire body;
        body.i32(p.silver).i32(p.gold).i32(state["stones"].asInt()).i32(state["dust"].asInt());
        writeGems(body, taken, made);
        return reply("od", 0, body);
    });
    table.add("oe", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t result = in.i32();
        const int32_t batch = in.i32();
        Json::Value& state = gemState(world);
        World::Player& p = world.player;
        const std::vector<int32_t> parts = partsOf(colourOf(result));
        const int64_t price = int64_t{kSilverPrice} * batch;
        if (!in.ok() || parts.empty() || batch < 1 || batch > 100 || price > p.silver || batch > state["dust"].asInt())
            return reply("oe", kStatusRefused);
        std::vector<int32_t> taken;
        Json::Value before = state["gems"];
        for (int32_t colour : parts) {
            const std::vector<int32_t> ids = takeFree(state["gems"], 43100 + 100 * colour + levelOf(result), batch);
            if (ids.empty()) {
                state["gems"] = before;  // nothing is used up when a part is missing
                return reply("oe", kStatusRefused);
            }
            taken.insert(taken.end(), ids.begin(), ids.end());
        }
        p.silver -= static_cast<int32_t>(price);
        state["dust"] = state["dust"].asInt() - batch;
        std::vector<std::pair<int32_t, int32_t>> made;
        for (int32_t i = 0; i < batch; ++i) made.emplace_back(addGem(state, result), result);
        Wire body;
        body.i32(p.silver).i32(p.gold).i32(state["stones"].asInt()).i32(state["dust"].asInt());
        writeGems(body, taken, made);
        return reply("oe", 0, body);
    });
    table.add("of", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t gemIndex = in.i32();
        const int32_t batch = in.i32();
        Json::Value& state = gemState(world);
        World::Player& p = world.player;
        const std::vector<int32_t> parts = partsOf(colourOf(gemIndex));
        const int64_t price = int64_t{kGoldPrice} * batch;
        if (!in.ok() || parts.empty() || batch < 1 || batch > 100 || price > p.gold) return reply("of", kStatusRefused);
        const std::vector<int32_t> taken = takeFree(state["gems"], gemIndex, batch);
        if (taken.empty()) return reply("of", kStatusRefused);
        p.gold -= static_cast<int32_t>(price);
        std::vector<std::pair<int32_t, int32_t>> made;
        for (int32_t i = 0; i < batch; ++i) {
            for (int32_t colour : parts) {
                const int32_t index = 43100 + 100 * colour + levelOf(gemIndex);
                made.emplace_back(addGem(state, index), index);
            }
        }
        Wire body;
        body.i32(p.gold);
        writeGems(body, taken, made);
        return reply("of", 0, body);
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
