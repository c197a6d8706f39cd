// The sage-art answers: the card's next magic slot filled ("1h"), a filled slot re-rolled
// ("1i") and the re-rolled force kept ("1j"). Rules of our own: step n (0-3) costs
// 100 x (n + 1) silver, 10 gold and two training scrolls, the materials the client's hero
// table asks; the force of a slot is 1 + (card + slot) % 5; a re-roll costs 20 gold and
// offers the next force of the cycle 1-5. The world keeps each card's filled slots and
// the re-roll waiting to be kept (feature "sageart"). No card of the login record is
// ready for sage art, so the server grants one as the walk reaches the hub's sage-art
// entrance (sageArtGrantBody): card 7401, a Blade (four stars) at level 60, star step 2,
// of the god's element and with its four slots empty. It comes this late because the
// hero pickers put it first, ahead of the faces the earlier walks pick.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kSlots = 4;
constexpr int32_t kStepSilver = 100;
constexpr int32_t kStepGold = 10;
constexpr int32_t kScroll = 47125;
constexpr int32_t kScrollsAStep = 2;
constexpr int32_t kRerollGold = 20;
constexpr int32_t kForces = 5;

}  // namespace

Bytes sageArtGrantBody() {
    login::Card ready;
    ready.id = 7401;
    ready.head[0] = 10101;  // card_index
    ready.head[1] = -1;     // card_style: the god's element
    ready.head[2] = 60;     // card_level
    ready.head[11] = 2;     // starStep
    ready.magic.assign(kSlots, -99);
    Wire w;
    login::writeCards(w, {ready});
    w.emptyList();  // no items
    return w.bytes;
}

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
        body.i32(p.silver).i32(p.gold).list(slots, [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
        body.emptyList();  // no cards removed
        body.emptyList();  // no items removed
        // The materials taken: the scrolls.
        body.list(std::vector<int32_t>{kScroll},
                  [](Wire& e, int32_t thing) { e.i32(0).i32(thing).i32(kScrollsAStep); });
        return reply("1h", 0, body);
    });
    table.add("1i", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        const int32_t slot = in.i32();
        World::Player& p = world.player;
        Json::Value& sage = world.feature("sageart");
        const Json::Value& slots = sage["cards"][std::to_string(card)];
        const bool filled = slots.isArray() && slot >= 0 && slot < static_cast<int32_t>(slots.size());
        if (!in.ok() || !filled || p.gold < kRerollGold) return reply("1i", kStatusRefused);
        p.gold -= kRerollGold;
        Json::Value& pending = sage["pending"][std::to_string(card)];
        pending["slot"] = slot;
        pending["force"] = 1 + slots[static_cast<Json::ArrayIndex>(slot)].asInt() % kForces;
        return reply("1i", 0, Wire().i32(p.gold).i32(pending["force"].asInt()));
    });
    table.add("1j", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        Json::Value& sage = world.feature("sageart");
        const std::string id = std::to_string(card);
        if (!in.ok() || !sage["pending"].isMember(id)) return reply("1j", kStatusRefused);
        const Json::Value pending = sage["pending"][id];
        sage["pending"].removeMember(id);
        const int32_t slot = pending["slot"].asInt();
        sage["cards"][id][static_cast<Json::ArrayIndex>(slot)] = pending["force"];
        return reply("1j", 0, Wire().i32(slot).i32(pending["force"].asInt()));
    });
}

}  // namespace kt::services
