// What the plain JSON readers share of a string's escapes: the one-letter ones, a "\u"
// escape's four hexadecimal digits, and the code point they give written as UTF-8.
#pragma once

#include <string>

namespace engine {

// The character a one-letter escape stands for ("n" for a line break), or 0 when the letter
// is none of JSON's ("u" included: it is read by its digits).
inline char unescaped(char letter) {
    switch (letter) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return 0;
    }
}

// The value of the four hexadecimal digits at `p` (which must hold four bytes), or -1 when
// one of them is not a hexadecimal digit.
inline int hex4(const char* p) {
    int out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        int h = -1;
        if (c >= '0' && c <= '9') h = c - '0';
        else if (c >= 'a' && c <= 'f') h = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') h = c - 'A' + 10;
        if (h < 0) return -1;
        out = out * 16 + h;
    }
    return out;
}

// A code point up to U+10FFFF as UTF-8.
inline void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
