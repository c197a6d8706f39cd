/*
 * Shows a second count as text in a bitmap-font label; creation and later updates both format it
 * through TMStringFromSecondsClockStyle, so they look alike.
 */
#include "framework/TMTimer.h"

#include "framework/TMUtils.h"

TMTimer* TMTimer::timerWithValue(unsigned int seconds, const char* fntFile) {
    auto* t = new TMTimer();
    // Automatic width (no wrapping), left-aligned, no image offset.
    t->initWithString(TMStringFromSecondsClockStyle(seconds), fntFile ? fntFile : "", -1.f,
                      engine::TextHAlignment::Left, engine::Vec2(0, 0));
    t->autorelease();
    return t;
}

void TMTimer::setTime(unsigned int seconds) { setString(TMStringFromSecondsClockStyle(seconds)); }
