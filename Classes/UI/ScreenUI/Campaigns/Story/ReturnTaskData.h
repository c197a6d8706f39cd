// The story campaign's progress as the server reports it: the phases of the chapter on
// screen and the last mission reward, with the context of the request in flight (the
// chapter, the phase, whether a boss fight spends a free challenge). Made on first use,
// kept for the run and never reset: each reply replaces what it reads.
//
// This build holds the fields and the query the request builders use; the replies'
// readers and the screens' queries come with the campaign screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnTaskData : public KTShared<ReturnTaskData> {
public:
    virtual ~ReturnTaskData() = default;
    virtual bool init() { return true; }

    // The phase's entry in phaseList is marked completed; false without an entry.
    bool isPhaseCompletedBefore(int phaseId) const;

    // Progress entries of the chapter's phases: "phase_id", "is_completed", "step",
    // "times", "free_challenges".
    Json::Value phaseList;
    // "exp_get", "silver_get", "drop_type", "drop_data".
    Json::Value missionReward;
    // Chapter of the last "tt" (set by its caller), phase of the last "te", "tl" or "tb".
    int currentChapter = 0;
    int currentPhase = 0;
    // 1 when the last boss fight spends one of the phase's free challenges.
    int bossRetry = 0;
    bool phaseWasCompleted = false;

private:
    friend class KTShared<ReturnTaskData>;
    ReturnTaskData() = default;
};
