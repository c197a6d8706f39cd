#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"

bool ReturnPracticeTaskData::init() {
    if (!KTLayer::init()) return false;
    practiceCurrencyIndex = kPracticeCurrency;
    currentType = 0;
    selectedMode = 0;
    currentDifficulty = 0;
    stageCount = 10;
    sweepStartStage = 0;
    battleSilverGained = 0;
    buyRowIndex = 0;
    return true;
}
