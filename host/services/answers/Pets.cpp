// The pets' and the recruiting festival's answers: a mix started ("pu", its countdown
// already over at server second 1: the embedded server does not know the client's clock)
// and collected ("po", one level up), a skin switched ("pc"), an extra seat
// bought ("pb", 50 gold), a pet seated ("pp"), and a festival draw ("ab", 10 score, the
// free draw's time restarted). The world's "pets" feature holds the pets the login answer
// carries (a born fox and an unborn wolf with every piece) and the pet house (level 1 on
// site 2), and the time of the last login, from which it counts the seconds of a free
// draw (the login answer says 0).
#include <json/json.h>

#include <vector>

#include "engine/Clock.h"
#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kPetHouse = 92010;
constexpr int32_t kPetHouseSite = 2;
constexpr int32_t kSeatPrice = 50;
constexpr int32_t kMixEnd = 1;

// The engine clock the client runs on (game time in a stepped walk).
int64_t nowMs() { return static_cast<int64_t>(engine::Clock::uptimeSeconds() * 1000.0); }

Json::Value& pets(World& world) {
    Json::Value& p = world.feature("pets");
    if (!p.isMember("list")) {
        auto add = [&p](int id, int index, int level, int pieces) {
            Json::Value pet(Json::objectValue);
            pet["id"] = id;
            pet["index"] = index;
            pet["level"] = level;
            for (int i = 0; i < pieces; ++i) pet["splits"].append(1);
            p["list"].append(pet);
        };
        add(1, 80100, 1, 4);
        add(2, 80101, 0, 2);
        p["extraSeats"] = 0;
        p["festivalScore"] = 120;
    }
    return p;
}

// Seconds since the last login, which said 0 (the client may have been told another time since).
int32_t serverSeconds(World& world) {
    return static_cast<int32_t>((nowMs() - pets(world)["loginAtMs"].asInt64()) / 1000);
}

Json::Value* petOfIndex(World& world, int32_t index) {
    for (Json::Value& pet : pets(world)["list"]) {
        if (pet["index"].asInt() == index) return &pet;
    }
    return nullptr;
}

}  // namespace

void addPetRecords(World& world, login::Record& record) {
    Json::Value& p = pets(world);
    p["loginAtMs"] = static_cast<Json::Int64>(nowMs());
    for (const Json::Value& pet : p["list"]) {
        login::Pet out;
        out.id = pet["id"].asInt();
        out.index = pet["index"].asInt();
        out.level = pet["level"].asInt();
        for (const Json::Value& s : pet["splits"]) out.splits.push_back(s.asInt());
        record.pets.push_back(out);
    }
    login::Building house{};
    house = {9001, kPetHouse, 1, 0, 0, 0, 0, 0, kPetHouseSite};
    record.buildings.push_back(house);
}

void addPetAnswers(AnswerTable& table) {
    table.add("pu", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t index = in.i32();
        if (!in.ok() || !petOfIndex(world, index)) return reply("pu", kStatusRefused);
        // The one mix running: a spare int, the pet, its end.
        return reply("pu", 0, Wire().list(std::vector<int32_t>{index}, [](Wire& w, int32_t pet) {
            w.i32(0).i32(pet).i32(kMixEnd);
        }));
    });
    table.add("po", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t index = in.i32();
        Json::Value* pet = in.ok() ? petOfIndex(world, index) : nullptr;
        if (!pet) return reply("po", kStatusRefused);
        (*pet)["level"] = (*pet)["level"].asInt() + 1;
        return reply("po", 0, Wire().i32(index).i32((*pet)["level"].asInt()).i32(0));
    });
    table.add("pc", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t index = in.i32();
        Json::Value* pet = in.ok() ? petOfIndex(world, index) : nullptr;
        if (!pet) return reply("pc", kStatusRefused);
        (*pet)["skin"] = (*pet)["skin"].asInt() == 1 ? 0 : 1;
        return reply("pc", 0, Wire().i32(index).i32((*pet)["skin"].asInt()));
    });
    table.add("pb", [](const GameFrame&, World& world) {
        if (world.player.gold < kSeatPrice) return reply("pb", kStatusRefused);
        world.player.gold -= kSeatPrice;
        Json::Value& p = pets(world);
        p["extraSeats"] = p["extraSeats"].asInt() + 1;
        return reply("pb", 0, Wire().i32(world.player.gold).i32(p["extraSeats"].asInt()));
    });
    table.add("pp", [](const GameFrame& request, World&) {
        WireReader in(request.payload);
        in.i32();
        in.i32();
        const int32_t seat = in.i32();
        const int32_t squad = in.i32();
        if (!in.ok() || seat < 1 || squad < 0 || squad > 5) return reply("pp", kStatusRefused);
        return reply("pp", 0);
    });
    table.add("ab", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t kind = in.i32();
        if (!in.ok() || kind < 0 || kind > 2) return reply("ab", kStatusRefused);
        Json::Value& p = pets(world);
        p["festivalScore"] = p["festivalScore"].asInt() + 10;
        const int32_t score = p["festivalScore"].asInt();
        const int32_t lastFree = kind == 2 ? serverSeconds(world) : 0;
        Wire body;
        body.i32(0).i32(0).i32(world.player.silver).i32(0).i32(world.player.gold);  // nothing paid
        body.emptyList().emptyList();                                               // no cards, no items
        body.i32(0).i32(1000).i32(900000).i32(lastFree).i32(score).i32(30);
        body.i32(1).i32(0).i32(world.player.userId).str(world.player.name).i32(score);
        return reply("ab", 0, body);
    });
}

}  // namespace kt::services
