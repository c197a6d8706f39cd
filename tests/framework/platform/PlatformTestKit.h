// Shared pieces of the platform tests: a delegate that writes down every callback, a game
// stand-in for the platform services, and a fixture that puts the platform object back to
// its first state around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMPlatformGame.h"
#include "host/JavaSide.h"
#include "tests/support/EngineTest.h"

namespace kt::test {

// Turns each callback into one line of text, such as "onPlatformSendSid(sid-4)", so a test can
// compare names, arguments and order with a single vector. Changing the format here breaks the
// expected texts in the tests.
class RecordingPlatformDelegate : public TMPlatformDelegate {
public:
    std::vector<std::string> heard;

    void onPlatformInited() override { add("onPlatformInited"); }
    void onPlatformGotAuthCode(const std::string& c) override { add("onPlatformGotAuthCode", c); }
    void onPlatformSendSid(const std::string& s) override { add("onPlatformSendSid", s); }
    void onPlatformSendYKSession(const std::string& s) override { add("onPlatformSendYKSession", s); }
    void onSendTWCode(const std::string& c) override { add("onSendTWCode", c); }
    void onPlatformSendLxST(const std::string& t) override { add("onPlatformSendLxST", t); }
    void onPlatformSendQOVAuth(const std::string& a) override { add("onPlatformSendQOVAuth", a); }
    void onPlatformSendPIPAInfo(const std::string& i) override { add("onPlatformSendPIPAInfo", i); }
    void onPlatformSendKYToken(const std::string& t) override { add("onPlatformSendKYToken", t); }
    void onPlatformSendPPToken(const std::string& t) override { add("onPlatformSendPPToken", t); }
    void onPlatformSendX7Token(const std::string& t) override { add("onPlatformSendX7Token", t); }
    void onPlatformSendAndX7Token(const std::string& t, int k) override {
        add("onPlatformSendAndX7Token", t + "," + std::to_string(k));
    }
    void onPlatformUserLogOut() override { add("onPlatformUserLogOut"); }
    // Results are written as the number of the enum value: "success" arrives as
    // onPlatformLoginSuccess(2), and a cancelled login comes through this same callback with 5.
    void onPlatformLoginSuccess(TMPlatformLoginResult r) override { add("onPlatformLoginSuccess", std::to_string(r)); }
    void onPlatformLoginFail(TMPlatformLoginResult r) override { add("onPlatformLoginFail", std::to_string(r)); }
    void onPlatformLeavePlatform() override { add("onPlatformLeavePlatform"); }
    void onPlatformSessionInvalid() override { add("onPlatformSessionInvalid"); }
    void onPlatformUpdateVersion(TMPlatformVersionUpdateResult r) override {
        add("onPlatformUpdateVersion", std::to_string(r));
    }
    // The three texts are joined with bars, so three empty ones read "(||)". The context pointer
    // is written only as a mark that it was not null, since its address would differ between runs.
    void onPlatformBuyGoodSuccess(const std::string& a, const std::string& b, const std::string& c,
                                  void* context) override {
        add("onPlatformBuyGoodSuccess", a + "|" + b + "|" + c + (context ? "|context" : ""));
    }
    void onPlatformBuyGoodFail() override { add("onPlatformBuyGoodFail"); }
    void onSDKOriginLogin(const std::string& u, const std::string& p) override { add("onSDKOriginLogin", u + "," + p); }

private:
    // A callback without arguments still gets its brackets, as in "onPlatformUserLogOut()".
    void add(const std::string& name, const std::string& arg = "") { heard.push_back(name + "(" + arg + ")"); }
};

// The game as the platform services see it, with a state and configuration set by the test.
class FakePlatformGame : public TMPlatformGame {
public:
    int state = 0;
    std::string curVersion;
    std::vector<std::string> events;

    int gameState() override { return state; }
    // Any key other than "curVersion" gets an empty text, so code that reads the wrong key finds
    // no version.
    std::string onlineConfigText(const std::string& key) override { return key == "curVersion" ? curVersion : ""; }
    // This and runRootScene share one list, which keeps the order in which the game was asked.
    void scheduleAllNotifications() override { events.push_back("alarms"); }
    void runRootScene() override { events.push_back("root scene"); }
};

class PlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform = TMPlatform::shared();
        platform->init();
        platform->setPlatformDelegate(&delegate);
        TMPlatformGame::install(&game);
        // Cleared last, so that calls made during the set-up do not count as the test's own.
        java()->clearCalls();
    }
    void TearDown() override {
        // Both pointers are taken back while delegate and game still exist; the fixture's members
        // are destroyed after TearDown, but the shared platform lives on.
        platform->setPlatformDelegate(nullptr);
        TMPlatformGame::install(nullptr);
        EngineTest::TearDown();
    }
    static host::JavaSide* java() { return host::JavaSide::shared(); }
    // The arguments sent with one command, in order.
    static std::vector<std::string> sent(const std::string& command) {
        // A command that was never sent gives an empty vector, while one sent with no argument
        // gives a vector holding one empty text.
        std::vector<std::string> out;
        for (const auto& c : java()->callsOf(command)) out.push_back(c.argument);
        return out;
    }

    TMPlatformImpl* platform = nullptr;
    RecordingPlatformDelegate delegate;
    FakePlatformGame game;
};

}  // namespace kt::test
