// A calendar date and time of day, read from server seconds in the device's local time
// zone (the contest schedule and the diamond gift's date line show it).
#pragma once

#include <cstdint>

struct ActivityDate {
    int32_t year = 0;   // four digits
    int32_t month = 0;  // 1-12
    int32_t day = 0;
    int32_t hour = 0;  // 0-23
    int32_t minute = 0;
    int32_t second = 0;

    // Seconds since the epoch; a time the C library cannot convert leaves all six at 0.
    void parseTime(long t);
};
