// The registries the shell reaches the features through: the login clears the root layer
// runs and the openers the hub and the routers call by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTLoginClears.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "tests/widgets/KitTest.h"

namespace {

std::vector<std::string>& ran() {
    static std::vector<std::string> all;
    return all;
}

// What the clears of the growing test write, apart from the others'.
std::vector<std::string>& grown() {
    static std::vector<std::string> all;
    return all;
}

class ShellRegistries : public kt::test::RootLayerTest {};

TEST_F(ShellRegistries, EnteringTheLoginStateRunsARegisteredClearOnceInItsFirstPlace) {
    kt::shell::registerLoginClear("ReturnFirstTestData", [] { ran().push_back("first"); });
    kt::shell::registerLoginClear("ReturnSecondTestData", [] { ran().push_back("second"); });
    // Registered again (a table installed twice): one run, where it was first registered.
    kt::shell::registerLoginClear("ReturnFirstTestData", [] { ran().push_back("first again"); });
    ran().clear();
    GameLayer::instance()->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(ran(), (std::vector<std::string>{"first again", "second"}));
    EXPECT_TRUE(kt::shell::hasLoginClear("ReturnSecondTestData"));
    EXPECT_FALSE(kt::shell::hasLoginClear("ReturnNeverTestData"));
}

TEST_F(ShellRegistries, ClearsAClearRegistersRunFromTheNextLoginState) {
    // Enough new clears to move the list while the loop is in it.
    kt::shell::registerLoginClear("ReturnGrowingTestData", [] {
        grown().push_back("growing");
        for (int i = 0; i < 64; ++i) {
            const std::string name = "ReturnAdded" + std::to_string(i) + "TestData";
            kt::shell::registerLoginClear(name.c_str(), [] { grown().push_back("added"); });
        }
    });
    grown().clear();
    GameLayer::instance()->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(std::count(grown().begin(), grown().end(), "growing"), 1);
    EXPECT_EQ(std::count(grown().begin(), grown().end(), "added"), 0);
    grown().clear();
    GameLayer::instance()->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(std::count(grown().begin(), grown().end(), "growing"), 1);
    EXPECT_EQ(std::count(grown().begin(), grown().end(), "added"), 64);
}

TEST_F(ShellRegistries, AnOpenerAnswersUnderItsNameUntilRemoved) {
    EXPECT_FALSE(kt::shell::hasOpener("test.nothing"));
    EXPECT_EQ(kt::shell::open("test.nothing", 5), 0);
    kt::shell::setOpener("test.double", [](int arg) { return 2 * arg; });
    EXPECT_EQ(kt::shell::open("test.double", 21), 42);
    kt::shell::setOpener("test.double", [](int arg) { return arg + 1; });
    EXPECT_EQ(kt::shell::open("test.double", 21), 22);
    kt::shell::setOpener("test.double", nullptr);
    EXPECT_FALSE(kt::shell::hasOpener("test.double"));
    EXPECT_EQ(kt::shell::open("test.double", 21), 0);
}
}  // namespace
