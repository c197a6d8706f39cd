/*
 * Turns a text, a font size, a box and two alignments into placed lines and the label's size. Each
 * setter that bears on layout stores its value and calls relayout() at once, so lines_ and the
 * size stay in step with the fields; stroke and shadow are only stored. New text arrives through
 * showText(), which skips the work when nothing changed. relayout() takes wrapped or multi-line
 * text from brokenLines() and measures plain single lines itself.
 */
#include "engine/LabelTTF.h"

#include <algorithm>
#include <cstdio>

#include "engine/TextMetrics.h"

namespace engine {

LabelTTF::LabelTTF() = default;

LabelTTF* LabelTTF::create() { return createAutoreleased<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment h, TextVAlignment v) {
    auto* l = new LabelTTF();
    l->initWithString(text, fontName, fontSize, dimensions, h, v);
    l->autorelease();
    return l;
}

bool LabelTTF::init() { return initWithString("", "", 12.f, Size(), TextHAlignment::Center, TextVAlignment::Top); }

// Assigns the fields directly instead of calling the setters, so the text is laid out once rather
// than once per field.
bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Sprite::init();
    fontName_ = fontName;
    // A NaN size fails the test and becomes 0, like a negative one.
    fontSize_ = fontSize > 0 ? fontSize : 0.f;
    dimensions_ = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
    hAlignment_ = h;
    vAlignment_ = v;
    text_ = text;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text) { showText(text); }

void LabelTTF::showText(const std::string& text) {
    // Empty text without a width has no lines, so setting it again passes this test and lays out
    // once more, with the same result.
    if (text == text_ && !lines_.empty()) return;
    text_ = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& name) {
    fontName_ = name;
    relayout();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 0.f;
    relayout();
}

void LabelTTF::setDimensions(const Size& dim) {
    dimensions_ = Size(std::max(0.f, dim.width), std::max(0.f, dim.height));
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    hAlignment_ = a;
    relayout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    vAlignment_ = a;
    relayout();
}

void LabelTTF::enableStroke(const Color3B& color, float width) {
    strokeEnabled_ = true;
    strokeColor_ = color;
    strokeWidth_ = width;
}

void LabelTTF::enableShadow(const Vec2& offset, float opacity, float blur) {
    shadowEnabled_ = true;
    shadowOffset_ = offset;
    shadowOpacity_ = opacity;
    shadowBlur_ = blur;
}

float LabelTTF::getLineHeight() const { return textLineHeight(fontSize_); }

namespace {

// An outlined or shadowed label is a label and copies of it laying out the same text at the
// same size one after another, so the last break is kept for the next label that asks.
const std::vector<TextLine>& brokenLines(const std::string& text, float width, float fontSize) {
    // One entry: the three inputs as the key and the lines they gave. valid keeps the initial
    // blank key from counting as a hit.
    struct Last {
        bool valid = false;
        std::string text;
        float width = 0;
        float fontSize = 0;
        std::vector<TextLine> lines;
    };
    // The reference handed out holds its lines until the next miss on the same thread overwrites
    // them, so a caller copies what it needs before asking again.
    thread_local Last last;
    if (!last.valid || last.width != width || last.fontSize != fontSize || last.text != text) {
        last.lines = breakTextLines(text, width, metricAdvance(fontSize));
        last.text = text;
        last.width = width;
        last.fontSize = fontSize;
        last.valid = true;
    }
    return last.lines;
}

}  // namespace

// Lines are placed from the top down with y growing upwards. With font size 20 the line height is
// 24, so two lines make textH 48; in a box 100 high, top is 100, 74 or 48 for Top, Center or
// Bottom, and with Center the line origins are y = 50 and 26. Each origin is a line's bottom,
// hence i + 1 below.
void LabelTTF::relayout() {
    // Most labels are one line as written, with nothing to break: they skip the breaker.
    const bool asWritten = dimensions_.width <= 0 && text_.find('\n') == std::string::npos;
    const std::vector<TextLine>* broken = asWritten ? nullptr : &brokenLines(text_, dimensions_.width, fontSize_);
    const size_t count = broken ? broken->size() : (text_.empty() ? 0 : 1);
    const float writtenWidth = broken ? 0.f : measureTextWidth(text_, fontSize_);
    const float lh = getLineHeight();
    float textW = writtenWidth;
    if (broken) {
        for (const auto& l : *broken) textW = std::max(textW, l.width);
    }
    const float textH = lh * static_cast<float>(count);
    const Size size(dimensions_.width > 0 ? dimensions_.width : textW,
                    dimensions_.height > 0 ? dimensions_.height : textH);

    float top = size.height;
    // Text taller than its box is not clipped here: with height 30 and textH 48, Center gives top
    // 39 and a last origin of -9, 9 over on both sides.
    if (vAlignment_ == TextVAlignment::Center) top = (size.height + textH) / 2;
    else if (vAlignment_ == TextVAlignment::Bottom) top = textH;
    lines_.clear();
    lines_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Line line;
        line.text = broken ? (*broken)[i].text : text_;
        line.width = broken ? (*broken)[i].width : writtenWidth;
        float x = 0;
        if (hAlignment_ == TextHAlignment::Center) x = (size.width - line.width) / 2;
        else if (hAlignment_ == TextHAlignment::Right) x = size.width - line.width;
        line.origin = Vec2(x, top - lh * static_cast<float>(i + 1));
        lines_.push_back(std::move(line));
    }
    setTextureRect(Rect(0, 0, size.width, size.height));
}

std::string LabelTTF::describe() const {
    std::string s = describeBase();
    s += " text=\"" + text_ + "\"";
    char buf[64];
    // snprintf stops at 63 characters, so a long font name shortens this part of the description
    // instead of overrunning buf.
    std::snprintf(buf, sizeof buf, " font=%s/%g", fontName_.c_str(), fontSize_);
    s += buf;
    if (strokeEnabled_) {
        std::snprintf(buf, sizeof buf, " stroke=(%d,%d,%d)/%g", strokeColor_.r, strokeColor_.g, strokeColor_.b,
                      strokeWidth_);
        s += buf;
    }
    if (shadowEnabled_) s += " shadow";
    return s;
}

}  // namespace engine
