// The strengthen screen's answers: a hero card fed with spare cards ("hu") and a piece of
// equipment fed with spare pieces ("iu"). Rules of our own: each fed thing raises the
// target two levels, up to level 3 (the rows of the exp table), and costs 100 silver; the
// fed things are gone. The world keeps the levels it gave ("strengthen" "cards" and
// "pieces", id -> level); the cards and pieces are written as the squad answers know them.
// For the walk's sale from the bag the server grants a spare club (9522,
// strengthenSaleGrantBody), which the shop's answers buy back ("im").
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

// A card as the squad answers know it (answers/Squads.cpp).
login::Card squadCardOf(const World& world, int32_t id);

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kTopLevel = 3;
constexpr int32_t kSilverPerThing = 100;
constexpr int32_t kMostMaterials = 60;

struct Feeding {
    int32_t kind = 0, target = 0;
    std::vector<int32_t> fed;
};

// After the user id: for "iu" the kind, then the target and the fed ids; empty when cut.
bool readFeeding(const GameFrame& request, bool withKind, Feeding& f) {
    WireReader in(request.payload);
    in.i32();
    if (withKind) f.kind = in.i32();
    f.target = in.i32();
    const int32_t n = in.i32();
    for (int32_t i = 0; in.ok() && i < n && i < kMostMaterials; ++i) f.fed.push_back(in.i32());
    return in.ok() && n > 0 && static_cast<int32_t>(f.fed.size()) == n && f.target != 0;
}

// The target's level after the feeding; the world keeps it.
int32_t raise(World& world, const char* list, const Feeding& f) {
    Json::Value& kept = world.feature("strengthen")[list][std::to_string(f.target)];
    const int32_t level =
        std::min(kTopLevel, (kept.isInt() ? kept.asInt() : 1) + 2 * static_cast<int32_t>(f.fed.size()));
    kept = level;
    return level;
}

int32_t costOf(const Feeding& f) { return kSilverPerThing * static_cast<int32_t>(f.fed.size()); }

void writeFed(Wire& w, const Feeding& f) { w.intList(f.fed); }

}  // namespace

Bytes strengthenSaleGrantBody() {
    login::Item club;
    club.id = 9522;
    club.type = 0;
    club.index = 40201;  // two stars: sold without the valuables' question
    Wire w;
    login::writeCards(w, {});
    login::writeItems(w, {club});
    return w.bytes;
}

void addStrengthenAnswers(AnswerTable& table) {
    table.add("hu", [](const GameFrame& request, World& world) {
        Feeding f;
        World::Player& p = world.player;
        if (!readFeeding(request, false, f) || p.silver < costOf(f)) return reply("hu", kStatusRefused);
        p.silver -= costOf(f);
        login::Card card = squadCardOf(world, f.target);
        card.head[2] = raise(world, "cards", f);
        Wire body;
        body.i32(p.silver);
        login::writeCards(body, {card});
        writeFed(body, f);
        return reply("hu", 0, body);
    });
    table.add("iu", [](const GameFrame& request, World& world) {
        Feeding f;
        World::Player& p = world.player;
        if (!readFeeding(request, true, f) || p.silver < costOf(f)) return reply("iu", kStatusRefused);
        // Only the pieces the squad answers handed over are known here.
        const Json::Value& piece = world.features["squads"]["pieces"][std::to_string(f.target)];
        if (!piece.isObject()) return reply("iu", kStatusRefused);
        p.silver -= costOf(f);
        login::Item item;
        item.id = f.target;
        item.type = piece["type"].asInt();
        item.index = piece["index"].asInt();
        item.level = raise(world, "pieces", f);
        for (int g = 0; g < 6; ++g) {
            const Json::Value& at = piece["at"][std::to_string(g)];
            item.equip[static_cast<size_t>(1 + g)] = at.isInt() ? at.asInt() : 0;
        }
        for (const Json::Value& c : piece["slots"]) item.slots.push_back(c.asInt());
        Wire body;
        body.i32(p.silver);
        login::writeItems(body, {item});
        writeFed(body, f);
        return reply("iu", 0, body);
    });
}

}  // namespace kt::services
