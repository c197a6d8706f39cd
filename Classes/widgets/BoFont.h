// Builders of the game's TrueType labels (the game's font is "FZYHJW.ttf"): plain labels,
// labels with an outline or a drop shadow, and a shadow faked with a copy of the text.
// Every builder returns a new autoreleased label.
#pragma once

#include <string>

#include "engine/LabelTTF.h"
#include "engine/Types.h"

class BoFont {
public:
    BoFont() = delete;

    // In a box (0 in a direction fits the text) with the given alignments, the fill
    // colour and an outline of the given width and colour (none for a width of 0). The
    // two shadow values do not change the label.
    static engine::LabelTTF* createStrokeAndShadow(const char* text, const engine::Size& box,
                                                   engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment,
                                                   const char* font, float fontSize, const engine::Color3B& fill,
                                                   float strokeWidth, const engine::Color3B& strokeColor, float shadowA,
                                                   float shadowB);
    // The same fitted to its text, centred, top-aligned.
    static engine::LabelTTF* createStrokeAndShadow(const char* text, const char* font, float fontSize,
                                                   const engine::Color3B& fill, float strokeWidth,
                                                   const engine::Color3B& strokeColor, float shadowA, float shadowB);
    // No outline.
    static engine::LabelTTF* create(const char* text, const char* font, float fontSize, const engine::Color3B& fill);
    // A label in the fill colour with an outline of the given width and colour (no outline
    // for a width of 0), fitted to its text, centred, top-aligned.
    static engine::LabelTTF* createStroke(const char* text, const char* font, float fontSize,
                                          const engine::Color3B& fill, float strokeWidth,
                                          const engine::Color3B& strokeColor);
    // A plain label; the shadow values do not change it.
    static engine::LabelTTF* createShadow(const char* text, const char* font, float fontSize,
                                          const engine::Color3B& fill, float shadowA, float shadowB);

    // The label in the fill colour carrying an outline of the width in the outline colour
    // (none for a width of 0): one node, sized as the plain text.
    static engine::LabelTTF* textAddStroke(const char* text, const char* font, float fontSize,
                                           const engine::Color3B& fill, float width,
                                           const engine::Color3B& outlineColor);
    // A black label of the given opacity (0-255) carrying a copy in the fill colour
    // shifted up and left by the offset; the black label is returned.
    static engine::LabelTTF* textAddShadow(const char* text, const char* font, float fontSize,
                                           const engine::Color3B& fill, float offset, float opacity);
    // textAddStroke plus a black shadow of the opacity (0-255, kept as 0-1 on the label)
    // shifted down and right by the offset.
    static engine::LabelTTF* textAddOutlineAndShadow(const char* text, const char* font, float fontSize,
                                                     const engine::Color3B& fill, float width, float offset,
                                                     float opacity, const engine::Color3B& outlineColor);

    // The number text with thousands separators in its integer part: "1234567.89" gives
    // "1,234,567.89". Signs get no special treatment.
    static std::string addCommaToNumber(const char* number);
};
