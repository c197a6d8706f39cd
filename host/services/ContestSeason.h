// The embedded server's cross-server contest: the season the contest walk goes through and
// the replay files the web service serves. From the first "em" the season runs in game time:
// the entry (state 0) for kEntrySeconds, the wait for the qualifier (state 1) for
// kWaitSeconds, the qualifier (state 2) for kQualifierSeconds, the round of 16's wait (state
// 5, the rounds of 32 and 16 known) for kBracketSeconds, then it is over (state 13) with its
// champion. kRestSeconds after its end the next season begins, whose entrants are the listed
// players alone: the player watches it, and it stays over once it ends. The answers write
// these; the walk checks what the screens show against them.
#pragma once

#include <json/json.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/services/BattleRecord.h"
#include "host/services/HttpServer.h"

namespace kt::services::contest {

constexpr int32_t kSeason = 1;
constexpr int kRounds = 6;
constexpr int32_t kEntryState = 0;
constexpr int32_t kWaitState = 1;
constexpr int32_t kQualifierState = 2;
constexpr int32_t kBracketState = 5;
constexpr int32_t kOverState = 13;
constexpr int32_t kEntrySeconds = 20;
constexpr int32_t kWaitSeconds = 20;
constexpr int32_t kQualifierSeconds = 40;
constexpr int32_t kBracketSeconds = 60;
constexpr int32_t kRestSeconds = 30;
constexpr int32_t kSeasonSeconds = kEntrySeconds + kWaitSeconds + kQualifierSeconds + kBracketSeconds;
// The finished season's champion and its server.
constexpr const char* kChampion = "Rival2";
constexpr const char* kChampionServer = "West";
constexpr int32_t kOwnRank = 12;
constexpr int32_t kBetBase = 1000;
// The player's bracket id: the listed server "s1" and the embedded user.
constexpr const char* kOwnId = "s1_4242";
constexpr const char* kReplayPath = "/contest/replay/";

struct Row {
    std::string id, name, server;
    int32_t rank = 0;
    std::vector<int32_t> heroes;
};

// The challenge list's opponents; the reply adds the player's own row last.
inline const std::vector<Row>& opponents() {
    static const std::vector<Row> rows = {
        {"s2_101", "Ash", "North", 3, {10101, 10102}},
        {"s3_7", "Bryn", "East", 18, {0, 10101}},
        {"s2_55", "Cole", "North", 40, {}},
    };
    return rows;
}

struct Entry {
    std::string id, name, server;
    int32_t side = 0;  // 0 defender, 1 attacker
    std::vector<int32_t> heroes;
};

// Round r (0 the 32, 1 the 16) of the season's bracket: in round 0 the player is entry 0;
// the even entries of each match won and stand in round 1 in order.
inline std::vector<Entry> bracketRound(int r, const std::string& ownName) {
    std::vector<Entry> out;
    const int n = 32 >> r;
    for (int i = 0; i < n; ++i) {
        const int seat = r == 0 ? i : 2 * i;
        Entry e;
        e.id = seat == 0 ? kOwnId : "s" + std::to_string(2 + seat % 3) + "_" + std::to_string(500 + seat);
        e.name = seat == 0 ? ownName : "Rival" + std::to_string(seat);
        e.server = seat == 0 ? "T" : (seat % 3 == 0 ? "North" : seat % 3 == 1 ? "East" : "West");
        e.side = i % 2 == 0 ? 1 : 0;
        e.heroes = {10101, 10102};
        out.push_back(e);
    }
    return out;
}

// Replay n of a match whose attacker is the first id: the attacker won replays 1 and 3.
inline int32_t replayWin(int n) { return n % 2; }

// "/contest/replay/<n>___<first>___<second>.json": the battle image [x, energy, stamina,
// win, record]; any other name is not found.
inline HttpServer::Reply replayFile(const std::string& path) {
    const std::string prefix = kReplayPath;
    if (path.compare(0, prefix.size(), prefix) != 0) return {404, "not found", "text/plain"};
    const std::string name = path.substr(prefix.size());
    const size_t cut = name.find("___");
    if (cut == std::string::npos || cut == 0 || name.size() < 5 || name.substr(name.size() - 5) != ".json")
        return {404, "not found", "text/plain"};
    const int n = std::atoi(name.substr(0, cut).c_str());
    if (n < 1 || n > 3) return {404, "not found", "text/plain"};
    BattleRecordSpec spec = quietBattle(1);
    Json::Value root(Json::arrayValue);
    for (int v : {0, 31, 32, static_cast<int>(replayWin(n))}) root.append(v);
    root.append(nestedRecord(spec));
    return {200, Json::FastWriter().write(root), "application/json"};
}

}  // namespace kt::services::contest
