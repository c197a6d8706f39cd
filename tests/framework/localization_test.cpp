/*
 * Checks how MLocalizationManager fills its text table from language files and answers lookups by
 * key. Each test resets the single shared table, points the search path at the fixtures, loads one
 * or more languages and reads keys through the index operator. A key with no entry comes back as
 * itself, and under the source language that holds for keys the table does contain.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtils.h"
#include "framework/MLocalizationManager.h"
#include "tests/support/EngineTest.h"

namespace {

// The language fixtures live under tests/fixtures/framework/lang.
class Localization : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The one table lives for the process: each test starts from the empty one.
        MLocalizationManager::resetForTests();
        // Relative paths such as "lang/zh-cn/lang.json" are then found below the "framework"
        // fixtures.
        engine::FileUtils::shared()->setSearchPaths({"framework"});
    }
    MLocalizationManager& loc() { return *MLocalizationManager::sharedInstance(); }
};

struct LookupCase {
    const char* name;
    const char* key;
    const char* expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class LocalizationLookup : public Localization, public ::testing::WithParamInterface<LookupCase> {};

// "en" loaded: precedence of the two files and the type rule for non-text members.
TEST_P(LocalizationLookup, InAnotherLanguage) {
    loc().loadLanguage("en");
    EXPECT_EQ(loc()[GetParam().key], GetParam().expected);
}

// Text is returned as stored and booleans become the words "true" and "false". Numbers, objects,
// arrays and null give an empty string, which differs from a missing key: that returns the key.
INSTANTIATE_TEST_SUITE_P(
    En, LocalizationLookup,
    ::testing::Values(LookupCase{"FromSceneTexts", "Just", "just now"}, LookupCase{"FromPlainFile", "%u hours", "%u h"},
                      LookupCase{"PlainFileWinsForKeysInBoth", "both", "from lang"},
                      LookupCase{"MissingKeyComesBack", "no such key", "no such key"},
                      LookupCase{"BooleanTrueAsWord", "flag", "true"}, LookupCase{"BooleanFalseAsWord", "off", "false"},
                      LookupCase{"NumberIsEmpty", "number", ""}, LookupCase{"ObjectIsEmpty", "object", ""},
                      LookupCase{"ArrayIsEmpty", "list", ""}, LookupCase{"NullIsEmpty", "nothing", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(Localization, BeforeAnyLoadTheLanguageIsNotTheSourceLanguage) {
    EXPECT_EQ(loc().language(), "zh_cn");
    EXPECT_TRUE(loc().loadFile("lang/zh-cn/lang.json"));
    EXPECT_EQ(loc()["Just"], "刚刚");  // "zh_cn" is not "zh-cn": the table answers
}

TEST_F(Localization, SourceLanguageGivesEveryKeyBack) {
    // Loading "en" first leaves "both" in the table as "from lang". Getting "both" back afterwards
    // shows that the language decides, not an empty table.
    loc().loadLanguage("en");
    loc().loadLanguage("zh-cn");
    EXPECT_EQ(loc().language(), "zh-cn");
    EXPECT_EQ(loc()["Just"], "Just");
    EXPECT_EQ(loc()["both"], "both");
    EXPECT_EQ(loc()["%u min(s) ago"], "%u min(s) ago");
}

TEST_F(Localization, TheTableOnlyGrowsAcrossLanguages) {
    loc().loadLanguage("en");
    // Loading a language clears nothing: its entries replace those with the same key, and the rest
    // stay.
    loc().loadLanguage("bad");
    EXPECT_EQ(loc()["%u min(s) ago"], "%s%s%n");  // overwritten
    EXPECT_EQ(loc()["both"], "from lang");        // kept from "en"
}

TEST_F(Localization, UnreadableFilesAddNothing) {
    loc().loadLanguage("broken");  // a non-object and a half text
    // A size of 0 shows that a file which fails part of the way through leaves none of its members
    // behind.
    EXPECT_EQ(loc().size(), 0u);
    EXPECT_FALSE(loc().loadFile("lang/absent/lang.json"));
    loc().loadLanguage("absent");
    EXPECT_EQ(loc()["Just"], "Just");
}

}  // namespace
