// The ranking model: two player rankings and the ranking of teams ("yi"). Made on first
// use, kept for the run; returning to the login screen empties the two player rankings
// (the team ranking stays).
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnKeltoLeaderboardData : public KTShared<ReturnKeltoLeaderboardData> {
public:
    virtual ~ReturnKeltoLeaderboardData() = default;
    virtual bool init();

    void clearPlayerRankings();

    // The tab the leaderboard screen asked for.
    int rankingKind = 0;
    Json::Value playerRankingJson;
    Json::Value secondRankingJson;
    Json::Value teamRankingJson;

private:
    friend class KTShared<ReturnKeltoLeaderboardData>;
    ReturnKeltoLeaderboardData() = default;
};
