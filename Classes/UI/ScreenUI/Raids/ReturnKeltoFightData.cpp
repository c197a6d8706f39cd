#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"

#include "Classes/data/KTJson.h"

bool ReturnKeltoFightData::init() { return true; }

void ReturnKeltoFightData::clearOpponentLists() { keltoFightJson = Json::Value(Json::objectValue); }

void ReturnKeltoFightData::setRobUpdateButtLightorTodayRankTimes(int list, int value) {
    if (!keltoFightJson.isObject()) keltoFightJson = Json::Value(Json::objectValue);
    Json::Value& entry = keltoFightJson[kt::json::key(list)];
    if (!entry.isObject()) entry = Json::Value(Json::objectValue);
    entry["no_fresh"] = value;
}
