#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"

#include "Classes/data/KTJson.h"

Json::Value ReturnAchievementData::getDailyTaskData(int id) const {
    Json::Value found;
    if (!dailyTasks.isArray()) return found;
    for (const Json::Value& task : dailyTasks) {
        if (kt::json::has(task, "id") && kt::json::intAt(task, "id") == id) found = task;
    }
    return found;
}
