/*
 * Checks XML text before TinyXML reads it, and reports its own refusals and the parser's errors
 * the same way, as false plus an optional message. parse runs the UTF-8 check, then the nesting
 * check, and only then copies the text and hands it to the parser. Both checks are single forward
 * scans that build no tree and keep nothing between calls. The nesting scan does not match tag
 * names; malformed markup is left to the parser.
 */
#include "engine/XmlText.h"

#include <tinyxml.h>

#include <algorithm>

namespace engine::xml {

namespace {

bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// Offset just past the first `what` at or after `from`; the end when there is none.
size_t pastNext(std::string_view text, size_t from, std::string_view what) {
    // With no match the end is returned, so an unterminated comment or tag ends the caller's scan.
    const size_t at = text.find(what, from);
    return at == std::string_view::npos ? text.size() : at + what.size();
}

bool startsAt(std::string_view text, size_t at, std::string_view what) { return text.substr(at, what.size()) == what; }

}  // namespace

// On failure `bad` receives the offset of the sequence's first byte, not of the byte that broke
// it; on success it is left untouched.
bool isUtf8(std::string_view text, size_t* bad) {
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        size_t len = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c < 0x80) {
            len = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // C0 and C1 could only start overlong forms of ASCII, so they keep len 0 and are
            // refused.
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // above U+10FFFF
        }
        // The length test comes before any continuation byte is read, so a sequence cut off by the
        // end of the text is refused without reading past it.
        bool ok = len > 0 && n - i >= len;
        for (size_t k = 1; ok && k < len; ++k) ok = k == 1 ? continuation(b[i + k], low, high) : continuation(b[i + k]);
        if (!ok) {
            if (bad) *bad = i;
            return false;
        }
        i += len;
    }
    return true;
}

// Counts open elements; "<a><b/></a>" gives 1 and "<a><b></b></a>" gives 2.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        // Comments and CDATA must be tested before the general "<!", which would stop at the first
        // '>' and count tags written inside them.
        if (startsAt(text, open, "<!--")) {
            i = pastNext(text, open + 4, "-->");
        } else if (startsAt(text, open, "<![CDATA[")) {
            i = pastNext(text, open + 9, "]]>");
        } else if (startsAt(text, open, "<?") || startsAt(text, open, "<!")) {
            i = pastNext(text, open + 2, ">");
        } else if (startsAt(text, open, "</")) {
            // A stray end tag must not take the depth below zero, or later elements would be
            // undercounted.
            if (depth > 0) --depth;
            i = pastNext(text, open + 2, ">");
        } else {
            // A start tag: up to its '>' outside quoted values; "/>" opens nothing.
            size_t k = open + 1;
            // A '>' inside a quoted value, as in <a t="1>2">, does not end the tag.
            char quote = 0;
            bool closed = false, empty = false;
            for (; k < n; ++k) {
                const char c = text[k];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    closed = true;
                    empty = text[k - 1] == '/';
                    break;
                }
            }
            // An unclosed tag still counts: it may be where the reader stops.
            if (!empty) deepest = std::max(deepest, ++depth);
            i = closed ? k + 1 : n;
        }
    }
    return deepest;
}

bool parse(TiXmlDocument& doc, std::string_view text, std::string* error) {
    auto refuse = [&](std::string why) {
        // Marks the document as failed too, so doc.Error() agrees with the false returned.
        doc.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UTF8);
        if (error) *error = std::move(why);
        return false;
    };
    size_t bad = 0;
    if (!isUtf8(text, &bad)) return refuse("not UTF-8 at byte " + std::to_string(bad));
    // TinyXML parses nested elements recursively, so the depth is bounded before it starts. A
    // depth of exactly kMaxDepth passes.
    if (nestingDepth(text) > kMaxDepth) return refuse("elements nested deeper than " + std::to_string(kMaxDepth));
    // A string_view need not end in a null character, which Parse requires.
    const std::string terminated(text);
    doc.Parse(terminated.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        if (error) *error = doc.ErrorDesc() ? doc.ErrorDesc() : "bad XML";
        return false;
    }
    return true;
}

}  // namespace engine::xml
