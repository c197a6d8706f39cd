// The card-growth screens' answers: a card's element changed ("hd"), its body art trained
// ("hh"), a cell strengthened by items ("hz") and a card reborn ("hi"). Rules of our own: an element change
// costs 5 element pills and 100 silver and moves a basic element to the next of the five;
// a normal training costs 10 silver and gives 100 experience, an elite one 20 gold and
// 150; a cell is fed element pills only (the one stack whose count this world keeps),
// 100 experience and 10 silver a pill (the client's configuration asks the same). The role
// starts with 10 pills (stack 9505) and a veteran, the one card that can be reborn (7009,
// hero 10301 at level 60, a god at star step 2; one static star, so the pickers list it
// last and the growth lists of four stars up leave it out); a rebirth costs 100, 200,
// then 300 gold, three at most. The world keeps each card's body-art and cell
// experience (feature "cardgrowth") and the pills left, and the element where the
// synthesis answers keep it; the cards are written as the squad answers write them, with
// these on top. An inheritance ("hx") gives the target half the source's body-art
// experience, for 100 silver and 3 heritage stones; the source keeps none.
#include <json/json.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"
#include "host/services/answers/TransferHeroes.h"

namespace kt::services {

// The squad answers' card writer (answers/Squads.cpp).
login::Card squadCardOf(const World& world, int32_t id);

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kPillsAtStart = 10;
constexpr int32_t kChangePills = 5;
constexpr int32_t kInheritSilver = 100;
constexpr int32_t kInheritStones = 3;
constexpr int32_t kChangeSilver = 100;
constexpr int32_t kNormalSilver = 10, kNormalExp = 100;
constexpr int32_t kEliteGold = 20, kEliteExp = 150;
constexpr int32_t kCellExpPerItem = 100, kCellSilverPerItem = 10;

constexpr int32_t kPill = 47136;
constexpr int32_t kPillStack = 9505;

constexpr int32_t kVeteran = 7009;
constexpr int32_t kVeteranHero = 10301;
constexpr int32_t kGod = -3;
constexpr int32_t kRebirthGold[] = {100, 200, 300};
constexpr int32_t kMostRebirths = 3;
// The rebirth's refusals: not a card of the level, or reborn as often as it can be.
constexpr int32_t kStatusRebirthLevel = 502;
constexpr int32_t kStatusRebirthCount = 506;

int32_t pillsLeft(const World& world) {
    const Json::Value& growth = world.features["cardgrowth"];
    return growth.isMember("pills") ? growth["pills"].asInt() : kPillsAtStart;
}

int32_t intOf(const Json::Value& v, const char* key) { return v.isObject() && v[key].isInt() ? v[key].asInt() : 0; }

// A card as the squad answers write it (with the element the synthesis answers keep for
// it, which the element change moves too), with what this feature changed.
login::Card grownCard(const World& world, int32_t id) {
    login::Card c = squadCardOf(world, id);
    const Json::Value& kept = world.features["cardgrowth"]["cards"][std::to_string(id)];
    if (id == kVeteran) {
        c.head[0] = kVeteranHero;
        c.head[1] = kGod;
        c.head[2] = 60;  // card level
        c.head[11] = 2;  // star step
        c.tail[9] = intOf(kept, "renewals");
    }
    c.head[6] = intOf(kept, "tough");
    for (int k = 0; k < 4; ++k) c.tail[k] = intOf(kept, ("cell" + std::to_string(k)).c_str());
    return c;
}

Json::Value& keptCard(World& world, int32_t id) { return world.feature("cardgrowth")["cards"][std::to_string(id)]; }

}  // namespace

std::vector<login::Card> cardGrowthCards(const World& world) { return {grownCard(world, kVeteran)}; }

void addCardGrowthAnswers(AnswerTable& table) {
    table.add("hd", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        World::Player& p = world.player;
        Json::Value& growth = world.feature("cardgrowth");
        const int32_t pills = pillsLeft(world);
        if (!in.ok() || pills < kChangePills || p.silver < kChangeSilver) return reply("hd", kStatusRefused);
        p.silver -= kChangeSilver;
        growth["pills"] = pills - kChangePills;
        const int32_t style = squadCardOf(world, card).head[1];
        world.feature("synthesis")["styles"][std::to_string(card)] = style >= 0 && style < 5 ? (style + 1) % 5 : style;
        Wire body;
        body.i32(p.silver).i32(pills - kChangePills);
        login::writeCards(body, {grownCard(world, card)});
        return reply("hd", 0, body);
    });
    table.add("hh", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        const int32_t kind = in.i32();
        World::Player& p = world.player;
        const bool elite = kind == 1;
        if (!in.ok() || (kind != 0 && kind != 1) || (elite ? p.gold < kEliteGold : p.silver < kNormalSilver))
            return reply("hh", kStatusRefused);
        (elite ? p.gold : p.silver) -= elite ? kEliteGold : kNormalSilver;
        Json::Value& kept = keptCard(world, card);
        kept["tough"] = intOf(kept, "tough") + (elite ? kEliteExp : kNormalExp);
        return reply("hh", 0, Wire().i32(card).i32(kept["tough"].asInt()).i32(p.silver).i32(p.gold));
    });
    table.add("hz", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        const int32_t cell = in.i32();
        // Cards, pieces and gems fed: this server takes items only.
        for (int list = 0; list < 3; ++list) {
            if (in.i32() != 0) return reply("hz", kStatusRefused);
        }
        const int32_t pairs = in.i32();
        const int32_t index = in.i32();
        const int32_t amount = in.i32();
        World::Player& p = world.player;
        const int32_t pills = pillsLeft(world);
        if (!in.ok() || cell < 0 || cell > 3 || pairs != 2 || index != kPill || amount < 1 || amount > pills ||
            p.silver < kCellSilverPerItem * amount)
            return reply("hz", kStatusRefused);
        p.silver -= kCellSilverPerItem * amount;
        world.feature("cardgrowth")["pills"] = pills - amount;
        Json::Value& kept = keptCard(world, card);
        const std::string key = "cell" + std::to_string(cell);
        kept[key] = intOf(kept, key.c_str()) + kCellExpPerItem * amount;
        Wire body;
        body.i32(p.silver);
        login::writeCards(body, {grownCard(world, card)});
        // No card, item or gem taken; then the pills' stack changed.
        body.emptyList().emptyList().emptyList().flag(true).ints({kPillStack, pills - amount});
        return reply("hz", 0, body);
    });
    table.add("hx", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t source = in.i32();
        const int32_t target = in.i32();
        World::Player& p = world.player;
        Json::Value& stones = transfer::state(world)["stones"];
        Json::Value& from = transfer::bodyArt(world, source);
        Json::Value& to = transfer::bodyArt(world, target);
        const int32_t given = transfer::intOf(from, "tough") / 2;
        if (!in.ok() || source == target || given <= 0 || p.silver < kInheritSilver || stones.asInt() < kInheritStones)
            return reply("hx", kStatusRefused);
        p.silver -= kInheritSilver;
        stones = stones.asInt() - kInheritStones;
        to["tough"] = static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(transfer::intOf(to, "tough")) + given, INT32_MAX));
        from["tough"] = 0;
        return reply("hx", 0,
                     Wire().i32(p.silver).i32(transfer::kHeritageStone).i32(stones.asInt()).i32(to["tough"].asInt()));
    });
    table.add("hi", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        if (!in.ok() || card != kVeteran) return reply("hi", kStatusRebirthLevel);
        Json::Value& kept = keptCard(world, card);
        const int32_t times = intOf(kept, "renewals");
        if (times < 0 || times >= kMostRebirths) return reply("hi", kStatusRebirthCount);
        World::Player& p = world.player;
        if (p.gold < kRebirthGold[times]) return reply("hi", kStatusRefused);
        p.gold -= kRebirthGold[times];
        kept["renewals"] = times + 1;
        return reply("hi", 0, Wire().i32(p.gold).i32(kGod).i32(times + 1));
    });
}

}  // namespace kt::services
