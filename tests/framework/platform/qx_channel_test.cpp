/*
 * Drives the Android channel object from both sides and checks what crosses the bridge. Calls on
 * the platform object should appear as commands with one text argument on the Java side, where
 * several values are joined by "###". TMJavaBridgeCallC plays the Java side's reports, which the
 * delegate notes as lines of text. Some calls are answered in native code without a command, such
 * as the version check. The answers and version name set on the Java side are state shared between
 * tests, so the fixtures that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/platform/TMJavaBridge.h"
#include "tests/framework/platform/PlatformTestKit.h"

namespace {

using kt::test::PlatformTest;

TEST_F(PlatformTest, TheBuildMakesOneQXObjectForTheRun) {
    EXPECT_EQ(TMPlatform::shared(), platform);
    EXPECT_EQ(platform->getPlatformType(), 43);
    EXPECT_STREQ(platform->platformName, "AndroidQX");
    EXPECT_FALSE(platform->getIsInited());
    EXPECT_FALSE(platform->versionChecked);
    EXPECT_EQ(platform->getUserID(), "");
    // Every bridge call carries the platform name.
    cpCallJavaSimple("OpenUrl", "x");
    EXPECT_EQ(java()->calls().at(0).platform, "AndroidQX");
}

// Sending a start and having started are separate steps: the first call leaves the object
// uninitialised and the delegate silent until PlatformInited arrives. A later call sends nothing
// and reports from within the call itself.
TEST_F(PlatformTest, SdkStartIsSentOnceAndLaterCallsReportAtOnce) {
    platform->setAppIdAndKey("no-need", "no-need");
    EXPECT_EQ(sent("PlatformSetAppIdAndKey"), std::vector<std::string>{"no-need###no-need"});
    EXPECT_TRUE(delegate.heard.empty());
    EXPECT_FALSE(platform->getIsInited());  // only the Java side's report sets it

    TMJavaBridgeCallC("PlatformInited", "");
    EXPECT_EQ(delegate.heard, std::vector<std::string>{"onPlatformInited()"});
    platform->setAppIdAndKey("no-need", "no-need");
    EXPECT_EQ(sent("PlatformSetAppIdAndKey").size(), 1u);
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"onPlatformInited()", "onPlatformInited()"}));
}

TEST_F(PlatformTest, AFailedSdkStartIsSentAgainNotReportedAsDone) {
    platform->setAppIdAndKey("no-need", "no-need");
    // The failure report itself triggers the second send, with the same two values as the first;
    // the game does not have to call setAppIdAndKey again.
    TMJavaBridgeCallC("onPlatformInitFailed", "");
    EXPECT_EQ(sent("PlatformSetAppIdAndKey"), (std::vector<std::string>{"no-need###no-need", "no-need###no-need"}));
    EXPECT_TRUE(delegate.heard.empty());
    EXPECT_FALSE(platform->getIsInited());
}

// reported is the number passed to onPlatformUpdateVersion: 3 when the installed version is older
// than the online one, 0 in the other cases.
struct VersionCase {
    const char* installed;
    const char* online;
    int reported;
};

// The quotes round the online version make an empty one visible in a failure message.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.installed << " vs '" << c.online << "'"; }

class VersionCheckTest : public PlatformTest, public ::testing::WithParamInterface<VersionCase> {
protected:
    void TearDown() override {
        // The version name stays on the Java side after the test, so the usual one is put back for
        // the tests that follow.
        java()->setVersionName("1.2.3");
        PlatformTest::TearDown();
    }
};

TEST_P(VersionCheckTest, AnOlderInstalledVersionRequiresTheUpdate) {
    const VersionCase& c = GetParam();
    java()->setVersionName(c.installed);
    game.curVersion = c.online;
    // Versions compare part by part as numbers: 1.2.3 is older than 1.2.10 because 3 < 10, though
    // as text "3" sorts after "10". An online version that is empty or not a number asks for no
    // update, while an empty installed one counts as older than 0.0.1.
    platform->updateVersion();
    EXPECT_EQ(delegate.heard, std::vector<std::string>{"onPlatformUpdateVersion(" + std::to_string(c.reported) + ")"});
    // Set whatever the outcome, so it means that the check has run, not that the version is
    // current.
    EXPECT_TRUE(platform->versionChecked);
    EXPECT_TRUE(sent("PlatformUpdateVersion").empty());  // the channel checks against the configuration
}

INSTANTIATE_TEST_SUITE_P(Table, VersionCheckTest,
                         ::testing::Values(VersionCase{"1.2.3", "1.2.10", 3}, VersionCase{"1.3.0", "1.2.10", 0},
                                           VersionCase{"1.2.10", "1.2.10", 0}, VersionCase{"1.2.3", "", 0},
                                           VersionCase{"1.2.3", "latest", 0}, VersionCase{"0.9", "1", 3},
                                           VersionCase{"", "0.0.1", 3}));

TEST_F(PlatformTest, UserIdKeepsTheLastAccountWithTheChannelPrefix) {
    platform->setUserId("123");
    platform->setUserId("456");
    // The second id replaces the first, and the prefix is added once. init clears the whole text,
    // prefix included.
    EXPECT_EQ(platform->getUserID(), "ANDQX_456");
    platform->init();
    EXPECT_EQ(platform->getUserID(), "");
}

TEST_F(PlatformTest, PurchaseSendsTheTenFieldsAndReportsSuccessAtOnce) {
    // The ten values go out in parameter order with nothing but the separator between them, so the
    // receiver can tell them apart by position alone.
    platform->buyGoodWithQX("60 gems", "ord-1", "g60", "6", "http://127.0.0.1/pay", "4242", "Hero", "12", "S1 North",
                            "3");
    EXPECT_EQ(
        sent("PlatformBuyGood"),
        std::vector<std::string>{"60 gems###ord-1###g60###6###http://127.0.0.1/pay###4242###Hero###12###S1 North###3"});
    // Reported before the Java side has answered anything.
    EXPECT_EQ(java()->pendingCount(), 0u);
    EXPECT_EQ(delegate.heard, std::vector<std::string>{"onPlatformBuyGoodSuccess(||)"});
}

// A player name holding the separator would move the level, server and VIP fields.
TEST_F(PlatformTest, AFieldHoldingTheSeparatorKeepsTheOthersInPlace) {
    // Each # becomes a 0. Sent as it is, this name would give "a###b####12", which splits into
    // "a", "b" and "#12": eleven fields, with "b" in the level's place. The single # at the end
    // matters too, as it would run into the separator after it.
    platform->buyGoodWithQX("g", "o", "i", "6", "u", "1", "a###b#", "12", "s", "3");
    const std::string arg = sent("PlatformBuyGood").at(0);
    std::vector<std::string> fields;
    size_t start = 0;
    // Cuts at each separator and goes on 3 characters later; the text after the last one is added
    // below the loop, since find no longer stops there.
    for (size_t p; (p = arg.find("###", start)) != std::string::npos; start = p + 3)
        fields.push_back(arg.substr(start, p - start));
    fields.push_back(arg.substr(start));
    // Ten fields mean nine separators. The check also guards the indexes below and prints the
    // whole argument when it fails.
    ASSERT_EQ(fields.size(), 10u) << arg;
    EXPECT_EQ(fields[6], "a000b0");
    EXPECT_EQ(fields[7], "12");
    EXPECT_EQ(fields[9], "3");
}

// answer is the raw text from the Java side, state the number read from it, and logined what
// isLogined makes of that number.
struct LoginStateCase {
    const char* answer;
    int state;
    bool logined;
};

class LoginStateTest : public PlatformTest, public ::testing::WithParamInterface<LoginStateCase> {
protected:
    void TearDown() override {
        // The prepared answer would outlast the test, so it goes back to "0", logged out.
        java()->setAnswer("PlatformGetLoginState", "0");
        PlatformTest::TearDown();
    }
};

TEST_P(LoginStateTest, OneAndTwoMeanLoggedIn) {
    java()->setAnswer("PlatformGetLoginState", GetParam().answer);
    // Text that is empty or not a number reads as 0, and 99999999999 stops at 2147483647 instead
    // of wrapping. Only 1 and 2 count as logged in, so an unknown state such as 3 does not.
    EXPECT_EQ(platform->getLoginState(), GetParam().state);
    EXPECT_EQ(platform->isLogined(), GetParam().logined);
}

INSTANTIATE_TEST_SUITE_P(Table, LoginStateTest,
                         ::testing::Values(LoginStateCase{"2", 2, true}, LoginStateCase{"1", 1, true},
                                           LoginStateCase{"0", 0, false}, LoginStateCase{"3", 3, false},
                                           LoginStateCase{"", 0, false}, LoginStateCase{"yes", 0, false},
                                           LoginStateCase{"99999999999", 2147483647, false}));

TEST_F(PlatformTest, LoginStateToTrueReadsTheAnswerAndLogsIt) {
    engine::LogCapture log;
    java()->setAnswer("setLoginStateToTrue", "1");
    EXPECT_TRUE(platform->setLoginStateToTrue());
    java()->setAnswer("setLoginStateToTrue", "");
    EXPECT_FALSE(platform->setLoginStateToTrue());
    // The log holds the value read and the raw answer side by side, so an empty answer can be told
    // from a "0".
    EXPECT_TRUE(log.contains("[TMPlatformAndroid] set login state:1, res:1"));
    EXPECT_TRUE(log.contains("[TMPlatformAndroid] set login state:0, res:"));
}

struct SentCase {
    const char* label;
    // A plain function pointer, so the lambdas in the table can capture nothing and must get the
    // platform object as their parameter.
    void (*call)(TMPlatformImpl*);
    const char* command;
    const char* argument;
};

void PrintTo(const SentCase& c, std::ostream* os) { *os << c.label; }

class SentCommandTest : public PlatformTest, public ::testing::WithParamInterface<SentCase> {};

TEST_P(SentCommandTest, OneCommandWithItsArgument) {
    GetParam().call(platform);
    // Exactly one command: a second one would fail here even if the first were right.
    ASSERT_EQ(java()->calls().size(), 1u);
    EXPECT_EQ(java()->calls()[0].command, GetParam().command);
    EXPECT_EQ(java()->calls()[0].argument, GetParam().argument);
}

// An empty argument is still compared, so a call that began to send a value would fail. The bool
// of setIsDebugMode travels as the word "false", while that of login does not show in the argument
// at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SentCommandTest,
    ::testing::Values(
        SentCase{"Login", [](TMPlatformImpl* p) { p->login(true); }, "PlatformLogin", ""},
        SentCase{"Social", [](TMPlatformImpl* p) { p->social(); }, "PlatformAccountManagement", ""},
        SentCase{"Feedback", [](TMPlatformImpl* p) { p->feedback("4242"); }, "PlatformFeedback", "4242"},
        SentCase{"Forum", [](TMPlatformImpl* p) { p->enterAppBBS(); }, "PlatformEnterAppBBS", ""},
        SentCase{"Page", [](TMPlatformImpl* p) { p->enterANDBBS("http://x/"); }, "PlatformEnterANDBBS", "http://x/"},
        SentCase{"Quit", [](TMPlatformImpl* p) { p->quitGame(); }, "PlatformQuitGame", ""},
        SentCase{"Edge", [](TMPlatformImpl* p) { p->makeAndroidEdge(); }, "makeEdge", ""},
        SentCase{"Logo", [](TMPlatformImpl* p) { p->onPlatformSpecialLogo(); }, "onPlatformSpecialLogo", ""},
        SentCase{"Debug", [](TMPlatformImpl* p) { p->setIsDebugMode(false); }, "PlatformSetIsDebugMode", "false"},
        SentCase{"LoginName", [](TMPlatformImpl* p) { p->setPlatformLoginName("n1"); }, "setPlatformLoginName", "n1"},
        SentCase{"Model", [](TMPlatformImpl* p) { p->getDeviceModelName(); }, "GetDeviceModelName", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlatformTest, CallsWithoutAJavaCommand) {
    platform->buyGood("a", "b", "c", 1, 2, "d", "e", "f", "g", "h");
    platform->guestRegister();
    platform->logout();
    platform->enterShop();
    platform->leaveShop();
    platform->onEnterForeground();
    platform->buyGoodConfirm(nullptr);
    // Covers the calls above, including a purchase confirmation with a null pointer: no command
    // goes out and the delegate hears nothing.
    EXPECT_TRUE(java()->calls().empty());
    EXPECT_TRUE(delegate.heard.empty());
    EXPECT_EQ(platform->getUserBalance(), 0);
    EXPECT_EQ(platform->getSDKId(), "");
    platform->setPlatformId("p-1");
    // The id is kept in the object and handed back unchanged, without the prefix that user ids
    // get.
    EXPECT_EQ(platform->getPlatformId(), "p-1");
}

}  // namespace
