/*
 * Reads each lead byte to learn its sequence's length and adds up widths; the bytes that follow
 * are not checked.
 */
#include "engine/TextMetrics.h"

namespace engine {

int utf8SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

float measureTextWidth(std::string_view s, float fontSize) {
    float w = 0;
    size_t i = 0;
    while (i < s.size()) {
        int len = utf8SequenceLength(static_cast<unsigned char>(s[i]));
        // At size 20, one ASCII letter and one three-byte character give 10 + 20 = 30.
        w += len == 1 ? fontSize * 0.5f : fontSize;
        i += static_cast<size_t>(len);
    }
    return w;
}

float textLineHeight(float fontSize) { return fontSize * 1.2f; }

}  // namespace engine
