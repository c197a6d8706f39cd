// Works out the local alarms that remind the player to come back, when the main game goes
// to the background or the player quits: the daily special recovery hours and the 20:00
// reminder for 30 days, the come-back reminders after 12 hours, a day and a week, and
// the moments energy and stamina are full, the first building timer ends and the first
// pet's split countdown ends. Nothing is scheduled while the player's notification switch
// is off. An alarm that would ring between midnight and 08:00 moves into the 08:00 hour.
#pragma once

class KTNotificationManager {
public:
    static KTNotificationManager* shared();
    virtual ~KTNotificationManager() = default;
    virtual bool init() { return true; }

    void scheduleAllNotification();
    // The delay moved out of the night (see above); `hourOfDay` is the local time of day
    // in hours when the batch is scheduled.
    static double getTheRightTime(double seconds, double hourOfDay);

private:
    KTNotificationManager() = default;
};
