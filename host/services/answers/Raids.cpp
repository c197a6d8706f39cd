// The wars hub. Its lists ("cl"): three rank rivals, taken in turn from a pool of five so
// that each refresh shows the next ones; two robbery rivals; one enemy on each page. The
// rank rewards ("gl"): best rank 50 (one rank tier's own), the three rank tiers unclaimed, two credit exchanges
// (5 and 10 rank-reward items for 100 and 200 merit credit). The merit credit ("sc") is
// 300 until an exchange ("gr") spends it; a rank tier ("gr" 0-2) pays its items for
// nothing once. The score exchange ("xx"): two element pills for 100 silver and no score,
// three times a day, and a hero card for 500 score; a purchase ("xe") takes the price and
// gives the goods. The player's score is kept here (none to begin with). A quick grab of silver ("cd") robs the rival
// twice and wins both: 300 silver each, a hero card (Blade) from the first and an element pill from the second; its
// record gives each side a pet and the player two buildings against one. The
// pet-fragment grab ("ca") is refused (the rival is protected). What each answer built is kept
// in the feature's state ("shown": the last list of each kind, "rows", "claimed", "grab",
// "offers", "purchase") for the walk to check the screens by.
#include <algorithm>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/RaidsReplies.h"

namespace kt::services {

namespace {

using raids::Opponent;

constexpr int32_t kRankList = 0;
constexpr int32_t kRobberyList = 1;
constexpr int32_t kPieceList = 2;
constexpr int32_t kEnemyListBase = 10;
constexpr int32_t kBestRank = 50;
constexpr int32_t kRankRewardItem = 47125;
constexpr int32_t kElementPill = 47136;
constexpr int32_t kBlade = 10101;
constexpr int32_t kWolfPet = 80101;
constexpr int32_t kHall = 92000;
constexpr int32_t kTower = 92100;
constexpr int32_t kGrabSilver = 300;
constexpr int32_t kProtected = 2;

const raids::Offer kCreditOffers[] = {{kRankRewardItem, 5, 100}, {kRankRewardItem, 10, 200}};
// The rank tiers of the client's "reward" settings: best rank needed, items paid.
const int32_t kRankTierItems[] = {5, 10, 0};

Json::Value& state(World& world) {
    Json::Value& s = world.feature("raids");
    if (!s.isMember("credit")) {
        s["credit"] = 300;
        s["lists"] = 0;
        s["tiers"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < 3; ++i) s["tiers"].append(0);
        s["bought"] = 0;
        s["nextId"] = 7600;
        s["score"] = 0;
    }
    return s;
}

int32_t nextId(Json::Value& s) {
    const int32_t id = s["nextId"].asInt();
    s["nextId"] = id + 1;
    return id;
}

Opponent opponent(int32_t id, const std::string& name, int32_t level, int32_t rank, int32_t silver) {
    Opponent o;
    o.id = id;
    o.name = name;
    o.level = level;
    o.rank = rank;
    o.silver = silver;
    o.heroes = {kBlade};
    return o;
}

std::vector<Opponent> rankRivals(int32_t turn) {
    static const char* const pool[] = {"Ash", "Birch", "Cedar", "Dune", "Elm"};
    std::vector<Opponent> out;
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t k = (turn * 3 + i) % 5;
        out.push_back(opponent(9101 + k, pool[k], 20 + k, 30 + k, 2000));
    }
    return out;
}

std::vector<Opponent> listOf(int32_t list, Json::Value& s) {
    if (list == kRankList) {
        const int32_t turn = s["lists"].asInt();
        s["lists"] = turn + 1;
        return rankRivals(turn);
    }
    if (list == kRobberyList) return {opponent(9201, "Fern", 18, 60, 40000), opponent(9202, "Gale", 19, 61, 30000)};
    // The holders of the pet piece a player asks for.
    if (list == kPieceList) return {opponent(9401, "Jade", 15, 45, 2000)};
    if (list == kEnemyListBase + kRankList) return {opponent(9301, "Hawk", 22, 25, 5000)};
    if (list == kEnemyListBase + kRobberyList) return {opponent(9302, "Iris", 21, 70, 8000)};
    return {};
}

std::vector<raids::ExchangeOffer> scoreOffers(const Json::Value& s) {
    raids::ExchangeOffer pills;
    pills.id = 1;
    pills.type = 1;
    pills.index = kElementPill;
    pills.count = 2;
    pills.needScore = 0;
    pills.needSilver = 100;
    pills.buyTimes = 3;
    pills.bought = s["bought"].asInt();
    raids::ExchangeOffer hero;
    hero.id = 2;
    hero.type = 0;
    hero.index = kBlade;
    hero.needScore = 500;
    return {pills, hero};
}

}  // namespace

void addRaidsAnswers(AnswerTable& table) {
    table.add("cl", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t list = in.i32();
        if (!in.ok()) return reply("cl", 1);
        Json::Value& s = state(world);
        const std::vector<Opponent> rivals = listOf(list, s);
        Json::Value& shown = s["shown"][std::to_string(list)];
        shown = Json::Value(Json::arrayValue);
        for (const Opponent& o : rivals) {
            Json::Value row(Json::objectValue);
            row["name"] = o.name;
            row["rank"] = o.rank;
            shown.append(row);
        }
        Wire body;
        body.raw(raids::listWire(0, rivals));
        return reply("cl", 0, body);
    });
    table.add("gl", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        std::vector<int> statuses;
        for (const Json::Value& t : s["tiers"]) statuses.push_back(t.asInt());
        s["rows"] = static_cast<int>(statuses.size() + std::size(kCreditOffers));
        s["prices"] = Json::Value(Json::arrayValue);
        for (const raids::Offer& o : kCreditOffers) s["prices"].append(o.need);
        Wire body;
        body.raw(raids::rankRewardsWire(kBestRank, statuses, {std::begin(kCreditOffers), std::end(kCreditOffers)}));
        return reply("gl", 0, body);
    });
    table.add("sc", [](const GameFrame&, World& world) {
        Wire body;
        body.i32(state(world)["credit"].asInt());
        return reply("sc", 0, body);
    });
    table.add("gr", [](const GameFrame& request, World& world) {
        Json::Value& s = state(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t tier = in.i32();
        if (!in.ok()) return reply("gr", 1);
        // Rank tiers are 0-2, the credit exchanges follow them.
        int32_t items = 0;
        if (tier >= 0 && tier < 3) {
            if (s["tiers"][tier].asInt() != 0 || kRankTierItems[tier] == 0) return reply("gr", 1);
            s["tiers"][tier] = 1;
            items = kRankTierItems[tier];
        } else if (tier >= 3 && tier < 5) {
            const raids::Offer& offer = kCreditOffers[tier - 3];
            if (s["credit"].asInt() < offer.need) return reply("gr", 1);
            s["credit"] = s["credit"].asInt() - offer.need;
            items = offer.reward;
        } else {
            return reply("gr", 1);
        }
        s["claimed"] = items;
        raids::Bundle bundle;
        bundle.silver = world.player.silver;
        bundle.gold = world.player.gold;
        bundle.items = {{nextId(s), kRankRewardItem, items}};
        Wire body;
        body.raw(raids::claimWire(s["credit"].asInt(), bundle));
        return reply("gr", 0, body);
    });
    table.add("xx", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        const std::vector<raids::ExchangeOffer> offers = scoreOffers(s);
        s["offers"] = Json::Value(Json::arrayValue);
        for (const raids::ExchangeOffer& o : offers) {
            Json::Value row(Json::objectValue);
            row["index"] = o.index;
            row["count"] = o.count;
            row["bought"] = o.bought;
            row["buyTimes"] = o.buyTimes;
            s["offers"].append(row);
        }
        Wire body;
        body.raw(raids::exchangeWire(offers));
        return reply("xx", 0, body);
    });
    table.add("xe", [](const GameFrame& request, World& world) {
        Json::Value& s = state(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        if (!in.ok()) return reply("xe", 1);
        for (const raids::ExchangeOffer& o : scoreOffers(s)) {
            if (o.id != id) continue;
            const int32_t score = s["score"].asInt();
            if (score < o.needScore || world.player.silver < o.needSilver) return reply("xe", 1);
            if (o.buyTimes != 0 && o.bought >= o.buyTimes) return reply("xe", 1);
            s["score"] = score - o.needScore;
            world.player.silver -= o.needSilver;
            std::vector<std::vector<int>> heroes, items;
            if (o.type == 0) heroes.push_back({nextId(s), o.index, 1});
            if (o.type == 1) items.push_back({nextId(s), o.index, o.count});
            int bought = o.bought;
            if (o.buyTimes != 0) s["bought"] = ++bought;
            Json::Value& purchase = s["purchase"];
            purchase["count"] = o.type == 1 ? o.count : 0;
            purchase["score"] = o.needScore;
            purchase["silver"] = o.needSilver;
            purchase["bought"] = bought;
            purchase["buyTimes"] = o.buyTimes;
            Wire body;
            body.raw(raids::purchaseWire(world.player.silver, s["score"].asInt(), bought, heroes, items));
            return reply("xe", 0, body);
        }
        return reply("xe", 1);
    });
    table.add("cd", [](const GameFrame& request, World& world) {
        Json::Value& s = state(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t target = in.i32();
        if (!in.ok()) return reply("cd", 1);
        raids::QuickGrab grab;
        grab.wins = {1, 1};
        Json::Value& built = s["grab"];
        built = Json::Value(Json::objectValue);
        built["won"] = 2;
        built["target"] = target;
        grab.record = quietBattle(1);
        grab.record.attackName = world.player.name.empty() ? "Player" : world.player.name;
        grab.record.attackLevel = world.player.level;
        grab.record.defendName = target == 9202 ? "Gale" : "Fern";
        grab.record.defendLevel = 18;
        // The line-up contrast's other tabs: a pet a side, and two buildings against one.
        grab.record.attackerPets = {{.index = kWolfPet, .level = 3, .main = 1}};
        grab.record.defenderPets = {{.index = kWolfPet, .level = 2, .main = 1}};
        grab.record.attackerBuildings = {{kHall, 3, 0}, {kTower, 2, 0}};
        grab.record.defenderBuildings = {{kHall, 4, 0}};
        built["pets"] = static_cast<int>(std::max(grab.record.attackerPets.size(), grab.record.defenderPets.size()));
        built["buildings"] =
            static_cast<int>(std::max(grab.record.attackerBuildings.size(), grab.record.defenderBuildings.size()));
        for (int i = 0; i < 2; ++i) {
            ResultFields r;
            r.level = world.player.level;
            r.newExp = 0;
            r.exp = 0;
            r.rank = kBestRank;
            r.credit = 0;
            r.totalCredit = s["credit"].asInt();
            r.silver = kGrabSilver;
            r.totalSilver = world.player.silver += kGrabSilver;
            r.totalGold = world.player.gold;
            r.looted = kGrabSilver * (i + 1);
            built["silver"].append(r.silver);
            if (i == 0) {
                r.dropType = 1;
                r.dropItems = {{nextId(s), kBlade, 1}};
                built["hero"] = kBlade;
            } else {
                r.dropType = 2;
                r.dropItems = {{nextId(s), kElementPill, 1, 0}};
                built["item"] = kElementPill;
                built["items"] = 1;
            }
            grab.blocks.push_back(r);
        }
        Wire body;
        body.raw(raids::quickGrabWire(grab));
        return reply("cd", 0, body);
    });
    table.add("ca", [](const GameFrame&, World&) { return reply("ca", kProtected); });
}

}  // namespace kt::services
