// A bitmap-font label showing a number of seconds as a clock ("MM:SS", "HH:MM:SS").
#pragma once

#include "engine/LabelBMFont.h"

class TMTimer : public engine::LabelBMFont {
public:
    static TMTimer* timerWithValue(unsigned int seconds, const char* fntFile);
    void setTime(unsigned int seconds);

    const char* typeName() const override { return "TMTimer"; }
};
