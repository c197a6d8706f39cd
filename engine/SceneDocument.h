// The scene files' text read into a small tree of values.
//
// A screen reads its scene files in the frame it opens. A general JSON document costs many
// times its text in allocations, number conversions and keyed look-ups; the scene reader
// only walks the tree once, so it keeps this plainer one: the JSON the other readers take
// (comments and trailing commas allowed, text after the first value ignored), numbers as
// doubles, an object's members in the file's order, a repeated name answered by its last
// value. The parse never throws; text it cannot take gives null and a reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneValue {
public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    // A number with no fraction that an int holds.
    bool isInt() const;

    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    // The number cut to an int; 0 unless isInt().
    int asInt() const;
    const std::string& asString() const { return text_; }

    // An array's items (an object's member values, in order).
    const std::vector<SceneValue>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    // An object's member by name, or null.
    const SceneValue* find(std::string_view name) const;

private:
    friend class SceneTextParser;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;
    std::string name_;  // its name in the object that holds it
    std::vector<SceneValue> items_;
};

// Values nest at most maxDepth deep (the top value is at depth 0); deeper text is a failure.
std::unique_ptr<const SceneValue> parseSceneText(std::string_view text, std::string* errors = nullptr,
                                                 unsigned maxDepth = 256) noexcept;

}  // namespace engine
