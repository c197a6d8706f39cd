// The timed events: the holiday lottery ("ar" state, "as" draws, "at" score tiers), the
// shipwright ("rd" main menu, "re" ranking), the group buy ("av"), the scratch card ("eg"),
// the lucky cat ("kt" state, "ks" a try), the noodle meal ("es").
//
// Rules of our own. Lottery tickets (47190) come as a grant of eleven (stack 9691,
// timedEventsGrantBody); a draw costs one and gives 10 score: one draw 200 silver and two
// Holly Charms (47192, stack 9692); of ten draws the first a Star Candy (47193, stack 9693), the
// next 300 silver, and so on in turn. The score tiers are those of the client's configuration
// (100: 5000 silver; 300: 20 gold; 600: 50 gold). The ships' repair score is 3500 (past the
// first two ships of 1000 and 3000), the player gave 120, the event ends a day from the
// first ask; the ranking has three rows, the player's own second. The group buy has 30
// participants of tiers 50, 100 and 200 and ends in an hour. The first scratch card of a
// day is free and wins prize 3 (20 diamonds); later ones cost 30 gold and win nothing. The
// lucky cat's tries cost 20, 50 and 100 gold and win 7, 1205 and 30 gold in turn. The noodle
// meal refills energy to 60 and stamina to 30, once.
// The world's "timedevents" feature keeps the tickets, score, claims, cards and tries.
#include <json/json.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"
#include "host/services/answers/BossClock.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int32_t kRefused = 1;
constexpr int32_t kTicket = 47190, kTicketStack = 9691, kGrantedTickets = 11;
constexpr int32_t kCharm = 47192, kCharmStack = 9692;
constexpr int32_t kCandy = 47193, kCandyStack = 9693;
constexpr int32_t kScorePerDraw = 10;
constexpr int32_t kTiers[][3] = {{100, 5000, 0}, {300, 0, 20}, {600, 0, 50}};  // threshold, silver, gold
constexpr int32_t kShipScore = 120, kRepairScore = 3500;
constexpr int32_t kBuyers = 30;
constexpr int32_t kCardPrice = 30, kFreeCards = 1, kWinningPrize = 3, kPrizeAmount = 20;
constexpr int32_t kCatPrices[] = {20, 50, 100};
constexpr int32_t kCatWins[] = {7, 1205, 30};
constexpr int32_t kNoodleEnergy = 60, kNoodleStamina = 30;

Json::Value& events(World& world) {
    Json::Value& e = world.feature("timedevents");
    if (!e.isMember("tickets")) {
        e["tickets"] = 0;
        e["score"] = 0;
        e["claimed"] = Json::Value(Json::arrayValue);
        for (size_t i = 0; i < std::size(kTiers); ++i) e["claimed"].append(0);
        e["charms"] = 0;
        e["candies"] = 0;
        e["cards"] = 0;
        e["tries"] = 0;
        e["shipEnd"] = bossServerNow() + 86400;
    }
    return e;
}

int32_t at(const Json::Value& e, const char* key) { return e[key].asInt(); }

void noThings(Wire& w) { w.emptyList().emptyList().emptyList(); }

// A draw record: the bundle of the reward readers.
void drawRecord(Wire& w, const World& world, int32_t silverGained, int32_t goldGained, int32_t itemStack, int32_t item,
                int32_t added) {
    w.passedOver(0).ints({silverGained, world.player.silver, goldGained, world.player.gold});
    w.emptyList();  // no cards
    if (added > 0) {
        const std::vector<int32_t> stacks = {added};
        w.list(stacks, [itemStack, item](Wire& e, int32_t n) { e.ints({0, itemStack, item, n, 0}); });
    } else {
        w.emptyList();
    }
    w.emptyList();  // no gems
}

std::vector<Bytes> draw(const GameFrame& request, World& world) {
    WireReader in(request.payload);
    in.i32();
    const int32_t n = in.i32();
    Json::Value& e = events(world);
    if (!in.ok() || (n != 1 && n != 10) || at(e, "tickets") < n) return reply("as", kRefused);
    e["tickets"] = at(e, "tickets") - n;
    e["score"] = at(e, "score") + n * kScorePerDraw;
    World::Player& p = world.player;
    Wire records;
    if (n == 1) {
        p.silver += 200;
        e["charms"] = at(e, "charms") + 2;
        drawRecord(records, world, 200, 0, kCharmStack, kCharm, 2);
    } else {
        for (int32_t i = 0; i < n; ++i) {
            if (i % 2 != 0) {
                p.silver += 300;
                drawRecord(records, world, 300, 0, 0, 0, 0);
            } else {
                e["candies"] = at(e, "candies") + 1;
                drawRecord(records, world, 0, 0, kCandyStack, kCandy, 1);
            }
        }
    }
    Wire body;
    body.ints({at(e, "tickets"), at(e, "score"), n});
    body.raw(records);
    return reply("as", 0, body);
}

std::vector<Bytes> claimTier(const GameFrame& request, World& world) {
    WireReader in(request.payload);
    in.i32();
    const int32_t tier = in.i32();
    Json::Value& e = events(world);
    const int32_t tiers = static_cast<int32_t>(std::size(kTiers));
    if (!in.ok() || tier < 0 || tier >= tiers || at(e, "score") < kTiers[tier][0] || e["claimed"][tier].asInt() != 0)
        return reply("at", kRefused);
    e["claimed"][tier] = 1;
    World::Player& p = world.player;
    p.silver += kTiers[tier][1];
    p.gold += kTiers[tier][2];
    Wire body;
    body.i32(tiers);
    for (const Json::Value& c : e["claimed"]) body.i32(c.asInt());
    body.passedOver(0).ints({kTiers[tier][1], p.silver, kTiers[tier][2], p.gold});
    noThings(body);
    return reply("at", 0, body);
}

std::vector<Bytes> groupBuy(const GameFrame&, World&) {
    Wire body;
    // The notice is shown or not.
    body.flag(true).ints({kBuyers, bossServerNow() + 3600, 3});
    const int32_t tiers[][4] = {{50, 1000, 0, 47116}, {100, 0, 10, 47140}, {200, 5000, 20, 47201}};
    for (const auto& t : tiers) {
        body.ints({0, t[0], 0, t[1], t[2]});
        body.i32(1).ints({0, t[3], 1});
        body.ints({0, 0});
    }
    return reply("av", 0, body);
}

std::vector<Bytes> scratchCard(const GameFrame&, World& world) {
    Json::Value& e = events(world);
    World::Player& p = world.player;
    const bool free = at(e, "cards") < kFreeCards;
    if (!free && p.gold < kCardPrice) return reply("eg", kRefused);
    if (!free) p.gold -= kCardPrice;
    const int32_t prize = free ? kWinningPrize : 1;
    const int32_t amount = free ? kPrizeAmount : 0;
    p.gold += amount;
    e["cards"] = at(e, "cards") + 1;
    return reply("eg", 0, Wire().ints({at(e, "cards"), prize, amount, p.gold}));
}

std::vector<Bytes> luckyCat(const GameFrame&, World& world) {
    Json::Value& e = events(world);
    Wire body;
    body.i32(at(e, "tries"));
    for (int32_t v : {10, 20, 30, 40, 50, 60}) body.i32(v);  // the rules' six values
    body.i32(3600);
    return reply("kt", 0, body);
}

std::vector<Bytes> luckyCatTry(const GameFrame&, World& world) {
    Json::Value& e = events(world);
    World::Player& p = world.player;
    const int32_t tries = at(e, "tries");
    if (tries >= static_cast<int32_t>(std::size(kCatPrices)) || p.gold < kCatPrices[tries])
        return reply("ks", kRefused);
    p.gold += kCatWins[tries] - kCatPrices[tries];
    e["tries"] = tries + 1;
    return reply("ks", 0, Wire().ints({kCatWins[tries], tries + 1, p.gold}));
}

}  // namespace

// The score each lottery tier asks, in tier order.
std::vector<int32_t> lotteryTierScores() {
    std::vector<int32_t> out;
    for (const auto& tier : kTiers) out.push_back(tier[0]);
    return out;
}

// The silver and gold each lottery tier pays, in tier order.
std::vector<std::pair<int32_t, int32_t>> lotteryTierPays() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& tier : kTiers) out.emplace_back(tier[1], tier[2]);
    return out;
}

// What the walk has the server grant before the lottery: the tickets.
Bytes timedEventsGrantBody() {
    login::Item ticket;
    ticket.id = kTicketStack;
    ticket.index = kTicket;
    ticket.count = kGrantedTickets;
    Wire w;
    login::writeCards(w, {});
    login::writeItems(w, {ticket});
    return w.bytes;
}

void addTimedEventsAnswers(AnswerTable& table) {
    table.add("ar", [](const GameFrame&, World& world) {
        Json::Value& e = events(world);
        // The grant the walk asks for comes with the first look.
        if (at(e, "tickets") == 0 && !e.isMember("granted")) {
            e["tickets"] = kGrantedTickets;
            e["granted"] = true;
        }
        Wire body;
        body.i32(at(e, "score")).list(e["claimed"], [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
        return reply("ar", 0, body);
    });
    table.add("as", draw);
    table.add("at", claimTier);
    table.add("rd", [](const GameFrame&, World& world) {
        const Json::Value& e = events(world);
        const std::string end = std::to_string(static_cast<int64_t>(at(e, "shipEnd")) * 1000);
        return reply("rd", 0, Wire().ints({kShipScore, kRepairScore}).str(end));
    });
    table.add("re", [](const GameFrame&, World& world) {
        const World::Player& p = world.player;
        Wire body;
        body.i32(3);
        body.i32(0).str("s2").str("Second Isle").i32(5150).str("Captain Rook").i32(900);
        body.i32(0).str("s1").str("First Isle").i32(p.userId).str(p.name).i32(kShipScore);
        body.i32(0).str("s1").str("First Isle").i32(5151).str("Mate Wren").i32(80);
        return reply("re", 0, body);
    });
    table.add("av", groupBuy);
    table.add("eg", scratchCard);
    table.add("kt", luckyCat);
    table.add("ks", luckyCatTry);
    table.add("es", [](const GameFrame&, World& world) {
        Json::Value& e = events(world);
        if (e.isMember("ate")) return reply("es", kRefused);
        e["ate"] = true;
        setWorldEnergy(world, kNoodleEnergy);
        const int32_t now = bossServerNow();
        return reply("es", 0, Wire().ints({kNoodleEnergy, now, kNoodleStamina, now}));
    });
}

}  // namespace kt::services
