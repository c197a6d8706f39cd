// The coalition model: everything the client knows of the player's coalition and of
// coalition battles, as sixteen documents the replies fill and eight integers the
// screens and the replies share. Made on first use, kept for the run; the return to the
// login screen clears it (clearForLogin), so one account's coalition never shows in the
// next one's session.
//
// Every reader takes the reply's stream right after the status and is called on status 0
// only. A reader parses its whole reply before it keeps anything: a reply cut short (or a
// count larger than the bytes left can hold) changes nothing, posts nothing and returns
// false. The player's own coalition id is selfInfo's "factionId" (0: in no coalition).
//
// Documents (keys as the server's fields):
//   coalitionList / attackTargets  [{serverName, factionId, factionName, level, members,
//                                    creator, serverid}]
//   selfInfo        {factionId, personalRes, factionValue, selfDuty, applyFactionId [ids]}
//   coalitionInfo   the record: factionId, factionName, factionLv, factionMaster,
//                   factionViceMaster, faction{Captain,ViceCaptain,Member}Cnt,
//                   factionTotalRes, factionProtectRes, factionStatminaCnt,
//                   factionStatminaRecoverTime, factionAllocateResTime,
//                   factionIsopenBoss, factionBossBeginTime
//   memberSlots     [null, duty 1 .. duty 5]: null or slots {memberId (0 vacant),
//                   memberName, memberLv, memberValue, heros, memberDuty, memberPosIndex}
//   applicationList [{id, name, date}]          notice {message}
//   taskBoard       {canFresh, freshedTimes, cdList [{task_index, child_index, times,
//                   lastExeTimestamp}]}
//   taskResult      {silver_get, exp_get, drop_type, drop_data, hero_get, item_get}
//   taskProgressResult {updates, allUsers, scoreGot}
//   shopTimes       [time of the last exchange by coalition-shop index]
//   eventList       [{text, data}]              defenceList [{id, name, level, heros}]
//   scoreList       [{factionId, factionSid, score}], one entry per coalition and server
//   positionInfo    {targets [{uid, uName, level, heros}], hold [{pos, holdName}], times}
//   battleResult    {result, score}
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/net/KTKeptRequests.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;

// Duty codes of selfDuty and memberDuty; the appointment request carries 5 - duty.
enum CoalitionDuty : int {
    kDutyNone = 0,  // selfDuty only: in no coalition
    kDutyMember = 1,
    kDutyViceCaptain = 2,
    kDutyCaptain = 3,
    kDutyViceMaster = 4,
    kDutyMaster = 5,
};

class ReturnCoalitionData : public engine::Object, public KTShared<ReturnCoalitionData> {
public:
    using KTShared<ReturnCoalitionData>::shared;
    virtual bool init();

    // ---- record, members and duties (ReturnCoalitionDataRecord.cpp) ------------------
    // "ll": the page replaces coalitionList; a world page posts 126, an own-server page
    // asks for the own state ("ls") first.
    bool returnllCommand(TMInputStream* stream);
    // One list of coalition entries; check the stream for a cut.
    static Json::Value getUnionList(TMInputStream* stream);
    // "ls": selfInfo; 126 for the own server's list, then 129.
    bool returnlsCommand(TMInputStream* stream);
    // "le": the coalition applied to (takeApplication) joins applyFactionId; 127. The
    // reply carries nothing.
    void returnleCommand(int coalitionId);
    // "lc": the founder's own state until "ls" names the coalition.
    void updateCoalitonId();
    // "ln": the record; opens the hub, or with timeOver set posts 129 and 156.
    bool returnFactionData(TMInputStream* stream);
    // "lq": the member slots; 143, 129.
    bool returnMemberData(TMInputStream* stream);
    // The member fields after a memberId; false when the stream was cut.
    static bool updateMemeberInfo(Json::Value& slot, TMInputStream* stream, CoalitionDuty duty, int position);
    // "ld": the officer counts; 147.
    bool onAppointScuccess(TMInputStream* stream);
    // "ly" and "lg": the player is in no coalition any more; 128.
    void onLeaveFaction();
    // The push "l4": the member's slot is vacated and the counts recounted; 129.
    void staffChanged(int memberId);
    // "lu": one level up, its price paid, the level-up popup opened; 129.
    void onLvUpSuccess();
    // "lv": the join applications.
    bool returnUnionMemberApplicationsData(TMInputStream* stream);
    void clearUnionMemberApplicationsData();
    // "lo" and "lb": the notice.
    bool getCoalitionNoticeData(TMInputStream* stream);
    // Each "lb" sent keeps its text for its reply; a refused one opens the editor again
    // with that text, so nothing typed is lost. takeNotice is false when none is waiting.
    void keepNotice(std::string text);
    bool takeNotice(std::string& text);
    void noticeRefused(const std::string& text);

    // A copy of the member's slot, or null.
    Json::Value getMemberDataWithId(int memberId) const;
    // The member's slot becomes vacant, in place.
    void removeMemberWithId(int memberId);
    // After an appointment: the member (a copy of its slot) moves to the cell's slot
    // ({cellDuty, cellPos}); duty 1 appends it to the plain members, any other duty swaps
    // it with the slot's holder (or vacancy).
    void adjustStaff(Json::Value cell, Json::Value member);
    // Plain members: all but the master, the vice master and the officers.
    int getCivilianCnt() const;
    // Masters and vice masters start battles, retreat and change defenders.
    bool ableToStartAFight() const;
    bool ableToExchangeDefPosition() const;
    // Each "le" sent keeps the coalition it names for its reply, which takes it back (on
    // every status); leId when none is waiting.
    void keepApplication(int coalitionId);
    int takeApplication();

    // ---- tasks, shop and resources (ReturnCoalitionDataTasks.cpp) --------------------
    bool returnjlCommand(TMInputStream* stream);
    bool returnjeCommand(TMInputStream* stream);
    bool returnjaCommand(TMInputStream* stream);
    bool returnlxCommand(TMInputStream* stream);
    bool returnlxCommandOthersRefreshed(TMInputStream* stream);
    // Empties the task cooldown list and spends one cooldown reset (never below 0); also
    // the "jr" reply.
    void clearUserTaskList();
    bool returnUnionShopData(TMInputStream* stream);
    bool returnExchangeUnionShopItemData(TMInputStream* stream);
    bool onAllocatedResSuccess(TMInputStream* stream);
    bool returnEventsData(TMInputStream* stream);
    // "5c" and "5j": the coalition's resources after a declaration or a collection.
    bool countryWarChangeRes(TMInputStream* stream);

    // 0 nothing left to do, 1 some child task cooling down, 2 something ready and none
    // cooling.
    int getUnionTaskState() const;
    // The next task-progress refresh: silver while freshedTimes is 0, gold afterwards.
    int getCleanTaskPrice() const;
    bool ableToRrefreshTask() const;
    // 1-based place of the member in defenceList; 0 when not there.
    int defPosOfPlayer(int memberId) const;
    void calculateResLeft(int cost);
    int updatePersonalResourceWithDelta(int delta);
    void countryWarChangePersonalRes(int value);

    // ---- defence and coalition battles (ReturnCoalitionDataBattles.cpp) --------------
    bool returnUnionDefListData(TMInputStream* stream);
    bool returnUnionSetDefPosData(TMInputStream* stream);
    bool returnStartFightData(TMInputStream* stream);
    bool returnl8Data(TMInputStream* stream);
    // "lj": 150, then the positions and the position screen.
    bool returnljData(TMInputStream* stream);
    bool returnUpdateInfo(TMInputStream* stream);
    bool returnFightTimes(TMInputStream* stream);
    // "lz", reached through the battle player in battle mode 103.
    bool returnAttackPos(TMInputStream* stream);
    bool getCoalitionBattleResult(TMInputStream* stream);

    // Everything back to the state of a new run; the task board only loses its
    // cooldowns and one reset (clearUserTaskList). The return to the login screen.
    void clearForLogin();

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
    // The outcome of the last position attack: 0 lost, 100 won without a fight.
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

    // The player's coalition id from selfInfo, 0 without one.
    int ownCoalitionId() const;
    int selfDuty() const;

    Json::Value taskProgressResult;
    Json::Value coalitionList;
    Json::Value selfInfo;
    Json::Value eventList;
    Json::Value taskResult;
    Json::Value taskBoard;
    Json::Value coalitionInfo;
    Json::Value memberSlots;
    Json::Value shopTimes;
    Json::Value defenceList;
    Json::Value attackTargets;
    Json::Value scoreList;
    Json::Value positionInfo;
    // Join applications of the last "lv" reply (an array); the launcher counts them.
    Json::Value applicationList;
    Json::Value notice;
    Json::Value battleResult;
    // The shop entry the last "xn" reply named; -1 when it named none of the shop's.
    int lastExchangedEntry = -1;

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
    // The coalition each pending "le" names.
    KTKeptRequests<int> applications_;
    // The text each pending "lb" sends.
    KTKeptRequests<std::string> notices_;
};
