/*
 * Empties both stored replies; the waiting flag keeps its value.
 */
#include "Classes/UI/ScreenUI/DailyRewards/SevenDays/ReturnSevenDaysData.h"

bool ReturnSevenDaysData::init() { return true; }

void ReturnSevenDaysData::clearDaysData() {
    sevenDaysJson = Json::Value();
    rewardJson = Json::Value();
}
