// The lucky wheel: the event's state, the result of the last shot, the ranking and the lucky
// list, the win ticker, the cell the wheel points at and the tag of the player's own
// server. Made on first use, kept for the run (emptied when the game returns to the login
// screen).
//
// Readers, each for a reply of status 0: "ah" (the state; opens the wheel screen), "af"
// (a shot: its rewards go to the player record; 101), "ag" (the ranking; 104), "ao" (the
// lucky list; 105) and the push "a3" (another player's win into the ticker, 103, then the
// pool, 102). Each reads its whole layout or changes nothing and returns false.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnBigWheelData : public KTShared<ReturnBigWheelData> {
public:
    // Thing ids that stand for the wheel's currencies.
    static constexpr int kSilverThing = 49108;
    static constexpr int kGoldThing = 49113;
    static constexpr int kJackpotThing = 49114;
    // The wheel's index among the activities (the launcher's gate, message 158).
    static constexpr int kActivity = 2;
    // The ticker is emptied when it holds more lines than this.
    static constexpr int kTickerLimit = 100;

    virtual ~ReturnBigWheelData() = default;
    // The wheel at cell 0 and the tag of the server selected now.
    virtual bool init();
    virtual int get_wheelIndex() const { return wheel_index; }
    virtual void set_wheelIndex(int index) { wheel_index = index; }

    // The short name of a server: between the first full-width brackets when the name has
    // one, else between the first ASCII ones; a missing opening bracket starts at the
    // name's start, a missing closing one runs to its end.
    static std::string serverTagOf(const std::string& serverName);
    // The player's level the entry asks: "bigWheelLevelLimit" of the "bigWheel"
    // configuration, or the top-level entry of that name when the section has none.
    static int levelLimit();

    bool returnIntoWheel(TMInputStream* stream);
    bool returnStartButtData(TMInputStream* stream);
    bool returnRankData(TMInputStream* stream);
    bool returnLuckyData(TMInputStream* stream);
    bool returnBigWheelPushData(TMInputStream* stream);

    // One shot's result: the index of the cell showing exactly its reward ([thing id,
    // count]), -1 when no cell does or the result mixes kinds; the player's own win joins
    // the ticker when it passes the thresholds.
    int getRewardWheelCellIndex();
    // Ten shots' result: [thing id, count] pairs, the jackpot first, then silver, gold,
    // cards, items and gems in the result's order; the own wins join the ticker.
    Json::Value getTenShotRewards();
    // The ticker text of a win: type 0 silver, 1 gold (amounts), 2 hero card, 3 item,
    // 4 gem (a thing id and its count); empty for any other type.
    std::string getRewardStr(int type, int value, int count) const;
    // The thing is listed in "pushItem": its win makes a ticker line.
    bool canBePush(int thingId) const;
    // A count, then that many ints, as an array; the stream marks a cut.
    static Json::Value getValues(TMInputStream* stream);

    // Everything of the last login forgotten; the wheel back at cell 0.
    void clear();

    // "start", "end", "played", "pool_gold", "highestRewardIdx" ("ah"), "shot_state"
    // (0 one shot, else ten; "af").
    Json::Value intoWheelJson;
    // The last shot: "is_best", "best_reward", "reward_silver", "reward_gold" (amounts),
    // "reward_hero", "reward_item", "reward_gem" (the records the player record added).
    Json::Value startDataJson;
    // [{"player_id", "player_server", "player_name", "player_score"}] in rank order.
    Json::Value rankDataJson;
    // [{"lucker_server", "lucker_name", "lucker_month", "lucker_day", "lucker_resward"}].
    Json::Value luckyDataJson;
    // Ticker lines, oldest first: [winner tag, reward text].
    Json::Value pushLines;
    int wheel_index = 0;
    std::string serverTag;

private:
    friend class KTShared<ReturnBigWheelData>;
    ReturnBigWheelData() = default;

    void pruneTicker();
    std::string ownTag() const;
    void addLine(const std::string& tag, int type, int value, int count);
};
