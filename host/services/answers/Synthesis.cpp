// The synthesis screen's answer: a card's element upgraded by a recipe ("hc"); a god is
// made in answers/BecomeGod.cpp. Rules of our own: three-to-one turns a basic element into
// its advanced form, two-to-one and five-to-one give all elements; the materials are
// consumed. The world keeps each card's element ("synthesis" "styles"), which the squad
// answers write into the cards they send, and the cards consumed ("consumed").
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

// A card as the squad answers know it (answers/Squads.cpp).
login::Card squadCardOf(const World& world, int32_t id);

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kMostMaterials = 4;
constexpr int32_t kAllElements = -1;

int32_t styleOf(const World& world, int32_t card) {
    const Json::Value& s = world.features["synthesis"]["styles"][std::to_string(card)];
    return s.isInt() ? s.asInt() : 0;
}

Wire changedCard(World& world, int32_t card, int32_t style) {
    world.feature("synthesis")["styles"][std::to_string(card)] = style;
    Wire body;
    login::writeCards(body, {squadCardOf(world, card)});
    return body;
}

}  // namespace

void addSynthesisAnswers(AnswerTable& table) {
    table.add("hc", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t recipe = in.i32();
        const int32_t card = in.i32();
        const int32_t n = in.i32();
        std::vector<int32_t> materials;
        for (int32_t i = 0; in.ok() && i < n && i < kMostMaterials; ++i) materials.push_back(in.i32());
        const int32_t want = recipe == 0 ? 1 : recipe == 1 ? 2 : recipe == 2 ? 4 : -1;
        if (!in.ok() || n != want || static_cast<int32_t>(materials.size()) != n) return reply("hc", kStatusRefused);
        const int32_t style = styleOf(world, card);
        int32_t upgraded = kAllElements;
        if (recipe == 1) {
            if (style < 0 || style > 4) return reply("hc", kStatusRefused);
            upgraded = style + 10;
        }
        Wire body = changedCard(world, card, upgraded);
        body.intList(materials);
        for (int32_t m : materials) world.feature("synthesis")["consumed"][std::to_string(m)] = true;
        return reply("hc", 0, body);
    });
}

}  // namespace kt::services
