/*
 * Records the last fight's outcome in the cached friend and enemy lists without a new fetch. Both
 * methods take the win flag from ReturnWarsProcessData, so call them while it still describes that
 * fight; an id found in no entry changes nothing.
 */
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"

namespace {

// Every entry of the list whose "id" is the player.
template <class F>
void forPlayer(Json::Value& data, const char* list, int userId, F change) {
    // The object test comes first because the non-const operator[] would turn a null value into an
    // object.
    if (!data.isObject() || !data[list].isArray()) return;
    for (Json::Value& entry : data[list]) {
        if (entry.isObject() && kt::json::intAt(entry, "id") == userId) change(entry);
    }
}

}  // namespace

void ReturnSocialData::onEnemyRevenge(int userId) {
    if (!ReturnWarsProcessData::shared()->isLastFightWin()) return;
    forPlayer(socialData, "enemies", userId,
              [](Json::Value& e) { e["todayFight"] = kt::clamped::add(kt::json::intAt(e, "todayFight"), 1); });
}

void ReturnSocialData::onFriendFight(int userId) {
    const int outcome = ReturnWarsProcessData::shared()->isLastFightWin() ? 1 : -1;
    forPlayer(socialData, "friends", userId, [outcome](Json::Value& e) { e["todayFight"] = outcome; });
}
