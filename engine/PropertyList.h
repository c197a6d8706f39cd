// XML property lists (the "<plist><dict>...</dict></plist>" files of sprite sheets and
// particle systems) read into a plain value tree.
//
// Reading never fails loudly: a value of the wrong type reads as the default the caller
// gives, a missing key reads as the shared null value, so callers can chain lookups:
//   sheet.get("frames").get("a.png").get("rotated").asBool()
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Types.h"

namespace engine {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Date, Data, Array, Dict };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeDate(std::string iso);
    // Base64 text as written in the file; dataBytes() decodes it.
    static PlistValue makeData(std::string base64);
    static PlistValue makeArray();
    static PlistValue makeDict();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isData() const { return type_ == Type::Data; }

    // Strings, dates and data give their text; numbers their decimal form.
    std::string asString(const std::string& def = {}) const;
    // Numbers; a string that is wholly a number; a bool as 0 or 1.
    double asDouble(double def = 0) const;
    float asFloat(float def = 0) const { return static_cast<float>(asDouble(def)); }
    int64_t asInteger(int64_t def = 0) const;
    int asInt(int def = 0) const;
    // Bools; non-zero numbers; the strings "true", "YES" and "1".
    bool asBool(bool def = false) const;
    // Decoded bytes of a data value (empty for anything else or bad base64).
    std::string dataBytes() const;

    // Dictionary access; the shared null value when absent or when this is no dictionary.
    const PlistValue& get(std::string_view key) const;
    const PlistValue* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Entries in file order.
    const std::vector<Entry>& entries() const { return entries_; }
    // Array access; the shared null value out of range.
    const PlistValue& at(size_t i) const;
    const std::vector<PlistValue>& items() const { return items_; }
    size_t size() const { return isDict() ? entries_.size() : items_.size(); }

    // Building (used by the parser and by tests).
    void set(std::string key, PlistValue v);  // replaces an existing key
    void append(PlistValue v);

    static const PlistValue& null();

private:
    Type type_ = Type::Null;
    std::string text_;
    int64_t int_ = 0;
    double real_ = 0;
    bool bool_ = false;
    std::vector<PlistValue> items_;
    std::vector<Entry> entries_;
};

class PropertyList {
public:
    // Parses the XML text. The root is the element inside <plist> (or a bare <dict> /
    // <array> root). Nesting deeper than kMaxDepth is refused.
    static std::optional<PlistValue> parse(std::string_view xml, std::string* error = nullptr);
    // Reads the file through the file utilities' search paths.
    static std::optional<PlistValue> load(const std::string& path, std::string* error = nullptr);

    static constexpr int kMaxDepth = 64;
};

// The brace forms sheets use: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". False (and the
// output untouched) when the text is not of that form.
bool parsePlistPoint(std::string_view text, Vec2& out);
bool parsePlistSize(std::string_view text, Size& out);
bool parsePlistRect(std::string_view text, Rect& out);

std::string decodeBase64(std::string_view text);

}  // namespace engine
