/*
 * Builds outlined labels: the short overload fills in a box and alignments and hands over to the
 * long one, which creates the label and then applies outline and fill.
 */
#include "framework/TMStrokeLabel.h"

namespace kt::label {

engine::LabelTTF* stroked(const char* text, const engine::Size& box, engine::TextHAlignment hAlignment,
                          engine::TextVAlignment vAlignment, const char* font, float fontSize,
                          const engine::Color3B& fill, float strokeWidth, const engine::Color3B& strokeColor) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text ? text : "", font ? font : "", fontSize, box, hAlignment, vAlignment);
    // A negative or NaN width fails this test too, so it gives a plain label.
    if (strokeWidth > 0.f) label->enableStroke(strokeColor, strokeWidth);
    label->setColor(fill);
    return label;
}

engine::LabelTTF* stroked(const char* text, const char* font, float fontSize, const engine::Color3B& fill,
                          float strokeWidth, const engine::Color3B& strokeColor) {
    // The Size as second argument picks the long overload, so this does not call itself.
    return stroked(text, engine::Size(0, 0), engine::TextHAlignment::Center, engine::TextVAlignment::Top, font,
                   fontSize, fill, strokeWidth, strokeColor);
}

}  // namespace kt::label
