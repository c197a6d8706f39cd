/*
 * Updates the is_can_fight flag of the fight messages held in memory: forFightMessages finds the
 * entries whose key equals a given value and changes each one in place.
 */
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"

namespace {

template <class F>
void forFightMessages(Json::Value& messages, const char* key, int value, F change) {
    // Without a loaded array this does nothing. The loop does not stop at the first match, so
    // several messages from one user all change.
    if (!messages.isArray()) return;
    for (Json::Value& m : messages) {
        if (m.isObject() && kt::json::intAt(m, key) == value) change(m);
    }
}

}  // namespace

void ReturnMessageData::onEnemyRevenge(int userId) {
    const int again = ReturnWarsProcessData::shared()->isCanFightAgain() ? 1 : 0;
    forFightMessages(fightMessages, "user_id", userId, [again](Json::Value& m) { m["is_can_fight"] = again; });
}

void ReturnMessageData::onFriendFight(int userId) { onEnemyRevenge(userId); }

void ReturnMessageData::onSplitRevenge(int messageId, int value) {
    forFightMessages(fightMessages, "id", messageId, [value](Json::Value& m) { m["is_can_fight"] = value; });
}
