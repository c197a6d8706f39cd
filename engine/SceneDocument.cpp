/*
 * Parses JSON-like scene text, with comments and trailing commas allowed, into a tree of
 * SceneValue nodes, and answers lookups on them. parseSceneText() creates the root and a
 * SceneTextParser, whose value() picks a reader by the next character; object() and array() call
 * value() again for their children. All readers share one cursor, p_. The first failure sets the
 * error text and is passed up as false, leaving the cursor near the fault so that its byte offset
 * can be reported. The unfinished tree is then dropped.
 */
#include "engine/SceneDocument.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/JsonEscape.h"

namespace engine {

// The range test comes first, so asInt() casts only what an int can hold; NaN fails it as well.
// 3.0 counts as an int, 2.5 and 3000000000 do not.
bool SceneValue::isInt() const {
    return kind_ == Kind::Number && number_ >= INT_MIN && number_ <= INT_MAX && std::floor(number_) == number_;
}

int SceneValue::asInt() const { return isInt() ? static_cast<int>(number_) : 0; }

const SceneValue* SceneValue::find(std::string_view name) const {
    if (kind_ != Kind::Object) return nullptr;
    // From the back: a repeated name counts by its last value.
    for (size_t i = items_.size(); i-- > 0;) {
        if (items_[i].name_ == name) return &items_[i];
    }
    return nullptr;
}

// The text need not end in a zero, so the readers compare p_ with end_ before looking at a
// character. error_ points to string literals and needs no freeing.
class SceneTextParser {
public:
    SceneTextParser(std::string_view text, unsigned maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool parse(SceneValue& out) {
        // Skips a UTF-8 byte order mark. offset() still measures from the start of the text, so
        // these three bytes are counted in reported positions.
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF && static_cast<unsigned char>(p_[1]) == 0xBB &&
            static_cast<unsigned char>(p_[2]) == 0xBF)
            p_ += 3;
        return value(out, 0);
    }

    const char* error() const { return error_; }
    size_t offset(const char* begin) const { return static_cast<size_t>(p_ - begin); }

private:
    bool fail(const char* why) {
        error_ = why;
        return false;
    }

    // Spaces and comments before the next token; false on an unclosed comment.
    bool skip() {
        while (p_ < end_) {
            const char c = *p_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++p_;
            } else if (c == '/' && end_ - p_ >= 2 && p_[1] == '/') {
                p_ += 2;
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;
            } else if (c == '/' && end_ - p_ >= 2 && p_[1] == '*') {
                p_ += 2;
                while (end_ - p_ >= 2 && !(p_[0] == '*' && p_[1] == '/')) ++p_;
                if (end_ - p_ < 2) return fail("a comment is not closed");
                p_ += 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool word(const char* w, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::string_view(p_, n) != std::string_view(w, n))
            return fail("a value was expected");
        p_ += n;
        return true;
    }

    bool value(SceneValue& out, unsigned depth) {
        // Scalars count as a level too. With maxDepth 2, "[1]" passes (depths 0 and 1), but
        // "[[1]]" fails at the 1, which has depth 2. The check also bounds the recursion between
        // value(), object() and array().
        if (depth >= maxDepth_) return fail("values nest too deep");
        if (!skip()) return false;
        if (p_ >= end_) return fail("a value was expected");
        switch (*p_) {
        case '{': return object(out, depth);
        case '[': return array(out, depth);
        case '"': out.kind_ = SceneValue::Kind::String; return string(out.text_);
        case 't':
            out.kind_ = SceneValue::Kind::Bool;
            out.bool_ = true;
            return word("true", 4);
        case 'f':
            out.kind_ = SceneValue::Kind::Bool;
            out.bool_ = false;
            return word("false", 5);
        case 'n': out.kind_ = SceneValue::Kind::Null; return word("null", 4);
        default:
            if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return number(out);
            return fail("a value was expected");
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(SceneValue& out) {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        while (p_ < end_ && digit(*p_)) ++p_;
        // Remembers whether a fraction or exponent was seen, because only whole numbers lose the
        // sign of zero: "-0" gives 0.0, while "-0.0" stays negative.
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        out.kind_ = SceneValue::Kind::Number;
        // Has to come before from_chars, which would refuse a minus without digits.
        if (p_ - start == 1 && *start == '-') {
            out.number_ = 0;  // a lone minus reads as zero, as the other readers take it
            return true;
        }
        double d = 0;
        // from_chars works on a bounded range and ignores the locale. It must consume exactly what
        // was scanned: for "1e" it stops after the 1, so end differs from p_ and the number is
        // refused. "1e400" fails as out of range.
        const auto [end, ec] = std::from_chars(start, p_, d);
        if (ec != std::errc() || end != p_ || !std::isfinite(d)) return fail("a number cannot be read");
        // A whole number has no sign of zero.
        out.number_ = whole && d == 0 ? 0.0 : d;
        return true;
    }

    bool hex4(unsigned& out) {
        if (end_ - p_ < 4) return fail("a \\u escape is cut short");
        // The engine:: prefix is needed, as this method's own name hides the free function.
        const int v = engine::hex4(p_);
        if (v < 0) return fail("a \\u escape is not hexadecimal");
        out = static_cast<unsigned>(v);
        p_ += 4;
        return true;
    }

    // At the opening quote.
    bool string(std::string& out) {
        ++p_;
        // run marks the start of plain text not yet copied. Each stretch up to a quote or
        // backslash is appended in one piece, and run restarts after every escape. The text is
        // added to out, so out should come in empty.
        const char* run = p_;
        while (true) {
            while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
            if (p_ >= end_) return fail("a string is not closed");
            out.append(run, p_);
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            ++p_;
            if (p_ >= end_) return fail("a string is not closed");
            const char e = *p_++;
            switch (e) {
            case 'u': {
                unsigned cp = 0;
                if (!hex4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("half a surrogate pair");
                    p_ += 2;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail("half a surrogate pair");
                    cp = 0x10000 + ((cp & 0x3FF) << 10) + (low & 0x3FF);
                }
                engine::appendUtf8(out, cp);
                break;
            }
            default: {
                const char c = engine::unescaped(e);
                if (c == 0) return fail("a bad escape in a string");
                out += c;
            }
            }
            run = p_;
        }
    }

    bool object(SceneValue& out, unsigned depth) {
        out.kind_ = SceneValue::Kind::Object;
        ++p_;
        while (true) {
            if (!skip()) return false;
            if (p_ < end_ && *p_ == '}') {
                ++p_;
                return true;
            }
            if (p_ >= end_ || *p_ != '"') return fail("a member name or '}' was expected");
            // The reference stays valid during the nested value() call, because that call grows
            // item's own items_ and not the vector holding item. Repeated names are all stored;
            // find() settles which one counts.
            SceneValue& item = out.items_.emplace_back();
            if (!string(item.name_)) return false;
            if (!skip()) return false;
            if (p_ >= end_ || *p_ != ':') return fail("':' was expected");
            ++p_;
            if (!value(item, depth + 1)) return false;
            if (!skip()) return false;
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                // Back at the top of the loop a closing brace is accepted, so {"a":1,} is fine,
                // while {,} fails for want of a name.
                continue;
            }
            if (p_ < end_ && *p_ == '}') {
                ++p_;
                return true;
            }
            return fail("',' or '}' was expected");
        }
    }

    bool array(SceneValue& out, unsigned depth) {
        out.kind_ = SceneValue::Kind::Array;
        ++p_;
        while (true) {
            if (!skip()) return false;
            if (p_ < end_ && *p_ == ']') {
                ++p_;
                return true;
            }
            // The element is added before it is parsed, so a failure leaves a partial last item.
            // "[1,]" gives one item, since the bracket is tested before a new one is added.
            if (!value(out.items_.emplace_back(), depth + 1)) return false;
            if (!skip()) return false;
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == ']') {
                ++p_;
                return true;
            }
            return fail("',' or ']' was expected");
        }
    }

    const char* p_;
    const char* end_;
    unsigned maxDepth_;
    const char* error_ = "";
};

// Returns null on failure and writes errors only then, so a caller's string is unchanged after
// success. The function is noexcept, so exceptions raised while parsing, such as running out of
// memory, are caught and turned into the same null result.
std::unique_ptr<const SceneValue> parseSceneText(std::string_view text, std::string* errors,
                                                 unsigned maxDepth) noexcept {
    try {
        auto doc = std::make_unique<SceneValue>();
        SceneTextParser parser(text, maxDepth);
        if (parser.parse(*doc)) return doc;
        if (errors) *errors = std::string(parser.error()) + " at byte " + std::to_string(parser.offset(text.data()));
    } catch (const std::exception& e) {
        if (errors) *errors = e.what();
    }
    return nullptr;
}

}  // namespace engine
