/*
 * Formats, splits and measures text, does clock and date arithmetic, queries the Java side, and
 * wraps small chores on animations, nodes and JSON. The const char* text helpers hand out the
 * buffer of an engine string made by autoreleased, so a caller that keeps the text copies it.
 * TMSafeFormat checks a template against typed arguments, while TMFormat trusts its caller. Text
 * widths cost a bridge call, so line fitting guesses from cached character widths and confirms the
 * guess with a few prefix measures.
 */
#include "framework/TMUtils.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteFrameCache.h"
#include "framework/MLocalizationManager.h"
#include "framework/TMClockText.h"
#include "framework/TMTextBound.h"
#include "framework/platform/TMJavaBridge.h"

namespace {

// The characters belong to the engine string, not to the caller, who must neither free them nor
// use them after that string is gone.
const char* autoreleased(const std::string& s) { return engine::String::create(s)->getCString(); }

// Formats one value with a conversion spec the safe formatter has checked and built.
template <class T>
std::string formatOne(const std::string& spec, T value) {
    // The call with a null buffer only counts; the second one writes. The extra byte takes the
    // terminator and is trimmed off again. A failed or empty conversion gives an empty string.
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Copies literal text and fills each conversion with the next argument in order. It stops with
// false at the first mismatch, when out may be half filled, so both TMSafeFormat overloads then
// return the template itself. Surplus arguments are ignored.
bool safeFill(const std::string& text, const TMFormatArg* args, size_t argc, std::string& out) {
    size_t i = 0, next = 0;
    const size_t len = text.size();
    while (i < len) {
        char c = text[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < len && text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        std::string spec = "%";
        // strchr also finds the terminator of its set, hence the separate test for a zero byte.
        // The spec already holds the percent sign, so at most five flags are taken.
        size_t j = i + 1;
        while (j < len && std::strchr("-+ 0#", text[j]) && text[j] != '\0' && spec.size() < 6) spec += text[j++];
        int digits = 0;
        while (j < len && text[j] >= '0' && text[j] <= '9') {
            // Two digits cap the width, and below the precision, at 99: "%100d" fails the whole
            // fill instead of padding that far.
            if (++digits > 2) return false;
            spec += text[j++];
        }
        if (j < len && text[j] == '.') {
            spec += text[j++];
            digits = 0;
            while (j < len && text[j] >= '0' && text[j] <= '9') {
                if (++digits > 2) return false;
                spec += text[j++];
            }
        }
        // A template that ends inside a conversion fails: "50%" comes back unchanged.
        if (j >= len) return false;
        const char conv = text[j];
        if (next >= argc) return false;  // too few arguments
        const TMFormatArg& a = args[next];
        switch (conv) {
        case 'd':
        case 'i':
            if (a.kind() != TMFormatArg::kInt) return false;
            // The length modifier is added here and not accepted from the template: "%5d" is
            // formatted as "%5lld", while "%ld" ends in the default case.
            out += formatOne(spec + "lld", a.intValue());
            break;
        case 'u': {
            if (a.kind() != TMFormatArg::kInt) return false;
            long long v = a.intValue();
            // A negative value prints as its 32-bit unsigned form, so -1 gives 4294967295 and not
            // a 20-digit number. Other values keep their full width.
            unsigned long long u = v < 0 ? static_cast<unsigned int>(v) : static_cast<unsigned long long>(v);
            out += formatOne(spec + "llu", u);
            break;
        }
        case 'f':
            // Only text is refused, so an integer argument can fill "%.1f" too.
            if (a.kind() == TMFormatArg::kText) return false;
            out += formatOne(spec + "f", a.doubleValue());
            break;
        case 's':
            if (a.kind() != TMFormatArg::kText) return false;
            out += formatOne(spec + "s", a.text().c_str());
            break;
        default: return false;  // %n, %x, %p, %c, '*', length modifiers, ...
        }
        ++next;
        i = j + 1;
    }
    return true;
}

// Steps over one character without passing the terminator; a stray byte is one step.
size_t charStep(const char* p) {
    int n = TMUTFStringBytes(p);
    if (n <= 0) return 1;
    // A lead byte may promise more bytes than the text has. With a three-byte lead, one more byte
    // and then the terminator, the step is 2 and lands on the terminator.
    for (int k = 1; k < n; ++k)
        if (p[k] == '\0') return static_cast<size_t>(k);
    return static_cast<size_t>(n);
}

// Text, font and size travel as one argument joined by "###", so the text must have gone through
// TMBridgeField first, as it has in all three callers. The answer is read as a whole number; one
// that does not start with a number counts as 0.
float measureOnce(const std::string& text, const char* font, float size) {
    char sizeText[32];
    std::snprintf(sizeText, sizeof sizeText, "%g", static_cast<double>(size));
    std::string answer = cpCallJavaSimple("MeasureStringWidth", text + "###" + (font ? font : "") + "###" + sizeText);
    return static_cast<float>(std::strtol(answer.c_str(), nullptr, 10));
}

std::tm localTime(time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

time_t nowSeconds() { return static_cast<time_t>(engine::Clock::wallMillis() / 1000); }

// Parts that are missing stay 0, so "1.2" equals "1.2.0". Reading stops after a part not followed
// by a dot: "1.2b.3" gives 1, 2, 0.
void parseVersion(const char* s, long long out[3]) {
    out[0] = out[1] = out[2] = 0;
    if (!s) return;
    const char* p = s;
    for (int k = 0; k < 3; ++k) {
        char* end = nullptr;
        long long v = std::strtoll(p, &end, 10);
        if (end == p) return;
        // The clamp keeps the weighted sum in TMVersionCompare inside long long: the largest
        // difference, 2 billion, times 1000000 is far below its limit.
        out[k] = std::clamp(v, -1000000000LL, 1000000000LL);
        if (*end != '.') return;
        p = end + 1;
    }
}

}  // namespace

// ---- the safe formatter ---------------------------------------------------------------------

std::string TMSafeFormat(const std::string& text, std::initializer_list<TMFormatArg> args) {
    std::string out;
    if (!safeFill(text, args.begin(), args.size(), out)) return text;
    return out;
}

std::string TMSafeFormat(const std::string& text, const std::vector<TMFormatArg>& args) {
    std::string out;
    if (!safeFill(text, args.data(), args.size(), out)) return text;
    return out;
}

// ---- time ----------------------------------------------------------------------------------

unsigned int TMGetCurrentTimeMS() {
    // The subtraction is done in 64 bits and the result kept modulo 2^32, so the count starts
    // again from 0 about every 49.7 days. Unsigned subtraction of two readings still gives the
    // right distance across one such wrap.
    int64_t ms = engine::Clock::wallMillis() - 1337599892LL * 1000;
    return static_cast<unsigned int>(static_cast<uint64_t>(ms));
}

// Derived from the wrapped millisecond count, so it runs from 0 to 4294967 and then restarts.
unsigned int TMGetCurrentTimeSec() { return TMGetCurrentTimeMS() / 1000; }

// Seconds since local midnight by the clock face: 01:02:03 gives 3723.
int TMGetTimeOfDay() {
    std::tm t = localTime(nowSeconds());
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

double TMGetTimeDifferenceToDate(unsigned int year, unsigned int month, unsigned int day, unsigned int hour,
                                 unsigned int minute, unsigned int second) {
    time_t now = nowSeconds();
    std::tm t = localTime(now);  // keeps the daylight-saving flag of now
    // tm counts years from 1900 and months from 0, so year 2024, month 3 is stored as 124 and 2.
    t.tm_year = static_cast<int>(year) - 1900;
    t.tm_mon = static_cast<int>(month) - 1;
    t.tm_mday = static_cast<int>(day);
    t.tm_hour = static_cast<int>(hour);
    t.tm_min = static_cast<int>(minute);
    t.tm_sec = static_cast<int>(second);
    // mktime reads the fields as local time and carries those out of range, so day 32 falls in the
    // next month. A positive result means the date is still ahead.
    time_t target = std::mktime(&t);
    return std::difftime(target, now);
}

std::string TMGetTimeStrWithTime(int unixSeconds, int /*unused*/) {
    std::tm t = localTime(static_cast<time_t>(unixSeconds));
    // Only the time is zero-padded, as in "2024-3-5 07:08:09".
    return TMFormat("%d-%d-%d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                    t.tm_sec);
}

const char* TMStringFromSecondsClockStyle(unsigned int seconds) { return autoreleased(TMClockText(seconds)); }

const char* TMStringFromSecondsPlainStyle(unsigned int seconds) {
    const auto& loc = *MLocalizationManager::sharedInstance();
    // The unit is picked by whole minutes and the count rounds down: 59 seconds is "Just", 3599
    // gives 59 minutes, 3600 gives 1 hour, 86399 gives 23 hours and 86400 gives 1 day. A
    // translation whose conversions do not match is shown unfilled.
    unsigned int m = seconds / 60;
    if (m == 0) return autoreleased(loc["Just"]);
    if (m < 60) return autoreleased(TMSafeFormat(loc["%u min(s) ago"], {m}));
    if (m < 1440) return autoreleased(TMSafeFormat(loc["%u hour(s) ago"], {seconds / 3600}));
    return autoreleased(TMSafeFormat(loc["%u day(s) ago"], {seconds / 86400}));
}

const char* TMStringHaveSecondsPlainStyle(unsigned int seconds) {
    const auto& loc = *MLocalizationManager::sharedInstance();
    unsigned int m = seconds / 60;
    // Same limits as in TMStringFromSecondsPlainStyle, but below a minute the count itself is
    // shown, 0 included.
    if (m == 0) return autoreleased(TMSafeFormat(loc["%u seconds"], {seconds}));
    if (m < 60) return autoreleased(TMSafeFormat(loc["%u minutes"], {m}));
    if (m < 1440) return autoreleased(TMSafeFormat(loc["%u hours"], {seconds / 3600}));
    return autoreleased(TMSafeFormat(loc["%u days"], {seconds / 86400}));
}

// ---- text ----------------------------------------------------------------------------------

// Without printf: the labels of every list ask for it, and "%i" through the printf machinery
// cost more than the label itself.
const char* TMStringFromInteger(int value) {
    std::array<char, 16> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ec;  // an int always fits in 16 bytes
    // to_chars writes no terminator, so the string is built from the end pointer it returns.
    return autoreleased(std::string(digits.data(), end));
}

const char* TMStringByAppending(const char* a, const char* b) {
    // A null part counts as empty, and the joined text is held to 255 bytes.
    return autoreleased(kt::text::bounded(std::string(a ? a : "") + (b ? b : ""), 255));
}

// Replaces the markers @1 to @10. The template is cut into pieces before anything is filled in, so
// an "@2" inside an argument stays plain text. Filling stops at the first gap: "@1 and @3" with
// three arguments fills @1 and leaves "@3" as written.
std::string TMStringFromFormat(const std::string& templ, const std::vector<std::string>& args) {
    struct Piece {
        size_t begin, length;
        unsigned int marker;  // 0: literal
    };
    const size_t argc = std::min<size_t>(args.size(), 10);
    std::vector<Piece> pieces;
    std::array<bool, 11> present{};
    size_t literalStart = 0;
    for (size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] != '@' || i + 1 >= templ.size() || templ[i + 1] < '1' || templ[i + 1] > '9') continue;
        unsigned int n = static_cast<unsigned int>(templ[i + 1] - '0');
        size_t len = 2;
        // "@10" means the tenth argument only when there are ten. With fewer it is @1 followed by
        // a literal 0, so the argument "x" gives "x0".
        if (n == 1 && i + 2 < templ.size() && templ[i + 2] == '0' && argc >= 10) {
            n = 10;
            len = 3;
        }
        pieces.push_back({literalStart, i - literalStart, 0});
        pieces.push_back({i, len, n});
        present[n] = true;
        // The loop's own increment adds the last byte of the marker.
        i += len - 1;
        literalStart = i + 1;
    }
    pieces.push_back({literalStart, templ.size() - literalStart, 0});
    // Markers are filled from @1 upwards while each is present and has an argument.
    unsigned int limit = 0;
    while (limit < argc && present[limit + 1]) ++limit;
    std::string out;
    for (const Piece& p : pieces) {
        if (p.marker != 0 && p.marker <= limit) out += args[p.marker - 1];
        else out.append(templ, p.begin, p.length);
    }
    return out;
}

// The arguments are C strings and the list must end with a null const char*, the only thing that
// stops the loop.
const char* TMStringFromFormat(const char* templ, ...) {
    std::vector<std::string> args;
    va_list ap;
    va_start(ap, templ);
    while (const char* a = va_arg(ap, const char*)) args.emplace_back(a);
    va_end(ap);
    return autoreleased(TMStringFromFormat(std::string(templ ? templ : ""), args));
}

// Nothing here checks the arguments against the format, so the two must agree at the call. A null
// or empty format gives an empty string.
std::string TMFormat(const char* format, ...) {
    if (!format || !*format) return {};
    va_list ap, copy;
    va_start(ap, format);
    // A va_list is used up by one pass, so the counting pass runs on a copy and the writing pass
    // on the original.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n < 0) {
        out = format;  // the formatter failed: the format text itself
    } else {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, ap);
        out.resize(static_cast<size_t>(n));
    }
    va_end(ap);
    return out;
}

bool TMStringReplace(std::string& text, const std::string& search, const std::string& replacement) {
    // An empty search text matches at every position, and the loop below would not end.
    if (search.empty()) return false;
    bool any = false;
    size_t pos = 0;
    while ((pos = text.find(search, pos)) != std::string::npos) {
        text.replace(pos, search.size(), replacement);
        // Going on after the replacement keeps it from being searched again; otherwise replacing
        // "a" with "aa" would never finish.
        pos += replacement.size();
        any = true;
    }
    return any;
}

// maxCount limits the cuts, not the pieces, since the rest of the text becomes the last piece:
// "a,b,c" cut at "," with maxCount 1 gives "a" and "b,c". 0 sets no limit. Neighbouring separators
// give empty pieces, and an empty text gives one empty piece.
std::vector<std::string> TMSplit(const std::string& text, const std::string& separator, unsigned int maxCount) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    if (!separator.empty()) {
        while (maxCount == 0 || pieces.size() < maxCount) {
            size_t at = text.find(separator, pos);
            if (at == std::string::npos) break;
            pieces.push_back(text.substr(pos, at - pos));
            pos = at + separator.size();
        }
        pieces.push_back(text.substr(pos));
        return pieces;
    }
    // An empty separator means runs of blanks, tabs and newlines. Leading ones are skipped, but
    // trailing ones leave an empty last piece: " a  b " gives "a", "b" and "".
    const char* ws = " \t\n";
    pos = text.find_first_not_of(ws);
    if (pos == std::string::npos) pos = text.size();
    while (maxCount == 0 || pieces.size() < maxCount) {
        size_t at = text.find_first_of(ws, pos);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(pos, at - pos));
        pos = text.find_first_not_of(ws, at);
        if (pos == std::string::npos) pos = text.size();
    }
    pieces.push_back(text.substr(pos));
    return pieces;
}

// Positive when a is the newer version, negative when b is, 0 when equal: "1.2.3" against "1.1.9"
// gives 1000 - 6 = 994. The weights rank the parts properly while the second and third stay below
// 1000.
int TMVersionCompare(const char* a, const char* b) {
    long long va[3], vb[3];
    parseVersion(a, va);
    parseVersion(b, vb);
    long long d = (va[0] - vb[0]) * 1000000 + (va[1] - vb[1]) * 1000 + (va[2] - vb[2]);
    // Clamped rather than cut down to int, which could flip the sign of a large difference.
    return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
}

// Length of a UTF-8 character as told by its first byte; the bytes after it are not looked at. A
// null pointer or a continuation byte gives 0, but the terminator gives 1, so loops must test for
// it themselves.
int TMUTFStringBytes(const char* p) {
    if (!p) return 0;
    auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

// A rough length without fonts: one-byte characters count 1, longer ones 1.5, newlines and stray
// bytes nothing. Two letters and one Chinese character make 3.5.
float TMCalcStringLength(const char* text) {
    if (!text) return 0;
    float total = 0;
    for (const char* p = text; *p; p += charStep(p)) {
        int n = TMUTFStringBytes(p);
        if (*p == '\n' || n == 0) continue;
        total += n == 1 ? 1.f : 1.5f;
    }
    return total;
}

float TMMeasureStringWidth(const char* text, unsigned int byteCount, const char* fontName, float fontSize) {
    std::string prefix(text ? text : "", text ? std::min<size_t>(byteCount, std::strlen(text)) : 0);
    // A text that would shift the argument's fields is measured with a digit, a character
    // of about the same width, in place of every "#".
    return measureOnce(TMBridgeField(prefix), fontName, fontSize);
}

namespace {

// What the bridge measured for one character alone, per font and size: where a line's fit
// starts looking. The bridge rounds the width of a whole text, so the sum of a line's
// characters may be a character off the width of the line; the fit itself is settled by
// measuring prefixes. A text of ever new characters empties its table now and then.
class GlyphWidths {
public:
    using Table = std::unordered_map<uint32_t, float>;
    // std::map does not move its elements, so the reference stays good when tables for other fonts
    // are added.
    Table& tableFor(const char* font, float size) { return tables_[{font ? font : "", size}]; }
    static float of(Table& table, const char* character, size_t bytes, const char* font, float size) {
        uint32_t key = 0;
        // A charStep character has at most four bytes, which fit the key with the first byte
        // highest: C3 A9 becomes 0xC3A9.
        for (size_t i = 0; i < bytes; ++i) key = (key << 8) | static_cast<unsigned char>(character[i]);
        const auto it = table.find(key);
        if (it != table.end()) return it->second;
        if (table.size() >= kMostPerTable) table.clear();
        return table[key] = measureOnce(TMBridgeField(std::string(character, bytes)), font, size);
    }

private:
    static constexpr size_t kMostPerTable = 4096;
    std::map<std::pair<std::string, float>, Table> tables_;
};

// Built on first use and kept until the program ends. No lock guards it, so measuring has to stay
// on one thread.
GlyphWidths& glyphWidths() {
    static GlyphWidths widths;
    return widths;
}

}  // namespace

// The answer of measuring one more character at a time, found with a few measures: the
// characters' own widths tell where the line ends, measures of the prefixes around there
// confirm it, and where they do not, the prefixes are searched (widths grow with the text).
int TMCountStringCanDisplayInWidth(const char* text, const char* fontName, float fontSize, float maxWidth,
                                   float* widthOut) {
    // Returns a count of bytes that includes the character whose prefix first reaches maxWidth,
    // while widthOut gets the width before that character. With characters of one byte and width
    // 10 and a maximum of 25, the result is 3 and widthOut is 20. A text that stays below the
    // maximum gives its full length and width.
    const size_t len = text ? std::strlen(text) : 0;
    // Written as a negation so that a NaN maximum is turned away too.
    if (len == 0 || !(maxWidth > 0)) {
        if (widthOut) *widthOut = 0;
        return 0;
    }
    // ends[k - 1]: the end of the k-th character, found as far as asked.
    std::vector<size_t> ends;
    // Ask for k + 1 only after seeing endOf(k) < len: a step taken at the terminator would run
    // past the text.
    auto endOf = [&](size_t k) {
        while (ends.size() < k)
            ends.push_back((ends.empty() ? 0 : ends.back()) + charStep(text + (ends.empty() ? 0 : ends.back())));
        return k == 0 ? size_t{0} : ends[k - 1];
    };
    // Remembers each prefix measured, so coming back to one, as the final width(lo) does, costs no
    // second bridge call.
    std::map<size_t, float> measured;
    auto width = [&](size_t k) {
        // The empty prefix needs no measuring, and as maxWidth is above 0 it can always serve as
        // the lower bound.
        if (k == 0) return 0.f;
        const auto it = measured.find(k);
        if (it != measured.end()) return it->second;
        const float w = measureOnce(TMBridgeField(std::string(text, endOf(k))), fontName, fontSize);
        measured[k] = w;
        return w;
    };
    // The first character whose own widths reach the maximum, or the last.
    size_t guess = 0;
    float sum = 0;
    GlyphWidths::Table& glyphs = glyphWidths().tableFor(fontName, fontSize);
    // The text is not empty and the sum starts below the maximum, so at least one character is
    // taken and guess is 1 or more.
    while (sum < maxWidth && endOf(guess) < len) {
        const size_t at = endOf(guess);
        sum += GlyphWidths::of(glyphs, text + at, endOf(guess + 1) - at, fontName, fontSize);
        ++guess;
    }
    // width(lo) below the maximum, width(hi) at or past it.
    size_t lo = 0;
    size_t hi = 0;
    // The guess fell short, so look ahead in steps of 1, 2, 4 and so on until a prefix reaches the
    // maximum or the text ends.
    if (width(guess) < maxWidth) {
        lo = guess;
        for (size_t step = 1;; step *= 2) {
            if (endOf(lo) == len) {
                if (widthOut) *widthOut = width(lo);
                return static_cast<int>(len);
            }
            // Near the end the step is cut short and next stops at the last character; if that
            // prefix still fits, the next round returns the whole text.
            size_t next = lo;
            while (next < lo + step && endOf(next) < len) ++next;
            if (width(next) >= maxWidth) {
                hi = next;
                break;
            }
            lo = next;
        }
    } else {
        // The guess is wide enough, so look back in doubling steps for a prefix that is not. From
        // 10 the probes are 9, 7, 3 and 0, and the last of these is sure to be below the maximum.
        hi = guess;
        for (size_t step = 1; hi > 1; step *= 2) {
            const size_t next = hi > step ? hi - step : 0;
            if (width(next) < maxWidth) {
                lo = next;
                break;
            }
            hi = next;
        }
        if (hi <= 1) lo = 0;
    }
    // Halving keeps one bound on each side of the maximum until they are neighbours; hi is then
    // the first prefix to reach it, given that widths grow with the text.
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (width(mid) >= maxWidth) hi = mid;
        else lo = mid;
    }
    if (widthOut) *widthOut = width(lo);
    return static_cast<int>(endOf(hi));
}

// Goes by the range of multi-byte lead bytes and not by script: an accented Latin letter starting
// with 0xC3 passes as well.
bool TMIsStartOfChinese(unsigned char c) { return c >= 192 && c <= 252; }
bool TMIsAscii(char c) { return static_cast<unsigned char>(c) <= 128; }
bool TMIsAsciiReadable(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 128;
}
bool TMIsAsciiNumber(char c) { return c >= '0' && c <= '9'; }

engine::Color3B TMColorFromName(const char* name) {
    struct Entry {
        const char* name;
        engine::Color3B color;
    };
    static const Entry table[] = {
        {"RED", {176, 0, 0}},      {"RED2", {255, 0, 0}},  {"BLUE", {0, 216, 216}}, {"ORANGE", {240, 170, 0}},
        {"YELLOW", {255, 255, 0}}, {"GREEN", {0, 255, 0}}, {"BLACK", {0, 0, 0}},    {"GRAY", {166, 166, 166}},
    };
    // Names match exactly, case included. A null or unknown name gives black, which a caller
    // cannot tell from "BLACK".
    if (name)
        for (const auto& e : table)
            if (std::strcmp(e.name, name) == 0) return e.color;
    return {0, 0, 0};
}

// ---- device --------------------------------------------------------------------------------

std::string TMGetDeviceID() {
    std::string id = "android_" + cpCallJavaSimple("GetSystemInfo", "device_id");
    // The id is the device login's identity: only a masked form goes to the log.
    engine::log("device code is %s", "android_****");
    return id;
}

std::string TMGetDeviceIDLegally() { return TMGetDeviceID(); }
std::string TMGetPackageName() { return cpCallJavaSimple("GetSystemInfo", "package_name"); }
std::string TMGetCurrentVersion() { return cpCallJavaSimple("GetSystemInfo", "version_name"); }
void TMOpenUrl(const char* url) { cpCallJavaSimple("OpenUrl", url ? url : ""); }
// Only the exact answer "1" counts as yes.
bool TMGetIsUsingWifi() { return cpCallJavaSimple("IsUsingWifi", "") == "1"; }
// An answer that does not start with a number gives 0.
long long TMGetSystemUpTime() { return std::strtoll(cpCallJavaSimple("GetSystemBootTime", "").c_str(), nullptr, 10); }
bool TMGetIsRetina() { return false; }
void makeScreenEdge(int frameWidth, int frameHeight) {
    // "###" separates the fields of a bridge argument, so 1080 by 1920 is sent as "1080###1920".
    cpCallJavaSimple("makeScreenEdge", TMFormat("%d###%d", frameWidth, frameHeight));
}

// ---- engine and data conveniences ----------------------------------------------------------

void TMMakeCachedAnimation(const char* frameNameFormat, int first, int last, float delayPerFrame, const char* name,
                           bool pingPong, bool fromFrameCache) {
    // Without a format there are no frames to name, and without a name nothing to cache the
    // animation under.
    if (!frameNameFormat || !name) return;
    auto frameAt = [&](int index) {
        // The format is the caller's, yet it is filled the safe way and kept to the old
        // name buffer's 255 bytes.
        std::string frameName = TMSafeFormat(frameNameFormat, {index});
        if (frameName.size() > 255) frameName.resize(255);
        return fromFrameCache ? engine::SpriteFrameCache::shared()->spriteFrameByName(frameName)
                              : engine::SpriteFrame::createWithImage(frameName);
    };
    std::vector<engine::SpriteFrame*> frames;
    // With first above last the list stays empty, and the empty animation is still cached under
    // the name.
    for (int i = first; i <= last; ++i) frames.push_back(frameAt(i));
    // The way back begins at last again, so both end frames come twice: 1 to 3 gives 1, 2, 3, 3,
    // 2, 1.
    if (pingPong)
        for (int i = last; i >= first; --i) frames.push_back(frameAt(i));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delayPerFrame);
    engine::AnimationCache::shared()->addAnimation(animation, name);
}

// Only the position carries over, not the drawing order or tag. If oldNode has no parent, newNode
// is moved but not added anywhere. Removal comes last because it may release oldNode, which the
// steps before it still read.
void TMReplaceControlWithSamePosition(engine::Node* newNode, engine::Node* oldNode) {
    if (!newNode || !oldNode) return;
    newNode->setPosition(oldNode->getPosition());
    if (engine::Node* parent = oldNode->getParent()) {
        parent->addChild(newNode);
        oldNode->removeFromParentAndCleanup(true);
    }
}

float TMPointDistance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Gives a copy ordered by left edge, replacing what out held. The sort is stable, so rectangles
// with the same left edge keep their input order.
void TMSliceRects(const std::vector<engine::Rect>& rects, std::vector<engine::Rect>& out) {
    out = rects;
    std::stable_sort(out.begin(), out.end(),
                     [](const engine::Rect& l, const engine::Rect& r) { return l.origin.x < r.origin.x; });
}

// A value that is not an array or an index past the end is ignored. Later items move down by one,
// so a caller removing several should go from the highest index to the lowest.
void TMRemoveJsonItemByIndex(Json::Value& array, unsigned int index) {
    if (!array.isArray() || index >= array.size()) return;
    Json::Value removed;
    array.removeIndex(index, &removed);
}

void TMPrintJson(const char* /*label*/, const Json::Value& /*value*/) {}

// ---- profiler ------------------------------------------------------------------------------

TMProfiler* TMProfiler::shared() {
    // The static is set up once, on the first call, and the object is never deleted, so the
    // pointer stays good for the whole run.
    static TMProfiler* p = [] {
        auto* made = new TMProfiler();
        made->init();
        return made;
    }();
    return p;
}

bool TMProfiler::init() {
    // Stays -1 until logTime stores a first reading.
    timer_ = -1;
    return true;
}

// clock() counts processor time used by the program, not time passed. Each call overwrites the
// reading before it, and the label is ignored.
void TMProfiler::logTime(const char* /*label*/) { timer_ = static_cast<int>(std::clock()); }
