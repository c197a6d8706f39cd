// The sage-art answers ("1h"): the card's next magic slot filled. Rules of our own: step
// n (0-3) costs 100 x (n + 1) silver, 10 gold and two training scrolls, the materials the
// client's hero table asks; the force of a slot is 1 + (card + slot) % 5. The world keeps
// each card's filled slots (feature "sageart").
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kSlots = 4;
constexpr int32_t kStepSilver = 100;
constexpr int32_t kStepGold = 10;
constexpr int32_t kScroll = 47125;
constexpr int32_t kScrollsAStep = 2;

}  // namespace

void addTrainingHubAnswers(AnswerTable& table) {
    table.add("1h", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        World::Player& p = world.player;
        if (!in.ok() || card <= 0) return reply("1h", kStatusRefused);
        Json::Value& slots = world.feature("sageart")["cards"][std::to_string(card)];
        if (!slots.isArray()) slots = Json::Value(Json::arrayValue);
        const auto filled = static_cast<int32_t>(slots.size());
        const int32_t silver = kStepSilver * (filled + 1);
        if (filled >= kSlots || p.silver < silver || p.gold < kStepGold) return reply("1h", kStatusRefused);
        p.silver -= silver;
        p.gold -= kStepGold;
        slots.append(1 + (card + filled) % 5);
        Wire body;
        body.i32(p.silver).i32(p.gold).i32(static_cast<int32_t>(slots.size()));
        for (const Json::Value& force : slots) body.i32(force.asInt());
        body.i32(0);  // no cards removed
        body.i32(0);  // no items removed
        body.i32(1).i32(0).i32(kScroll).i32(kScrollsAStep);
        return reply("1h", 0, body);
    });
}

}  // namespace kt::services
