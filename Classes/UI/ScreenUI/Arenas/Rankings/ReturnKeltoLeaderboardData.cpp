/*
 * Turns server replies into JSON row lists for the ranking screens. Each reader fills a local
 * array and stores it after the overrun check, so a cut reply leaves the earlier rows in place.
 * rankingKind must already hold the requested tab when player rows arrive, because it decides both
 * the row layout and the list that is replaced.
 */
#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"

#include "Classes/data/KTLaterFrees.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

bool ReturnKeltoLeaderboardData::init() {
    myTeamRank = 0;
    return true;
}

void ReturnKeltoLeaderboardData::clearPlayerRankings() {
    kt::frees::moveOut(playerRankingJson, secondRankingJson);
    playerRankingJson = Json::Value(Json::arrayValue);
    secondRankingJson = Json::Value(Json::arrayValue);
}

bool ReturnKeltoLeaderboardData::readPlayerRows(TMInputStream* s) {
    const bool looting = rankingKind != 0;
    Json::Value rows(Json::arrayValue);
    // A fame row takes at least 20 bytes, four ints and a string of at least 4; the looting total
    // adds 4.
    const unsigned n = s->readCount(looting ? 24 : 20);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value r(Json::objectValue);
        r["user_id"] = s->readInt();
        r["user_name"] = s->readString();
        r["vip_level"] = s->readInt();
        r["user_level"] = s->readInt();
        if (looting) r["user_total_looted_today"] = s->readInt();
        rows.append(r);
    }
    if (s->isOverrun()) return false;
    (looting ? secondRankingJson : playerRankingJson) = rows;
    return true;
}

bool ReturnKeltoLeaderboardData::returnLeaderboardData(TMInputStream* s) {
    s->readInt();
    Json::Value rows(Json::arrayValue);
    const unsigned n = s->readCount(24);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value r(Json::objectValue);
        r["severName"] = s->readString();
        r["zoneName"] = s->readString();
        r["teamId"] = s->readInt();
        r["teamName"] = s->readString();
        r["score"] = s->readInt();
        rows.append(r);
    }
    // The own rank follows the rows, so a cut in this last int rejects the rows too.
    const int own = s->readInt();
    if (s->isOverrun()) return false;
    teamRankingJson = rows;
    myTeamRank = own;
    engine::log("leaderboardDataZhanDui: %d row(s)", static_cast<int>(rows.size()));
    return true;
}
