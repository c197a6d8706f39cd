// The potential screens' answers: a conversion ("hj"), its reset ("hf") and an activation
// ("hy"). Rules of our own: a conversion gains 5 points a fed card on the side asked; a
// reset costs 100 gold and gives back every converted point; an activation gains 10
// points for one or two of the two spirit items (2 x 47201 and 1 x 47202 for attack,
// 1 x 47201 and 2 x 47202 for defence), three times a card. The cards and stacks the walk
// has the server grant (potentialGrantBody) are ready for it: card 7301 a Stone Monk of
// all elements at level 60 and the highest star step, with 12 points moved into defence
// already, two spare Blades, and 6 of each spirit item. The world keeps the activations
// of each card and the items left (feature "potential").
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kPointsPerCard = 5;
constexpr int32_t kResetGold = 100;
constexpr int32_t kActivationPoints = 10;
constexpr int32_t kActivationsADay = 3;
constexpr int32_t kItemsAtStart = 6;
constexpr int32_t kOre = 47201, kDust = 47202;
constexpr int32_t kOreStack = 9701, kDustStack = 9702;

int32_t itemsLeft(const World& world, int32_t stack) {
    const Json::Value& left = world.features["potential"]["items"][std::to_string(stack)];
    return left.isInt() ? left.asInt() : kItemsAtStart;
}

login::Card grantedCard(int32_t id, int32_t hero, int32_t level, int32_t step, int32_t style) {
    login::Card c;
    c.id = id;
    c.head[0] = hero;
    c.head[1] = style;
    c.head[2] = level;
    c.head[11] = step;
    return c;
}

}  // namespace

Bytes potentialGrantBody() {
    login::Card ready = grantedCard(7301, 10004, 60, 3, -1);
    ready.tail[5] = 12;  // trans_def
    Wire w;
    login::writeCards(w, {ready, grantedCard(7302, 10101, 1, 0, 0), grantedCard(7303, 10101, 1, 0, 0)});
    w.i32(2);
    for (const auto& [stack, item] : {std::pair{kOreStack, kOre}, std::pair{kDustStack, kDust}})
        w.i32(0).i32(stack).i32(4).i32(item).i32(1).i32(kItemsAtStart);
    return w.bytes;
}

void addPotentialAnswers(AnswerTable& table) {
    table.add("hj", [](const GameFrame& request, World&) {
        WireReader in(request.payload);
        in.i32();
        const int32_t kind = in.i32();
        in.i32();  // the card
        const int32_t fed = in.i32();
        for (int32_t i = 0; i < fed && in.ok(); ++i) in.i32();
        if (!in.ok() || (kind != 0 && kind != 1) || fed < 1 || fed > 100) return reply("hj", kStatusRefused);
        return reply("hj", 0, Wire().i32(kind).i32(kPointsPerCard * fed));
    });
    table.add("hf", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        World::Player& p = world.player;
        if (!in.ok() || p.gold < kResetGold) return reply("hf", kStatusRefused);
        p.gold -= kResetGold;
        return reply("hf", 0, Wire().i32(p.gold).i32(card).i32(0).i32(0));
    });
    table.add("hy", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t kind = in.i32();
        const int32_t card = in.i32();
        Json::Value& state = world.feature("potential");
        Json::Value& times = state["times"][std::to_string(card)];
        const int32_t done = times.isInt() ? times.asInt() : 0;
        const int32_t ore = itemsLeft(world, kOreStack), dust = itemsLeft(world, kDustStack);
        const int32_t needOre = kind == 0 ? 2 : 1, needDust = kind == 0 ? 1 : 2;
        if (!in.ok() || (kind != 0 && kind != 1) || done >= kActivationsADay || ore < needOre || dust < needDust)
            return reply("hy", kStatusRefused);
        times = done + 1;
        state["items"][std::to_string(kOreStack)] = ore - needOre;
        state["items"][std::to_string(kDustStack)] = dust - needDust;
        Wire body;
        body.i32(kind).i32(kActivationPoints).i32(done + 1).i32(2);
        body.i32(0).i32(kOreStack).i32(ore - needOre).i32(0).i32(kDustStack).i32(dust - needDust);
        return reply("hy", 0, body);
    });
}

}  // namespace kt::services
