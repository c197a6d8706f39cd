// The not-enough popup's answers: buying a recovery item ("ib") and using an owned one
// ("ie"). The world keeps the bag (owned id -> static id and count; bought items get owned
// ids from 9001 on), the player's energy and stamina and the energy items used today
// (energy 20 and stamina 10 to begin with; a use restores energy only). Every item costs
// 10 gold and a use restores 20 energy a piece; a status 203 answers a use at 70 energy or
// more, as the server refuses to fill a full bar.
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int32_t kPrice = 10;
constexpr int32_t kEnergyPerItem = 20;
constexpr int32_t kFullEnergy = 70;
constexpr int32_t kStatusRefused = 1;
constexpr int32_t kStatusFull = 203;

int32_t intOf(const Json::Value& v, const char* key, int32_t fallback) {
    return v.isObject() && v[key].isInt() ? v[key].asInt() : fallback;
}

}  // namespace

void addItemAnswers(AnswerTable& table) {
    table.add("ib", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t item = in.i32();
        if (!in.ok()) return reply("ib", kStatusRefused);
        World::Player& p = world.player;
        if (p.gold < kPrice) return reply("ib", kStatusRefused);
        p.gold -= kPrice;
        Json::Value& items = world.feature("items");
        const int32_t owned = intOf(items, "nextId", 9001);
        items["nextId"] = owned + 1;
        Json::Value& entry = items["bag"][std::to_string(owned)];
        entry["index"] = item;
        entry["count"] = 1;
        Wire body;
        body.i32(0).i32(0).i32(p.silver).i32(0).i32(p.gold);
        body.i32(0);                                            // no hero cards
        body.i32(1).i32(0).i32(owned).i32(item).i32(1).i32(0);  // the item, no slots
        return reply("ib", 0, body);
    });
    table.add("ie", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t owned = in.i32();
        const int32_t count = in.i32();
        if (!in.ok() || count < 1) return reply("ie", kStatusRefused);
        Json::Value& items = world.feature("items");
        Json::Value& entry = items["bag"][std::to_string(owned)];
        const int32_t left = intOf(entry, "count", 0);
        if (left < count) return reply("ie", kStatusRefused);
        const int32_t energy = worldEnergy(world);
        if (energy >= kFullEnergy) return reply("ie", kStatusFull);
        const int32_t used = intOf(items, "energyUsedToday", 0) + count;
        entry["count"] = left - count;
        setWorldEnergy(world, energy + kEnergyPerItem * count);
        items["energyUsedToday"] = used;
        const World::Player& p = world.player;
        Wire body;
        body.i32(owned).i32(left - count);
        body.i32(energy + kEnergyPerItem * count).i32(intOf(items, "stamina", 10)).i32(used).i32(0);
        body.i32(p.silver).i32(p.gold);
        body.i32(0);                                           // last recovery time
        body.emptyList().emptyList().emptyList().emptyList();  // no cards, items, pet fragments or gems gained
        body.i32(0);                                           // no no-experience time
        return reply("ie", 0, body);
    });
}

}  // namespace kt::services
