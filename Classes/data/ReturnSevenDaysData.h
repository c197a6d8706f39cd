// The seven-day login reward model: the day states of the last "da" reply and the flag
// that makes the next one start the daily reward popups. Made on first use, kept for the
// run; the day states are emptied when the game returns to the login screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnSevenDaysData : public KTShared<ReturnSevenDaysData> {
public:
    virtual ~ReturnSevenDaysData() = default;
    virtual bool init();

    // Forgets the day states of the last login.
    void clearDaysData();
    // Set after the login answer of an existing role: the next seven-day data starts the
    // daily reward popups.
    void set_isWaitingForData(bool waiting) { isWaitingForData_ = waiting; }
    bool get_isWaitingForData() const { return isWaitingForData_; }
    // Set by the screens that ask for "da" to show the seven-day popup: the next reply
    // opens it.
    void set_isOpenOnReply(bool open) { isOpenOnReply_ = open; }
    bool get_isOpenOnReply() const { return isOpenOnReply_; }

    // The days that can be claimed now ("days" entries equal to 1).
    int getHaveDays() const;

    // The day whose package was claimed last.
    int selectedDay = 0;

    // "disPlay" and "days" of the seven-day reply.
    Json::Value sevenDaysJson;
    Json::Value rewardJson;

private:
    friend class KTShared<ReturnSevenDaysData>;
    ReturnSevenDaysData() = default;
    bool isOpenOnReply_ = false;
    bool isWaitingForData_ = false;
};
