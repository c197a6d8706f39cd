#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"

#include "Classes/data/KTLaterFrees.h"

bool ReturnPracticeTaskData::init() {
    if (!KTLayer::init()) return false;
    clearForLogin();
    return true;
}

// Also what init sets: the choices start where a new player's do.
void ReturnPracticeTaskData::clearForLogin() {
    kt::frees::moveOut(practiceTaskData, practiceTaskBattleData, practiceTaskSweepData, practiceTaskShopData);
    practiceCurrencyIndex = kPracticeCurrency;
    currentType = 0;
    selectedMode = 0;
    currentDifficulty = 0;
    stageCount = 10;
    sweepStartStage = 0;
    battleSilverGained = 0;
    buyRowIndex = 0;
}
