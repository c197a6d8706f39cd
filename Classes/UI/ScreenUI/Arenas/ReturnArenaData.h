// The arena for teams of three: the player's team, the opponents offered, the invitation
// candidates and the invitations received, the score exchange, and what the screens of
// the arena share. Made on first use; emptied when the game returns to the login screen.
//
// Every reader reads its reply into copies and keeps them only when the reply was whole:
// a cut reply changes nothing and returns false.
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

    // "yo": the own team, the personal score into the player record, then the members.
    bool updateTeamInfo(TMInputStream* stream);
    // "ym" (and the tail of "yo"): the members of the team asked for.
    bool updateTeamMemberInfo(TMInputStream* stream);
    // "yc": the candidates shown by the invitation screen.
    bool updateInvitersInfo(TMInputStream* stream);
    // "yt": the friends, then the coalition members.
    bool updateInvitersInfo_type(TMInputStream* stream);
    // "yj": the invitations received.
    bool updateInviteMessages(TMInputStream* stream);
    void cleanInviteMessages();
    // "yg": the team's counters, then the opponents.
    bool updateBattleList(TMInputStream* stream);
    // "yr": the score exchange's rows.
    bool returnExchangeTime(TMInputStream* stream);
    // "yk": the reward bundle, then the exchange's server time as the row's "lasttime".
    bool onExchangeGot(TMInputStream* stream);
    // The head of "yh": "userAddScore", the player's personal score, "teamAddScore" and
    // the team score; the two changes into teamUserScore (logged), the totals into the
    // player record and teamInfo.
    void returnTeamUserScore(TMInputStream* stream);

    void setInviteInfo(const Json::Value& list);
    void setTeamInfoByValue(const char* key, int value);
    // Drops every member with that id, keeping the order of the others.
    void removeTeamMember(int playerId);
    // Swaps two members; positions outside the list change nothing.
    void updateTeamMemberPos(int a, int b);

    // The members "ym" last filled, and the own team's id.
    const Json::Value& teamPlayers() const;
    int teamId() const;

    // Back to the state of a new run (the login screen).
    void clearForLogin();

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
