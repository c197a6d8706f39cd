// A block of TrueType labels from one text with a small markup: runs "{text|colour|style|
// size}" in their own colour and size, plain text between them, line feeds (also the two
// characters backslash and n) and wrapping at a width. The markers "@1" .. "@10" are
// filled from the arguments after the markup is read, so an argument (a player's name, a
// chat line) is always plain text.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"
#include "framework/TMLayer.h"

struct ComplexLabelComponent {
    std::string text;
    std::string font;
    unsigned int size = 0;
    engine::Color3B color;
    std::string style;
    float x = 0.f;
    bool newLine = false;
};

class TMComplexLabel : public TMLayer {
public:
    static constexpr unsigned int kMinMarkupSize = 6;
    static constexpr unsigned int kMaxMarkupSize = 64;
    static constexpr unsigned int kMaxArguments = 10;

    // The arguments are texts, the list ends with a null pointer. The alignment has no
    // effect. Autoreleased.
    static TMComplexLabel* labelTTFWithText(const char* text, const char* font, unsigned int fontSize, float width,
                                            const engine::Color3B& color, const char* style, int alignment,
                                            unsigned int lineSpacing, ...);
    static TMComplexLabel* labelTTFWithText(const std::string& text, const std::string& font, unsigned int fontSize,
                                            float width, const engine::Color3B& color, const std::string& style,
                                            unsigned int lineSpacing, const std::vector<std::string>& arguments);

    bool init() override;

    // Height of everything drawn: the highest top minus the lowest bottom of the children.
    int getHeight() const;

    // The steps of building, open for tests: the runs of a text with its markers filled,
    // and the runs laid out at a width.
    static std::vector<ComplexLabelComponent> parseMarkup(const std::string& text, const std::string& font,
                                                          unsigned int fontSize, const engine::Color3B& color,
                                                          const std::string& style,
                                                          const std::vector<std::string>& arguments);
    static void layOut(std::vector<ComplexLabelComponent>& components, float width);

    const char* typeName() const override { return "TMComplexLabel"; }

private:
    void build(std::vector<ComplexLabelComponent> components, float width, unsigned int lineSpacing);
};
