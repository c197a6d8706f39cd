// What the embedded server keeps of coalitions, shared by the coalition and country-war
// answers: 24 coalitions on three servers to list and fight, and the player's own
// coalition once founded (its id is the founder's user id), with a master, a vice master,
// officers and members, applicants, tasks, a shop and a defence. The rules the client's
// static data must agree with (levels, tasks, shop, prices) are the tables below.
#pragma once

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "host/services/Answers.h"
#include "host/services/answers/BossClock.h"

namespace kt::services::coalition {

// The server list names the player's game server "s1", shown as "T".
constexpr const char* kOwnServer = "s1";
constexpr const char* kOwnServerName = "T";

constexpr int kMaster = 5, kViceMaster = 4, kCaptain = 3, kViceCaptain = 2, kMember = 1;

// One row per coalition level (row = level - 1): what leaving it costs, the open tasks
// and the defence positions.
struct LevelRule {
    int cost;
    int maxTasks;
    int defs;
};
constexpr LevelRule kLevels[] = {{500, 1, 3}, {1500, 2, 4}, {3000, 2, 5}};
constexpr int kTopLevel = static_cast<int>(std::size(kLevels));

// Tasks numbered from 1, each with children: executions allowed and cooldown (ms).
struct ChildTask {
    int executeTimes;
    int cdMs;
};
constexpr ChildTask kTask1[] = {{3, 60000}, {2, 120000}};
constexpr ChildTask kTask2[] = {{2, 300000}};

// The coalition shop: the item, its price in personal resources, its cooldown (s).
struct ShopRow {
    int item;
    int cost;
    int cd;
};
constexpr ShopRow kShop[] = {{30001, 10, 3600}, {30002, 20, 7200}, {30003, 60, 86400}};

// Prices and rewards of the "union" configuration.
constexpr int kRefreshCost[] = {1000, 20, 40};  // the first in silver, the later ones in gold
constexpr int kOneKeyCost = 50;                 // gold
constexpr int kStaminaCost = 30;                // gold
constexpr int kStaminaLimit = 3;
constexpr int kWonReward = 15, kLostReward = 5;  // personal resources of a position fight
constexpr int kApplicationsAtOnce = 5;

inline int32_t now() { return bossServerNow(); }

inline Json::Value member(int id, const std::string& name, int duty, int pos, int level) {
    Json::Value m(Json::objectValue);
    m["id"] = id;
    m["name"] = name;
    m["level"] = level;
    m["value"] = 100 * level;
    m["duty"] = duty;
    m["pos"] = pos;
    Json::Value heros(Json::arrayValue);
    for (int h : {10101, 10102, 10103}) heros.append(h);
    m["heros"] = heros;
    return m;
}

// The coalition state, seeded on first use.
inline Json::Value& state(World& world) {
    Json::Value& s = world.feature("coalition");
    if (s.isMember("others")) return s;
    static const char* const kNames[] = {"Wolves", "Bears",  "Hawks",  "Stags", "Foxes",  "Owls",  "Lynx",  "Boars",
                                         "Ravens", "Otters", "Vipers", "Elks",  "Herons", "Mules", "Crows", "Hares",
                                         "Bulls",  "Swans",  "Moles",  "Rams",  "Larks",  "Newts", "Pikes", "Yaks"};
    Json::Value others(Json::arrayValue);
    for (int i = 0; i < 24; ++i) {
        Json::Value c(Json::objectValue);
        const int server = i % 2 == 0 ? 1 : 2 + i % 4 / 2;  // half on the player's server
        c["id"] = 301 + i;
        c["name"] = kNames[i];
        c["level"] = 1 + i % 3;
        c["members"] = 5 + i;
        c["creator"] = std::string("Chief") + kNames[i];
        c["serverId"] = "s" + std::to_string(server);
        c["serverName"] = server == 1 ? kOwnServerName : server == 2 ? "North" : "East";
        c["score"] = 40 * i;
        others.append(c);
    }
    s["others"] = others;
    s["applied"] = Json::Value(Json::arrayValue);
    s["personalRes"] = 0;
    s["factionValue"] = 1200;
    s["own"] = Json::Value();
    return s;
}

// The player's coalition, null when there is none.
inline Json::Value* own(World& world) {
    Json::Value& o = state(world)["own"];
    return o.isObject() ? &o : nullptr;
}

inline Json::Value* memberOf(Json::Value& coalition, int id) {
    for (Json::Value& m : coalition["members"]) {
        if (m["id"].asInt() == id) return &m;
    }
    return nullptr;
}

inline int dutyOf(World& world) {
    Json::Value* c = own(world);
    Json::Value* m = c ? memberOf(*c, world.player.userId) : nullptr;
    return m ? (*m)["duty"].asInt() : 0;
}

inline bool isOfficer(World& world) {
    const int duty = dutyOf(world);
    return duty == kMaster || duty == kViceMaster;
}

inline const LevelRule& levelRule(const Json::Value& coalition) {
    const int level = std::clamp(coalition["level"].asInt(), 1, kTopLevel);
    return kLevels[level - 1];
}

// A new coalition of the player: the founder is the master; the server's companions take
// the other duties, so every screen has someone to show.
inline Json::Value found(World& world, const std::string& name) {
    Json::Value c(Json::objectValue);
    c["id"] = world.player.userId;
    c["name"] = name;
    c["level"] = 1;
    c["total"] = 2000;
    c["protect"] = 400;
    c["stamina"] = kStaminaLimit;
    c["recovered"] = now();
    c["allocated"] = 0;
    c["notice"] = "";
    c["bossOpen"] = 1;
    c["bossBegins"] = now() + 600;
    Json::Value members(Json::arrayValue);
    members.append(member(world.player.userId, world.player.name.empty() ? "Player" : world.player.name, kMaster, 0,
                          world.player.level));
    members.append(member(5101, "Ava", kViceMaster, 0, 30));
    members.append(member(5102, "Bo", kCaptain, 0, 25));
    members.append(member(5103, "Cy", kViceCaptain, 0, 22));
    members.append(member(5104, "Di", kMember, 0, 18));
    members.append(member(5105, "Ed", kMember, 1, 16));
    members.append(member(5106, "Fay", kMember, 2, 12));
    c["members"] = members;
    Json::Value applicants(Json::arrayValue);
    for (const auto& [id, who] : {std::pair<int, const char*>{5201, "Gil"}, {5202, "Hal"}}) {
        Json::Value a(Json::objectValue);
        a["id"] = id;
        a["name"] = who;
        // Applied as the coalition was founded, in milliseconds as decimal text.
        a["date"] = std::to_string(static_cast<int64_t>(now()) * 1000);
        applicants.append(a);
    }
    c["applications"] = applicants;
    Json::Value events(Json::arrayValue);
    Json::Value founded(Json::objectValue);
    founded["text"] = name + " was founded";
    founded["data"] = std::to_string(static_cast<int64_t>(now()) * 1000);
    events.append(founded);
    c["events"] = events;
    c["defence"] = Json::Value(Json::arrayValue);
    return c;
}

}  // namespace kt::services::coalition
