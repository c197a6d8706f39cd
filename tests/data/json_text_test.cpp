// The tables' own JSON reader against jsoncpp: the same document (values and their types)
// for every text, read whole or in slices, and the plain reader used for plain text.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "Classes/data/KTJsonText.h"
#include "engine/JsonParse.h"

namespace kt::test {
namespace {

// jsoncpp's operator== compares types (int, unsigned, double) as well as values; writing both
// out also shows a double that differs in its last bit.
std::string shown(const Json::Value& v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    // Seventeen significant digits tell two different doubles apart. With fewer, 0.1 and its
    // nearest neighbour could print alike and the comparison would pass.
    w["precision"] = 17;
    return Json::writeString(w, v);
}

// The flag says which reader takes the text, not whether the text is valid. For the texts marked
// false, jsoncpp's own verdict is worked out while the test runs.
struct TextCase {
    const char* name;
    std::string text;
    bool plain;  // the plain reader takes it (else jsoncpp reads it)
};
// gtest finds this by argument lookup and prints the case's name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Returns the value also when the text is refused, so the tests compare what a refusal leaves
// behind as well as what an accepted text gives.
Json::Value byJsoncpp(const std::string& text, bool* ok) {
    engine::JsonParseOptions options;
    // A comment kept on a value would be written out by shown(), and the texts would differ
    // although the values are equal.
    options.collectComments = false;
    Json::Value v;
    *ok = engine::parseJson(text, v, nullptr, options);
    return v;
}

class JsonTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTextCases, ReadsAsJsoncppReadsWholeAndInSlices) {
    const TextCase& c = GetParam();
    bool ok = false;
    const Json::Value expected = byJsoncpp(c.text, &ok);

    Json::Value plain;
    // The plain reader must refuse what it doesn't cover, not read it differently. What it leaves
    // in `plain` after a refusal is not looked at.
    EXPECT_EQ(kt::json::readPlainJson(c.text, plain), c.plain);
    if (c.plain) {
        EXPECT_EQ(plain, expected);
        EXPECT_EQ(shown(plain), shown(expected));
    }

    Json::Value whole;
    EXPECT_EQ(kt::json::parseJsonText(c.text, whole), ok);
    EXPECT_EQ(whole, expected);
    EXPECT_EQ(shown(whole), shown(expected));

    // Zero and one ask for less than a member, seven may end in the middle of a token, and
    // SIZE_MAX asks for the whole text at once; added to a position past 0, it would wrap around.
    for (size_t slice : {size_t{0}, size_t{1}, size_t{7}, SIZE_MAX}) {
        SCOPED_TRACE(slice);
        kt::json::JsonTextReader reader(c.text);
        double share = reader.share();
        int calls = 0;
        while (reader.readOn(slice)) {
            // A call that returns true must have moved on, even for a slice of 0 bytes.
            EXPECT_GT(reader.share(), share);
            share = reader.share();
            // A failed EXPECT lets the loop go on, so a reader that stands still would hang the
            // test; this ASSERT leaves it.
            ASSERT_LT(++calls, 10000);
        }
        // A refused text ends the same way as an accepted one: done, share 1.0, all bytes counted.
        // Just ok() tells them apart. The empty text must also give 1.0, though its share is 0 of
        // 0 bytes.
        EXPECT_TRUE(reader.done());
        EXPECT_EQ(reader.ok(), ok);
        EXPECT_EQ(reader.share(), 1.0);
        EXPECT_EQ(reader.readSoFar(), c.text.size());
        EXPECT_EQ(reader.value(), expected);
        EXPECT_EQ(shown(reader.value()), shown(expected));
    }
}

// The edges come in pairs. 9223372036854775808 is one above the largest signed 64-bit number and
// still plain, as unsigned; 18446744073709551616 is one above the largest unsigned one and goes to
// jsoncpp. Nesting of 150 is taken and 300 is not, so moving the plain reader's depth limit out of
// that range breaks a case.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextCases,
    ::testing::Values(
        TextCase{"records", R"( {"10101": {"mode": 0, "difficult": 1, "name": "Ridge"}, "10102": {"mode": 1}} )", true},
        TextCase{"rows", "[[1, 2], [], {}, [\"a\", [true, false, null]]]", true}, TextCase{"scalarRoot", " 42 ", true},
        TextCase{"emptyContainers", "{\"a\": {}, \"b\": [], \"c\": \"\"}", true},
        TextCase{"integerTypes",
                 "[0, -0, 7, -7, 9223372036854775807, -9223372036854775808, 9223372036854775808, "
                 "18446744073709551615]",
                 true},
        TextCase{"doubles", "[0.5, -1.25, 1e3, 2E-2, 1.7976931348623157e308, 0.1, 3.14159265358979323846, -0.0]", true},
        TextCase{"escapes", R"({"q\"k": "a\\b\/c\b\f\n\r\t", "u": "\u00e9\u4e2d\u0041\u0000x"})", true},
        TextCase{"rawBytes", std::string("{\"t\": \"line\nbreak\tand \xC3\xA9 and \x01\"}"), true},
        TextCase{"keyWithZero", std::string("{\"a\\u0000b\": 1, \"a\": 2}"), true},
        TextCase{"duplicateKeysTheLastWins", R"({"a": {"x": 1}, "b": 2, "a": [3]})", true},
        TextCase{"deepButTaken", std::string(150, '[') + std::string(150, ']'), true},
        // What the plain reader leaves to jsoncpp, accepted or refused there.
        TextCase{"commentAfter", R"({"a": 1} // a note)", false},
        TextCase{"commentInside", "{\"a\": 1, /* b */ \"b\": 2}", false},
        TextCase{"trailingComma", R"({"a": 1, "b": 2,})", false}, TextCase{"trailingCommaInList", "[1, 2,]", false},
        TextCase{"garbageAfterRoot", R"({"a": 1} x)", false}, TextCase{"secondRoot", "[1] [2]", false},
        TextCase{"surrogatePair", R"(["\ud83d\ude00"])", false}, TextCase{"loneSurrogate", R"(["\ud83d"])", false},
        TextCase{"badEscape", R"(["\q"])", false}, TextCase{"shortUnicode", R"(["\u12"])", false},
        TextCase{"leadingZero", "[01]", false}, TextCase{"bareDot", "[1.]", false},
        TextCase{"bareExponent", "[1e]", false}, TextCase{"plusSign", "[+1]", false},
        TextCase{"beyondUnsigned", "[18446744073709551616, -9223372036854775809]", false},
        TextCase{"beyondDouble", "[1e400]", false}, TextCase{"notANumber", "[NaN]", false},
        TextCase{"wordCutShort", "[tru]", false}, TextCase{"wordRunOn", "[truex]", false},
        TextCase{"unterminatedString", R"({"a": "b)", false},
        TextCase{"unterminatedObject", R"({"a": 1, "b": {"c": 2})", false},
        TextCase{"missingColon", R"({"a" 1})", false}, TextCase{"numberKey", "{1: 2}", false},
        TextCase{"byteOrderMark", "\xEF\xBB\xBF{\"a\": 1}", false}, TextCase{"empty", "", false},
        TextCase{"spacesOnly", " \n\t ", false},
        TextCase{"tooDeepForThePlainReader", std::string(300, '[') + std::string(300, ']'), false},
        TextCase{"tooDeepForJsoncpp", std::string(2000, '[') + std::string(2000, ']'), false}));

TEST(JsonTextSlices, EachSliceReadsWholeMembersOfAboutTheBytesAsked) {
    const std::string text = R"({"a": "0123456789", "b": "0123456789", "c": "0123456789", "d": 1})";
    kt::json::JsonTextReader reader(text);
    // Ten bytes end inside the value of "a", which closes at byte 18, so the slice runs on to the
    // member's end.
    ASSERT_TRUE(reader.readOn(10));
    // The first member whole, nothing of the second.
    EXPECT_EQ(reader.value().size(), 1u);
    EXPECT_EQ(reader.value()["a"].asString(), "0123456789");
    EXPECT_FALSE(reader.value().isMember("b"));
    // From byte 18, thirty more reach byte 48, inside "c", which ends at 56: "b" and "c" are both
    // read whole, and "d" is left.
    ASSERT_TRUE(reader.readOn(30));
    EXPECT_EQ(reader.value().size(), 3u);
    // The false means that the text is finished, not that nothing was read: this same call adds
    // "d".
    EXPECT_FALSE(reader.readOn(30));
    EXPECT_EQ(reader.value().size(), 4u);
}

TEST(JsonTextSlices, ATextThatStopsBeingPlainLaterIsReadByJsoncppWhole) {
    // The members read before the comment are not kept twice, nor lost.
    const std::string text = R"({"a": 1, "b": 2, "c": 3 /* last */, "d": {"e": 4}})";
    kt::json::JsonTextReader reader(text);
    int slices = 0;
    while (reader.readOn(0)) ++slices;
    // Three calls stop with text left. The fourth returns false with all four members there, "d"
    // behind the comment included.
    EXPECT_EQ(slices, 3);
    bool ok = false;
    EXPECT_EQ(reader.value(), byJsoncpp(text, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(reader.value().size(), 4u);
}

TEST(JsonTextSlices, ATextBrokenAfterSomeSlicesLeavesNull) {
    const std::string text = R"({"a": 1, "b": 2, "c": )";
    kt::json::JsonTextReader reader(text);
    // At least one slice must succeed before the break at "c", or the test would not show that
    // members already read are dropped.
    ASSERT_TRUE(reader.readOn(0));
    while (reader.readOn(0)) {
    }
    EXPECT_FALSE(reader.ok());
    EXPECT_TRUE(reader.value().isNull());
}

}  // namespace
}  // namespace kt::test
