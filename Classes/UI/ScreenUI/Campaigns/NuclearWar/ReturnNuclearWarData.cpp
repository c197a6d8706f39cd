#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"

bool ReturnNuclearWarData::init() {
    score = 0;
    const std::vector<Json::Value>& stages = KTStatic::shared()->getGodRaidEntries();
    currentLevelId = stages.empty() ? 0 : kt::json::intAt(stages.front(), "levelId");
    privilegeGroup = 0;
    attemptsLeft = 0;
    attemptsBought = 0;
    lastScoreGained = 0;
    lastSilverGained = 0;
    return true;
}
