#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"

bool MonsterLayer::isMonsterCanUpgrade(int monsterIndex) {
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& pets = record->getBaseDataJson()["monsterListJson"];
    if (!pets.isArray()) return false;
    for (const Json::Value& pet : pets) {
        if (kt::json::intAt(pet, "monster_index") == monsterIndex) return kt::json::intAt(pet, "monster_level") != 0;
    }
    return false;
}
