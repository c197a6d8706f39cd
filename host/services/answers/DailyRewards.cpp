// The daily rewards' answers. The login signs three days of the month, the third just now,
// and leaves two make-up sign-ins; a make-up ("un") costs 30 gold and pays the day it signs
// from the month table the client ships (even day indexes 1000 silver, odd ones 20 gold).
// The seven-day state ("da") offers the popup with day 1 claimable and days 2-7 locked; a
// claim ("db") of a claimable day pays its row of "7dayhappy" (day 1: 20 gold, which the
// client adds from its configuration, as the reply carries no totals) and opens the next
// day. The level gifts ("ur") pay the level-table pack of a level the player has reached
// and not yet claimed. The welfare offer ("xa") marks top-ups on days 1, 2, 4 and 14; both
// shops are open for a week of server time from the login; "xc" lists two 70 % goods (a
// chest for gold first, a hero pack for silver) and one 50 % good (two chests for 100
// silver), and a purchase ("xd") takes the discounted price and gives the thing. While the
// no-experience state runs (an end time a record push set), "ug" ends it for 20 gold and
// answers the gold left.
//
// The world's "daily" feature keeps the signed days, the make-ups left, the seven day
// states, the level-gift status text and each good's purchases left; "offerSevenDays" 0
// (a test's) has the seven-day state withhold the popup, so the login opens the calendar.
// What the last answers gave stands beside them for the walks: "makeUp" (price, silver,
// gold), "claimed" (the seven-day row paid), "topUps" (the days marked), "goods" (id,
// price, count, purchases left, the 70 % goods first), "noExpEnd" (the no-experience state's
// end, 0 when none) and "noExpPrice" (what ending it cost).
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/answers/BossClock.h"

namespace kt::services {

namespace {

constexpr int32_t kDays = 30;
constexpr int32_t kMakeUpPrice = 30;
constexpr int32_t kWeek = 7 * 24 * 3600;
constexpr int32_t kWelfareChest = 47300;
// The gold that ends the no-experience state ("task" "regentcost" in the client's configuration).
constexpr int32_t kEndNoExpPrice = 20;

// "7dayhappy": gold, silver, a hero card (id, count), an item (id, count).
struct SevenDay {
    int32_t gold = 0, silver = 0, hero = 0, item = 0, itemCount = 0;
};
constexpr SevenDay kSevenDays[] = {{20, 0, 0, 0, 0},  {0, 500, 0, 0, 0}, {0, 0, 0, 47001, 1}, {30, 0, 0, 0, 0},
                                   {0, 800, 0, 0, 0}, {40, 0, 0, 0, 0},  {0, 0, 10101, 0, 0}};

struct Good {
    int32_t id = 0;
    const char* name = "";
    const char* desc = "";
    int32_t discount = 0, thing = 0, count = 0, times = 0, price = 0, sellType = 0;
};
constexpr Good kGoods[] = {
    {2, "Welfare Chest", "A chest at 70 %", 70, kWelfareChest, 1, 2, 15, 1},
    {1, "Hero Pack", "A hero pack at 70 %", 70, 47001, 1, 1, 1000, 2},
    {3, "Welfare Chest", "A chest at half price", 50, kWelfareChest, 2, 1, 200, 2},
};

int32_t discounted(const Good& g) { return g.price * g.discount / 100; }

Json::Value& daily(World& world) {
    Json::Value& d = world.feature("daily");
    if (!d.isMember("signed")) {
        d["signed"] = 3;
        d["makeUps"] = 2;
        for (int i = 0; i < 7; ++i) d["days"].append(i == 0 ? 1 : 2);
        d["levelStatus"] = std::string(150, '0');
        for (const Good& g : kGoods) d["left"][std::to_string(g.id)] = g.times;
    }
    return d;
}

// A day's reward in the month table: even indexes 1000 silver, odd ones 20 gold.
void payDay(World::Player& p, int32_t day, int32_t& silverGained, int32_t& goldGained) {
    silverGained = day % 2 == 0 ? 1000 : 0;
    goldGained = day % 2 == 0 ? 0 : 20;
    p.silver += silverGained;
    p.gold += goldGained;
}

// An item list of one stack (or none): a spare int, the owned id, the thing, the count and
// no gem slots.
Wire& itemList(Wire& w, int32_t id, int32_t index, int32_t count) {
    if (count <= 0) return w.emptyList();
    const int32_t one[] = {count};
    return w.list(one, [id, index](Wire& e, int32_t n) { e.ints({0, id, index, n}).flag(false); });
}

// The owned id of a thing the daily rewards give: one stack per kind of thing.
int32_t ownedId(int32_t index) { return 9800 + index % 100; }

}  // namespace

// The login's sign-in values and level-gift status (answers/Login.cpp writes them).
int32_t dailySignedDays(World& world) { return daily(world)["signed"].asInt(); }
int32_t dailyMakeUpsLeft(World& world) { return daily(world)["makeUps"].asInt(); }
std::string dailyLevelGiftStatus(World& world) { return daily(world)["levelStatus"].asString(); }
int32_t dailyNoExpEnd(World& world) { return daily(world).get("noExpEnd", 0).asInt(); }
// The welfare shops close a week after the first login's server time.
int32_t welfareShopEnd(World& world) {
    Json::Value& d = daily(world);
    if (!d.isMember("shopEnd")) d["shopEnd"] = kWeek;
    return d["shopEnd"].asInt();
}

void addDailyRewardAnswers(AnswerTable& table) {
    table.add("un", [](const GameFrame&, World& world) {
        Json::Value& d = daily(world);
        World::Player& p = world.player;
        const int32_t day = d["signed"].asInt();
        if (d["makeUps"].asInt() < 1 || day >= kDays || p.gold < kMakeUpPrice) return reply("un", 1);
        p.gold -= kMakeUpPrice;
        int32_t silverGained = 0, goldGained = 0;
        payDay(p, day, silverGained, goldGained);
        d["signed"] = day + 1;
        d["makeUps"] = d["makeUps"].asInt() - 1;
        d["makeUp"]["price"] = kMakeUpPrice;
        d["makeUp"]["silver"] = silverGained;
        d["makeUp"]["gold"] = goldGained;
        Wire body;
        body.ints({day + 1, d["makeUps"].asInt()});
        body.ints({0, silverGained, p.silver, goldGained, p.gold});
        body.emptyList();  // no hero cards
        body.emptyList();  // no items
        return reply("un", 0, body);
    });
    table.add("da", [](const GameFrame&, World& world) {
        const Json::Value& d = daily(world);
        const Json::Value& days = d["days"];
        Wire body;
        body.flag(d.get("offerSevenDays", 1).asInt() != 0);  // "disPlay": the popup is offered
        body.list(days, [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
        return reply("da", 0, body);
    });
    table.add("db", [](const GameFrame& request, World& world) {
        Json::Value& d = daily(world);
        Json::Value& days = d["days"];
        WireReader in(request.payload);
        in.i32();
        const int32_t day = in.i32();
        if (!in.ok() || day < 0 || day >= static_cast<int32_t>(days.size()) || days[day].asInt() != 1)
            return reply("db", 1);
        const SevenDay& row = kSevenDays[day];
        World::Player& p = world.player;
        p.gold += row.gold;
        p.silver += row.silver;
        Json::Value& claimed = d["claimed"];
        claimed["day"] = day;
        claimed["gold"] = row.gold;
        claimed["silver"] = row.silver;
        claimed["hero"] = row.hero;
        claimed["item"] = row.item;
        claimed["itemCount"] = row.itemCount;
        days[day] = 0;
        if (day + 1 < static_cast<int32_t>(days.size()) && days[day + 1].asInt() == 2) days[day + 1] = 1;
        Wire body;
        if (row.hero != 0) {
            const int32_t one[] = {row.hero};
            body.list(one, [day](Wire& e, int32_t hero) { e.ints({0, 7100 + day, hero, 0}); });
        } else {
            body.emptyList();
        }
        itemList(body, ownedId(row.item), row.item, row.itemCount);
        return reply("db", 0, body);
    });
    table.add("ur", [](const GameFrame& request, World& world) {
        Json::Value& d = daily(world);
        WireReader in(request.payload);
        in.i32();
        const int32_t level = in.i32();
        std::string status = d["levelStatus"].asString();
        // The packs of the level table the client ships: level 5 one chest, level 10 two.
        const int32_t chests = level == 5 ? 1 : level == 10 ? 2 : 0;
        if (!in.ok() || chests == 0 || level > world.player.level || status[level - 1] != '0') return reply("ur", 1);
        status[level - 1] = '1';
        d["levelStatus"] = status;
        const World::Player& p = world.player;
        Wire body;
        body.str(status);
        body.ints({0, 0, p.silver, 0, p.gold});
        body.emptyList();  // no hero cards
        itemList(body, ownedId(kWelfareChest), kWelfareChest, chests);
        body.emptyList();  // no gems
        return reply("ur", 0, body);
    });
    table.add("ug", [](const GameFrame&, World& world) {
        Json::Value& d = daily(world);
        World::Player& p = world.player;
        if (d.get("noExpEnd", 0).asInt() <= bossServerNow() || p.gold < kEndNoExpPrice) return reply("ug", 1);
        p.gold -= kEndNoExpPrice;
        d["noExpEnd"] = 0;
        d["noExpPrice"] = kEndNoExpPrice;
        Wire body;
        body.i32(p.gold);
        return reply("ug", 0, body);
    });
    table.add("xa", [](const GameFrame&, World& world) {
        Wire body;
        const int days[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        int32_t topUps = 0;
        body.list(days, [&topUps](Wire& e, int day) {
            // The last day too: a list cut by one shows an unticked day.
            const bool topped = day == 1 || day == 2 || day == 4 || day == 14;
            topUps += topped ? 1 : 0;
            e.flag(topped);
        });
        daily(world)["topUps"] = topUps;
        const int32_t end = welfareShopEnd(world);
        body.ints({end, end});
        return reply("xa", 0, body);
    });
    table.add("xc", [](const GameFrame&, World& world) {
        Json::Value& d = daily(world);
        const Json::Value& left = d["left"];
        Json::Value& told = d["goods"];
        told = Json::Value(Json::arrayValue);
        Wire body;
        for (int discount : {70, 50}) {
            std::vector<const Good*> shop;
            for (const Good& g : kGoods)
                if (g.discount == discount) shop.push_back(&g);
            body.list(shop, [&](Wire& e, const Good* g) {
                e.ints({0, g->id}).str(g->name).str(g->desc);
                e.ints({g->discount, g->thing, g->count, left[std::to_string(g->id)].asInt(), g->price, g->sellType});
                Json::Value good(Json::objectValue);
                good["id"] = g->id;
                good["price"] = discounted(*g);
                good["count"] = g->count;
                good["left"] = left[std::to_string(g->id)].asInt();
                told.append(good);
            });
        }
        return reply("xc", 0, body);
    });
    table.add("xd", [](const GameFrame& request, World& world) {
        Json::Value& left = daily(world)["left"];
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const Good* good = nullptr;
        for (const Good& g : kGoods) good = g.id == id ? &g : good;
        if (!in.ok() || !good || left[std::to_string(id)].asInt() < 1) return reply("xd", 1);
        World::Player& p = world.player;
        const int32_t price = discounted(*good);
        int32_t& purse = good->sellType == 1 ? p.gold : p.silver;
        if (purse < price) return reply("xd", 1);
        purse -= price;
        left[std::to_string(id)] = left[std::to_string(id)].asInt() - 1;
        Wire body;
        body.ints({0, good->sellType == 1 ? 0 : -price, p.silver, good->sellType == 1 ? -price : 0, p.gold});
        body.emptyList();  // no hero cards
        itemList(body, ownedId(good->thing), good->thing, good->count);
        return reply("xd", 0, body);
    });
}

}  // namespace kt::services
