// The potential-training answers ("ht"): kinds 0 and 1 train attack or defence for silver,
// 2 and 3 for gold, 4 and 5 reset the card's trained points (5 paid with gold); and the
// graft ("hw"): every trained point of the source goes to the target's attack (kind 0) or
// defence (1), for 100 silver and 5 graft seeds, the source keeping none.
// Rules of our own: a common training gives 1 point and a special one 3, each with one
// more point of luck; prices follow the number of trainings (1, 10 or 100) as the static
// table the client reads lists them. The world keeps each card's trained points.
#include <json/json.h>

#include <algorithm>
#include <climits>
#include <string>

#include "host/services/Answers.h"
#include "host/services/answers/TransferHeroes.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kResetGold = 50;
constexpr int32_t kGraftSilver = 100;
constexpr int32_t kGraftSeeds = 5;

// The price of a number of trainings, or -1 for a number the screen never sends.
int32_t priceOf(bool special, int32_t times) {
    switch (times) {
    case 1: return special ? 10 : 100;
    case 10: return special ? 90 : 900;
    case 100: return special ? 800 : 8000;
    default: return -1;
    }
}

}  // namespace

void addTrainingAnswers(AnswerTable& table) {
    table.add("ht", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        const int32_t kind = in.i32();
        const int32_t times = in.i32();
        World::Player& p = world.player;
        if (!in.ok() || kind < 0 || kind > 5) return reply("ht", kStatusRefused);
        Json::Value& training = world.feature("training");
        Json::Value& points = training["cards"][std::to_string(card)];
        int32_t atk = points["atk"].asInt(), def = points["def"].asInt();
        int32_t luck = training["luck"].asInt();
        int32_t gained = 0;
        if (kind >= 4) {
            if (kind == 5 && p.gold < kResetGold) return reply("ht", kStatusRefused);
            if (kind == 5) p.gold -= kResetGold;
            atk = def = 0;
        } else {
            const bool special = kind >= 2;
            const int32_t price = priceOf(special, times);
            int32_t& money = special ? p.gold : p.silver;
            if (price < 0 || money < price) return reply("ht", kStatusRefused);
            money -= price;
            gained = (special ? 3 : 1) * times;
            (kind % 2 == 0 ? atk : def) += gained;
            luck += special ? times : 0;
        }
        points["atk"] = atk;
        points["def"] = def;
        training["luck"] = luck;
        // A reset's gain is no value: the screen tells the points gained for a training alone.
        Wire body;
        if (kind >= 4) {
            body.passedOver(gained);
        } else {
            body.i32(gained);
        }
        body.ints({atk, def, p.silver, p.gold, luck});
        return reply("ht", 0, body);
    });
    table.add("hw", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t source = in.i32();
        const int32_t target = in.i32();
        const int32_t kind = in.i32();
        World::Player& p = world.player;
        Json::Value& seeds = transfer::state(world)["seeds"];
        Json::Value& from = transfer::trainedPoints(world, source);
        Json::Value& to = transfer::trainedPoints(world, target);
        const int64_t moved = static_cast<int64_t>(transfer::intOf(from, "atk")) + transfer::intOf(from, "def");
        if (!in.ok() || (kind != 0 && kind != 1) || source == target || moved <= 0 || p.silver < kGraftSilver ||
            seeds.asInt() < kGraftSeeds)
            return reply("hw", kStatusRefused);
        p.silver -= kGraftSilver;
        seeds = seeds.asInt() - kGraftSeeds;
        const char* side = kind == 0 ? "atk" : "def";
        to[side] = static_cast<int32_t>(std::min<int64_t>(transfer::intOf(to, side) + moved, INT32_MAX));
        if (!to.isMember(kind == 0 ? "def" : "atk")) to[kind == 0 ? "def" : "atk"] = 0;
        from["atk"] = 0;
        from["def"] = 0;
        return reply("hw", 0,
                     Wire()
                         .i32(p.silver)
                         .i32(transfer::kGraftSeed)
                         .i32(seeds.asInt())
                         .i32(to["atk"].asInt())
                         .i32(to["def"].asInt()));
    });
}

}  // namespace kt::services
