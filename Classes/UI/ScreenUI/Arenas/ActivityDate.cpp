/*
 * Splits epoch seconds into local calendar fields through localtime_r, which fills a caller's
 * buffer instead of shared static storage.
 */
#include "Classes/UI/ScreenUI/Arenas/ActivityDate.h"

#include <ctime>

void ActivityDate::parseTime(long t) {
    const time_t seconds = static_cast<time_t>(t);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        *this = ActivityDate();
        return;
    }
    // The C library counts years from 1900 and months from 0: 124 and 0 become January 2024.
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
}
