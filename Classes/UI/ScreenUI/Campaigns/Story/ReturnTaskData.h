// The story campaign's progress as the server reports it: the phases of the chapter on
// screen and the last mission reward, with the context of the requests in flight (the
// chapter, the phase, whether a boss fight spends a free challenge). Made on first use,
// kept for the run and never reset: each reply replaces what it reads.
//
// The readers take a reply whole or not at all: a reply cut anywhere changes nothing and
// answers false. The queries read phaseList and the phase table of the record's line
// (heroTaskMode).
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "Classes/net/KTKeptRequests.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnTaskData : public KTShared<ReturnTaskData> {
public:
    // Drop types of a mission reward.
    enum Drop { kDropNone = 0, kDropHero = 1, kDropItem = 2, kDropBox = 3, kDropPetSplit = 4 };

    virtual ~ReturnTaskData() = default;
    virtual bool init() { return true; }
    void clearForLogin() {
        // The progress list stays a list: a reply read after the clear appends to it.
        kt::frees::moveOut(phaseList, missionReward);
        phaseList = Json::Value(Json::arrayValue);
        currentChapter = currentPhase = bossRetry = 0;
        phaseWasCompleted = false;
        keptMissions.clear();
        keptBossFights.clear();
        keptBuys.clear();
    }

    // ---- queries ------------------------------------------------------------------------
    // The phase has an entry, or it is the first phase of its chapter.
    bool isPhaseUnlocked(int phaseId) const;
    // The phase's entry in phaseList is marked completed; false without an entry.
    bool isPhaseCompletedBefore(int phaseId) const;
    // 0 without an entry; with step s: 0 when s < i, "times" when s == i, the mission's
    // required completions when s > i.
    int getMissionCompleteProgress(int phaseId, int mission) const;
    bool isMissionCompleted(int phaseId, int mission) const;
    bool isMissionExecutable(int phaseId, int mission) const;
    // Every mission of the phase at once, as the list shows them: the phase's entry and
    // table row read once, not once a question.
    struct MissionState {
        int progress = 0;
        int required = 0;
        bool completed = false;
        bool executable = false;
    };
    std::vector<MissionState> missionStates(int phaseId) const;
    // The last mission's progress equals its required completions.
    bool isBossMissionExecutable(int phaseId) const;
    // The last entry's phase; the chapter's first phase when the list is empty.
    int getLatestUnlockedPhase(int chapterId) const;
    // "free_challenges" of the phase's entry; -1 without an entry.
    int getBossMissionFreeTimes(int phaseId) const;

    // ---- reply readers ----------------------------------------------------------------------
    bool returnTaskData(TMInputStream* stream);                    // "tt"
    bool returnTaskMissionExecuteData(TMInputStream* stream);      // "te" (the reward is held)
    bool returnTaskBossMissionExecuteData(TMInputStream* stream);  // "tl", after the battle block
    bool returnTaskBuyBossFreeTimes(TMInputStream* stream);        // "tb"

    // Progress entries of the chapter's phases: "phase_id", "is_completed", "step",
    // "times", "free_challenges".
    Json::Value phaseList;
    // "exp_get", "silver_get", "drop_type", "drop_data".
    Json::Value missionReward;
    // Chapter of the last "tt" (set by its caller), phase of the last "te", "tl" or "tb":
    // set at send, and by each reply to what its own request asked, before it is read.
    int currentChapter = 0;
    int currentPhase = 0;
    // 1 when the last boss fight spends one of the phase's free challenges.
    int bossRetry = 0;
    bool phaseWasCompleted = false;

    // ---- what each request in flight asked, per code, oldest first ---------------------
    struct PhaseAsk {
        int phase = 0;
        int retry = 0;
        bool completedBefore = false;
    };
    KTKeptRequests<PhaseAsk> keptMissions;    // "te"
    KTKeptRequests<PhaseAsk> keptBossFights;  // "tl"
    KTKeptRequests<PhaseAsk> keptBuys;        // "tb"
    // Called by each reply first, whatever its status: the oldest ask of the code becomes
    // the current phase (a boss fight's also its retry and completed-before flags). Without
    // one (nothing was kept on this connection) the fields stay as they are.
    // False when no mission request waits for its reply (a reply written twice).
    bool takeMissionAsk();
    void takeBossFightAsk();
    void takeBuyAsk();

private:
    friend class KTShared<ReturnTaskData>;
    ReturnTaskData() = default;

    const Json::Value* entryOf(int phaseId) const;
};
