/*
 * Turns the team arena messages of the server into the Json values that the arena screens read.
 * The order of the reads is the message format, so fields can't be moved around freely. The
 * parsers gather their result in locals and store it only once isOverrun shows that the message
 * was complete, so a short message leaves the old state standing. onExchangeGot credits a reward
 * while reading and therefore scans ahead instead. The methods at the end edit the stored team
 * locally, for example after the server has confirmed a swap or a removal.
 */
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

// Every list entry starts with an int the client drops.
Json::Value readPlayers(TMInputStream* s) {
    Json::Value out(Json::arrayValue);
    const unsigned n = s->readCount(16);
    // Stops as soon as the message runs out, whatever the count promised. The entry being read at
    // that point is still appended, so callers must check isOverrun before they use the list.
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value p(Json::objectValue);
        p["playerId"] = s->readInt();
        p["playerName"] = s->readString();
        p["playerLv"] = s->readInt();
        out.append(p);
    }
    return out;
}

// Bare numbers, without the leading int that the entry lists carry.
Json::Value readInts(TMInputStream* s) {
    Json::Value out(Json::arrayValue);
    const unsigned n = s->readCount(4);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) out.append(s->readInt());
    return out;
}

// Each member holds two nested lists, attack before defence; leaving either unread would shift all
// members after it.
Json::Value readMembers(TMInputStream* s) {
    Json::Value out(Json::arrayValue);
    const unsigned n = s->readCount(20);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value m(Json::objectValue);
        m["playerId"] = s->readInt();
        m["playerName"] = s->readString();
        m["playerLv"] = s->readInt();
        m["attackHeroIndex"] = readInts(s);
        m["defenceHeroIndex"] = readInts(s);
        out.append(m);
    }
    return out;
}

// Keeps the fields of an existing object and turns anything else into an empty one, since a Json
// array can't be given named fields.
Json::Value objectOr(const Json::Value& v) { return v.isObject() ? v : Json::Value(Json::objectValue); }

}  // namespace

// Starts from an empty object, so a field this message lacks, such as scoreClearTimes, is gone
// until updateBattleList brings it again.
bool ReturnArenaData::updateTeamInfo(TMInputStream* s) {
    Json::Value team(Json::objectValue);
    team["teamId"] = s->readInt();
    team["teamName"] = s->readString();
    team["teamRank"] = s->readInt();
    team["teamBattleTimes"] = s->readInt();
    const int personal = s->readInt();
    team["teamLeftFreeBattleTimes"] = s->readInt();
    team["teamScore"] = s->readInt();
    team["teamPlayers"] = readMembers(s);
    if (s->isOverrun()) return false;
    teamInfo = team;
    // The personal score belongs to the player, not the team, and is stored only after the overrun
    // check like the rest.
    ReturnBaseData::instance()->arenaScore = personal;
    return true;
}

// Replaces the members alone; name, rank and scores of the team stay.
bool ReturnArenaData::updateTeamMemberInfo(TMInputStream* s) {
    Json::Value members = readMembers(s);
    if (s->isOverrun()) return false;
    teamInfo = objectOr(teamInfo);
    teamInfo["teamPlayers"] = members;
    return true;
}

bool ReturnArenaData::updateInvitersInfo(TMInputStream* s) {
    Json::Value list = readPlayers(s);
    if (s->isOverrun()) return false;
    invitersInfo = list;
    return true;
}

// Two lists follow each other in one message; both are taken or neither.
bool ReturnArenaData::updateInvitersInfo_type(TMInputStream* s) {
    Json::Value friends = readPlayers(s);
    Json::Value coalition = readPlayers(s);
    if (s->isOverrun()) return false;
    invitersFriends = friends;
    invitersCoalition = coalition;
    return true;
}

bool ReturnArenaData::updateInviteMessages(TMInputStream* s) {
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(12);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value m(Json::objectValue);
        m["inviteTeamId"] = s->readInt();
        m["inviteTeamName"] = s->readString();
        list.append(m);
    }
    if (s->isOverrun()) return false;
    inviteMessages = list;
    return true;
}

void ReturnArenaData::cleanInviteMessages() { inviteMessages = Json::Value(Json::arrayValue); }

bool ReturnArenaData::updateBattleList(TMInputStream* s) {
    // Works on a copy, so members and name survive the update while a broken message leaves
    // teamInfo untouched.
    Json::Value team = objectOr(teamInfo);
    team["teamLeftFreeBattleTimes"] = s->readInt();
    team["teamScore"] = s->readInt();
    team["teamRank"] = s->readInt();
    team["scoreClearTimes"] = s->readInt();
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(32);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value o(Json::objectValue);
        o["severName"] = s->readString();
        o["zoneName"] = s->readString();
        o["teamId"] = s->readInt();
        o["teamName"] = s->readString();
        o["score"] = s->readInt();
        o["teamRank"] = s->readInt();
        list.append(o);
    }
    if (s->isOverrun()) return false;
    teamInfo = team;
    battleList = list;
    engine::log("team arena: %d opponent(s)", static_cast<int>(list.size()));
    return true;
}

// The position of a row counts: onExchangeGot finds its row by position in this array, not by the
// "index" field.
bool ReturnArenaData::returnExchangeTime(TMInputStream* s) {
    Json::Value rows(Json::arrayValue);
    const unsigned n = s->readCount(20);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value r(Json::objectValue);
        r["index"] = s->readInt();
        r["count"] = s->readInt();
        r["cost"] = s->readInt();
        r["lasttime"] = s->readInt();
        rows.append(r);
    }
    if (s->isOverrun()) return false;
    exchangeTimes = rows;
    return true;
}

// exchangeIndex must name the exchanged row before the answer arrives. If it fits no row, no time
// is noted, but the result is still true because the reward has been credited.
bool ReturnArenaData::onExchangeGot(TMInputStream* s) {
    // The whole bundle and the time must be there before anything is credited.
    if (!KTWireScan(s).bundle().ints(1).ok()) return false;
    if (!ReturnMessageData::readRewardBundle(s, false)) return false;
    const int when = s->readInt();
    if (s->isOverrun()) return false;
    // A row the list no longer has is not grown into.
    if (exchangeTimes.isArray() && exchangeIndex >= 0 && exchangeIndex < static_cast<int>(exchangeTimes.size()) &&
        exchangeTimes[exchangeIndex].isObject())
        exchangeTimes[exchangeIndex]["lasttime"] = when;
    return true;
}

// Additions and totals alternate in the message: the additions go to teamUserScore, the totals to
// the player's base data and to teamInfo.
void ReturnArenaData::returnTeamUserScore(TMInputStream* s) {
    const int userAdd = s->readInt();
    const int personal = s->readInt();
    const int teamAdd = s->readInt();
    const int teamScore = s->readInt();
    if (s->isOverrun()) return;
    teamUserScore = Json::Value(Json::objectValue);
    teamUserScore["userAddScore"] = userAdd;
    teamUserScore["teamAddScore"] = teamAdd;
    ReturnBaseData::instance()->arenaScore = personal;
    teamInfo = objectOr(teamInfo);
    teamInfo["teamScore"] = teamScore;
    engine::log("team arena: personal %d, team %d", userAdd, teamAdd);
}

// Anything but an array becomes an empty list, so readers can count on an array.
void ReturnArenaData::setInviteInfo(const Json::Value& list) {
    invitersInfo = list.isArray() ? list : Json::Value(Json::arrayValue);
}

void ReturnArenaData::setTeamInfoByValue(const char* key, int value) {
    teamInfo = objectOr(teamInfo);
    teamInfo[key] = value;
}

// Points into teamInfo, so copy the value before changing or replacing teamInfo.
const Json::Value& ReturnArenaData::teamPlayers() const { return kt::json::member(teamInfo, "teamPlayers"); }

int ReturnArenaData::teamId() const { return kt::json::intAt(teamInfo, "teamId"); }

void ReturnArenaData::removeTeamMember(int playerId) {
    // A copy, so the loop does not depend on teamInfo while the new list is built.
    const Json::Value old = teamPlayers();
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& m : old) {
        // Filters by id and keeps the order of the rest; an id that is not in the team leaves the
        // list as it was.
        if (kt::json::intAt(m, "playerId") != playerId) kept.append(m);
    }
    teamInfo = objectOr(teamInfo);
    teamInfo["teamPlayers"] = kept;
}

// With members A, B, C the pair (0, 2) gives C, B, A, while (1, 3) is ignored. The range check
// also makes sure that the list exists, so the lookups below can't create or lengthen it.
void ReturnArenaData::updateTeamMemberPos(int a, int b) {
    const int n = kt::json::size(teamPlayers());
    if (a == b || a < 0 || b < 0 || a >= n || b >= n) return;
    Json::Value& list = teamInfo["teamPlayers"];
    std::swap(list[a], list[b]);
}

void ReturnArenaData::clearForLogin() {
    // Has to come before the assignments below, which would otherwise destroy the old values on
    // the spot.
    kt::frees::moveOut({&teamInfo, &battleList, &invitersInfo, &invitersFriends, &invitersCoalition, &inviteMessages,
                        &exchangeTimes, &teamUserScore});
    // Lists restart as empty arrays and the team values as empty objects, the types that the other
    // methods store.
    battleList = invitersInfo = invitersFriends = invitersCoalition = inviteMessages = exchangeTimes =
        Json::Value(Json::arrayValue);
    teamInfo = teamUserScore = Json::Value(Json::objectValue);
    visitTitle.clear();
    seachType = 0;
    // Runs last, so what it sets up is not wiped by the resets above.
    init();
}
