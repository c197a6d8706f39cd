// Local alarms on the device, through the Java bridge: schedule one (text and delay),
// cancel all. One shared instance, main thread.
#pragma once

#include <string>

#include "engine/Object.h"

class TMNotification : public engine::Object {
public:
    static TMNotification* shared();
    virtual bool init() { return true; }

    // "StartAlarm" with the text, "###" and the whole seconds.
    void scheduleNotification(const std::string& text, double seconds);
    // "CancelAllNotification".
    void cancelAllNotification();

private:
    TMNotification() = default;
};
