// The VIP answers: today's VIP reward ("gs"), the gift bags ("uv") and the VIP shop ("2a",
// "2c"). Rules of our own: the reward is one fragment of pet 80100, once; gift bag 65001
// costs 60 gold and 65002 180, each bought once, each giving a hero pack; the VIP shop
// offers a hero pack for 50 gold and a red gem for 80, each bought once, and rolls anew
// in ten minutes. The VIP levels are the client's to check. The world keeps the claim,
// the bags and offers bought.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kRewardPet = 80100;
constexpr int32_t kFirstBag = 65001;
constexpr int32_t kHeroPack = 47001;
constexpr int32_t kRedGem = 43101;
constexpr int32_t kFirstThingId = 9801;
constexpr int32_t kRollSeconds = 600;

struct Offer {
    int32_t index, price, viplevel;
};
const Offer kOffers[] = {{kHeroPack, 50, 1}, {kRedGem, 80, 2}};
const int32_t kBagPrices[] = {60, 180};

Json::Value& vip(World& world) { return world.feature("vip"); }

int32_t nextThingId(World& world) {
    Json::Value& v = vip(world);
    const int32_t id = v["nextId"].isInt() ? v["nextId"].asInt() : kFirstThingId;
    v["nextId"] = id + 1;
    return id;
}

std::string bagsBought(World& world) {
    const Json::Value& v = vip(world)["bags"];
    return v.isString() ? v.asString() : std::string("00");
}

}  // namespace

void addVipAnswers(AnswerTable& table) {
    table.add("gs", [](const GameFrame&, World& world) {
        Json::Value& v = vip(world);
        if (v["claimed"].asBool()) return reply("gs", kStatusRefused);
        v["claimed"] = true;
        Wire body;
        body.i32(0).list(std::vector<int32_t>{kRewardPet},
                         [](Wire& e, int32_t pet) { e.passedOver(0).i32(pet).i32(1); });
        return reply("gs", 0, body);
    });
    table.add("uv", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t bag = in.i32();
        const int32_t at = bag - kFirstBag;
        std::string bought = bagsBought(world);
        if (!in.ok() || at < 0 || at > 1 || bought[static_cast<size_t>(at)] == '1') return reply("uv", kStatusRefused);
        World::Player& p = world.player;
        if (p.gold < kBagPrices[at]) return reply("uv", kStatusRefused);
        p.gold -= kBagPrices[at];
        bought[static_cast<size_t>(at)] = '1';
        vip(world)["bags"] = bought;
        Wire body;
        body.i32(0).i32(p.gold);
        body.emptyList();  // no cards, one hero pack, no gems
        body.list(std::vector<int32_t>{nextThingId(world)},
                  [](Wire& w, int32_t id) { w.i32(0).i32(id).i32(kHeroPack).i32(1).i32(0); });
        body.emptyList();
        return reply("uv", 0, body.str(bought));
    });
    table.add("2a", [](const GameFrame&, World& world) {
        const Json::Value& sold = vip(world)["sold"];
        Wire body;
        body.i32(0).i32(kRollSeconds).i32(2);
        for (int i = 0; i < 2; ++i) {
            const Offer& o = kOffers[i];
            const bool gone = sold.isArray() && sold.size() > static_cast<unsigned>(i) &&
                              sold[static_cast<Json::ArrayIndex>(i)].asBool();
            body.passedOver(0).i32(o.index).i32(1).i32(o.price).i32(gone ? 0 : 1).i32(o.viplevel);
        }
        return reply("2a", 0, body);
    });
    table.add("2c", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t at = in.i32();
        Json::Value& sold = vip(world)["sold"];
        if (!sold.isArray()) sold = Json::Value(Json::arrayValue);
        while (sold.size() < 2) sold.append(false);
        World::Player& p = world.player;
        if (!in.ok() || at < 0 || at > 1 || sold[static_cast<Json::ArrayIndex>(at)].asBool() ||
            p.gold < kOffers[at].price)
            return reply("2c", kStatusRefused);
        p.gold -= kOffers[at].price;
        sold[static_cast<Json::ArrayIndex>(at)] = true;
        Wire body;
        body.i32(p.gold);
        body.i32(0).i32(0).i32(p.silver).i32(0).i32(p.gold);
        body.emptyList();  // no cards
        const std::vector<int32_t> one = {nextThingId(world)};
        if (kOffers[at].index == kHeroPack) {
            body.list(one, [](Wire& w, int32_t id) { w.i32(0).i32(id).i32(kHeroPack).i32(1).i32(0); });
            body.emptyList();
        } else {
            body.emptyList();
            body.list(one, [](Wire& w, int32_t id) { w.i32(0).i32(id).i32(kRedGem); });
        }
        return reply("2c", 0, body);
    });
}

}  // namespace kt::services
