/*
 * Builds text labels and puts commas into number text. The plain, stroke and shadow builders all
 * pass through createStrokeAndShadow to kt::label::stroked, with a width of 0 where no outline is
 * wanted. The textAdd builders start from such a plain label and change it afterwards: stroke and
 * combined shadow are switched on in the label itself, while textAddShadow stacks two labels as
 * parent and child.
 */
#include "Classes/widgets/BoFont.h"

#include <algorithm>
#include <cmath>

#include "framework/TMStrokeLabel.h"

namespace {

engine::LabelTTF* copyOf(const char* text, const char* font, float fontSize, const engine::Color3B& colour) {
    return BoFont::create(text, font, fontSize, colour);
}

// Examples: 127.9 gives 127, 300 gives 255 and -5 gives 0. The clamp has to come before the cast,
// because converting a float outside the byte's range is undefined in C++.
uint8_t opacityByte(float opacity) {
    // The opacity is truncated, and kept inside a byte.
    float v = std::clamp(opacity, 0.f, 255.f);
    return static_cast<uint8_t>(v);
}

}  // namespace

engine::LabelTTF* BoFont::createStrokeAndShadow(const char* text, const engine::Size& box,
                                                engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment,
                                                const char* font, float fontSize, const engine::Color3B& fill,
                                                float strokeWidth, const engine::Color3B& strokeColor, float, float) {
    return kt::label::stroked(text, box, hAlignment, vAlignment, font, fontSize, fill, strokeWidth, strokeColor);
}

engine::LabelTTF* BoFont::createStrokeAndShadow(const char* text, const char* font, float fontSize,
                                                const engine::Color3B& fill, float strokeWidth,
                                                const engine::Color3B& strokeColor, float, float) {
    return kt::label::stroked(text, font, fontSize, fill, strokeWidth, strokeColor);
}

engine::LabelTTF* BoFont::create(const char* text, const char* font, float fontSize, const engine::Color3B& fill) {
    // With a width of 0 there is no outline, so the black passed here does not show.
    return createStrokeAndShadow(text, font, fontSize, fill, 0.f, engine::Color3B::black(), 0.f, 0.f);
}

engine::LabelTTF* BoFont::createStroke(const char* text, const char* font, float fontSize, const engine::Color3B& fill,
                                       float strokeWidth, const engine::Color3B& strokeColor) {
    return createStrokeAndShadow(text, font, fontSize, fill, strokeWidth, strokeColor, 0.f, 0.f);
}

engine::LabelTTF* BoFont::createShadow(const char* text, const char* font, float fontSize, const engine::Color3B& fill,
                                       float shadowA, float shadowB) {
    return createStrokeAndShadow(text, font, fontSize, fill, 0.f, engine::Color3B::black(), shadowA, shadowB);
}

engine::LabelTTF* BoFont::textAddStroke(const char* text, const char* font, float fontSize, const engine::Color3B& fill,
                                        float width, const engine::Color3B& outlineColor) {
    // One label that carries its outline: as wide as the text and drawn once, where four
    // shifted copies behind it would be laid out, moved and drawn four more times.
    engine::LabelTTF* main = create(text, font, fontSize, fill);
    // A negative width is treated like 0 and leaves the plain label.
    if (width > 0.f) main->enableStroke(outlineColor, width);
    return main;
}

engine::LabelTTF* BoFont::textAddShadow(const char* text, const char* font, float fontSize, const engine::Color3B& fill,
                                        float offset, float opacity) {
    engine::LabelTTF* shadow = create(text, font, fontSize, engine::Color3B::black());
    shadow->setOpacity(opacityByte(opacity));
    const engine::Size s = shadow->getContentSize();
    engine::LabelTTF* front = copyOf(text, font, fontSize, fill);
    // The place is counted from the black label's lower left corner, and both texts have the same
    // size. For a label of 100 by 20 and an offset of 2 the copy sits at (48, 12), against a
    // middle of (50, 10).
    front->setPosition(s.width * 0.5f - offset, s.height * 0.5f + offset);
    shadow->addChild(front);
    // The coloured copy is a child, so moving or removing the returned label takes both along.
    return shadow;
}

// The opacity is cut to a whole byte before it is scaled: 127.9 becomes 127 and then about 0.498,
// and anything from 255 up becomes 1.
engine::LabelTTF* BoFont::textAddOutlineAndShadow(const char* text, const char* font, float fontSize,
                                                  const engine::Color3B& fill, float width, float offset, float opacity,
                                                  const engine::Color3B& outlineColor) {
    engine::LabelTTF* main = textAddStroke(text, font, fontSize, fill, width, outlineColor);
    // The label's shadow is black; its opacity runs from 0 to 1.
    main->enableShadow(engine::Vec2(offset, -offset), static_cast<float>(opacityByte(opacity)) / 255.f);
    return main;
}

std::string BoFont::addCommaToNumber(const char* number) {
    const std::string text = number ? number : "";
    // The last dot splits the text, so "1.2.3" is cut into "1.2" and ".3". Without a dot the whole
    // text is grouped. The characters are not checked for being digits.
    const size_t dot = text.rfind('.');
    const std::string integer = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : text.substr(dot);
    std::string out;
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        // Characters counted from the right end: a comma goes in front of the 3rd, 6th,
        // ... one, unless that one begins the text.
        const size_t fromRight = n - i;
        // For "123456" the first character is 6 from the right but is held back by i > 0, and the
        // fourth is 3 from the right, which gives "123,456".
        if (i > 0 && fromRight % 3 == 0) out.push_back(',');
        out.push_back(integer[i]);
    }
    // The rest still begins with its dot, so it is appended unchanged. Null or empty input gives
    // an empty string.
    return out + rest;
}
