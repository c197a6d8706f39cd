// The nuclear-war campaign: the score, the furthest stage open, today's attempts, what
// the last stage fight gained and the score shop's rows. Made on first use, kept for the
// run. The readers run on status 0 of their reply and post the screens' message; a reply
// cut short changes nothing and posts nothing.
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnNuclearWarData : public KTShared<ReturnNuclearWarData> {
public:
    static constexpr int kStagesPerField = 6;
    static constexpr int kBattlefields = 5;

    virtual ~ReturnNuclearWarData() = default;
    // The first stage is open to every player.
    virtual bool init();
    void clearForLogin() {
        kt::frees::moveOut(lastGains, shopRows);
        init();
    }

    bool returnNuclearWarBaseData(TMInputStream* s);
    bool returnNuclearWarsData(TMInputStream* s);
    bool returnBuyTimesData(TMInputStream* s);
    bool returnBuyLoseTimesData(TMInputStream* s);
    bool returnShopData(TMInputStream* s);
    bool returnBuyItemData(TMInputStream* s);

    // Position / 6 and the position of a stage id in the stage table; 0 when absent.
    static int getCurrentBigLevel(int levelId);
    static int getCurrentLevelIndex(int levelId);
    // The "levelId" of the last stage (0 on an empty table).
    static int lastLevelId();
    static int levelIdAt(int position);
    static int modeAt(int position);

    int score = 0;
    int currentLevelId = 0;
    int privilegeGroup = 0;
    int attemptsLeft = 0;
    int attemptsBought = 0;
    int lastScoreGained = 0;
    int lastSilverGained = 0;
    // "silver", "gold", "hero", "item", "gem".
    Json::Value lastGains;
    // {"index", "cnt", "price"} per row.
    Json::Value shopRows;

private:
    friend class KTShared<ReturnNuclearWarData>;
    ReturnNuclearWarData() = default;
};
