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

    // "disPlay" and "days" of the seven-day reply.
    Json::Value sevenDaysJson;
    Json::Value rewardJson;

private:
    friend class KTShared<ReturnSevenDaysData>;
    ReturnSevenDaysData() = default;
    bool isWaitingForData_ = false;
};
