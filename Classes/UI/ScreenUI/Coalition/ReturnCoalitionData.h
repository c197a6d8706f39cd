// The coalition model: everything the client knows of the player's coalition and of
// coalition battles, as sixteen documents the replies fill and eight integers the
// screens and the replies share. Made on first use, kept for the run; returning to the
// login screen only empties the task cooldowns (clearUserTaskList).
//
// This build holds the documents, the integers and the cooldown reset; the readers come
// with the coalition screens.
#pragma once

#include <json/json.h>

#include "engine/Object.h"
#include "framework/KTShared.h"

class ReturnCoalitionData : public engine::Object, public KTShared<ReturnCoalitionData> {
public:
    using KTShared<ReturnCoalitionData>::shared;
    virtual bool init();

    // Empties the task cooldown list and spends one cooldown reset (never below 0);
    // also the "jr" reply.
    void clearUserTaskList();

    // 1 the world list, 0 the own server's.
    virtual int get_coaType() const { return coaType_; }
    virtual void set_coaType(int v) { coaType_ = v; }
    // 1 while the coalition list shows a search result.
    virtual int get_isSearch() const { return isSearch_; }
    virtual void set_isSearch(int v) { isSearch_ = v; }
    // The coalition last applied to.
    virtual int get_leId() const { return leId_; }
    virtual void set_leId(int v) { leId_ = v; }
    // 1 left on the player's own request, 2 removed, 0 not yet.
    virtual int get_leaveWay() const { return leaveWay_; }
    virtual void set_leaveWay(int v) { leaveWay_ = v; }
    virtual int get_isSuccessAtk() const { return isSuccessAtk_; }
    virtual void set_isSuccessAtk(int v) { isSuccessAtk_ = v; }
    virtual int get_winThePos() const { return winThePos_; }
    virtual void set_winThePos(int v) { winThePos_ = v; }
    // Non-zero: the next "ln" reply refreshes instead of opening the hub.
    virtual int get_timeOver() const { return timeOver_; }
    virtual void set_timeOver(int v) { timeOver_ = v; }
    // The member the last "l4" push removed.
    virtual int get_staffLeaveId() const { return staffLeaveId_; }
    virtual void set_staffLeaveId(int v) { staffLeaveId_ = v; }

    Json::Value taskProgressResult;
    // The player's coalition, 0 without one.
    int factionId = 0;
    // Join applications of the last "lv" reply (an array).
    Json::Value joinApplications;
    Json::Value coalitionList;
    Json::Value selfInfo;
    Json::Value eventList;
    Json::Value taskResult;
    // "canFresh", "freshedTimes" and the cooldown list "cdList".
    Json::Value taskBoard;
    Json::Value coalitionInfo;
    Json::Value memberSlots;
    Json::Value shopTimes;
    Json::Value defenceList;
    Json::Value attackTargets;
    Json::Value scoreList;
    Json::Value positionInfo;
    Json::Value applicationList;
    Json::Value notice;
    Json::Value battleResult;

private:
    friend class KTShared<ReturnCoalitionData>;
    ReturnCoalitionData() = default;

    int coaType_ = 0;
    int isSearch_ = 0;
    int leId_ = 0;
    int leaveWay_ = 0;
    int isSuccessAtk_ = 0;
    int winThePos_ = 0;
    int timeOver_ = 0;
    int staffLeaveId_ = 0;
};
