#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Director.h"
#include "framework/TMAsync.h"
#include "framework/platform/TMJavaBridge.h"
#include "framework/platform/TMStatistic.h"
#include "tests/framework/platform/PlatformTestKit.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::PlatformTest;

struct IncomingCase {
    const char* label;
    const char* command;
    const char* argument;
    std::vector<std::string> effects;  // in the order the observer lists them
};

void PrintTo(const IncomingCase& c, std::ostream* os) { *os << c.label; }

class IncomingCommandTest : public PlatformTest, public ::testing::WithParamInterface<IncomingCase> {
protected:
    // Everything one command did: the delegate's callbacks, what went to the Java side,
    // what the game was asked, and the platform object's flags.
    std::vector<std::string> effects() {
        std::vector<std::string> out = delegate.heard;
        for (const auto& c : java()->calls()) out.push_back("java " + c.command + ":" + c.argument);
        for (const auto& e : game.events) out.push_back("game " + e);
        if (platform->getIsInited()) out.push_back("inited");
        if (!platform->getUserID().empty()) out.push_back("user " + platform->getUserID());
        return out;
    }
};

TEST_P(IncomingCommandTest, ReachesItsCallAndNothingElse) {
    const IncomingCase& c = GetParam();
    const char* answer = Java_org_ktclient_NativeInterface_CallC(nullptr, nullptr, c.command, c.argument);
    EXPECT_STREQ(answer, "");
    EXPECT_EQ(effects(), c.effects);
}

// Every command the Java side sends, in the order they are compared ("QuitGame", which ends
// the run, has its own tests below), then the arguments and names that do nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, IncomingCommandTest,
    ::testing::Values(
        IncomingCase{"UpdateConfigSuccessWithoutARecordedCallback", "UpdateConfigSuccess", "", {}},
        IncomingCase{"LoginSuccess", "PlatformLogin", "success", {"onPlatformLoginSuccess(2)"}},
        IncomingCase{"BuyGoodSuccess", "PlatformBuyGood", "success", {"onPlatformBuyGoodSuccess(||)"}},
        IncomingCase{"LeavePlatform", "PlatformLeavePlatform", "x", {"onPlatformLeavePlatform()"}},
        IncomingCase{"Inited", "PlatformInited", "", {"onPlatformInited()", "inited"}},
        IncomingCase{
            "InitFailedStartsAgain", "onPlatformInitFailed", "", {"java PlatformSetAppIdAndKey:no-need###no-need"}},
        IncomingCase{"YKSession", "SendYKSession", "s-1", {"onPlatformSendYKSession(s-1)"}},
        IncomingCase{"AuthorizationCode", "SendAuthorizationCode", "c-2", {"onPlatformGotAuthCode(c-2)"}},
        IncomingCase{"AndX7Token", "SendAndX7Token", "t-3", {"onPlatformSendAndX7Token(t-3,1)"}},
        IncomingCase{"Sid", "SendSid", "sid-4", {"onPlatformSendSid(sid-4)"}},
        IncomingCase{"SetUserId", "SetUserId", "12345", {"user ANDQX_12345"}},
        IncomingCase{"UserLogOut", "UserLogOut", "", {"onPlatformUserLogOut()"}},
        IncomingCase{"ShareSuccessBeforeAnyShare", "TMShareShareSuccess", "", {}},
        IncomingCase{"LxST", "SendLxST", "st-5", {"onPlatformSendLxST(st-5)"}},
        IncomingCase{"QOVAuth", "sendQOVAuth", "a|7|t|9", {"onPlatformSendQOVAuth(a|7|t|9)"}},
        IncomingCase{"PIPAInfo", "SendPIPAInfo", "i-6", {"onPlatformSendPIPAInfo(i-6)"}},
        IncomingCase{"TWCode", "SendTWCode", "tw-7", {"onSendTWCode(tw-7)"}},
        IncomingCase{"SpecialLogoDone", "onPlatformSpecialLogo", "", {"game root scene"}},
        IncomingCase{"LoginFail", "PlatformLogin", "fail", {"onPlatformLoginFail(3)"}},
        IncomingCase{"LoginCancelIsTheSuccessCallbackWith5", "PlatformLogin", "cancel", {"onPlatformLoginSuccess(5)"}},
        IncomingCase{"LoginResultIsCaseSensitive", "PlatformLogin", "Success", {}},
        IncomingCase{"LoginWithoutAResult", "PlatformLogin", "", {}},
        IncomingCase{"BuyGoodFail", "PlatformBuyGood", "fail", {"onPlatformBuyGoodFail()"}},
        IncomingCase{"BuyGoodCancelIsAFailure", "PlatformBuyGood", "cancel", {"onPlatformBuyGoodFail()"}},
        IncomingCase{"BuyGoodOtherResult", "PlatformBuyGood", "done", {}},
        IncomingCase{"UnknownCommand", "platformlogin", "success", {}}, IncomingCase{"EmptyCommand", "", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlatformTest, WithoutADelegateCallbacksDropButThePlatformObjectStillActs) {
    platform->setPlatformDelegate(nullptr);
    for (const char* command : {"PlatformLogin", "PlatformBuyGood", "UserLogOut", "SendSid"})
        TMJavaBridgeCallC(command, "success");
    TMJavaBridgeCallC("PlatformInited", "");
    TMJavaBridgeCallC("SetUserId", "9");
    EXPECT_TRUE(platform->getIsInited());
    EXPECT_EQ(platform->getUserID(), "ANDQX_9");
    EXPECT_TRUE(delegate.heard.empty());
}

TEST_F(PlatformTest, NullTextsFromTheJavaSideAreEmpty) {
    EXPECT_STREQ(Java_org_ktclient_NativeInterface_CallC(nullptr, nullptr, nullptr, nullptr), "");
    EXPECT_STREQ(Java_org_ktclient_NativeInterface_CallC(nullptr, nullptr, "PlatformLogin", nullptr), "");
    EXPECT_TRUE(delegate.heard.empty());
}

// The delegate of the moment hears a callback: a new login screen replaces the old one.
TEST_F(PlatformTest, TheDelegateIsFetchedAtEveryCall) {
    kt::test::RecordingPlatformDelegate second;
    TMJavaBridgeCallC("UserLogOut", "");
    platform->setPlatformDelegate(&second);
    TMJavaBridgeCallC("UserLogOut", "");
    EXPECT_EQ(delegate.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 1u);
}

struct UpdateListener : engine::Object {
    int calls = 0;
    engine::Object* argument = reinterpret_cast<engine::Object*>(1);
    void onUpdated(engine::Object* a) {
        ++calls;
        argument = a;
    }
};

TEST_F(PlatformTest, UpdateConfigSuccessFromAWorkerThreadActsOnALaterFrame) {
    TMAsync::shared();
    engine::RefPtr<UpdateListener> listener(new UpdateListener());
    listener->release();
    TMStatistic::shared()->updateConfigParams(listener.get(), engine::selector(&UpdateListener::onUpdated));
    EXPECT_EQ(sent("AnalyticsUpdateConfig"), std::vector<std::string>{""});

    std::thread javaThread([] { TMJavaBridgeCallC("UpdateConfigSuccess", ""); });
    javaThread.join();
    EXPECT_EQ(listener->calls, 0);
    stepFrames(1);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->argument, nullptr);

    // Without a recorded callback nothing is queued.
    TMStatistic::shared()->updateConfigParams(nullptr, nullptr);
    const size_t before = TMAsync::pendingTaskCount();
    TMJavaBridgeCallC("UpdateConfigSuccess", "");
    EXPECT_EQ(TMAsync::pendingTaskCount(), before);
}

// Scripted callbacks of the Java side reach the library without any test wiring: the
// library binds its entry when it is loaded, as kt-client's runs need.
TEST_F(PlatformTest, ScriptedReactionsReachTheLibraryOnTheNextFrame) {
    ASSERT_TRUE(java()->loadSettingsText(R"({"reactions": {
        "PlatformSetAppIdAndKey": [["PlatformInited", ""]],
        "PlatformLogin": [["SetUserId", "12345"], ["PlatformLogin", "success"]]}})"));
    platform->setAppIdAndKey("no-need", "no-need");
    platform->login(false);
    EXPECT_TRUE(delegate.heard.empty());
    stepFrames(1);
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"onPlatformInited()", "onPlatformLoginSuccess(2)"}));
    EXPECT_EQ(platform->getUserID(), "ANDQX_12345");
    EXPECT_EQ(java()->pendingCount(), 0u);
    java()->setReaction("PlatformSetAppIdAndKey", {});
    java()->setReaction("PlatformLogin", {});
}

// "QuitGame" ends the run, so each case runs in a child process that reports by its exit
// code: 0 when the game was asked in the expected order and the engine ended.
TEST_F(PlatformTest, QuitGameEndsTheRunAndSchedulesAlarmsOnlyInTheMainGame) {
    // As below: a child forked beside a running worker thread can hang on a copied lock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int state : {0, 2, 3}) {
        const std::vector<std::string> expected =
            state == 3 ? std::vector<std::string>{"alarms"} : std::vector<std::string>{};
        EXPECT_EXIT(
            {
                game.state = state;
                TMJavaBridgeCallC("QuitGame", "");
                _exit(game.events == expected && engine::Director::shared()->hasEnded() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "state " << state;
    }
}

class QuitInTheGame : public kt::test::RootLayerTest {};

// Through the game itself: in the main game the come-back alarms go to the Java side
// before the engine ends; on the login screen none do.
TEST_F(QuitInTheGame, AlarmsAreScheduledBeforeTheEngineEnds) {
    // The test's worker threads are running: a plain fork can copy a lock one of them holds
    // (the sanitizer's allocator) and hang the child, so the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int state : {GameLayer::kStateLogin, GameLayer::kStateMainGame}) {
        EXPECT_EXIT(
            {
                root->setGameState(state);
                host::JavaSide::shared()->clearCalls();
                TMJavaBridgeCallC("QuitGame", "");
                const size_t alarms = host::JavaSide::shared()->callsOf("StartAlarm").size();
                const bool ok = engine::Director::shared()->hasEnded() &&
                                (state == GameLayer::kStateMainGame ? alarms > 0 : alarms == 0);
                _exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "state " << state;
    }
}

}  // namespace
