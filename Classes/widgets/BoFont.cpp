#include "Classes/widgets/BoFont.h"

engine::LabelTTF* BoFont::createStroke(const char* text, const char* font, float fontSize,
                                       const engine::Color3B& fill, float strokeWidth,
                                       const engine::Color3B& strokeColor) {
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", font ? font : "", fontSize,
                                                       engine::Size(0, 0), engine::TextHAlignment::Center,
                                                       engine::TextVAlignment::Top);
    if (strokeWidth > 0.f) label->enableStroke(strokeColor, strokeWidth);
    label->setColor(fill);
    return label;
}
