// The achievements' and the quiz's answers. The daily list holds four tasks (the client's
// "static/g_task_2.json"): 1 open the bag (done, 30 points, 20 gold), 2 eat noodles, 3 open
// the treasure boxes, 4 take the quiz and 5 look at the gear (each 0 of 1); the day score starts at 20
// and the four day-score boxes of the client's "everydayreward" need 30, 60, 90 and 120.
// A daily claim ("wb") of a finished task pays its gold and adds its points; a box ("wg")
// reached and not taken pays its silver and VIP experience. Growth and companion lists are
// empty. The quiz gives three runs a day; a run ("za") asks questions 1-10 of the client's
// "static/exam.json", whose first option is the right one; a right answer ("zb") pays 5
// silver, a wrong one nothing; the hints ("zd") cost 5, 10 and 15 gold, the change hint
// giving question 11 or 12; extra runs ("zf") cost 20 gold for three more; ten right
// answers earn one extra-reward claim ("zc"), paying 50 gold.
//
// The world's "achievements" feature keeps the task states, the day score, the boxes, the
// VIP experience and level the boxes' answers report (the server keeps no other VIP record;
// a walk sets them from the player's before a box), and the quiz's runs, claims and run.
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int32_t kRefused = 1;
constexpr int32_t kNotReady = 100;
constexpr int32_t kTaken = 200;
constexpr int32_t kNoRuns = 802;
constexpr int32_t kRunOver = 804;
constexpr int32_t kGoldLow = 808;
constexpr int32_t kRunQuestions = 10;
constexpr int32_t kRightPay = 5;
constexpr int32_t kRunsPrice = 20;
constexpr int32_t kRunsBought = 3;
constexpr int32_t kPerfectPay = 50;
constexpr int32_t kHintPrices[] = {5, 10, 15};

struct Daily {
    int32_t id, cond, score, gold;
};
constexpr Daily kDaily[] = {{1, 1, 30, 20}, {2, 1, 20, 10}, {3, 1, 20, 10}, {4, 1, 30, 10}, {5, 1, 20, 10}};

struct Box {
    int32_t threshold, silver, vip;
};
constexpr Box kBoxes[] = {{30, 500, 10}, {60, 1000, 0}, {90, 1500, 0}, {120, 2000, 20}};

Json::Value& state(World& world) {
    Json::Value& a = world.feature("achievements");
    if (!a.isMember("daily")) {
        for (const Daily& d : kDaily) {
            Json::Value t(Json::objectValue);
            t["id"] = d.id;
            t["progress"] = d.id == 1 ? 1 : 0;
            t["receive"] = 0;
            a["daily"].append(t);
        }
        a["score"] = 20;
        for (size_t i = 0; i < std::size(kBoxes); ++i) a["boxes"].append(0);
        a["vipExp"] = 0;
        a["vipLevel"] = 0;
        a["runs"] = 3;
        a["claims"] = 0;
        a["run"] = Json::Value(Json::arrayValue);
    }
    return a;
}

// A bundle of silver and gold only.
Wire& pay(Wire& w, World::Player& p, int32_t silver, int32_t gold) {
    p.silver += silver;
    p.gold += gold;
    return w.passedOver(0).ints({silver, p.silver, gold, p.gold, 0, 0, 0});
}

int32_t argAt(const GameFrame& request, int n) {
    WireReader in(request.payload);
    in.i32();
    int32_t v = 0;
    for (int i = 0; i <= n; ++i) v = in.i32();
    return in.ok() ? v : -1;
}

// Position of the run's first unanswered question; -1 when none is.
int current(const Json::Value& run) {
    for (Json::ArrayIndex i = 0; i < run.size(); ++i)
        if (run[i]["status"].asInt() == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

// What the answers pay: a daily task's gold (0 for none of the list), a box's silver and VIP
// experience (0 past the boxes).
int32_t achievementTaskGold(int32_t task) {
    for (const Daily& d : kDaily)
        if (d.id == task) return d.gold;
    return 0;
}
int32_t achievementBoxSilver(int32_t box) {
    return box >= 0 && box < static_cast<int32_t>(std::size(kBoxes)) ? kBoxes[box].silver : 0;
}
int32_t achievementBoxVip(int32_t box) {
    return box >= 0 && box < static_cast<int32_t>(std::size(kBoxes)) ? kBoxes[box].vip : 0;
}

void addAchievementAnswers(AnswerTable& table) {
    table.add("wa", [](const GameFrame&, World& world) {
        const Json::Value& a = state(world);
        Wire body;
        body.list(a["daily"], [](Wire& e, const Json::Value& t) {
            e.ints({0, t["id"].asInt(), t["progress"].asInt(), t["receive"].asInt()});
        });
        body.i32(a["score"].asInt()).list(a["boxes"], [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
        return reply("wa", 0, body);
    });
    table.add("wc", [](const GameFrame&, World&) { return reply("wc", 0, Wire().emptyList()); });
    table.add("we", [](const GameFrame&, World&) { return reply("we", 0, Wire().emptyList()); });
    table.add("wb", [](const GameFrame& request, World& world) {
        Json::Value& a = state(world);
        const int32_t id = argAt(request, 0);
        for (size_t i = 0; i < std::size(kDaily); ++i) {
            Json::Value& t = a["daily"][static_cast<Json::ArrayIndex>(i)];
            if (t["id"].asInt() != id) continue;
            if (t["receive"].asInt() != 0) return reply("wb", kTaken);
            if (t["progress"].asInt() < kDaily[i].cond) return reply("wb", kNotReady);
            t["receive"] = 1;
            a["score"] = a["score"].asInt() + kDaily[i].score;
            Wire body;
            pay(body, world.player, 0, kDaily[i].gold);
            return reply("wb", 0, body);
        }
        return reply("wb", kNotReady);
    });
    table.add("wd", [](const GameFrame&, World&) { return reply("wd", kNotReady); });
    table.add("wf", [](const GameFrame&, World&) { return reply("wf", kNotReady); });
    table.add("wg", [](const GameFrame& request, World& world) {
        Json::Value& a = state(world);
        const int32_t box = argAt(request, 0);
        if (box < 0 || box >= static_cast<int32_t>(std::size(kBoxes))) return reply("wg", kRefused);
        const Box& b = kBoxes[box];
        Json::Value& taken = a["boxes"][static_cast<Json::ArrayIndex>(box)];
        if (a["score"].asInt() < b.threshold || taken.asInt() != 0) return reply("wg", kRefused);
        taken = 1;
        a["vipExp"] = a["vipExp"].asInt() + b.vip;
        Wire body;
        body.i32(a["score"].asInt()).list(a["boxes"], [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
        pay(body, world.player, b.silver, 0);
        body.ints({a["vipExp"].asInt(), a["vipLevel"].asInt()});
        return reply("wg", 0, body);
    });

    table.add("ze", [](const GameFrame&, World& world) {
        const Json::Value& a = state(world);
        const int resume = current(a["run"]) >= 0 ? 1 : 0;
        return reply("ze", 0, Wire().ints({a["runs"].asInt(), a["claims"].asInt(), resume}));
    });
    table.add("za", [](const GameFrame&, World& world) {
        Json::Value& a = state(world);
        if (current(a["run"]) < 0) {
            if (a["runs"].asInt() < 1) return reply("za", kNoRuns);
            a["runs"] = a["runs"].asInt() - 1;
            a["run"] = Json::Value(Json::arrayValue);
            for (int32_t q = 1; q <= kRunQuestions; ++q) {
                Json::Value e(Json::objectValue);
                e["id"] = q;
                e["status"] = 0;
                a["run"].append(e);
            }
        }
        Wire body;
        body.ints({a["runs"].asInt(), a["claims"].asInt(), static_cast<int32_t>(a["run"].size())});
        for (const Json::Value& e : a["run"]) body.ints({0, e["id"].asInt(), e["status"].asInt()});
        return reply("za", 0, body);
    });
    table.add("zb", [](const GameFrame& request, World& world) {
        Json::Value& a = state(world);
        const int at = current(a["run"]);
        const int32_t option = argAt(request, 0);
        if (at < 0) return reply("zb", kRunOver);
        if (option < 0) return reply("zb", kRefused);
        const int32_t result = option == 0 ? 1 : 2;
        a["run"][at]["status"] = result;
        if (current(a["run"]) < 0) {
            int right = 0;
            for (const Json::Value& e : a["run"]) right += e["status"].asInt() == 1 ? 1 : 0;
            if (right == kRunQuestions) a["claims"] = a["claims"].asInt() + 1;
        }
        Wire body;
        body.i32(result);
        pay(body, world.player, result == 1 ? kRightPay : 0, 0);
        return reply("zb", 0, body);
    });
    table.add("zc", [](const GameFrame&, World& world) {
        Json::Value& a = state(world);
        if (a["claims"].asInt() < 1) return reply("zc", kRefused);
        a["claims"] = a["claims"].asInt() - 1;
        Wire body;
        pay(body, world.player, 0, kPerfectPay);
        return reply("zc", 0, body);
    });
    table.add("zd", [](const GameFrame& request, World& world) {
        Json::Value& a = state(world);
        const int32_t kind = argAt(request, 0);
        const int at = current(a["run"]);
        if (kind < 0 || kind > 2 || at < 0) return reply("zd", kRefused);
        World::Player& p = world.player;
        if (p.gold < kHintPrices[kind]) return reply("zd", kGoldLow);
        p.gold -= kHintPrices[kind];
        int32_t id = a["run"][at]["id"].asInt();
        if (kind == 0) {
            id = id == 11 ? 12 : 11;
            a["run"][at]["id"] = id;
        }
        return reply("zd", 0, Wire().ints({id, p.silver, p.gold}));
    });
    table.add("zf", [](const GameFrame&, World& world) {
        Json::Value& a = state(world);
        World::Player& p = world.player;
        if (p.gold < kRunsPrice) return reply("zf", kGoldLow);
        p.gold -= kRunsPrice;
        a["runs"] = a["runs"].asInt() + kRunsBought;
        return reply("zf", 0, Wire().ints({a["runs"].asInt(), p.silver, p.gold}));
    });
}

}  // namespace kt::services
