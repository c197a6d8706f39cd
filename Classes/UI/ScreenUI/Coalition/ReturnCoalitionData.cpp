#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"

#include <algorithm>

#include "Classes/data/KTJson.h"

bool ReturnCoalitionData::init() {
    leaveWay_ = 0;
    timeOver_ = 0;
    staffLeaveId_ = 0;
    return true;
}

void ReturnCoalitionData::clearUserTaskList() {
    const int resets = kt::json::intAt(taskBoard, "canFresh");
    if (!taskBoard.isObject()) taskBoard = Json::Value(Json::objectValue);
    taskBoard["cdList"] = Json::Value(Json::arrayValue);
    taskBoard["canFresh"] = std::max(resets - 1, 0);
}
