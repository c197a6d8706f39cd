// The practice maps: each map's state, the player's choice of map, mode and difficulty,
// the rewards of the last fight and sweep, and the practice shop. Made on first use, kept
// for the run; a screen layer only to hold data, never shown.
//
// This build holds the fields; the readers come with the practice screens.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class ReturnPracticeTaskData : public KTLayer, public KTShared<ReturnPracticeTaskData> {
public:
    using KTShared<ReturnPracticeTaskData>::shared;
    static constexpr int kPracticeCurrency = 47175;

    bool init() override;

    // Item index of the practice currency ("xianshi"), the currency of its shop.
    int practiceCurrencyIndex = kPracticeCurrency;
    int currentType = 0;
    int selectedMode = 0;
    int currentDifficulty = 0;
    int stageCount = 10;
    int sweepStartStage = 0;
    // One entry per map: "isopen", "totaltimes", "currenttimes", "id", "currentlevel",
    // "toplevel", "iscontinue".
    Json::Value practiceTaskData;
    Json::Value practiceTaskBattleData;
    Json::Value practiceTaskSweepData;
    Json::Value practiceTaskShopData;
    int battleSilverGained = 0;
    int buyRowIndex = 0;

    const char* typeName() const override { return "ReturnPracticeTaskData"; }

private:
    friend class KTShared<ReturnPracticeTaskData>;
    ReturnPracticeTaskData() = default;
    ~ReturnPracticeTaskData() override = default;
};
