/*
 * Pins the exact results of the helper functions whose names start with TM: text formatting, tip
 * templates, clock and age texts, version and split rules, colours, calls to the Java side, and
 * some engine conveniences. Many of them are covered by tables of cases that run through one
 * parameterised test each. Tests that need a settable clock, a language or the recorded Java calls
 * use fixtures built on EngineTest. Several helpers return a const char* that lives in the
 * autorelease pool, so a test compares such texts first and drains the pool afterwards.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/MLocalizationManager.h"
#include "framework/TMUtils.h"
#include "host/JavaSide.h"
#include "tests/support/EngineTest.h"

namespace {

// ---- the safe formatter against hostile and ordinary texts --------------------------------

struct FormatCase {
    // Becomes the end of the test's name, where gtest accepts only letters, digits and
    // underscores, and it must be unique within the table.
    const char* name;
    std::string text;
    std::vector<TMFormatArg> args;
    std::string expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class SafeFormat : public ::testing::TestWithParam<FormatCase> {};

// The result is all or nothing: one conversion that is refused, or has no fitting argument,
// returns the whole text unchanged. "%d and %d" with a single 1 stays as it is rather than
// becoming "1 and %d".
TEST_P(SafeFormat, FillsOrGivesThePlainText) {
    EXPECT_EQ(TMSafeFormat(GetParam().text, GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SafeFormat,
    ::testing::Values(
        // Hostile texts: never formatted, given back as they are.
        FormatCase{"WriteConversionRefused", "%s%s%n", {"a", "b"}, "%s%s%n"},
        FormatCase{"IntegerConversionGivenText", "%d", {"text"}, "%d"},
        FormatCase{"TextConversionGivenInteger", "%s", {5}, "%s"},
        FormatCase{"TooFewArguments", "%d and %d", {1}, "%d and %d"},
        FormatCase{"NoArgumentsAtAll", "%s%s%s%s", {}, "%s%s%s%s"}, FormatCase{"HexRefused", "%x", {255}, "%x"},
        FormatCase{"PointerRefused", "%p", {1}, "%p"}, FormatCase{"StarWidthRefused", "%*d", {3, 4}, "%*d"},
        FormatCase{"LengthModifierRefused", "%ld", {1}, "%ld"},
        FormatCase{"HugeWidthRefused", "%999999999d", {1}, "%999999999d"},
        FormatCase{"FloatGivenToInteger", "%d", {2.5}, "%d"}, FormatCase{"LonePercentAtEnd", "100%", {}, "100%"},
        // Ordinary texts.
        FormatCase{"InOrder", "Lv %d: %s", {3, "Bob"}, "Lv 3: Bob"},
        FormatCase{"UnsignedMinutes", "%u min ago", {5u}, "5 min ago"},
        FormatCase{"NegativeAsUnsigned", "%u", {-1}, "4294967295"},
        FormatCase{"WidthsAndZeroPad", "%02d:%02d", {5, 7}, "05:07"},
        FormatCase{"LeftAlignedText", "[%-4s]", {"ab"}, "[ab  ]"},
        FormatCase{"PrecisionAndPercent", "%05.1f%%", {2.5}, "002.5%"},
        FormatCase{"IntegerForFloat", "%.2f", {3}, "3.00"}, FormatCase{"IntegerSpellingI", "%i", {-12}, "-12"},
        FormatCase{"ExtraArgumentsIgnored", "%d", {1, 2, "x"}, "1"},
        FormatCase{"ArgumentNotReadAsFormat", "%s!", {"%n%s"}, "%n%s!"},
        FormatCase{"NoConversions", "plain", {1}, "plain"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ---- tip templates: "@n" markers in one pass ----------------------------------------------

struct MarkerCase {
    const char* name;
    std::string templ;
    std::vector<std::string> args;
    std::string expected;
};
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
class TipTemplate : public ::testing::TestWithParam<MarkerCase> {};

// Arguments are put in without being scanned again, so an argument "@2" survives as text. With
// "@1-@2" and the arguments "@2" and "B" the result is "@2-B", not "B-B".
TEST_P(TipTemplate, Fills) { EXPECT_EQ(TMStringFromFormat(GetParam().templ, GetParam().args), GetParam().expected); }

// Markers are looked for by number, and the first number missing from the template ends the
// filling: "@1 @3" never gets its third argument because there is no "@2". Their place in the text
// doesn't matter, as "@10" may stand first. Whether "@10" means ten, or one followed by a zero,
// depends on the number of arguments.
INSTANTIATE_TEST_SUITE_P(Markers, TipTemplate,
                         ::testing::Values(MarkerCase{"TwoMarkers", "@1 gets @2", {"A", "B"}, "A gets B"},
                                           MarkerCase{"RepeatedMarker", "@1/@1", {"7"}, "7/7"},
                                           MarkerCase{"ArgumentHoldingAMarkerStays", "@1-@2", {"@2", "B"}, "@2-B"},
                                           MarkerCase{"TenthMarkerWithTenArguments",
                                                      "@10|@1@2@3@4@5@6@7@8@9",
                                                      {"a", "b", "c", "d", "e", "f", "g", "h", "i", "J"},
                                                      "J|abcdefghi"},
                                           MarkerCase{"AtTenWithOneArgumentIsOneAndZero", "@10", {"A"}, "A0"},
                                           MarkerCase{"MoreArgumentsThanMarkers", "@1", {"A", "B"}, "A"},
                                           MarkerCase{"FewerArgumentsLeaveMarkers", "@1 @2 @3", {"A"}, "A @2 @3"},
                                           MarkerCase{"WithoutOneUnchanged", "x @2", {"A", "B"}, "x @2"},
                                           MarkerCase{"StopsAtTheFirstMissingMarker", "@1 @3", {"A", "B", "C"}, "A @3"},
                                           MarkerCase{"AtSignsThatAreNotMarkers", "a@b @0 @", {"A"}, "a@b @0 @"}),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(TipTemplateVariadic, ListEndsWithNull) {
    EXPECT_STREQ(TMStringFromFormat("@1+@2=@3", "1", "2", "3", nullptr), "1+2=3");
    EXPECT_STREQ(TMStringFromFormat("none", nullptr), "none");
    engine::AutoreleasePool::drain();
}

// ---- clock and duration texts ---------------------------------------------------------------

struct SecondsCase {
    const char* name;
    unsigned int seconds;
    const char* expected;
};
void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.name; }

class ClockStyle : public ::testing::TestWithParam<SecondsCase> {};
// Hours appear only from 3600 seconds on: 3599 gives "59:59" and 3600 gives "01:00:00". The hour
// field has at least two digits and grows as needed.
TEST_P(ClockStyle, Text) {
    EXPECT_STREQ(TMStringFromSecondsClockStyle(GetParam().seconds), GetParam().expected);
    engine::AutoreleasePool::drain();
}
// The largest unsigned value holds 1193046 full hours, with 1695 seconds left over, which are 28
// minutes and 15 seconds.
INSTANTIATE_TEST_SUITE_P(Seconds, ClockStyle,
                         ::testing::Values(SecondsCase{"Zero", 0, "00:00"}, SecondsCase{"S59", 59, "00:59"},
                                           SecondsCase{"S3599", 3599, "59:59"}, SecondsCase{"S3600", 3600, "01:00:00"},
                                           SecondsCase{"S3725", 3725, "01:02:05"},
                                           SecondsCase{"HundredHours", 360000, "100:00:00"},
                                           SecondsCase{"S35999", 35999, "09:59:59"},
                                           SecondsCase{"Largest", 4294967295u, "1193046:28:15"}),
                         [](const ::testing::TestParamInfo<SecondsCase>& i) { return std::string(i.param.name); });

// Plain styles with the "en" fixture language loaded.
class LocalisedTexts : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared()->setSearchPaths({"framework"});
    }
};

struct PlainCase {
    const char* name;
    const char* language;
    bool duration;  // TMStringHaveSecondsPlainStyle rather than the age
    unsigned int seconds;
    const char* expected;
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }
class PlainStyle : public LocalisedTexts, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainStyle, Text) {
    const PlainCase& c = GetParam();
    // The manager is a shared instance, so each case loads its own language instead of relying on
    // what an earlier case left there.
    MLocalizationManager::sharedInstance()->loadLanguage(c.language);
    const char* text = c.duration ? TMStringHaveSecondsPlainStyle(c.seconds) : TMStringFromSecondsPlainStyle(c.seconds);
    EXPECT_STREQ(text, c.expected);
}

// Units are cut down, not rounded: 3599 seconds are 59 minutes, 86399 are 23 hours and 7300 are 2
// hours. Under a minute an age reads "just now" while a duration counts seconds. The hostile cases
// pick seconds that lead to one unit's text, such as 7200 for hours.
INSTANTIATE_TEST_SUITE_P(Table, PlainStyle,
                         ::testing::Values(PlainCase{"AgeJust", "en", false, 59, "just now"},
                                           PlainCase{"AgeOneMinute", "en", false, 60, "1 min ago"},
                                           PlainCase{"Age59Minutes", "en", false, 3599, "59 min ago"},
                                           PlainCase{"AgeOneHour", "en", false, 3600, "1 h ago"},
                                           PlainCase{"Age23Hours", "en", false, 86399, "23 h ago"},
                                           PlainCase{"AgeOneDay", "en", false, 86400, "1 d ago"},
                                           PlainCase{"AgeSourceLanguageKeys", "zh-cn", false, 120, "2 min(s) ago"},
                                           PlainCase{"DurationSeconds", "en", true, 59, "59 s"},
                                           PlainCase{"DurationMinutes", "en", true, 60, "1 min"},
                                           PlainCase{"DurationHours", "en", true, 7300, "2 h"},
                                           PlainCase{"DurationDays", "en", true, 172800, "2 d"},
                                           // Hostile translations are shown as plain text, never formatted.
                                           PlainCase{"HostileTwoTextsAndWrite", "bad", false, 120, "%s%s%n"},
                                           PlainCase{"HostileTooManyConversions", "bad", false, 7200, "%d %d hours"},
                                           PlainCase{"HostileHex", "bad", false, 172800, "%x days"},
                                           PlainCase{"HostileWriteAfterNumber", "bad", true, 5, "%u%n s"},
                                           PlainCase{"PaddedWidthAccepted", "bad", true, 120, "00002 min"}),
                         [](const ::testing::TestParamInfo<PlainCase>& i) { return std::string(i.param.name); });

// The counter is the milliseconds since a fixed second, kept in 32 bits, so it starts again at
// zero after 2 to the 32nd milliseconds, a little under 50 days.
TEST_F(LocalisedTexts, CurrentTimeCountsFromTheEpochSecondAndWraps) {
    // The LL suffix matters: the product needs 64 bits and would overflow a 32-bit int.
    const int64_t epochMs = 1337599892LL * 1000;
    clock->setWallMillis(epochMs + 5123);
    EXPECT_EQ(TMGetCurrentTimeMS(), 5123u);
    EXPECT_EQ(TMGetCurrentTimeSec(), 5u);
    clock->setWallMillis(epochMs + (int64_t(1) << 32) - 10);
    unsigned int before = TMGetCurrentTimeMS();
    EXPECT_EQ(before, 4294967286u);
    clock->setWallMillis(epochMs + (int64_t(1) << 32) + 10);
    unsigned int after = TMGetCurrentTimeMS();
    EXPECT_EQ(after, 10u);
    // Unsigned subtraction wraps as well, so 10 minus 4294967286 gives 20 and elapsed time stays
    // right across the wrap. Comparing the two values with < would not.
    EXPECT_EQ(after - before, 20u);
}

TEST_F(LocalisedTexts, LocalTimeFunctionsInUtc) {
    clock->setWallMillis(1700000000LL * 1000);  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(TMGetTimeOfDay(), 22 * 3600 + 13 * 60 + 20);
    EXPECT_EQ(TMGetTimeStrWithTime(1700000000), "2023-11-14 22:13:20");
    // Target minus now, in seconds: from 22:13:20 to midnight is 1 h 46 min 40 s, or 6400. A
    // moment already past comes out negative.
    EXPECT_DOUBLE_EQ(TMGetTimeDifferenceToDate(2023, 11, 15, 0, 0, 0), 6400.0);
    EXPECT_DOUBLE_EQ(TMGetTimeDifferenceToDate(2023, 11, 14, 22, 13, 0), -20.0);
}

// ---- strings ---------------------------------------------------------------------------------

struct VersionCase {
    const char* name;
    const char* a;
    const char* b;
    int expected;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
class VersionCompare : public ::testing::TestWithParam<VersionCase> {};
// The sign says which side is newer, and the size is the difference of the weighted parts rather
// than just 1 or -1.
TEST_P(VersionCompare, Difference) { EXPECT_EQ(TMVersionCompare(GetParam().a, GetParam().b), GetParam().expected); }
// The expected numbers follow from weights of 1000000, 1000 and 1 for the three parts: 1.10.0 is
// 1010000 and 1.9.9 is 1009009, which differ by 991. An oversized version stops at 2147483647
// instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Table, VersionCompare,
                         ::testing::Values(VersionCase{"TenIsNewerThanNine", "1.10.0", "1.9.9", 991},
                                           VersionCase{"Equal", "1.2.3", "1.2.3", 0},
                                           VersionCase{"MissingPartsAreZero", "1.2", "1.2.0", 0},
                                           VersionCase{"OlderIsNegative", "1.2.3", "2.0.0", -997997},
                                           VersionCase{"EmptyIsZero", "", "0.0.1", -1},
                                           VersionCase{"NullIsZero", nullptr, "1.0.0", -1000000},
                                           VersionCase{"JunkStopsReading", "3.x.9", "3.0.0", 0},
                                           VersionCase{"HugeNumbersSaturate", "99999999999.0.0", "0", 2147483647}),
                         [](const ::testing::TestParamInfo<VersionCase>& i) { return std::string(i.param.name); });

struct SplitCase {
    const char* name;
    std::string text, sep;
    // Counts the cuts, not the pieces: 2 gives two pieces and then the uncut rest, "c,d". Zero
    // sets no limit.
    unsigned int max;
    std::vector<std::string> expected;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
class Split : public ::testing::TestWithParam<SplitCase> {};
TEST_P(Split, Pieces) { EXPECT_EQ(TMSplit(GetParam().text, GetParam().sep, GetParam().max), GetParam().expected); }
// The whitespace cases cut at runs of spaces, tabs and newlines. Leading whitespace makes no
// piece, but trailing whitespace adds one last piece, so " a  b " gives three. After the maximum
// is reached the rest keeps its inner spaces, as in "b  c".
INSTANTIATE_TEST_SUITE_P(Table, Split,
                         ::testing::Values(SplitCase{"EmptyPieceKept", "a,,b", ",", 0, {"a", "", "b"}},
                                           SplitCase{"NoSeparatorOnePiece", "abc", ",", 0, {"abc"}},
                                           SplitCase{"LongSeparator", "a::b::", "::", 0, {"a", "b", ""}},
                                           SplitCase{"MaximumThenRest", "a,b,c,d", ",", 2, {"a", "b", "c,d"}},
                                           SplitCase{"EmptyText", "", ",", 0, {""}},
                                           SplitCase{"WhitespaceRunsAndTrailingEmpty", " a  b ", "", 0, {"a", "b", ""}},
                                           SplitCase{"WhitespaceTabsAndNewlines", "a\tb\nc", "", 0, {"a", "b", "c"}},
                                           SplitCase{"WhitespaceMaximum", "a b  c", "", 1, {"a", "b  c"}},
                                           SplitCase{"WhitespaceOnly", "   ", "", 0, {""}}),
                         [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

struct ColourCase {
    const char* name;
    const char* colour;
    engine::Color3B expected;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
class ColourNames : public ::testing::TestWithParam<ColourCase> {};
TEST_P(ColourNames, Bytes) {
    engine::Color3B c = TMColorFromName(GetParam().colour);
    EXPECT_EQ(c.r, GetParam().expected.r);
    EXPECT_EQ(c.g, GetParam().expected.g);
    EXPECT_EQ(c.b, GetParam().expected.b);
}
// The names are exact and case-sensitive, and they don't promise pure colours: "RED" is 176, 0, 0
// while "RED2" has the full 255. Null and unknown names give black, so a caller can't tell a
// misspelt name from black.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourNames,
    ::testing::Values(ColourCase{"Red", "RED", {176, 0, 0}}, ColourCase{"Red2", "RED2", {255, 0, 0}},
                      ColourCase{"Blue", "BLUE", {0, 216, 216}}, ColourCase{"Orange", "ORANGE", {240, 170, 0}},
                      ColourCase{"Yellow", "YELLOW", {255, 255, 0}}, ColourCase{"Green", "GREEN", {0, 255, 0}},
                      ColourCase{"Gray", "GRAY", {166, 166, 166}}, ColourCase{"LowerCaseIsBlack", "red", {0, 0, 0}},
                      ColourCase{"UnknownIsBlack", "PURPLE", {0, 0, 0}}, ColourCase{"NullIsBlack", nullptr, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ColourCase>& i) { return std::string(i.param.name); });

TEST(TextHelpers, ReplaceGoesOnAfterTheInsertedText) {
    std::string s = "aXa";
    // The search goes on behind the inserted text. Here the new text contains the one searched
    // for, so starting again at the insertion would find it without end.
    EXPECT_TRUE(TMStringReplace(s, "a", "aa"));
    EXPECT_EQ(s, "aaXaa");
    EXPECT_FALSE(TMStringReplace(s, "", "z"));
    EXPECT_FALSE(TMStringReplace(s, "q", "z"));
    EXPECT_EQ(s, "aaXaa");
}

TEST(TextHelpers, CharacterLengths) {
    EXPECT_EQ(TMUTFStringBytes("a"), 1);
    EXPECT_EQ(TMUTFStringBytes("\xC3\xA9"), 2);
    EXPECT_EQ(TMUTFStringBytes("\xE4\xBD\xA0"), 3);
    EXPECT_EQ(TMUTFStringBytes("\xF0\x9F\x98\x80"), 4);
    // A continuation byte starts no character and gives 0, so code that steps through a text by
    // this result must move on by at least one byte itself.
    EXPECT_EQ(TMUTFStringBytes("\x80"), 0);
    // A three-byte character counts 1.5 and a letter 1, so two of them and "a" make 4. The literal
    // is split because "a" is a hex digit and would otherwise be read as part of the escape before
    // it.
    EXPECT_FLOAT_EQ(TMCalcStringLength("\xE4\xBD\xA0\xE5\xA5\xBD"
                                       "a"),
                    4.0f);
    EXPECT_FLOAT_EQ(TMCalcStringLength("a\nb"), 2.0f);
    EXPECT_FLOAT_EQ(TMCalcStringLength("\x80\x80"
                                       "a"),
                    1.0f);  // stray bytes are stepped over
    // A lead byte right before the terminator: an exact heap block, so a stray read shows.
    std::unique_ptr<char[]> cut(new char[2]{'\xE4', '\0'});
    EXPECT_FLOAT_EQ(TMCalcStringLength(cut.get()), 1.5f);
}

TEST(TextHelpers, AppendingCutsAtACharacterBoundary) {
    std::string a(200, 'a');
    std::string b;
    for (int i = 0; i < 30; ++i) b += "\xE4\xBD\xA0";
    // The result is limited in size: a 19th three-byte character would make 257 bytes, so it is
    // left out whole. The copy into a std::string stays valid after the pool is drained.
    std::string joined = TMStringByAppending(a.c_str(), b.c_str());
    EXPECT_EQ(joined.size(), 254u);  // 200 + 18 whole characters
    EXPECT_STREQ(TMStringByAppending("ab", nullptr), "ab");
    EXPECT_STREQ(TMStringFromInteger(-42), "-42");
    engine::AutoreleasePool::drain();
}

TEST(TextHelpers, IntegerTextIsWhatPrintfWrites) {
    // INT_MIN is there because its positive counterpart doesn't fit in an int, so code that simply
    // negates the number fails on it. 999999 and 1000000 stand on both sides of a change in digit
    // count.
    for (int v : {0, 7, -1, -42, 10, 999999, 1000000, INT_MAX, INT_MIN, INT_MIN + 1}) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%i", v);
        EXPECT_STREQ(TMStringFromInteger(v), expected) << v;
    }
    // Each text lives until the pool drains, not only until the next call.
    const char* first = TMStringFromInteger(12);
    const char* second = TMStringFromInteger(-345);
    EXPECT_STREQ(first, "12");
    EXPECT_STREQ(second, "-345");
    engine::AutoreleasePool::drain();
}

TEST(TextHelpers, FormatOfAnyLength) {
    EXPECT_EQ(TMFormat("%s", ""), "");
    // The result is 502 characters long, so a small fixed buffer in the formatter would show as a
    // cut text.
    std::string longText(500, 'x');
    EXPECT_EQ(TMFormat("<%s>", longText.c_str()), "<" + longText + ">");
}

TEST(TextHelpers, ByteClasses) {
    EXPECT_TRUE(TMIsStartOfChinese(0xE4));
    EXPECT_FALSE(TMIsStartOfChinese(0xBD));
    EXPECT_FALSE(TMIsStartOfChinese(0xFD));
    // The bound includes 128. Where char is signed, 128 and 129 arrive as -128 and -127, so a
    // plain comparison with 128 would accept both.
    EXPECT_TRUE(TMIsAscii(static_cast<char>(128)));
    EXPECT_FALSE(TMIsAscii(static_cast<char>(129)));
    EXPECT_FALSE(TMIsAsciiReadable('\n'));
    EXPECT_TRUE(TMIsAsciiReadable(' '));
    EXPECT_TRUE(TMIsAsciiNumber('7'));
    EXPECT_FALSE(TMIsAsciiNumber('a'));
}

// ---- the Android side ------------------------------------------------------------------------

class DeviceInfo : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The Java side is a shared object, so calls recorded before this point are dropped; tests
        // below count calls exactly.
        java()->clearCalls();
    }
    host::JavaSide* java() { return host::JavaSide::shared(); }
};

TEST_F(DeviceInfo, DeviceIdIsPrefixedAndNeverLogged) {
    java()->setDeviceId("secret-device-42");
    engine::LogCapture logs;
    EXPECT_EQ(TMGetDeviceID(), "android_secret-device-42");
    EXPECT_EQ(TMGetDeviceIDLegally(), "android_secret-device-42");
    EXPECT_FALSE(logs.containsSubstring("secret-device-42"));
    // Shows that a line is logged at all, with the id masked; without it the check above would
    // also pass on silence.
    EXPECT_TRUE(logs.contains("device code is android_****"));
}

TEST_F(DeviceInfo, AnswersAndCommands) {
    java()->setPackageName("org.example.pkg");
    java()->setUsingWifi(false);
    EXPECT_EQ(TMGetPackageName(), "org.example.pkg");
    EXPECT_EQ(TMGetCurrentVersion(), "1.2.3");
    EXPECT_FALSE(TMGetIsUsingWifi());
    java()->setUsingWifi(true);
    EXPECT_TRUE(TMGetIsUsingWifi());
    clock->setUptime(4321.7);
    // The fraction is dropped, not rounded: 4321.7 gives 4321.
    EXPECT_EQ(TMGetSystemUpTime(), 4321);
    EXPECT_FALSE(TMGetIsRetina());
    makeScreenEdge(640, 1400);
    TMOpenUrl("http://127.0.0.1/x");
    auto edge = java()->callsOf("makeScreenEdge");
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].argument, "640###1400");
    auto url = java()->callsOf("OpenUrl");
    ASSERT_EQ(url.size(), 1u);
    EXPECT_EQ(url[0].argument, "http://127.0.0.1/x");
}

// Each measure sends the first bytes, the font and the size as three fields. Another
// player's name may hold "###": then every "#" is measured as a digit, so the call still
// carries exactly three fields; a lone "#" inside is sent as it is.
struct MeasureCase {
    const char* name;
    const char* text;
    // May pass the end of the text; then the whole text is sent, as 99 for "ab" shows.
    unsigned int bytes;
    const char* font;
    float size;
    float width;
    const char* argument;
};
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }
class Measure : public DeviceInfo, public ::testing::WithParamInterface<MeasureCase> {};
// For "ab#" the trailing "#" would run into the separator and make four in a row, so it goes out
// as "ab0". The replacement keeps the width, because a digit is a one-byte character like "#":
// three at size 10 make 15.
TEST_P(Measure, SendsThreeFieldsAndReturnsTheWidth) {
    const MeasureCase& c = GetParam();
    EXPECT_FLOAT_EQ(TMMeasureStringWidth(c.text, c.bytes, c.font, c.size), c.width);
    auto calls = java()->callsOf("MeasureStringWidth");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argument, c.argument);
    size_t fields = 1, at = 0;
    while ((at = calls[0].argument.find("###", at)) != std::string::npos) {
        ++fields;
        at += 3;
    }
    EXPECT_EQ(fields, 3u);
}
// A one-byte character is half the font size wide.
INSTANTIATE_TEST_SUITE_P(
    Table, Measure,
    ::testing::Values(MeasureCase{"WholeText", "abcd", 4, "FZYHJW.ttf", 20, 40, "abcd###FZYHJW.ttf###20"},
                      MeasureCase{"FirstBytesOnly", "abcd", 2, "FZYHJW.ttf", 20, 20, "ab###FZYHJW.ttf###20"},
                      MeasureCase{"CountPastTheEnd", "ab", 99, "f", 10, 10, "ab###f###10"},
                      MeasureCase{"SeparatorInsideTheText", "a####b", 6, "f", 10, 30, "a0000b###f###10"},
                      MeasureCase{"HashAtTheEnd", "ab#", 3, "f", 10, 15, "ab0###f###10"},
                      MeasureCase{"LoneHashInside", "a#b", 3, "f", 10, 15, "a#b###f###10"}),
    [](const ::testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.name); });

struct FitCase {
    const char* name;
    const char* text;
    float maxWidth;
    // Includes the character that reached the maximum, while the width beside it does not. For
    // "abcdef" and 12 the third letter brings 15, so the bytes are 3 and the width is 10.
    int bytes;
    float width;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
class FitToWidth : public DeviceInfo, public ::testing::WithParamInterface<FitCase> {};
TEST_P(FitToWidth, BytesAndWidth) {
    float width = -1;
    EXPECT_EQ(TMCountStringCanDisplayInWidth(GetParam().text, "f", 10, GetParam().maxWidth, &width), GetParam().bytes);
    EXPECT_FLOAT_EQ(width, GetParam().width);
}
// Size 10: a one-byte character is 5 points wide, any other 10.
INSTANTIATE_TEST_SUITE_P(Table, FitToWidth,
                         ::testing::Values(FitCase{"WholeTextFits", "abcdef", 100, 6, 30},
                                           FitCase{"CutIncludesTheCharacterThatPassed", "abcdef", 12, 3, 10},
                                           FitCase{"ReachingTheMaximumCounts", "abcdef", 10, 2, 5},
                                           FitCase{"WideCharacters", "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", 15, 6, 10},
                                           FitCase{"EmptyText", "", 50, 0, 0},
                                           FitCase{"StrayBytesStillAdvance", "\x80\x80\x80", 100, 3, 15}),
                         [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

// The fit is the one of measuring the text a character more at a time: the bytes up to the
// character whose measure reached the maximum, the width before it. At a size whose widths
// are fractions the bridge rounds each measure, so a line's characters, each rounded, add up
// to more than the line.
struct LongFitCase {
    const char* name;
    std::string text;
    float size;
};
void PrintTo(const LongFitCase& c, std::ostream* os) { *os << c.name; }
class FitToWidthOfALongText : public DeviceInfo, public ::testing::WithParamInterface<LongFitCase> {};
TEST_P(FitToWidthOfALongText, IsTheOneOfMeasuringACharacterMoreAtATime) {
    const LongFitCase& c = GetParam();
    // 1 is narrower than any character in the table and 5000 wider than any of its texts, so both
    // ends are covered: nothing fits, and everything fits.
    for (float maxWidth : {1.f, 7.f, 8.f, 40.f, 203.f, 204.f, 612.f, 5000.f}) {
        size_t bytes = 0;
        float width = 0, before = 0;
        while (width < maxWidth && bytes < c.text.size()) {
            before = width;
            // A stray byte gives 0 here, and without the minimum of 1 the loop would never
            // advance.
            bytes += static_cast<size_t>(std::max(1, TMUTFStringBytes(c.text.c_str() + bytes)));
            bytes = std::min(bytes, c.text.size());
            // Measures the whole start of the text again instead of adding up characters, whose
            // separate rounding would give a larger sum.
            width = TMMeasureStringWidth(c.text.c_str(), static_cast<unsigned int>(bytes), "f", c.size);
        }
        // If the text ran out below the maximum the full width counts, otherwise the width before
        // the last character.
        const float expectedWidth = width < maxWidth ? width : before;
        float got = -1;
        EXPECT_EQ(TMCountStringCanDisplayInWidth(c.text.c_str(), "f", c.size, maxWidth, &got), static_cast<int>(bytes))
            << "at " << maxWidth;
        EXPECT_FLOAT_EQ(got, expectedWidth) << "at " << maxWidth;
    }
}
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}
INSTANTIATE_TEST_SUITE_P(Table, FitToWidthOfALongText,
                         ::testing::Values(LongFitCase{"Letters", repeated("abcdefgh ", 60), 12},
                                           LongFitCase{"LettersAtAFractionalSize", repeated("abcdefgh ", 60), 15.6f},
                                           LongFitCase{"WideAtAFractionalSize",
                                                       repeated("\xE4\xBD\xA0\xE5\xA5\xBD", 80), 7.3f},
                                           LongFitCase{"Mixed", repeated("ab\xE4\xBD\xA0#\x80", 70), 10.4f},
                                           LongFitCase{"OneCharacter", "\xE4\xBD\xA0", 12}),
                         [](const ::testing::TestParamInfo<LongFitCase>& i) { return std::string(i.param.name); });

TEST_F(DeviceInfo, ALongLineIsFittedWithAFewMeasuresNotOneACharacter) {
    // Two hundred characters of two kinds, 4.5 and 9 points wide: the sixtieth passes 400
    // points. Measured a character more at a time, the line took sixty measures.
    const std::string text = repeated("a\xE4\xBD\xA0", 100);
    float width = 0;
    // A pair is 13.5 points wide, so thirty pairs make 405 and the last wide character is the one
    // that passes 400. Without its 9 points the width is 396.
    EXPECT_EQ(TMCountStringCanDisplayInWidth(text.c_str(), "FZYHJW.ttf", 9, 400, &width), 30 + 30 * 3);
    EXPECT_FLOAT_EQ(width, 396);
    // Counts the measures since SetUp cleared the record, so this test must call the fit only
    // once.
    EXPECT_LE(java()->countOf("MeasureStringWidth"), 8u);
}

// ---- conveniences ----------------------------------------------------------------------------

TEST(Conveniences, RemoveJsonItemByIndex) {
    Json::Value a(Json::arrayValue);
    a.append(1);
    a.append(2);
    a.append(3);
    TMRemoveJsonItemByIndex(a, 1);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].asInt(), 3);
    TMRemoveJsonItemByIndex(a, 5);  // outside: unchanged
    EXPECT_EQ(a.size(), 2u);
    Json::Value one(Json::arrayValue);
    one.append("x");
    TMRemoveJsonItemByIndex(one, 0);
    // Taking out the last element leaves an empty array, not a null value.
    EXPECT_TRUE(one.isArray());
    EXPECT_EQ(one.size(), 0u);
    Json::Value obj(Json::objectValue);
    obj["k"] = 1;
    TMRemoveJsonItemByIndex(obj, 0);
    EXPECT_TRUE(obj.isMember("k"));
}

TEST(Conveniences, SliceRectsSortsByOriginX) {
    std::vector<engine::Rect> in = {{30, 0, 1, 1}, {10, 5, 1, 1}, {20, 0, 1, 1}}, out;
    TMSliceRects(in, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[0].origin.x, 10);
    EXPECT_FLOAT_EQ(out[2].origin.x, 30);
    EXPECT_FLOAT_EQ(TMPointDistance({0, 0}, {3, 4}), 5.f);
}

TEST_F(LocalisedTexts, ReplaceControlTakesThePlaceOfTheOldNode) {
    auto* parent = engine::Node::create();
    auto* oldNode = engine::Node::create();
    auto* newNode = engine::Node::create();
    parent->addChild(oldNode);
    oldNode->setPosition(10, 20);
    // The new node takes over both the parent and the position, and the old one is detached, so
    // the parent still has one child.
    TMReplaceControlWithSamePosition(newNode, oldNode);
    EXPECT_EQ(newNode->getParent(), parent);
    EXPECT_EQ(oldNode->getParent(), nullptr);
    EXPECT_FLOAT_EQ(newNode->getPositionX(), 10);
    EXPECT_FLOAT_EQ(newNode->getPositionY(), 20);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST(Profiler, MarkStartsEmptyAndLogTimeSetsIt) {
    TMProfiler* p = TMProfiler::shared();
    // -1 means no mark yet. The profiler is a shared instance, so this holds only if nothing in
    // the process has set the mark before.
    EXPECT_EQ(p->getTimer(), -1);
    p->logTime("start");
    EXPECT_GE(p->getTimer(), 0);
    p->setTimer(7);
    EXPECT_EQ(p->getTimer(), 7);
}

}  // namespace

namespace {

TEST_F(LocalisedTexts, CachedAnimationRunsThereAndBack) {
    // Frames 1 to 3 run forward and then back with the last one repeated, which makes six. The
    // pattern's %02d turns 1 into "fx_01.png".
    TMMakeCachedAnimation("fx_%02d.png", 1, 3, 0.1f, "fx", true, true);
    engine::Animation* a = engine::AnimationCache::shared()->animationByName("fx");
    ASSERT_NE(a, nullptr);
    std::vector<std::string> names;
    for (auto* f : a->getFrames()) names.push_back(f->getSpriteFrame()->getName());
    EXPECT_EQ(names,
              (std::vector<std::string>{"fx_01.png", "fx_02.png", "fx_03.png", "fx_03.png", "fx_02.png", "fx_01.png"}));
    EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.1f);

    TMMakeCachedAnimation("img%d.png", 1, 2, 0.5f, "plain", false, false);
    engine::Animation* b = engine::AnimationCache::shared()->animationByName("plain");
    ASSERT_NE(b, nullptr);
    // With both flags false the frames run forward only; the count is asserted because the next
    // line reads the second frame.
    ASSERT_EQ(b->getFrames().size(), 2u);
    EXPECT_EQ(b->getFrames()[1]->getSpriteFrame()->getName(), "img2.png");
}

}  // namespace
