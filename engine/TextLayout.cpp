/*
 * Breaks UTF-8 text into lines and holds the small UTF-8 helpers that go with it. breakTextLines
 * cuts at line feeds and, when a width is given, passes each paragraph to wrapParagraph, which
 * tokenizes it and fills lines greedily. Widths come from the GlyphAdvance callback one character
 * at a time, so a line's width is the sum of its characters' advances.
 */
#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/TextMetrics.h"

namespace engine {

namespace {

// Float sums of sizes like 0.9 x width must not wrap a line that fits exactly.
constexpr float kFitSlack = 1e-3f;

struct Token {
    std::string_view text;
    float width = 0;
    bool space = false;
    bool word = false;  // a run of one-byte non-space characters
};

size_t charLength(std::string_view s, size_t at) {
    size_t len = static_cast<size_t>(utf8SequenceLength(static_cast<unsigned char>(s[at])));
    return std::min(len, s.size() - at);
}

// Lines may break between tokens, so "to日本" gives "to", "日" and "本"; with breakAnywhere "t" and
// "o" are separate too.
std::vector<Token> tokenize(std::string_view para, const GlyphAdvance& advance, bool breakAnywhere) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < para.size()) {
        size_t len = charLength(para, i);
        std::string_view ch = para.substr(i, len);
        const float w = advance(ch);
        if (ch == " ") {
            out.push_back({ch, w, true, false});
        } else if (len == 1 && !breakAnywhere) {
            if (!out.empty() && out.back().word) {
                Token& t = out.back();
                t.text = std::string_view(t.text.data(), t.text.size() + 1);
                t.width += w;
            } else {
                out.push_back({ch, w, false, true});
            }
        } else {
            out.push_back({ch, w, false, false});
        }
        i += len;
    }
    return out;
}

// Spaces wait in their own buffer until the next token shows whether they stay. With characters 1
// wide and maxWidth 10, "hello big world" fills a line to 9 with "hello big"; a space and "world"
// would make 15, so the line ends, the space is dropped and "world" opens the next.
void wrapParagraph(std::string_view para, float maxWidth, const GlyphAdvance& advance, bool breakAnywhere,
                   std::vector<TextLine>& lines) {
    std::string cur, spaces;
    float curW = 0, spacesW = 0;
    bool paragraphStart = true;
    auto flush = [&] {
        lines.push_back({cur, curW});
        cur.clear();
        spaces.clear();
        curW = spacesW = 0;
        paragraphStart = false;
    };
    auto place = [&](std::string_view text, float w) {
        cur.append(text);
        curW += w;
    };
    for (const Token& t : tokenize(para, advance, breakAnywhere)) {
        if (t.space) {
            // Spaces opening a wrapped line are dropped; a paragraph keeps its indent.
            if (cur.empty() && !paragraphStart) continue;
            spaces.append(t.text);
            spacesW += t.width;
            continue;
        }
        if (!cur.empty() && curW + spacesW + t.width > maxWidth + kFitSlack) {
            flush();
        } else if (cur.empty() && spacesW + t.width > maxWidth + kFitSlack) {
            // While cur is empty only a paragraph's indent can be pending. It is dropped when the
            // token does not fit after it.
            spaces.clear();
            spacesW = 0;
        } else {
            place(spaces, spacesW);
            spaces.clear();
            spacesW = 0;
        }
        // Cutting byte by byte works because a word holds only one-byte characters. Each line
        // takes at least one, however small maxWidth is. A word of 25 characters 1 wide gives 10,
        // 10 and 5 at width 10, and later tokens may join the 5.
        if (t.word && t.width > maxWidth + kFitSlack) {
            for (size_t i = 0; i < t.text.size(); ++i) {
                std::string_view ch = t.text.substr(i, 1);
                const float w = advance(ch);
                if (!cur.empty() && curW + w > maxWidth + kFitSlack) flush();
                place(ch, w);
            }
        } else {
            place(t.text, t.width);
        }
        paragraphStart = false;
    }
    if (!spaces.empty() && curW + spacesW <= maxWidth + kFitSlack) place(spaces, spacesW);
    lines.push_back({cur, curW});
}

}  // namespace

std::vector<TextLine> breakTextLines(std::string_view utf8, float maxWidth, const GlyphAdvance& advance,
                                     bool breakAnywhere) {
    std::vector<TextLine> lines;
    // Empty text has no lines, but "a\n" has two: "a" and an empty one.
    if (utf8.empty()) return lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth > 0) {
            wrapParagraph(para, maxWidth, advance, breakAnywhere, lines);
        } else {
            float w = 0;
            for (size_t i = 0; i < para.size();) {
                size_t len = charLength(para, i);
                w += advance(para.substr(i, len));
                i += len;
            }
            lines.push_back({std::string(para), w});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

GlyphAdvance metricAdvance(float fontSize) {
    return [fontSize](std::string_view ch) { return measureTextWidth(ch, fontSize); };
}

// Reads the first character only. For "é", bytes C3 A9, the lead gives 3, shifted by 6 that is C0,
// and joined with 29 it makes E9. A missing or wrong continuation byte gives U+FFFD.
char32_t decodeUtf8(std::string_view s) {
    if (s.empty()) return 0xFFFD;
    const auto b0 = static_cast<unsigned char>(s[0]);
    const int len = utf8SequenceLength(b0);
    if (len == 1) return b0 < 0x80 ? b0 : 0xFFFD;
    if (static_cast<int>(s.size()) < len) return 0xFFFD;
    char32_t cp = b0 & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

size_t utf8CharCount(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += charLength(text, i)) ++n;
    return n;
}

// Cuts between characters: the first 2 of "né!" are 3 bytes. Asking for more than there are gives
// the whole text.
std::string utf8Prefix(std::string_view text, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; n < chars && i < text.size(); ++n) i += charLength(text, i);
    return std::string(text.substr(0, i));
}

size_t utf8LastCharLength(std::string_view text) {
    if (text.empty()) return 0;
    // Step back over continuation bytes to the lead byte, but never past 4 bytes.
    size_t i = text.size() - 1;
    size_t steps = 0;
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    // For "a€" the loop has stepped back to the lead byte at index 1; its length 3 ends exactly at
    // the text's end, so 3 is returned.
    const size_t len = charLength(text, i);
    // A broken tail (continuation bytes without their lead) goes one byte at a time.
    return i + len == text.size() ? len : 1;
}

}  // namespace engine
