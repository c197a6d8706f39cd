#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"

bool ReturnUpdateSplitsData::init() { return engine::Layer::init(); }

int ReturnUpdateSplitsData::getThePetLastTime(int monsterIndex) const {
    if (!petsInCompounding.isArray()) return 0;
    for (const Json::Value& entry : petsInCompounding) {
        if (kt::json::intAt(entry, "index") == monsterIndex) return kt::json::intAt(entry, "endTime");
    }
    return 0;
}

int ReturnUpdateSplitsData::getCountDownSecondsToZeroBySplits(int monsterIndex) const {
    return ReturnBaseData::instance()->getCountDownSeconds(getThePetLastTime(monsterIndex));
}
