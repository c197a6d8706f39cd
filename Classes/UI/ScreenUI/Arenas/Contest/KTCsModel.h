// What the client knows of the cross-server contest: the season's schedule, the state,
// the player's part in it, the qualifier list, the bracket, the tapped bracket entry with
// its opponent and the bet figures. Filled by the "em", "eo", "eb" and "el" readers; the
// controller writes the two bet figures of "ec" and "ep" itself. Kept for the run.
//
// A reply cut short (or with counts its bytes cannot hold) changes nothing: each reader
// reads into copies and takes them only when the whole reply was there.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ActivityDate.h"
#include "engine/Object.h"

class TMInputStream;

// One row of the qualifier list.
struct Participants {
    std::string playerId;  // "<server id>_<user id>"
    std::string playerName;
    std::string serverName;
    int rank = 0;
    std::array<int, 3> heroes{};  // hero card ids, 0 = none
};

// Seconds since the epoch of [year, month, day, hour, minute, second] in local time; the
// zone's own daylight-saving rule applies (a date of summer time keeps its hour).
long getTimeT(const Json::Value& date);

class KTCsModel : public engine::Object {
public:
    // The contest states the server sends.
    static constexpr int kStateEntry = 0;
    static constexpr int kStateWaitQualifier = 1;
    static constexpr int kStateQualifier = 2;
    static constexpr int kStateFirstFinal = 3;
    static constexpr int kStateLastFinal = 12;
    static constexpr int kStateOver = 13;
    // Bracket rounds: 32, 16, 8, 4 and 2 entries, then the champion.
    static constexpr int kRounds = 6;

    virtual const std::vector<Participants>& getParticipants() const { return participants; }
    virtual void setParticipants(std::vector<Participants> rows) { participants = std::move(rows); }

    // ---- readers (the stream right after the status); false: cut short, nothing changed
    bool init(TMInputStream* stream);           // "em"
    bool initArena(TMInputStream* stream);      // "eo"
    bool challengeList(TMInputStream* stream);  // "eb": the last row is the player's own
    bool visitList(TMInputStream* stream);      // "el"

    // Back to knowing nothing (the next account's login); the same object stays.
    void clear();

    // The schedule of the season from config "acrossServerBattle".
    void computeSchedule(int season);

    // Entries of a bracket round ("0" to "5"); null when the round is absent.
    const Json::Value& round(int r) const;
    // The bracket round a state plays: 3-4 give 0, ... 11-12 give 4; -1 for other states.
    static int roundOfState(int state);
    // Entrants of bracket round r: 32, 16, 8, 4, 2, 1.
    static int entriesOfRound(int r);

    ActivityDate preliminariesBegin, preliminariesEnd;
    ActivityDate qualifierBegin, qualifierEnd;
    ActivityDate strong16End, strong8End, strong4End, halfFinalsEnd, finalsEnd;
    ActivityDate nextSeasonBegin;
    int season = 0;
    int state = 0;
    bool isParticipant = false;
    int countDownEnd = 0;  // server seconds
    int rank = 0;
    std::vector<Participants> participants;
    std::string championFirst, championSecond;
    Json::Value arena{Json::objectValue};
    // Moves whenever an "eo" reply replaces the bracket.
    uint64_t arenaStamp = 0;
    Json::Value selectedPlayer{Json::objectValue};
    Json::Value selectedOpponent{Json::objectValue};
    int placedBet = 0;
    int betTotal = 0;
    int pendingBet = 0;

private:
    // n rows of the qualifier layout; false when cut short.
    static bool readRows(TMInputStream* s, std::vector<Participants>& rows);
    static int countDownFrom(int secondsLeft);
};
