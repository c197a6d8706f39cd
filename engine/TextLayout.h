// Line breaking shared by the labels.
//
// Lines break at "\n". With a width above 0 they also wrap inside it: a word of one-byte
// characters stays whole unless it alone is wider than the line (then it breaks between
// characters); any other character may start a new line; spaces at a wrap point are
// dropped. A character wider than the whole line still takes a line of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0.f;
};

// Advance of one UTF-8 character (given as its bytes).
using GlyphAdvance = std::function<float(std::string_view character)>;

// Empty text gives no lines; "a\n" gives "a" and an empty line. breakAnywhere treats every
// character as a place to wrap (no whole words).
std::vector<TextLine> breakTextLines(std::string_view utf8, float maxWidth, const GlyphAdvance& advance,
                                     bool breakAnywhere = false);

// The advance of the shared metric (TextMetrics.h) for a font size.
GlyphAdvance metricAdvance(float fontSize);

// Code point of one UTF-8 sequence (U+FFFD for a broken one).
char32_t decodeUtf8(std::string_view character);
// Characters (UTF-8 sequences) in the text; a stray byte counts as one.
size_t utf8CharCount(std::string_view text);
// The first n characters.
std::string utf8Prefix(std::string_view text, size_t chars);
// Bytes of the last character (0 for an empty text).
size_t utf8LastCharLength(std::string_view text);

// Anything that shows a text the game can read and replace.
class LabelText {
public:
    virtual ~LabelText() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace engine
