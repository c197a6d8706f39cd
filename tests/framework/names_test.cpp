/*
 * Checks how a name is put together from the lists of a JSON file: a surname, then a given name
 * from the list that the gender picks. The generator is one shared object, so the fixture runs
 * init() before each test and a test then loads the file it needs. Loading also seeds the draws,
 * which is why one test loads the same file twice. The last cases cover lists or files that are
 * not there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/TMNameGenerator.h"
#include "tests/support/EngineTest.h"

namespace {

class NameGenerator : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        names()->init();  // as first made: no lists from an earlier test's file
    }
    TMNameGenerator* names() { return TMNameGenerator::shared(); }
    std::vector<std::string> draw(int n, int gender) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.emplace_back(names()->generateName(gender));
        return out;
    }
};

TEST_F(NameGenerator, SurnameThenGivenNameByGender) {
    names()->loadNameFile("framework/names/keltoNames.json");
    EXPECT_EQ(std::string(names()->generateName(0)), "李明");
    EXPECT_EQ(std::string(names()->generateName(1)), "李华");
    EXPECT_EQ(std::string(names()->generateName(2)), "李华");  // any other gender: female
}

TEST_F(NameGenerator, CallsVaryAndReloadingReseeds) {
    names()->loadNameFile("framework/names/many.json");
    auto first = draw(20, 0);
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
    for (const auto& n : first) {
        // Each part in this file is a single ASCII letter, so a length of 2 also shows that
        // nothing stands between surname and given name.
        ASSERT_EQ(n.size(), 2u);
        EXPECT_TRUE(n[0] >= 'A' && n[0] <= 'H') << n;
        EXPECT_TRUE(n[1] >= 'a' && n[1] <= 'h') << n;
    }
    // The clock has not moved: the same seed gives the same names again.
    names()->loadNameFile("framework/names/many.json");
    EXPECT_EQ(draw(20, 0), first);
}

TEST_F(NameGenerator, MissingOrEmptyListsAddNothing) {
    names()->loadNameFile("framework/names/nomale.json");
    EXPECT_EQ(std::string(names()->generateName(0)), "Li");  // "male" is not a list
    EXPECT_EQ(std::string(names()->generateName(1)), "Li");  // "female" is empty
    names()->loadNameFile("framework/names/absent.json");
    // A failed load leaves no old lists behind: "Li" from nomale.json is gone.
    EXPECT_EQ(std::string(names()->generateName(0)), "");
}

TEST_F(NameGenerator, WithoutAnyFile) { EXPECT_EQ(std::string(TMNameGenerator::shared()->generateName(0)), ""); }

}  // namespace
