// The scene files' own parse against the general JSON parse: the same values from the same
// text (what the screens' nodes are built from), and a failure for text that is not JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JsonParse.h"
#include "engine/SceneDocument.h"

namespace {

using engine::SceneValue;

// What differs, as a path ("" when the values are the same).
std::string difference(const SceneValue& ours, const Json::Value& theirs, const std::string& at = "$") {
    // The path starts as "$" and grows by ".name" or "[i]" at each level, so a mismatch can never
    // come back as the empty string that stands for equality. The first one found is returned
    // unchanged through all the outer calls: a wrong second coordinate in the first case below
    // reads "$.root.position[1]".
    switch (theirs.type()) {
    case Json::nullValue: return ours.kind() == SceneValue::Kind::Null ? "" : at;
    case Json::booleanValue: return ours.isBool() && ours.asBool() == theirs.asBool() ? "" : at;
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        // The doubles are compared before the int flags, and asInt() is called only once both
        // sides report an int. This keeps a number such as 3000000000, which does not fit an int,
        // away from the conversion.
        if (!ours.isNumber() || ours.asNumber() != theirs.asDouble() || ours.isInt() != theirs.isInt()) return at;
        return !ours.isInt() || ours.asInt() == theirs.asInt() ? "" : at;
    case Json::stringValue: return ours.isString() && ours.asString() == theirs.asString() ? "" : at;
    case Json::arrayValue:
        // Equal sizes are required before the loop, since the same index is then used on both
        // sides.
        if (!ours.isArray() || ours.size() != theirs.size()) return at;
        for (Json::ArrayIndex i = 0; i < theirs.size(); ++i) {
            const std::string d = difference(ours.items()[i], theirs[i], at + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return "";
    case Json::objectValue:
        // A larger count on our side is accepted: the Json object has one member per name, while
        // ours may hold a repeated name more than once. What matters is that find() gives the
        // value that counts.
        if (!ours.isObject() || ours.size() < theirs.size()) return at;
        for (auto it = theirs.begin(); it != theirs.end(); ++it) {
            const SceneValue* m = ours.find(it.name());
            if (!m) return at + "." + it.name();
            const std::string d = difference(*m, *it, at + "." + it.name());
            if (!d.empty()) return d;
        }
        return "";
    }
    // Only a type value outside the cases above gets here, and it counts as a difference.
    return at;
}

// The depth limit of 256 must stay equal to the one the tests pass to parseSceneText(), or the two
// nesting cases would compare parsers with different limits.
Json::Value jsonOf(const std::string& text, bool& ok) {
    engine::JsonParseOptions options;
    options.stackLimit = 256;
    Json::Value v;
    ok = engine::parseJson(text, v, nullptr, options);
    return v;
}

struct Case {
    const char* what;
    std::string text;
};

// No expected values are written out: the Json parse is the measure. That is why lenient input
// such as "01", "[-]", comments and text after the value belongs in this list.
TEST(SceneTextTest, ReadsTheValuesTheJsonParseReads) {
    const std::vector<Case> cases = {
        {"a scene node", R"({"root": {"type": "Sprite", "tag": 20, "position": [70, 60.5], "anchor": [0.5, 0.5],
                          "visible": false, "children": [{"type": "Node"}, {}]}})"},
        {"numbers",
         "[0, -0, 12, -7, 1e2, 2.5, -0.25, 1E-3, 3000000000, -2147483648, 2147483647, 2147483648, "
         "123456789012345678901234567890, 01, 9.0]"},
        {"strings and escapes", R"(["", "plain", "q\"b\\s\/", "\b\f\n\r\t", "\u00e9\u4e2d", "\ud83d\ude00", "\udc00",
                                  "\u0000x", "raw é"])"},
        {"comments", "// head\n{ /* in */ \"a\": // line\n [1 /* after */, 2] }\r\n// tail"},
        {"trailing commas", R"({"a": [1, 2,], "b": {"c": 3,},})"},
        {"a repeated name counts by its last value", R"({"tag": 1, "x": [], "tag": "two", "tag": 3})"},
        {"nesting at the limit", std::string(256, '[') + std::string(256, ']')},
        {"text after the value", R"({"a": 1} trailing {"b")"},
        {"a byte-order mark", "\xEF\xBB\xBF{\"a\": true}"},
        {"scalars at the top", "  \"only\"  "},
        {"words", R"([true, false, null, {"n": null}])"},
        {"a lone minus", "[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool jsonOk = false;
        const Json::Value theirs = jsonOf(c.text, jsonOk);
        // A text the Json parse refuses has nothing to compare with, so it ends the test here.
        ASSERT_TRUE(jsonOk);
        std::string errors;
        const auto ours = engine::parseSceneText(c.text, &errors, 256);
        ASSERT_NE(ours, nullptr) << errors;
        EXPECT_EQ(difference(*ours, theirs), "");
    }
}

// Both parsers must refuse each text. The last case, 257 levels, pairs with the 256 accepted
// above, so the limit itself is still allowed.
TEST(SceneTextTest, TextThatIsNotJsonIsAFailureWithAReason) {
    const std::vector<Case> cases = {
        {"nothing", ""},
        {"spaces and a comment only", "  // nothing\n"},
        {"an unclosed object", R"({"a": 1)"},
        {"an unclosed string", R"({"a": "b)"},
        {"an unclosed comment", "{\"a\": 1 /* never closed }"},
        {"a missing colon", R"({"a" 1})"},
        {"a name that is not a string", R"({a: 1})"},
        {"members without a comma", R"({"a": 1 "b": 2})"},
        {"a bad escape", R"(["\q"])"},
        {"a short unicode escape", R"(["\u12"])"},
        {"half a surrogate pair at the end", R"(["\ud83d"])"},
        {"a number too big for a double", "[1e400]"},
        {"a number cut in its exponent", "[1e]"},
        {"a misspelt word", "[tru]"},
        {"an empty member", R"({"a": , "b": 1})"},
        {"one level past the limit", std::string(257, '[') + std::string(257, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of what is expected, so the result has to come from the parse.
        bool jsonOk = true;
        jsonOf(c.text, jsonOk);
        EXPECT_FALSE(jsonOk);
        std::string errors;
        EXPECT_EQ(engine::parseSceneText(c.text, &errors, 256), nullptr);
        EXPECT_FALSE(errors.empty());
    }
}

}  // namespace
