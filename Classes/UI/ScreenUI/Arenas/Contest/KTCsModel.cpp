/*
 * Turns the contest's replies into the figures its views draw from. Each reader takes its fields
 * from the stream in the order they were sent, tests for an overrun and only then writes to the
 * model, so that test must stay ahead of the first assignment. Seconds left become an end in
 * server time, and the season's number shifts the configured dates. The two list readers share one
 * row parser and differ in what they make of the last row. State and countdown end are written by
 * both the state reply and the bracket reply, so the later one holds.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

using kt::json::element;
using kt::json::member;
using kt::json::toInt;

namespace {

// The least bytes of one qualifier row (six ints or string lengths) and of one bracket
// entry (seven): counts are capped by what the reply can still hold.
constexpr unsigned kRowBytes = 24;
// Seven fields of four bytes: the leading int, three string lengths, holders, side and the hero
// count. A field added to the entry loop in initArena has to be added here as well.
constexpr unsigned kEntryBytes = 28;
constexpr unsigned kRoundBytes = 4;

// A bracket entry's keys, held by the entries without a copy of their text each.
const Json::StaticString kPlayerId("player_id"), kPlayerName("player_name"), kServerName("sever_name"),
    kHolders("player_holders"), kSide("player_state"), kHeroes("player_heros"), kTeamWait("player_teamWait"),
    kTeamFight("player_teamFight"), kWin("player_win");

}  // namespace

// std::tm counts years from 1900 and months from 0, so [2015, 3, 1, ...] is stored as 115 and 2.
// mktime carries fields that are out of range into the next unit, and gives -1 for a time it
// cannot express.
long getTimeT(const Json::Value& date) {
    std::tm t{};
    t.tm_year = toInt(element(date, 0)) - 1900;
    t.tm_mon = toInt(element(date, 1)) - 1;
    t.tm_mday = toInt(element(date, 2));
    t.tm_hour = toInt(element(date, 3));
    t.tm_min = toInt(element(date, 4));
    t.tm_sec = toInt(element(date, 5));
    // The zone decides whether the date falls in summer time: a forced "no" moves the
    // hours of every summer date by one.
    t.tm_isdst = -1;
    return static_cast<long>(std::mktime(&t));
}

// Two states make a round, so state 8 gives (8 - 3) / 2 = 2. The range test must come first:
// division rounds toward zero, and state 2 would otherwise pass as round 0.
int KTCsModel::roundOfState(int state) {
    if (state < kStateFirstFinal || state > kStateLastFinal) return -1;
    return (state - kStateFirstFinal) / 2;
}

// Each round halves the field: 32 >> 2 is 8 and 32 >> 5 is 1, the champion. The range test also
// keeps the shift from a negative or oversized count, which the language leaves undefined.
int KTCsModel::entriesOfRound(int r) { return r >= 0 && r < kRounds ? 32 >> r : 0; }

const Json::Value& KTCsModel::round(int r) const { return member(arena, r); }

// Ends one second after the time left: at server time 1000 with 60 seconds left it gives 1061. The
// clamped sums stand in for plain ones, which a huge figure in a reply could overflow.
int KTCsModel::countDownFrom(int secondsLeft) {
    const int now = ReturnBaseData::instance()->getCurrentServerTime();
    return kt::clamped::add(kt::clamped::add(now, secondsLeft), 1);
}

// The configured dates are those of season 1, and season n lies n - 1 intervals later. With 336
// hours between seasons, season 3 is moved by 2 * 336 * 3600 = 2419200 seconds. The products are
// 64 bits wide because the season number comes from a reply and could overflow an int.
void KTCsModel::computeSchedule(int seasonNumber) {
    const Json::Value& cfg = KTStatic::shared()->getConfigJson("acrossServerBattle");
    const int64_t interval = static_cast<int64_t>(toInt(member(cfg, "intervalHours"))) * 3600;
    const int64_t offset = (static_cast<int64_t>(seasonNumber) - 1) * interval;
    // Each phase is configured as a pair of dates: end 0 picks its start and 1 its finish.
    auto at = [&](const char* key, int end, int64_t shift) {
        ActivityDate d;
        d.parseTime(static_cast<long>(getTimeT(element(member(cfg, key), end)) + shift));
        return d;
    };
    preliminariesBegin = at("preliminaries", 0, offset);
    preliminariesEnd = at("preliminaries", 1, offset);
    qualifierBegin = at("qualifier", 0, offset);
    qualifierEnd = at("qualifier", 1, offset);
    strong16End = at("16strong", 1, offset);
    strong8End = at("8strong", 1, offset);
    strong4End = at("4strong", 1, offset);
    halfFinalsEnd = at("halfFinals", 1, offset);
    finalsEnd = at("finals", 1, offset);
    nextSeasonBegin = at("preliminaries", 0, offset + interval);
}

// The list is emptied through its virtual setter, so an override takes part. The stamp moves on
// instead of returning to 0, where it could equal one that somebody noted earlier and hide that
// the bracket is gone.
void KTCsModel::clear() {
    for (ActivityDate* d : {&preliminariesBegin, &preliminariesEnd, &qualifierBegin, &qualifierEnd, &strong16End,
                            &strong8End, &strong4End, &halfFinalsEnd, &finalsEnd, &nextSeasonBegin}) {
        *d = ActivityDate{};
    }
    season = state = countDownEnd = rank = 0;
    isParticipant = false;
    setParticipants({});
    championFirst.clear();
    championSecond.clear();
    arena = Json::Value(Json::objectValue);
    ++arenaStamp;
    selectedPlayer = Json::Value(Json::objectValue);
    selectedOpponent = Json::Value(Json::objectValue);
    placedBet = betTotal = pendingBet = 0;
}

// The state decides what follows it: two champion names for a finished season, otherwise the
// player's part, rank and seconds left. The fields of the other kind keep their former values in
// the model.
bool KTCsModel::init(TMInputStream* s) {
    const int newSeason = s->readInt();
    const int newState = s->readInt();
    std::string first, second;
    int participant = 0, newRank = 0, seconds = 0;
    if (newState == kStateOver) {
        first = s->readString();
        second = s->readString();
    } else {
        participant = s->readInt();
        newRank = s->readInt();
        seconds = s->readInt();
    }
    if (s->isOverrun()) return false;
    season = newSeason;
    computeSchedule(season);
    state = newState;
    if (state == kStateOver) {
        championFirst = first;
        championSecond = second;
    } else {
        isParticipant = participant != 0;
        rank = newRank;
        countDownEnd = countDownFrom(seconds);
    }
    return true;
}

// A count below 1 is a complete reply that leaves bracket, state and countdown as they are.
// Otherwise the rounds are built in a local object, which replaces the bracket once the state and
// seconds behind them were read too.
bool KTCsModel::initArena(TMInputStream* s) {
    const int n = s->readInt();
    if (n < 1) return !s->isOverrun();
    // The count read again from the bytes left: a round takes at least its own count.
    const unsigned rounds =
        std::min<unsigned>(static_cast<unsigned>(n), static_cast<unsigned>(s->getRemain()) / kRoundBytes);
    if (rounds < static_cast<unsigned>(n)) return false;
    Json::Value bracket(Json::objectValue);
    for (unsigned r = 0; r < rounds; ++r) {
        Json::Value& entries = bracket[kt::json::key(static_cast<int>(r))];
        entries = Json::Value(Json::arrayValue);
        const unsigned c = s->readCount(kEntryBytes);
        for (unsigned i = 0; i < c && !s->isOverrun(); ++i) {
            Json::Value e(Json::objectValue);
            // Not kept, but it has to be read for the strings after it to start at the right byte.
            s->readInt();
            e[kPlayerId] = s->readString();
            e[kPlayerName] = s->readString();
            e[kServerName] = s->readString();
            e[kHolders] = s->readInt();
            e[kSide] = s->readInt();
            Json::Value heroes(Json::arrayValue);
            const unsigned k = s->readCount(4);
            for (unsigned h = 0; h < k; ++h) heroes.append(s->readInt());
            // Moved, not copied: the bracket arrives whole in one frame with its screen.
            e[kHeroes] = std::move(heroes);
            // The two states in which this round is played, the reverse of roundOfState: round 2
            // gives 3 + 2 * 2 = 7 to wait and 8 to fight.
            const int wait = kt::clamped::add(3, kt::clamped::mul(2, static_cast<int>(r)));
            e[kTeamWait] = wait;
            e[kTeamFight] = kt::clamped::add(wait, 1);
            e[kWin] = -1;
            entries.append(std::move(e));
        }
        if (s->isOverrun()) return false;
    }
    const int newState = s->readInt();
    const int seconds = s->readInt();
    if (s->isOverrun()) return false;
    arena = std::move(bracket);
    ++arenaStamp;
    state = newState;
    countDownEnd = countDownFrom(seconds);
    return true;
}

// On failure the rows read so far stay in the vector, so callers pass a local one and drop it.
bool KTCsModel::readRows(TMInputStream* s, std::vector<Participants>& rows) {
    const unsigned n = s->readCount(kRowBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Participants p;
        s->readInt();
        p.playerId = s->readString();
        p.playerName = s->readString();
        p.serverName = s->readString();
        p.rank = s->readInt();
        const unsigned k = s->readCount(4);
        // Only three faces fit a row; the rest are read past.
        for (unsigned h = 0; h < k; ++h) {
            const int id = s->readInt();
            if (h < p.heroes.size()) p.heroes[h] = id;
        }
        rows.push_back(std::move(p));
    }
    return !s->isOverrun();
}

// Of 33 rows, 32 are listed and the last only sets the rank, which is therefore taken before the
// row is dropped. An empty list leaves the rank as it was.
bool KTCsModel::challengeList(TMInputStream* s) {
    std::vector<Participants> rows;
    if (!readRows(s, rows)) return false;
    // The last row is the player's own standing; an empty list has none.
    if (!rows.empty()) {
        rank = rows.back().rank;
        rows.pop_back();
    }
    setParticipants(std::move(rows));
    return true;
}

// Here the last row is a player like the others, so it stays in the list and the rank is not
// touched.
bool KTCsModel::visitList(TMInputStream* s) {
    std::vector<Participants> rows;
    if (!readRows(s, rows)) return false;
    setParticipants(std::move(rows));
    return true;
}
