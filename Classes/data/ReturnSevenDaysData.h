// The seven-day login reward model: the day states of the last "da" reply, what the last
// claim ("db") gave, and the two one-shot flags that say what the next "da" reply does.
// Made on first use, kept for the run; the day states are emptied when the game returns
// to the login screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnSevenDaysData : public KTShared<ReturnSevenDaysData> {
public:
    virtual ~ReturnSevenDaysData() = default;
    virtual bool init();

    // Forgets the day states of the last login.
    void clearDaysData();
    // The login flag, set when the main game starts for an existing role: the next
    // seven-day reply is the login's and starts the daily reward popups.
    void set_isWaitingForData(bool waiting) { isWaitingForData_ = waiting; }
    bool get_isWaitingForData() const { return isWaitingForData_; }
    // Set by the screens that ask for "da" to show the seven-day popup: the next reply
    // opens it.
    void set_isOpenOnReply(bool open) { isOpenOnReply_ = open; }
    bool get_isOpenOnReply() const { return isOpenOnReply_; }

    // "da": "disPlay", then a count and one state per day ("days": 0 claimed, 1 claimable,
    // 2 still locked), replacing the state whole. False, and nothing changed, when cut.
    bool returnDaCommandData(TMInputStream* stream);
    // "db": the hero cards and the items of the claim, added to the record and kept as
    // "reward_hero" and "reward_item". False, and nothing changed, when cut.
    bool returnDbCommandData(TMInputStream* stream);

    // The days that can be claimed now ("days" entries equal to 1).
    int getHaveDays() const;
    // The first day that can be claimed; 0 when there is none.
    int getCurrGetIndex() const;

    // The day whose package was claimed last.
    int selectedDay = 0;

    // "disPlay" and "days" of the seven-day reply.
    Json::Value sevenDaysJson;
    // "reward_hero" and "reward_item" of the last claim.
    Json::Value rewardJson;

private:
    friend class KTShared<ReturnSevenDaysData>;
    ReturnSevenDaysData() = default;
    bool isOpenOnReply_ = false;
    bool isWaitingForData_ = false;
};
