/*
 * Resets both ranking documents to empty arrays, not null, so isArray still holds.
 */
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoLeaderboardData.h"

bool ReturnKeltoLeaderboardData::init() { return true; }

void ReturnKeltoLeaderboardData::clearPlayerRankings() {
    playerRankingJson = Json::Value(Json::arrayValue);
    secondRankingJson = Json::Value(Json::arrayValue);
}
