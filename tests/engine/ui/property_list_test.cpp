/*
 * Parses property lists from text and from a file and checks the values, the defaults and the
 * refusals. One sheet holding the various kinds of value serves the reading tests and the file
 * test. Lookups answer with defaults when a key or type does not fit, while text that is not a
 * proper list gives no value at all and an error message. The brace strings used for points, sizes
 * and rectangles are parsed by separate functions that report success and fill an output argument.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::PlistValue;
using engine::PropertyList;

const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>a.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>rotated</key><true/>
    </dict>
  </dict>
  <key>count</key><integer>12</integer>
  <key>ratio</key><real>0.25</real>
  <key>list</key><array><string>x</string><integer>3</integer><false/></array>
  <key>blob</key><data>aGVsbG8=</data>
  <key>empty</key><string/>
</dict>
</plist>)";

TEST(PropertyList, ReadsNestedValuesInFileOrder) {
    auto v = PropertyList::parse(kSheet);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isDict());
    // File order is kept: in a map sorted by key, "blob" would stand first.
    EXPECT_EQ(v->entries().front().first, "frames");
    const PlistValue& a = v->get("frames").get("a.png");
    EXPECT_EQ(a.get("frame").asString(), "{{2,4},{30,40}}");
    EXPECT_TRUE(a.get("rotated").asBool());
    EXPECT_EQ(v->get("count").asInt(), 12);
    EXPECT_FLOAT_EQ(v->get("ratio").asFloat(), 0.25f);
    EXPECT_EQ(v->get("list").size(), 3u);
    EXPECT_EQ(v->get("list").at(1).asInt(), 3);
    // The default is the opposite of the stored value, so false can only come from the file.
    EXPECT_FALSE(v->get("list").at(2).asBool(true));
    EXPECT_EQ(v->get("blob").dataBytes(), "hello");
    EXPECT_TRUE(v->get("empty").isString());
    // An empty element is a string of length zero and not a missing value, so the default is not
    // used.
    EXPECT_EQ(v->get("empty").asString("dflt"), "");
}

TEST(PropertyList, WrongTypesAndMissingKeysGiveDefaults) {
    auto v = PropertyList::parse(kSheet);
    ASSERT_TRUE(v);
    // A missing key gives a value that can be asked again, so chains of lookups need no check at
    // each step.
    EXPECT_EQ(v->get("nothing").get("deeper").asInt(7), 7);
    EXPECT_EQ(v->get("frames").asInt(5), 5);
    EXPECT_EQ(v->get("list").at(99).asString("none"), "none");
    EXPECT_FLOAT_EQ(PlistValue::makeString("1.5").asFloat(), 1.5f);
    // The whole string has to be a number. The trailing x leads to the default and not to 1.5.
    EXPECT_FLOAT_EQ(PlistValue::makeString("1.5x").asFloat(-1), -1.f);
}

struct BadPlist {
    const char* name;
    const char* text;
};
void PrintTo(const BadPlist& b, std::ostream* os) { *os << b.name; }

class PropertyListRejects : public ::testing::TestWithParam<BadPlist> {};

TEST_P(PropertyListRejects, ReturnsNothing) {
    std::string error;
    EXPECT_FALSE(PropertyList::parse(GetParam().text, &error));
    EXPECT_FALSE(error.empty());
}

// Opens and closes 200 arrays in balance, so the depth is the reason for the refusal and not
// broken syntax.
std::string deepNesting() {
    std::string s = "<plist>";
    for (int i = 0; i < 200; ++i) s += "<array>";
    for (int i = 0; i < 200; ++i) s += "</array>";
    return s + "</plist>";
}
// BadPlist keeps a bare char pointer, so the string behind the tooDeep case has to live as long as
// the tests do.
const std::string kDeep = deepNesting();

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListRejects,
    ::testing::Values(BadPlist{"truncated", "<plist><dict><key>a</key><string>x"},
                      BadPlist{"keyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
                      BadPlist{"valueWithoutKey", "<plist><dict><string>x</string></dict></plist>"},
                      BadPlist{"unknownElement", "<plist><dict><key>a</key><blob/></dict></plist>"},
                      BadPlist{"empty", ""}, BadPlist{"emptyPlist", "<plist></plist>"},
                      BadPlist{"tooDeep", kDeep.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyList, BraceStrings) {
    engine::Rect r;
    ASSERT_TRUE(engine::parsePlistRect("{{1, 2}, {3.5, 4}}", r));
    EXPECT_EQ(r, engine::Rect(1, 2, 3.5f, 4));
    engine::Vec2 p;
    ASSERT_TRUE(engine::parsePlistPoint("{-3,7}", p));
    EXPECT_EQ(p, engine::Vec2(-3, 7));
    // Starts with a value that none of the strings contain. The last check then shows that a
    // failed parse leaves the output untouched, even where a first number could be read, as in
    // "{1,2".
    engine::Size s(9, 9);
    EXPECT_FALSE(engine::parsePlistSize("{1}", s));
    EXPECT_FALSE(engine::parsePlistSize("{1,2", s));
    EXPECT_FALSE(engine::parsePlistSize("{a,b}", s));
    EXPECT_EQ(s, engine::Size(9, 9));
}

class PropertyListFile : public kt::test::EngineTest {};

TEST_F(PropertyListFile, LoadsThroughSearchPathsAndReportsMissing) {
    writable->write("sheet.plist", kSheet);
    // Makes the folder just written to part of the search, so the bare file name below is found.
    engine::FileUtils::shared()->addSearchPath(writable->path(), true);
    auto v = PropertyList::load("sheet.plist");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get("count").asInt(), 12);
    std::string error;
    EXPECT_FALSE(PropertyList::load("no/such.plist", &error));
    // The message has to name the path that was asked for, so a failed load can be traced from the
    // log.
    EXPECT_NE(error.find("no/such.plist"), std::string::npos);
}

}  // namespace
