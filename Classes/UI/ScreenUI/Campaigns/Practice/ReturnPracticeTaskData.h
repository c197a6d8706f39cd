// The practice maps: each map's state, the player's choice of map, mode and difficulty,
// the rewards of the last fight and sweep, and the practice shop. Made on first use, kept
// for the run; a screen layer only to hold data, never shown.
//
// The readers take a reply whole: a cut one changes nothing and answers false. A fight's
// drop keeps each card and item whole, the items first (type 2, else 1 for cards only),
// and the practice currency goes to "xianshi" without leaving a hole in it.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnPracticeTaskData : public KTLayer, public KTShared<ReturnPracticeTaskData> {
public:
    using KTShared<ReturnPracticeTaskData>::shared;
    static constexpr int kPracticeCurrency = 47175;

    bool init() override;
    void clearForLogin();

    // The stage's task id: map + 1, mode, difficulty + 1, the stage in two digits.
    static int taskId(int type, int mode, int difficulty, int stage);

    bool initPracticeTaskData(TMInputStream* stream);  // "1a"
    bool initBattleData(TMInputStream* stream);        // "1b" (its battle block plays)
    bool sweepData(TMInputStream* stream);             // "1d"
    bool getShopData(TMInputStream* stream);           // "1e"
    bool refreshShopData(TMInputStream* stream);       // "1f"
    bool buyItemSuccess(TMInputStream* stream);        // "1g"
    // A reward bundle added to the record and shown (toasts of gold and silver gained,
    // the display of the things).
    bool onFetchAttachments(TMInputStream* stream);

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
    static bool readMapRecord(TMInputStream* stream, Json::Value& entry);
    static bool readShop(TMInputStream* stream, Json::Value& shop);
    void storeMap(const Json::Value& entry);
    void setCurrency(int amount);

    friend class KTShared<ReturnPracticeTaskData>;
    ReturnPracticeTaskData() = default;
    ~ReturnPracticeTaskData() override = default;
};
