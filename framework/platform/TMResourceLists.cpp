#include "framework/platform/TMResourceLists.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/JsonEscape.h"
#include "framework/TMData.h"

namespace kt::resource {

int readVersion(const char* body, size_t length) {
    if (!body) return 0;
    size_t i = 0;
    while (i < length && (body[i] == ' ' || (body[i] >= '\t' && body[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < length && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    long long value = 0;
    for (; i < length && body[i] >= '0' && body[i] <= '9'; ++i) {
        value = value * 10 + (body[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

bool isSafeName(const std::string& name) {
    // The cache list's own member and file live beside the downloads.
    if (name.empty() || name == "version" || name == "resource_cache.lst" || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    // Every component between slashes is a name: not empty, "." or "..". Looked at where it
    // stands, as a list names every file of the game.
    const std::string_view all(name);
    size_t start = 0;
    while (true) {
        const size_t slash = all.find('/', start);
        const std::string_view part = all.substr(start, slash == std::string_view::npos ? all.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

const std::string* stampOf(const TMData* list, const std::string& name) {
    if (!list || !list->isObject()) return nullptr;
    const TMData* member = list->get(name);
    if (!member || !member->isArray()) return nullptr;
    const TMData* stamp = member->at(0);
    return stamp && stamp->isString() ? &stamp->string() : nullptr;
}

int listedSize(const TMData* member) {
    const TMData* size = member ? member->at(1) : nullptr;
    return size ? size->intValue() : 0;
}

namespace {

// Reads the list text in one pass without building a tree: the list can name every file
// of the game, and only the few changed members are kept. Anything that is not valid JSON
// of the list's form stops the reading.
class ListScanner {
public:
    ListScanner(const char* text, size_t length) : p_(text), end_(text + length) {}

    bool openObject() {
        skipSpace();
        return take('{');
    }
    // True with the next member's name, its stamp and size, and the bytes of its value;
    // false at the end of the object (check `failed()`).
    bool nextMember(std::string& name, std::string& stamp, double& size, const char*& valueBegin,
                    const char*& valueEnd) {
        skipSpace();
        if (first_) {
            first_ = false;
            if (take('}')) return finish();
        } else {
            if (take('}')) return finish();
            if (!take(',')) return fail();
            skipSpace();
        }
        if (!readString(name)) return fail();
        skipSpace();
        if (!take(':')) return fail();
        skipSpace();
        valueBegin = p_;
        if (!take('[')) return fail();
        skipSpace();
        if (!readString(stamp)) return fail();
        skipSpace();
        if (!take(',')) return fail();
        skipSpace();
        if (!readNumber(size)) return fail();
        // Further elements are kept with the member but not read.
        while (true) {
            skipSpace();
            if (take(']')) break;
            if (!take(',') || !skipValue(0)) return fail();
        }
        valueEnd = p_;
        return true;
    }
    bool failed() const { return failed_; }

private:
    static constexpr int kMaxDepth = 64;

    bool finish() {
        skipSpace();
        if (p_ != end_) failed_ = true;
        return false;
    }
    bool fail() {
        failed_ = true;
        return false;
    }
    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool take(char c) {
        if (p_ >= end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool readHex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        const int v = engine::hex4(p_);
        if (v < 0) return false;
        out = static_cast<unsigned>(v);
        p_ += 4;
        return true;
    }
    // The bytes that end a run of plain text in a string: the quote, an escape, a control.
    static constexpr std::array<bool, 256> kStops = [] {
        std::array<bool, 256> stops{};
        for (int c = 0; c < 0x20; ++c) stops[static_cast<size_t>(c)] = true;
        stops['"'] = stops['\\'] = true;
        return stops;
    }();
    // A JSON string, escapes decoded (a lone surrogate is refused).
    bool readString(std::string& out) {
        if (!take('"')) return false;
        out.clear();
        while (p_ < end_) {
            const char* run = p_;
            while (p_ < end_ && !kStops[static_cast<unsigned char>(*p_)]) ++p_;
            out.append(run, p_);
            if (p_ >= end_) return false;
            const char c = *p_++;
            if (c == '"') return true;
            if (c != '\\' || p_ >= end_) return false;
            const char e = *p_++;
            switch (e) {
            case 'u': {
                unsigned cp;
                if (!readHex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low;
                    if (!take('\\') || !take('u') || !readHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                engine::appendUtf8(out, cp);
                break;
            }
            default: {
                const char c = engine::unescaped(e);
                if (c == 0) return false;
                out += c;
            }
            }
        }
        return false;
    }
    // A JSON number; its value when `out` is given.
    bool readNumber(double& out) {
        const char* start = p_;
        take('-');
        if (take('0')) {
        } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        bool integer = true;
        if (take('.')) {
            integer = false;
            if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        const size_t n = static_cast<size_t>(p_ - start);
        // A plain count of up to 15 digits is exact in a double: most sizes are read without
        // a conversion of the text.
        if (integer && n - (*start == '-') <= 15) {
            long long value = 0;
            for (const char* d = start + (*start == '-'); d < p_; ++d) value = value * 10 + (*d - '0');
            out = static_cast<double>(*start == '-' ? -value : value);
            return true;
        }
        char buffer[64];
        if (n >= sizeof buffer) {
            // Longer than any size worth reading: a valid number, but none we accept.
            out = -1;
            return true;
        }
        std::memcpy(buffer, start, n);
        buffer[n] = '\0';
        out = std::strtod(buffer, nullptr);
        return true;
    }
    bool skipLiteral(const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }
    bool skipValue(int depth) {
        if (depth > kMaxDepth) return false;
        skipSpace();
        if (p_ >= end_) return false;
        switch (*p_) {
        case '"': return readString(scratch_);
        case 't': return skipLiteral("true");
        case 'f': return skipLiteral("false");
        case 'n': return skipLiteral("null");
        case '[':
        case '{': {
            const bool object = *p_++ == '{';
            const char close = object ? '}' : ']';
            skipSpace();
            if (take(close)) return true;
            while (true) {
                if (object) {
                    skipSpace();
                    if (!readString(scratch_)) return false;
                    skipSpace();
                    if (!take(':')) return false;
                }
                if (!skipValue(depth + 1)) return false;
                skipSpace();
                if (take(close)) return true;
                if (!take(',')) return false;
            }
        }
        default: {
            double ignored;
            return readNumber(ignored);
        }
        }
    }

    const char* p_;
    const char* end_;
    bool first_ = true;
    bool failed_ = false;
    std::string scratch_;
};

bool acceptableSize(double bytes) { return bytes >= 0 && bytes <= INT_MAX && std::floor(bytes) == bytes; }

}  // namespace

Changes findChanges(const char* text, size_t length, const TMData* internal, const TMData* cache) {
    if (!text) return {};
    ListScanner list(text, length);
    if (!list.openObject()) return {};
    Changes out;
    engine::RefPtr<TMData> members = engine::adopt(new TMDict());
    // A name listed twice is read as its later member, as a data tree of the list keeps it.
    auto forget = [&](const std::string& name) {
        const TMData* earlier = members->get(name);
        if (!earlier) return;
        out.totalBytes -= listedSize(earlier);
        for (auto it = out.names.begin(); it != out.names.end(); ++it) {
            if (*it != name) continue;
            out.names.erase(it);
            break;
        }
        members->remove(name);
    };
    std::string name, stamp;
    double size = 0;
    const char* valueBegin = nullptr;
    const char* valueEnd = nullptr;
    while (list.nextMember(name, stamp, size, valueBegin, valueEnd)) {
        if (!isSafeName(name) || !acceptableSize(size)) return {};
        forget(name);
        const std::string* local = stampOf(cache, name);
        if (!local) local = stampOf(internal, name);
        if (local && *local == stamp) continue;
        auto copy = engine::adopt(tm_json_load(valueBegin, static_cast<size_t>(valueEnd - valueBegin)));
        if (!copy) return {};
        members->set(name, copy);
        out.names.push_back(name);
        out.totalBytes += static_cast<int64_t>(size);
    }
    if (list.failed()) return {};
    out.ok = true;
    out.members = members;
    return out;
}

}  // namespace kt::resource
