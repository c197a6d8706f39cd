// The village's answers: a building built or upgraded ("bu") and a building's income or
// item collected ("bg"). The world keeps the buildings by position (feature "village":
// position -> the nine fields) and hands out building ids from 5001. It keeps no clock: a
// new building's income is ready at once and its item is not, and whatever is collected
// waits far in the future. Rules of our own: a build or upgrade costs 100 silver, an
// income is 200 silver, an item 10 energy (as the item answers keep it); a collection on
// an empty site, an upgrade of one, or too little silver is refused.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kFirstId = 5001;
constexpr int32_t kPrice = 100;
constexpr int32_t kIncome = 200;
constexpr int32_t kItemEnergy = 10;
constexpr int32_t kLongAgo = -100000000;
constexpr int32_t kFarAhead = 1000000000;
const char* const kFields[] = {"build_id",
                               "build_index",
                               "build_level",
                               "build_last_tax_time_or_mode",
                               "build_last_item_time_or_mode_limit",
                               "build_loss",
                               "build_tax_accelerated_times_today",
                               "build_item_accelerated_times_today",
                               "build_pos"};

int32_t intOf(const Json::Value& v, const char* key, int32_t fallback) {
    return v.isObject() && v[key].isInt() ? v[key].asInt() : fallback;
}

// The amounts, then the one building changed.
std::vector<Bytes> answer(const std::string& code, World& world, const Json::Value& building) {
    const Json::Value& items = world.feature("items");
    Wire body;
    body.i32(worldEnergy(world)).i32(intOf(items, "stamina", 10)).i32(world.player.silver).i32(world.player.gold);
    // The client files the building by its site.
    body.keyedList(std::vector<const Json::Value*>{&building}, [](Wire& e, const Json::Value* b) {
        e.passedOver(0);
        for (const char* key : kFields) e.i32(intOf(*b, key, 0));
    });
    return reply(code, 0, body);
}

}  // namespace

void addVillageAnswers(AnswerTable& table) {
    table.add("bu", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t position = in.i32();
        in.i32();  // paid early: the world has no levels to check
        const int32_t type = in.i32();
        if (!in.ok() || position < 0 || position > 12 || world.player.silver < kPrice)
            return reply("bu", kStatusRefused);
        Json::Value& village = world.feature("village");
        Json::Value& building = village["buildings"][std::to_string(position)];
        if (type == 0) {
            if (!building.isObject()) return reply("bu", kStatusRefused);
            building["build_level"] = intOf(building, "build_level", 1) + 1;
        } else {
            const int32_t id = intOf(village, "nextId", kFirstId);
            village["nextId"] = id + 1;
            building = Json::Value(Json::objectValue);
            for (const char* key : kFields) building[key] = 0;
            building["build_id"] = id;
            building["build_index"] = type;
            building["build_level"] = 1;
            building["build_last_tax_time_or_mode"] = kLongAgo;
            building["build_last_item_time_or_mode_limit"] = kFarAhead;
            building["build_pos"] = position;
        }
        world.player.silver -= kPrice;
        return answer("bu", world, building);
    });
    table.add("bg", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t position = in.i32();
        const int32_t kind = in.i32();
        if (!in.ok()) return reply("bg", kStatusRefused);
        Json::Value& building = world.feature("village")["buildings"][std::to_string(position)];
        if (!building.isObject()) return reply("bg", kStatusRefused);
        if (kind == 1) {
            building["build_last_item_time_or_mode_limit"] = kFarAhead;
            setWorldEnergy(world, worldEnergy(world) + kItemEnergy);
        } else if (kind == 0 || kind == 2) {
            building["build_last_tax_time_or_mode"] = kFarAhead;
            world.player.silver += kIncome;
        } else {
            building["build_last_tax_time_or_mode"] = kind;  // a battle building's mode
        }
        return answer("bg", world, building);
    });
}

}  // namespace kt::services
