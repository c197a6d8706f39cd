// The ranking model: two player rankings ("sr": fame, looting) and the ranking of teams
// ("yi"). Made on first use, kept for the run; returning to the login screen empties the
// two player rankings (the team ranking stays).
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnKeltoLeaderboardData : public KTShared<ReturnKeltoLeaderboardData> {
public:
    virtual ~ReturnKeltoLeaderboardData() = default;
    virtual bool init();

    void clearPlayerRankings();

    // "sr" rows for the tab last asked for (rankingKind): fame rows for 0, looting rows
    // (with "user_total_looted_today") otherwise. False, with nothing kept, when cut.
    bool readPlayerRows(TMInputStream* stream);
    // "yi": the team rows, then the own team's place.
    bool returnLeaderboardData(TMInputStream* stream);

    // The tab the leaderboard screen asked for (the requested type).
    int rankingKind = 0;
    Json::Value playerRankingJson;  // fame rows
    Json::Value secondRankingJson;  // looting rows
    Json::Value teamRankingJson;    // team rows
    // The place of the player's own team from the last "yi"; 0 none reported.
    int myTeamRank = 0;

private:
    friend class KTShared<ReturnKeltoLeaderboardData>;
    ReturnKeltoLeaderboardData() = default;
};
