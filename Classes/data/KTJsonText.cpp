/*
 * Parses JSON by recursive descent over a pair of pointers, writing each value straight into its
 * slot in the tree. When the reader refuses something, nothing is repaired: the attempt is dropped
 * and the complete text goes to engine::parseJson. parseJsonText does this in one go, while
 * JsonTextReader runs the outermost brackets in its own loop so that it can stop between members,
 * carrying an offset and a few flags from call to call. Its text has to stay intact until the end,
 * as a late refusal starts again from the first byte.
 */
#include "Classes/data/KTJsonText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/JsonEscape.h"
#include "engine/JsonParse.h"

namespace kt::json {
namespace {

// Deeper text is left to jsoncpp, which takes up to its own stack limit.
constexpr int kMaxDepth = 200;

// Reads plain JSON from `p`; every read returns false where the text stops being plain
// (the caller then leaves the whole text to jsoncpp). Values are built in place.
class PlainReader {
public:
    // Borrows the text, which has to outlive the reader.
    PlainReader(const char* p, const char* end) : p_(p), end_(end) {}

    const char* at() const { return p_; }
    bool atEnd() const { return p_ == end_; }
    char peek() const { return *p_; }
    void skip() { ++p_; }

    void skipSpaces() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // ws value ws
    bool value(Json::Value& into, int depth) {
        // Only the spaces before a value are skipped here; the callers skip those after it.
        skipSpaces();
        if (p_ == end_) return false;
        switch (*p_) {
        // The outermost container gets depth 1, so 200 nested levels are read and the 201st is
        // refused.
        case '{': return object(into, depth + 1);
        case '[': return array(into, depth + 1);
        case '"': {
            const char* b = nullptr;
            const char* e = nullptr;
            if (!string(b, e)) return false;
            // The characters may lie in scratch_, so they are copied into the value before another
            // string is read.
            into = Json::Value(b, e);
            return true;
        }
        case 't': return word("true", Json::Value(true), into);
        case 'f': return word("false", Json::Value(false), into);
        case 'n': return word("null", Json::Value(), into);
        // Any other character lands here, such as the slash of a comment, and number() refuses
        // whatever is not a digit or a minus sign.
        default: return number(into);
        }
    }

    // One member "key": value, the key read into `into`'s slot.
    bool member(Json::Value& into, int depth) {
        skipSpaces();
        const char* b = nullptr;
        const char* e = nullptr;
        if (p_ == end_ || *p_ != '"' || !string(b, e)) return false;
        // The slot copies the key before the value's strings reuse scratch_.
        Json::Value* slot = into.demand(b, e);
        skipSpaces();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        return value(*slot, depth);
    }

private:
    bool object(Json::Value& into, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        into = Json::Value(Json::objectValue);
        skipSpaces();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            if (!member(into, depth)) return false;
            skipSpaces();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '}') return true;
            if (c != ',') return false;
        }
    }

    bool array(Json::Value& into, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        into = Json::Value(Json::arrayValue);
        skipSpaces();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // The slot is appended as null and then filled in place. After a comma another value
            // is required, so in [1,] the closing bracket reaches number() and is refused.
            if (!value(into.append(Json::Value()), depth)) return false;
            skipSpaces();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == ']') return true;
            if (c != ',') return false;
        }
    }

    bool word(std::string_view w, Json::Value v, Json::Value& into) {
        if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        into = std::move(v);
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? and nothing else; integers as jsoncpp
    // types them (int when they fit in 64 signed bits, else unsigned), other numbers as
    // doubles read exactly as the C library reads them.
    bool number(Json::Value& into) {
        const char* b = p_;
        const char* q = p_;
        const bool negative = q != end_ && *q == '-';
        if (negative) ++q;
        if (q == end_ || !digit(*q)) return false;
        // A leading zero ends the integer part: in 01 the reader stops before the 1, and the
        // caller refuses it because it expects a comma, a bracket or the end.
        if (*q == '0') {
            ++q;
        } else {
            while (q != end_ && digit(*q)) ++q;
        }
        const char* intEnd = q;
        bool integral = true;
        if (q != end_ && *q == '.') {
            ++q;
            if (q == end_ || !digit(*q)) return false;
            while (q != end_ && digit(*q)) ++q;
            integral = false;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !digit(*q)) return false;
            while (q != end_ && digit(*q)) ++q;
            integral = false;
        }
        p_ = q;
        if (integral) {
            uint64_t magnitude = 0;
            for (const char* d = negative ? b + 1 : b; d != intEnd; ++d) {
                const auto n = static_cast<uint64_t>(*d - '0');
                // Tests before multiplying that magnitude * 10 + n still fits in 64 bits.
                // 18446744073709551615 passes; with a final 6 the limit drops to
                // 1844674407370955160, one below the magnitude so far, and the number is refused.
                if (magnitude > (std::numeric_limits<uint64_t>::max() - n) / 10) return false;
                magnitude = magnitude * 10 + n;
            }
            constexpr uint64_t maxInt = static_cast<uint64_t>(std::numeric_limits<Json::Int64>::max());
            if (negative) {
                if (magnitude > maxInt + 1) return false;
                // The lowest Int64 has a magnitude one above the highest, so it cannot be made by
                // negating a positive Int64 and is written directly.
                into = magnitude == maxInt + 1 ? Json::Value(std::numeric_limits<Json::Int64>::min())
                                               : Json::Value(-static_cast<Json::Int64>(magnitude));
            } else if (magnitude <= maxInt) {
                into = Json::Value(static_cast<Json::Int64>(magnitude));
            } else {
                into = Json::Value(static_cast<Json::UInt64>(magnitude));
            }
            return true;
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(b, q, d);
        // A value outside the double range, such as 1e400, reports an error here and is refused
        // rather than stored as infinity.
        if (ec != std::errc() || end != q) return false;
        into = Json::Value(d);
        return true;
    }

    // A string's text, [b, e): in the input itself when it has no escapes, else decoded into
    // scratch_ (valid until the next string).
    bool string(const char*& b, const char*& e) {
        ++p_;
        const char* start = p_;
        while (p_ != end_ && *p_ != '"' && *p_ != '\\') ++p_;
        if (p_ == end_) return false;
        if (*p_ == '"') {
            b = start;
            e = p_++;
            return true;
        }
        // The first backslash ends the direct path: the text before it is copied, and the loop
        // below resumes at the backslash itself.
        scratch_.assign(start, p_);
        while (p_ != end_) {
            const char c = *p_++;
            if (c == '"') {
                b = scratch_.data();
                e = scratch_.data() + scratch_.size();
                return true;
            }
            if (c != '\\') {
                scratch_ += c;
                continue;
            }
            if (p_ == end_) return false;
            const char e = *p_++;
            switch (e) {
            case 'u': {
                if (end_ - p_ < 4) return false;
                const int code = engine::hex4(p_);
                p_ += 4;
                if (code < 0) return false;
                // Pairs (and halves of pairs) are jsoncpp's to read.
                if (code >= 0xD800 && code <= 0xDFFF) return false;
                engine::appendUtf8(scratch_, static_cast<unsigned>(code));
                break;
            }
            default: {
                const char c = engine::unescaped(e);
                if (c == 0) return false;
                scratch_ += c;
            }
            }
        }
        return false;
    }

    const char* p_;
    const char* end_;
    std::string scratch_;
};

}  // namespace

bool readPlainJson(std::string_view text, Json::Value& out) {
    PlainReader r(text.data(), text.data() + text.size());
    if (!r.value(out, 0)) return false;
    // Anything but spaces after the value, such as a second value, makes the text not plain.
    r.skipSpaces();
    return r.atEnd();
}

bool parseJsonText(std::string_view text, Json::Value& out) {
    if (readPlainJson(text, out)) return true;
    engine::JsonParseOptions options;
    options.collectComments = false;
    return engine::parseJson(text, out, nullptr, options);
}

// text_ is declared before size_ and so is initialised first; size_ has to be taken from text_, as
// the parameter has been moved from. The size is kept apart because finish() drops the text.
JsonTextReader::JsonTextReader(std::string text) : text_(std::move(text)), size_(text_.size()) {}

double JsonTextReader::share() const {
    // An empty text counts as fully read, which also avoids dividing by zero.
    if (state_ == State::Done || size_ == 0) return 1;
    return static_cast<double>(pos_) / static_cast<double>(size_);
}

void JsonTextReader::finish(bool ok) {
    ok_ = ok;
    state_ = State::Done;
    if (!ok) value_ = Json::Value();
    // Swapping with an empty string gives the memory back, which clear() need not do. readSoFar()
    // answers from size_ from now on.
    std::string().swap(text_);
    pos_ = 0;
}

void JsonTextReader::readAllByJsoncpp() {
    engine::JsonParseOptions options;
    options.collectComments = false;
    // Parses from the start of text_, whatever pos_ says. The parse runs before finish() is
    // entered, so the text is still there.
    finish(engine::parseJson(text_, value_, nullptr, options));
}

bool JsonTextReader::readOn(size_t bytes) {
    if (state_ == State::Done) return false;
    const char* begin = text_.data();
    // A new reader for each call is enough, because a pause falls only between members and pos_
    // marks that place.
    PlainReader r(begin + pos_, begin + text_.size());
    if (state_ == State::Start) {
        r.skipSpaces();
        if (r.atEnd() || (r.peek() != '{' && r.peek() != '[')) {
            // Not a list or record: read whole.
            finish(parseJsonText(text_, value_));
            return false;
        }
        object_ = r.peek() == '{';
        r.skip();
        value_ = Json::Value(object_ ? Json::objectValue : Json::arrayValue);
        state_ = State::Members;
    }
    // Bytes are counted from here in each call. With [1,22,333] and bytes = 3, the first call
    // stops after 22 (4 bytes), the second after 333, and the third takes the bracket and returns
    // false.
    const char* from = r.at();
    const char close = object_ ? '}' : ']';
    for (;;) {
        r.skipSpaces();
        if (r.atEnd()) {
            readAllByJsoncpp();
            return false;
        }
        // A closing bracket straight after the opening one is an empty container; later, a comma
        // has to come before each further member.
        if (r.peek() == close && first_) {
            r.skip();
            break;
        }
        if (!first_) {
            if (r.peek() == close) {
                r.skip();
                break;
            }
            if (r.peek() != ',') {
                readAllByJsoncpp();
                return false;
            }
            r.skip();
        }
        // Depth 1 stands for the outer bracket consumed above, so the nesting limit is the same as
        // in readPlainJson.
        const bool read = object_ ? r.member(value_, 1) : r.value(value_.append(Json::Value()), 1);
        if (!read) {
            readAllByJsoncpp();
            return false;
        }
        first_ = false;
        // Tested only after a whole member, so even bytes = 0 moves forward, and one long member
        // can go well past the amount asked for.
        if (static_cast<size_t>(r.at() - from) >= bytes) {
            pos_ = static_cast<size_t>(r.at() - begin);
            return true;
        }
    }
    // The closing bracket: only spaces may follow.
    r.skipSpaces();
    if (!r.atEnd()) {
        readAllByJsoncpp();
        return false;
    }
    finish(true);
    return false;
}

}  // namespace kt::json
