// The equipment forge's answers: pieces decomposed ("io"), a piece forged into its
// successor ("in") or advanced a star step ("iq"). Rules of our own: the walk has the server
// grant three spare armour pieces (9611-9613, forgeGrantBody): a Cuirass, which forges for
// 300 silver and two Forge Gems, and two Mail Shirts; a decomposition costs 100 silver a
// piece and gives one Forge Gem (47199, stack 9620) for each; an advance costs 600 silver, up to
// star step 3. The world keeps the pieces gone, whether the Cuirass was forged, the star
// steps and the gems left (feature "forge").
#include <json/json.h>

#include <set>
#include <string>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kFirstPiece = 9611, kLastPiece = 9613, kForgeable = 9611;
constexpr int32_t kCuirass = 45201, kShirt = 45301;
constexpr int32_t kGemStack = 9620, kGem = 47199;
constexpr int32_t kSilverPerPiece = 100, kForgeSilver = 300, kGemsPerForge = 2;
constexpr int32_t kAdvanceSilver = 600, kLastStep = 3;

bool owned(const Json::Value& state, int32_t id) {
    return id >= kFirstPiece && id <= kLastPiece &&
           !(state.isMember("gone") && state["gone"].isMember(std::to_string(id)));
}

}  // namespace

Bytes forgeGrantBody() {
    std::vector<login::Item> pieces;
    for (int32_t id = kFirstPiece; id <= kLastPiece; ++id) {
        login::Item piece;
        piece.id = id;
        piece.type = 1;  // armour
        piece.index = id == kForgeable ? kCuirass : kShirt;
        piece.level = 3;  // the client's top level (its exp table's rows), which the forge asks for
        pieces.push_back(piece);
    }
    Wire w;
    login::writeCards(w, {});
    login::writeItems(w, pieces);
    return w.bytes;
}

void addForgeAnswers(AnswerTable& table) {
    table.add("io", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t n = in.i32();
        Json::Value& state = world.feature("forge");
        std::set<int32_t> ids;
        for (int32_t i = 0; in.ok() && i < n && i <= kLastPiece - kFirstPiece; ++i) ids.insert(in.i32());
        bool known = in.ok() && !ids.empty() && static_cast<int32_t>(ids.size()) == n;
        for (int32_t id : ids) known = known && owned(state, id);
        const int32_t count = static_cast<int32_t>(ids.size());
        World::Player& p = world.player;
        if (!known || p.silver < kSilverPerPiece * count) return reply("io", kStatusRefused);
        for (int32_t id : ids) state["gone"][std::to_string(id)] = true;
        p.silver -= kSilverPerPiece * count;
        state["gems"] = state["gems"].asInt() + count;
        const std::vector<int32_t> gains = {count};
        return reply("io", 0, Wire().list(gains, [](Wire& e, int32_t n) { e.i32(0).i32(kGemStack).i32(kGem).i32(n); }));
    });
    table.add("in", [](const GameFrame& request, World& world) {
        const int32_t id = request.secondInt();
        Json::Value& state = world.feature("forge");
        World::Player& p = world.player;
        if (id != kForgeable || !owned(state, id) || state["forged"].asBool() ||
            state["gems"].asInt() < kGemsPerForge || p.silver < kForgeSilver)
            return reply("in", kStatusRefused);
        state["forged"] = true;
        state["gems"] = state["gems"].asInt() - kGemsPerForge;
        p.silver -= kForgeSilver;
        return reply("in", 0, Wire().emptyList());  // no slots: the piece keeps its own
    });
    table.add("iq", [](const GameFrame& request, World& world) {
        const int32_t id = request.secondInt();
        Json::Value& state = world.feature("forge");
        World::Player& p = world.player;
        const std::string key = std::to_string(id);
        const int32_t step = state["steps"][key].asInt();
        if (!owned(state, id) || step >= kLastStep || p.silver < kAdvanceSilver) return reply("iq", kStatusRefused);
        state["steps"][key] = step + 1;
        p.silver -= kAdvanceSilver;
        return reply("iq", 0, Wire().i32(p.silver).i32(step + 1));
    });
}

}  // namespace kt::services
