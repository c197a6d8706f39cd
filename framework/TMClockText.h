// "MM:SS" below an hour, else "HH:MM:SS" (hours not limited to two digits), written without
// a format call: timers redraw several of these every second.
#pragma once

#include <string>

inline std::string TMClockText(unsigned int seconds) {
    const unsigned int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    char buf[16];
    char* end = buf + sizeof buf;
    char* p = end;
    auto two = [&p](unsigned int v) {
        *--p = static_cast<char>('0' + v % 10);
        *--p = static_cast<char>('0' + v / 10);
    };
    two(s);
    *--p = ':';
    two(m);
    if (seconds >= 3600) {
        *--p = ':';
        unsigned int v = h;
        int digits = 0;
        do {
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
            ++digits;
        } while (v > 0);
        if (digits < 2) *--p = '0';
    }
    return std::string(p, end);
}
