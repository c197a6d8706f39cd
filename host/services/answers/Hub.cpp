// The hub's and the launcher's answers: the activity flags the hub asks for when the main
// game starts ("al") and the chain its reply starts (the monthly top-up rewards "rn", the
// arena invitations "yj"; the seven-day state "da" is the daily rewards'); the event states
// the launcher's buttons ask for (the recruiting festival "aa", the lucky cat "kt", the group
// buy "av"; the cells culture's "ap" is the events' own); and the online-time reward ("uf")
// with its reward block.
//
// The world's "hub" feature holds the activity flags (the festival, the big wheel, the
// lucky cat, the cells culture, the diamond gift and the consecutive top-up run; the
// others are off) and counts the online rewards claimed; each claim gives 5 gold and 100
// silver.
#include <json/json.h>

#include <vector>

#include "host/services/Answers.h"

namespace kt::services {

namespace {

constexpr int kActivityCount = 25;
// Running at the start: recruiting festival 0, big wheel 2, lucky cat 4, cells culture 12,
// group buy 14, diamond gift 18, holiday lottery 23, consecutive top-up 24.
constexpr int kRunning[] = {0, 2, 4, 12, 14, 18, 23, 24};

Json::Value& hub(World& world) {
    Json::Value& h = world.feature("hub");
    if (!h.isMember("flags")) {
        for (int i = 0; i < kActivityCount; ++i) h["flags"].append(0);
        for (int i : kRunning) h["flags"][i] = 1;
    }
    return h;
}

}  // namespace

void addHubAnswers(AnswerTable& table) {
    table.add("al", [](const GameFrame&, World& world) {
        const Json::Value& flags = hub(world)["flags"];
        Wire body;
        body.list(flags, [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
        return reply("al", 0, body);
    });
    table.add("rn", [](const GameFrame&, World&) { return reply("rn", 0); });
    // No invitation: an empty list.
    table.add("yj", [](const GameFrame&, World&) { return reply("yj", 0, Wire().emptyList()); });
    table.add("aa", [](const GameFrame&, World&) {
        Wire body;
        body.i32(0);                                         // skipped
        body.i32(1000).i32(900000).i32(0).i32(120).i32(30);  // times, score, score left
        body.i32(0).i32(0).i32(10101);                       // skipped, best reward: hero 10101
        body.list(std::vector<int>{77}, [](Wire& e, int id) { e.i32(0).i32(id).str("Top Recruiter").i32(640); });
        return reply("aa", 0, body);
    });
    table.add("kt", [](const GameFrame&, World&) {
        Wire body;
        body.i32(2);                                         // plays today
        for (int i = 0; i < 6; ++i) body.i32(10 * (i + 1));  // the six intro values
        body.i32(3600);                                      // seconds left
        return reply("kt", 0, body);
    });
    table.add("av", [](const GameFrame&, World&) { return reply("av", 0, Wire().i32(0).i32(0).i32(0).i32(0)); });
    table.add("uf", [](const GameFrame&, World& world) {
        Json::Value& h = hub(world);
        const int claimed = h["onlineClaims"].asInt() + 1;
        h["onlineClaims"] = claimed;
        World::Player& p = world.player;
        p.gold += 5;
        p.silver += 100;
        Wire body;
        body.i32(claimed).i32(claimed);                                // the next online-reward pair
        body.passedOver(0).i32(100).i32(p.silver).i32(5).i32(p.gold);  // silver and gold gained, totals
        body.emptyList().emptyList().emptyList();                      // no hero cards, items or gems
        return reply("uf", 0, body);
    });
}

}  // namespace kt::services
