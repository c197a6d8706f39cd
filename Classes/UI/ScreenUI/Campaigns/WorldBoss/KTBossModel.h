// The world boss's model: the fixed part from the configuration and two static tables
// (prices, credit columns, the exchange offer) and the activity part the replies fill.
//
// Every reader reads its whole reply into a copy first: a cut reply changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

class TMInputStream;

struct LeaderBoardItem {
    std::string name;
    int damage = 0;
};

struct ExchangeItem {
    int index = 0;  // the static id of the thing offered, also its exchange key
    int count = 0;
    int cost = 0;
};

class KTBossModel : public engine::Object {
public:
    // The damage of the entry that names the killing blow; it is no row.
    static constexpr int kKillerDamage = 1999999999;
    static constexpr const char* kKillerSeparator = "@123ls2anfmg";

    virtual const std::vector<LeaderBoardItem>& getLeaderBoardItems() const { return leaderBoardItems; }
    virtual void setLeaderBoardItems(std::vector<LeaderBoardItem> items) { leaderBoardItems = std::move(items); }
    virtual const std::vector<ExchangeItem>& getExchangeItems() const { return exchangeItems; }
    virtual void setExchangeItems(std::vector<ExchangeItem> items) { exchangeItems = std::move(items); }
    virtual const std::string& getLastBeatPlayerName() const { return lastBeatPlayerName; }
    virtual void setLastBeatPlayerName(std::string name) { lastBeatPlayerName = std::move(name); }

    // The fixed part: "worldBoss" of the configuration, "static/worldbosschange.json" and
    // "static/worldbossreward.json".
    void loadFixedPart();

    // Readers, the stream right after the status; false (nothing changed) for a cut reply.
    bool init(TMInputStream* s);                // "ai"
    bool updateBuffer(TMInputStream* s);        // "aw"
    bool updateRebirthTime(TMInputStream* s);   // "aj"
    bool updateMonsterValue(TMInputStream* s);  // "ak", its HP
    bool updateLeaderBoard(TMInputStream* s);   // "ak", its leaderboard
    bool exchangeItem(TMInputStream* s);        // "am"
    bool activityResult(TMInputStream* s);      // "ce"

    // floor(base x (1 + 0.1 x creditBonusLevel)), saturated at the int limits.
    int getCreditValue(int base) const;

    // Fixed part.
    int buffMaxTime = 0;
    int silverBuffPrice = 0;
    int goldBuffPrice = 0;
    int revivePrice = 0;
    int diedTime = 0;
    std::vector<int> winCredits;
    std::vector<int> loseCredits;
    std::vector<ExchangeItem> exchangeItems;

    // Activity part.
    int credit = 0;
    int bossHeroId = 0;
    int bossType = 0;
    int creditBonusLevel = 0;
    int startTime = 0;
    int endTime = 0;
    int bossHp = 0;
    bool bossHpChanged = false;
    int myDamage = 0;
    int reviveTime = 0;
    int buffPercent = 0;
    int buffTimes = 0;
    std::vector<LeaderBoardItem> leaderBoardItems;
    std::string lastBeatPlayerName;
    int result = 0;

private:
    // A leaderboard list into rows and killer; false when the stream ran dry.
    static bool readLeaderBoard(TMInputStream* s, std::vector<LeaderBoardItem>& rows, std::string& killer);
};
