#include "Classes/data/ReturnSevenDaysData.h"

#include "Classes/data/KTJson.h"

bool ReturnSevenDaysData::init() { return true; }

void ReturnSevenDaysData::clearDaysData() {
    sevenDaysJson = Json::Value();
    rewardJson = Json::Value();
}

int ReturnSevenDaysData::getHaveDays() const {
    const Json::Value& days = kt::json::member(sevenDaysJson, "days");
    if (!days.isArray()) return 0;
    int n = 0;
    for (const Json::Value& day : days) {
        if (kt::json::toInt(day) == 1) ++n;
    }
    return n;
}
