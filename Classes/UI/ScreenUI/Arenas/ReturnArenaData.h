// The arena for teams of three: the player's team, the opponents offered, the invitation
// candidates and the invitations received, the score exchange, and what the screens of
// the arena share. Made on first use, kept for the run.
//
// This build holds the fields and reads the score changes at the head of a "yh" battle
// series; the other readers come with the arena screens.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnArenaData : public KTShared<ReturnArenaData> {
public:
    virtual bool init() {
        inArenaLayer = false;
        teamViewMode = 0;
        scoreWarningPending = true;
        exchangeIndex = 0;
        return true;
    }
    // 0 the invitation screen shows a candidate list, 1 the results of a name search.
    virtual int get_seachType() const { return seachType; }
    virtual void set_seachType(int v) { seachType = v; }
    virtual bool get_inArenaLayer() const { return inArenaLayer; }
    virtual void set_inArenaLayer(bool v) { inArenaLayer = v; }

    // The head of "yh": "userAddScore", the player's personal score, "teamAddScore" and
    // the team score; the two changes into teamUserScore (logged), the totals into the
    // player record and teamInfo.
    void returnTeamUserScore(TMInputStream* stream);

    Json::Value teamInfo;
    Json::Value battleList;
    Json::Value invitersInfo;
    Json::Value invitersFriends;
    Json::Value invitersCoalition;
    Json::Value inviteMessages;
    Json::Value exchangeTimes;
    Json::Value teamUserScore;
    std::string visitTitle;
    // What the next "ym" reply opens: 0 the team management, 1 another team's roster,
    // 2 nothing.
    int teamViewMode = 0;
    bool scoreWarningPending = true;
    int seachType = 0;
    bool inArenaLayer = false;
    int exchangeIndex = 0;

private:
    friend class KTShared<ReturnArenaData>;
    ReturnArenaData() = default;
};
