// The achievements: the daily, growth and companion task lists as the server sent them,
// the day-score boxes, the day score, the task whose reward was asked for last, and the
// growth tasks cut into their chains. Made on first use, kept for the run.
//
// This build holds the fields and the daily-task lookup; the readers come with the
// achievements window.
#pragma once

#include <json/json.h>

#include <vector>

#include "framework/KTShared.h"

class ReturnAchievementData : public KTShared<ReturnAchievementData> {
public:
    virtual ~ReturnAchievementData() = default;
    virtual bool init() {
        selectedTaskId = 0;
        dayScore = 0;
        return true;
    }

    // A copy of the daily task record with this "id" (the last when several match); null
    // when none does.
    Json::Value getDailyTaskData(int id) const;

    Json::Value dailyTasks;
    Json::Value growthTasks;
    Json::Value companionTasks;
    // One claim flag per day-score box.
    Json::Value boxStates;
    int selectedTaskId = 0;
    // Runs of consecutive growth tasks of one "type", in list order.
    std::vector<Json::Value> growthGroups;
    int dayScore = 0;

private:
    friend class KTShared<ReturnAchievementData>;
    ReturnAchievementData() = default;
};
