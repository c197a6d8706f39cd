#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"

#include <vector>

#include "Classes/data/KTHero.h"
#include "Classes/data/ReturnBaseData.h"

std::string ReturnWorldWarPVPData::getServerId(const std::string& text) {
    const size_t underscore = text.find('_');
    return "[" + (underscore == std::string::npos ? std::string() : text.substr(underscore + 1)) + "]";
}

void ReturnWorldWarPVPData::getTotalAtkAndDef(int& attack, int& defense) const {
    attack = defense = 0;
    ReturnBaseData* record = ReturnBaseData::instance();
    const ReturnBaseData* reader = record;  // read without marking the record changed
    std::vector<KTHero> heroes;
    const std::string group = std::to_string(currentGroup);
    record->calculateAttackAndDefense(reader->getBaseDataJson(), heroes, attack, defense, "card_pos" + group,
                                      "props_pos" + group, false);
}
