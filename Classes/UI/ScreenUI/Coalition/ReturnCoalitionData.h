// The coalition model. This build keeps the coalition task board: the cooldown list of
// the player's tasks and whether the board may be refreshed. Made on first use, kept for
// the run.
#pragma once

#include <json/json.h>

#include "engine/Object.h"
#include "framework/KTShared.h"

class ReturnCoalitionData : public engine::Object, public KTShared<ReturnCoalitionData> {
public:
    using KTShared<ReturnCoalitionData>::shared;
    virtual bool init();

    // Empties the task cooldown list and clears the refresh flag (also the "jr" reply).
    void clearUserTaskList();

    Json::Value userTaskListJson;
    int canFresh = 0;

private:
    friend class KTShared<ReturnCoalitionData>;
    ReturnCoalitionData() = default;
};
