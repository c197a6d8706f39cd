// Builders of the game's TrueType labels (the game's font is "FZYHJW.ttf").
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Types.h"

class BoFont {
public:
    BoFont() = delete;

    // A label in the fill colour with an outline of the given width and colour (no outline
    // for a width of 0), fitted to its text, centred, top-aligned. Autoreleased.
    static engine::LabelTTF* createStroke(const char* text, const char* font, float fontSize,
                                          const engine::Color3B& fill, float strokeWidth,
                                          const engine::Color3B& strokeColor);
};
