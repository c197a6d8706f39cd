/*
 * Turns property list XML into a tree of values that own their children, and decodes the brace
 * strings and base64 text such lists carry. load() reads a file and hands its bytes to parse(),
 * which has xml::parse fill a TinyXML document and then walks that recursively with readValue(). A
 * structural error drops the whole tree, while the as...() readers answer a mismatch with the
 * caller's default. Accessors check the type tag first, so the fields of another type are not
 * read. Data stays as base64 text in the tree until dataBytes() is called.
 */
#include "engine/PropertyList.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/XmlText.h"

namespace engine {

// ---- values ---------------------------------------------------------------------------------
PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.text_ = std::move(s);
    return v;
}
PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.int_ = i;
    v.real_ = static_cast<double>(i);
    return v;
}
PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = d;
    return v;
}
PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}
PlistValue PlistValue::makeDate(std::string iso) {
    PlistValue v;
    v.type_ = Type::Date;
    v.text_ = std::move(iso);
    return v;
}
PlistValue PlistValue::makeData(std::string base64) {
    PlistValue v;
    v.type_ = Type::Data;
    v.text_ = std::move(base64);
    return v;
}
PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}
PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

// One shared instance, built on first use and kept for the life of the program, so get() and at()
// can return a reference to it on a miss.
const PlistValue& PlistValue::null() {
    static const PlistValue n;
    return n;
}

namespace {

// True when the whole text (spaces around allowed) is one number.
bool parseWholeNumber(const std::string& s, double& out) {
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r') ++b;
    if (!*b) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so an old ERANGE would
    // refuse a good number. The isfinite test is needed as well, because strtod accepts the words
    // "inf" and "nan".
    errno = 0;
    double d = std::strtod(b, &end);
    if (end == b || errno == ERANGE || !std::isfinite(d)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end) return false;
    out = d;
    return true;
}

// Seventeen significant digits are enough to read the same double back, at the price of long text:
// 0.1 gives "0.10000000000000001" and 2.5 gives "2.5".
std::string formatNumber(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

}  // namespace

std::string PlistValue::asString(const std::string& def) const {
    switch (type_) {
    case Type::String:
    case Type::Date:
    case Type::Data: return text_;
    case Type::Integer: return std::to_string(int_);
    case Type::Real: return formatNumber(real_);
    case Type::Bool: return bool_ ? "true" : "false";
    default: return def;
    }
}

double PlistValue::asDouble(double def) const {
    switch (type_) {
    case Type::Integer: return static_cast<double>(int_);
    case Type::Real: return real_;
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::String: {
        double d;
        return parseWholeNumber(text_, d) ? d : def;
    }
    default: return def;
    }
}

// Integers return directly because a double holds whole numbers exactly only up to 2^53. Other
// types go through asDouble() with NaN as the mark for "no number", so a real 0 is not mistaken
// for a miss. The fraction is cut off: the string "3.9" gives 3.
int64_t PlistValue::asInteger(int64_t def) const {
    if (type_ == Type::Integer) return int_;
    double d = asDouble(std::nan(""));
    if (std::isnan(d)) return def;
    // Casting a double outside the int64_t range is undefined. The limit sits a little inside 2^63
    // (about 9.223e18), so what passes can be cast.
    if (d >= 9.2e18 || d <= -9.2e18) return def;
    return static_cast<int64_t>(d);
}

int PlistValue::asInt(int def) const {
    // A value that does not fit an int gives the default instead of wrapping: 3000000000 with
    // default 7 returns 7.
    int64_t v = asInteger(def);
    if (v > INT32_MAX || v < INT32_MIN) return def;
    return static_cast<int>(v);
}

bool PlistValue::asBool(bool def) const {
    switch (type_) {
    case Type::Bool: return bool_;
    case Type::Integer: return int_ != 0;
    case Type::Real: return real_ != 0;
    case Type::String:
        if (text_ == "true" || text_ == "YES" || text_ == "yes" || text_ == "1") return true;
        if (text_ == "false" || text_ == "NO" || text_ == "no" || text_ == "0") return false;
        return def;
    default: return def;
    }
}

std::string PlistValue::dataBytes() const { return type_ == Type::Data ? decodeBase64(text_) : std::string(); }

// A linear scan, as entries are kept in file order without an index. The pointer refers into
// entries_, so a later set() that adds a key can invalidate it.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (type_ != Type::Dict) return nullptr;
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

const PlistValue& PlistValue::get(std::string_view key) const {
    const PlistValue* v = find(key);
    return v ? *v : null();
}

const PlistValue& PlistValue::at(size_t i) const {
    return type_ == Type::Array && i < items_.size() ? items_[i] : null();
}

// Replacing keeps the entry's first position, so a key repeated in a file holds its last value at
// the place where it first appeared. On a value that is not a dictionary the call does nothing.
void PlistValue::set(std::string key, PlistValue v) {
    if (type_ != Type::Dict) return;
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(v);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(v));
}

void PlistValue::append(PlistValue v) {
    if (type_ == Type::Array) items_.push_back(std::move(v));
}

// ---- parser ---------------------------------------------------------------------------------
namespace {

// GetText() gives null for an element without text, such as <string></string>, and a std::string
// must not be built from null.
std::string elementText(const TiXmlElement* e) {
    const char* t = e->GetText();
    return t ? t : "";
}

// Fills out from one element and calls itself for children. On false, error is set and out may be
// half built, so the caller has to discard it, as parse() does.
bool readValue(const TiXmlElement* e, int depth, PlistValue& out, std::string& error) {
    // The root has depth 0, so depths 0 to 64 pass and 65 is refused. This bounds the recursion,
    // and with it the stack a file can use.
    if (depth > PropertyList::kMaxDepth) {
        error = "nesting too deep";
        return false;
    }
    const std::string tag = e->ValueStr();
    if (tag == "dict") {
        out = PlistValue::makeDict();
        const TiXmlElement* child = e->FirstChildElement();
        // Each round takes two sibling elements, the key and then its value, and continues after
        // the value. An odd element out therefore ends as "key without a value", and two values in
        // a row as "dict entry without a key".
        while (child) {
            if (child->ValueStr() != "key") {
                error = "dict entry without a key";
                return false;
            }
            std::string key = elementText(child);
            const TiXmlElement* valueElem = child->NextSiblingElement();
            if (!valueElem) {
                error = "key without a value: " + key;
                return false;
            }
            PlistValue v;
            if (!readValue(valueElem, depth + 1, v, error)) return false;
            out.set(std::move(key), std::move(v));
            child = valueElem->NextSiblingElement();
        }
        return true;
    }
    if (tag == "array") {
        out = PlistValue::makeArray();
        for (const TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
            PlistValue v;
            if (!readValue(child, depth + 1, v, error)) return false;
            out.append(std::move(v));
        }
        return true;
    }
    if (tag == "string") {
        out = PlistValue::makeString(elementText(e));
        return true;
    }
    if (tag == "integer") {
        std::string t = elementText(e);
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(t.c_str(), &end, 10);
        // Text without leading digits leaves end at the start, and a number past 64 bits sets
        // ERANGE. So "99999999999999999999" becomes the real 1e20, while empty text becomes the
        // integer 0.
        if (end == t.c_str() || errno == ERANGE) {
            // A number too large or written as a real: keep what a reader can use.
            double d;
            out = parseWholeNumber(t, d) ? PlistValue::makeReal(d) : PlistValue::makeInteger(0);
            return true;
        }
        out = PlistValue::makeInteger(v);
        return true;
    }
    if (tag == "real") {
        // The result of parseWholeNumber() can be ignored because it leaves d alone on failure, so
        // unreadable text gives 0.
        double d = 0;
        parseWholeNumber(elementText(e), d);
        out = PlistValue::makeReal(d);
        return true;
    }
    if (tag == "true" || tag == "false") {
        out = PlistValue::makeBool(tag == "true");
        return true;
    }
    if (tag == "date") {
        out = PlistValue::makeDate(elementText(e));
        return true;
    }
    if (tag == "data") {
        out = PlistValue::makeData(elementText(e));
        return true;
    }
    error = "unknown element <" + tag + ">";
    return false;
}

}  // namespace

std::optional<PlistValue> PropertyList::parse(std::string_view xml, std::string* error) {
    std::string err;
    TiXmlDocument doc;
    if (!xml::parse(doc, xml, &err)) {
        if (error) *error = err;
        return std::nullopt;
    }
    const TiXmlElement* root = doc.RootElement();
    // Steps from <plist> to its first child element. For an empty <plist> that is null, which the
    // next test reports just like a document without a root.
    if (root && root->ValueStr() == "plist") root = root->FirstChildElement();
    if (!root) {
        if (error) *error = "empty property list";
        return std::nullopt;
    }
    PlistValue out;
    if (!readValue(root, 0, out, err)) {
        if (error) *error = err;
        return std::nullopt;
    }
    return out;
}

std::optional<PlistValue> PropertyList::load(const std::string& path, std::string* error) {
    auto bytes = FileUtils::shared()->getFileData(path, "rb");
    if (!bytes) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return parse(*bytes, error);
}

// ---- brace strings --------------------------------------------------------------------------
namespace {

// Reads the numbers of a brace form ("{1,2}", "{{1,2},{3,4}}"), ignoring the braces.
bool readNumbers(std::string_view text, float* out, int count) {
    std::string s;
    s.reserve(text.size());
    int opens = 0, closes = 0;
    for (char c : text) {
        if (c == '{') {
            ++opens;
            s += ' ';
        } else if (c == '}') {
            ++closes;
            s += ' ';
        } else {
            s += c;
        }
    }
    if (opens == 0 || opens != closes) return false;
    const char* p = s.c_str();
    for (int i = 0; i < count; ++i) {
        while (*p == ' ' || *p == '\t') ++p;
        if (i > 0) {
            if (*p != ',') return false;
            ++p;
        }
        char* end = nullptr;
        double d = std::strtod(p, &end);
        if (end == p || !std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
        p = end;
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Anything left over refuses the text: reading "{1,2,3}" with a count of 2 stops at ",3" and
    // returns false.
    return *p == '\0';
}

}  // namespace

bool parsePlistPoint(std::string_view text, Vec2& out) {
    // Numbers land in a local array first, so out keeps its old value when a later number fails.
    float v[2];
    if (!readNumbers(text, v, 2)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool parsePlistSize(std::string_view text, Size& out) {
    float v[2];
    if (!readNumbers(text, v, 2)) return false;
    out = Size(v[0], v[1]);
    return true;
}

bool parsePlistRect(std::string_view text, Rect& out) {
    float v[4];
    if (!readNumbers(text, v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// Collects six bits per character in acc and emits a byte whenever eight are there. For "TWFu", T
// (19) and W (22) make 12 bits, 1238, whose top eight are 77, 'M'; four bits wait for the next
// character. Whitespace is skipped, '=' ends the input, and a character outside the alphabet gives
// an empty result. Old bits shifted out of the top of acc have already been emitted.
std::string decodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned int acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int v = value(c);
        if (v < 0) return {};
        acc = (acc << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace engine
