#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"

bool ReturnCoalitionData::init() { return true; }

void ReturnCoalitionData::clearUserTaskList() {
    userTaskListJson = Json::Value(Json::arrayValue);
    canFresh = 0;
}
