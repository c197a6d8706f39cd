#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"

bool ReturnKeltoFightData::init() { return true; }

void ReturnKeltoFightData::clearOpponentLists() { keltoFightJson = Json::Value(Json::objectValue); }
