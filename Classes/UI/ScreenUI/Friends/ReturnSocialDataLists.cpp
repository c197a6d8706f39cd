// The friends model's readers, list edits and queries.
#include <initializer_list>

#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// The dropped int, the id, the name's length and four more ints.
constexpr unsigned kPlayerBytes = 8 * 4;

// The list a record belongs to. It decides which ints are read after the heroes, so a wrong value
// shifts every later read from the stream.
enum class Tail { kNone, kFriend, kEnemy, kRequest, kSearch };

// Each record: an int dropped, "id", "name", "vip", "level", "rank", then "silver" (not in
// search results), "heros", and the keys of its list.
Json::Value readPlayer(TMInputStream* s, Tail tail) {
    s->readInt();
    Json::Value p(Json::objectValue);
    p["id"] = s->readInt();
    p["name"] = s->readString();
    for (const char* key : {"vip", "level", "rank"}) p[key] = s->readInt();
    if (tail != Tail::kSearch) p["silver"] = s->readInt();
    Json::Value heroes(Json::arrayValue);
    const unsigned n = s->readCount(4);
    // The overrun test stops the loop once the bytes are used up, so a count larger than the data
    // cannot go on adding entries.
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) heroes.append(s->readInt());
    p["heros"] = std::move(heroes);
    auto ints = [s, &p](std::initializer_list<const char*> keys) {
        for (const char* key : keys) p[key] = s->readInt();
    };
    switch (tail) {
    case Tail::kFriend: ints({"todayFight", "giveState", "receiveState"}); break;
    case Tail::kEnemy: ints({"todayFight"}); break;
    case Tail::kRequest: ints({"time", "is_read"}); break;
    case Tail::kSearch: ints({"relation"}); break;
    case Tail::kNone: break;
    }
    return p;
}

// False when the stream ran short.
bool readPlayers(TMInputStream* s, Tail tail, Json::Value& out) {
    // The output is emptied before anything is read and may hold part of the list after a failure.
    // Callers therefore read into a local value and keep it only when this returns true.
    out = Json::Value(Json::arrayValue);
    const unsigned n = s->readCount(kPlayerBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value p = readPlayer(s, tail);
        // A record cut off in the middle is dropped here, so the list holds complete players only.
        if (!s->isOverrun()) out.append(std::move(p));
    }
    return !s->isOverrun();
}

void removeAt(Json::Value& data, const char* list, int index) {
    // The object test protects the non-const operator[], which would make an object of a null
    // value, as the data is before the first reply.
    if (!data.isObject() || !data[list].isArray()) return;
    if (index < 0 || index >= kt::json::size(data[list])) return;
    Json::Value removed;
    // The entries behind the removed one move down by one. After index 1 of four is removed, the
    // old index 2 is 1, so an index held from before the edit may name another player.
    data[list].removeIndex(static_cast<Json::ArrayIndex>(index), &removed);
}

int sizeOf(const Json::Value& data, const char* list) { return kt::json::size(kt::json::member(data, list)); }

// Takes the data as const and reads through the helpers, so a query cannot add a missing key to
// the model.
int intIn(const Json::Value& data, const char* list, int index, const char* key) {
    return kt::json::intAt(kt::json::element(kt::json::member(data, list), index), key);
}

}  // namespace

// Reads all four lists into a local value and swaps it in at the end, so a short reply leaves the
// old lists whole. The order of the reads is the order in the stream, and the first failure skips
// the rest.
bool ReturnSocialData::returnSocialData(TMInputStream* s) {
    if (!s) return false;
    Json::Value data(Json::objectValue);
    if (!readPlayers(s, Tail::kFriend, data["friends"]) || !readPlayers(s, Tail::kEnemy, data["enemies"]) ||
        !readPlayers(s, Tail::kRequest, data["requests"]) || !readPlayers(s, Tail::kNone, data["defriends"]))
        return false;
    // This key is not in the server's record; it is set on each request here, after reading.
    for (Json::Value& request : data["requests"]) request["visibility"] = true;
    socialData = std::move(data);
    TMPrintJson("social", socialData);
    return true;
}

bool ReturnSocialData::returnSocialAction(TMInputStream* s) {
    if (!s) return false;
    Json::Value friends, enemies;
    // Both lists use the enemy layout, the first one too: one "todayFight" after the heroes.
    // Reading the first with the friend layout would take two ints too many from each record.
    return readPlayers(s, Tail::kEnemy, friends) && readPlayers(s, Tail::kEnemy, enemies);
}

bool ReturnSocialData::receiveFriendRequest(TMInputStream* s) {
    if (!s) return false;
    // The record is read only to move the stream past it and to learn whether it is complete. The
    // list of requests stays as it is; only the unread count changes, and that only after a full
    // record.
    readPlayer(s, Tail::kEnemy);
    if (s->isOverrun()) return false;
    ReturnBaseData* base = ReturnBaseData::instance();
    base->setFriendRequestUnreadCount(kt::clamped::add(base->getFriendRequestUnreadCount(), 1));
    return true;
}

// Marks the cached entries and sets the count to zero even when no lists have been loaded yet.
void ReturnSocialData::readAllFriendRequest() {
    if (socialData.isObject() && socialData["requests"].isArray()) {
        for (Json::Value& request : socialData["requests"]) {
            if (request.isObject()) request["is_read"] = 1;
        }
    }
    ReturnBaseData::instance()->setFriendRequestUnreadCount(0);
}

bool ReturnSocialData::returnSearchUserData(TMInputStream* s) {
    if (!s) return false;
    Json::Value found;
    if (!readPlayers(s, Tail::kSearch, found)) return false;
    searchData = std::move(found);
    return true;
}

bool ReturnSocialData::deleteFriend(TMInputStream* s) {
    if (!s) return false;
    s->readInt();
    const int friendId = s->readInt();
    if (s->isOverrun()) return false;
    // An id that is not in the list gives index -1, which the edit ignores. The method still
    // returns true then, since its result tells only whether the push was complete.
    deleteFriend(getFriendIndexByFriendID(friendId));
    return true;
}

void ReturnSocialData::declineFriendRequest(int index) { removeAt(socialData, "requests", index); }
// The same edit as a refusal: the request leaves the list.
void ReturnSocialData::onTargetFriendsFull(int index) { removeAt(socialData, "requests", index); }
void ReturnSocialData::deleteFriend(int index) { removeAt(socialData, "friends", index); }
void ReturnSocialData::deleteEnemy(int index) { removeAt(socialData, "enemies", index); }
void ReturnSocialData::deleteDefriends(int index) { removeAt(socialData, "defriends", index); }
void ReturnSocialData::acceptFriendRequest(int) { KTServerProtocol::sendProtocol_fl(); }

int ReturnSocialData::getMaxFriendCnt() { return KTStatic::shared()->getConfigData("friendLimit"); }
int ReturnSocialData::getMaxEnemyCnt() { return KTStatic::shared()->getConfigData("enemyLimit"); }
int ReturnSocialData::getCurrentFriendCnt() const { return sizeOf(socialData, "friends"); }
int ReturnSocialData::getCurrentEnemyCnt() const { return sizeOf(socialData, "enemies"); }
int ReturnSocialData::getDefriendCnt() const { return sizeOf(socialData, "defriends"); }

int ReturnSocialData::getFriendTodayFightStatus(int index) const {
    return intIn(socialData, "friends", index, "todayFight");
}
int ReturnSocialData::getEnemyTodayFightTimes(int index) const {
    return intIn(socialData, "enemies", index, "todayFight");
}
int ReturnSocialData::getPlayerIDByFriendIndex(int index) const { return intIn(socialData, "friends", index, "id"); }

// Searches from the front and returns the first match, or -1. The index holds only until the list
// is next edited or replaced.
int ReturnSocialData::getFriendIndexByFriendID(int friendId) const {
    const Json::Value& friends = kt::json::member(socialData, "friends");
    for (int i = 0; i < kt::json::size(friends); ++i) {
        if (kt::json::intAt(kt::json::element(friends, i), "id") == friendId) return i;
    }
    return -1;
}

const char* ReturnSocialData::getFriendNameByFriendID(int friendId) const {
    const int index = getFriendIndexByFriendID(friendId);
    if (index < 0) return nullptr;
    const Json::Value& name =
        kt::json::member(kt::json::element(kt::json::member(socialData, "friends"), index), "name");
    // The pointer belongs to the Json value and is not a copy, so take a copy of the text before
    // the lists change. A name that is not a string also gives null.
    return name.isString() ? name.asCString() : nullptr;
}
