// The TrueType label, measured with the one metric of TextMetrics.h: a one-byte UTF-8
// character is 0.5 x the font size wide, any other character 1.0 x; a line is 1.2 x the
// font size high.
//
// Size: without dimensions, the widest line by the number of lines x the line height;
// a dimension above 0 replaces that side (0 fits the text); with a width the text wraps
// inside it (TextLayout.h). Outline and shadow are properties only and change no size.
#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/TextLayout.h"

namespace engine {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

class LabelTTF : public Sprite, public LabelText {
public:
    struct Line {
        std::string text;
        float width = 0;
        Vec2 origin;  // bottom left of the line inside the label
    };

    LabelTTF();
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    // What is laid out and shown (a text field shows its placeholder or a caret here).
    const std::string& getDisplayedText() const { return text_; }

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dim);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setFontFillColor(const Color3B& c) { setColor(c); }

    void enableStroke(const Color3B& color, float width);
    void disableStroke() { strokeEnabled_ = false; }
    bool isStrokeEnabled() const { return strokeEnabled_; }
    const Color3B& getStrokeColor() const { return strokeColor_; }
    float getStrokeWidth() const { return strokeWidth_; }

    void enableShadow(const Vec2& offset, float opacity, float blur = 0.f);
    void disableShadow() { shadowEnabled_ = false; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Vec2& getShadowOffset() const { return shadowOffset_; }
    float getShadowOpacity() const { return shadowOpacity_; }
    float getShadowBlur() const { return shadowBlur_; }

    const std::vector<Line>& getLines() const { return lines_; }
    float getLineHeight() const;

    const char* typeName() const override { return "LabelTTF"; }
    std::string describe() const override;

protected:
    // Shows a text without changing what getString() returns in subclasses.
    void showText(const std::string& text);
    void relayout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    bool strokeEnabled_ = false;
    Color3B strokeColor_ = Color3B::black();
    float strokeWidth_ = 0.f;
    bool shadowEnabled_ = false;
    Vec2 shadowOffset_;
    float shadowOpacity_ = 0.f;
    float shadowBlur_ = 0.f;
    std::vector<Line> lines_;
};

}  // namespace engine
