// The hand-off to the world boss, gem and contest controllers with the real controllers:
// made by the first reply, each reached with the codes it reads; a code a controller
// cannot read yet closes its wait and is logged once.
//
// A binary of its own, so the first test meets no controller, also when it runs whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NetHarness.h"

namespace {

using kt::test::dispatchReply;
using kt::test::Wire;

class HandOff : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Director::shared()->runWithScene(GameLayer::scene());
        GameLayer::instance()->setGameState(GameLayer::kStateNone);
    }

    static bool pending(const char* code) {
        WaitForNetwork* w = WaitForNetwork::existing();
        return w && w->isPending(code);
    }

    // The log lines that say a controller got a code it does not read yet.
    static std::vector<std::string> unreadLines(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.lines()) {
            if (line.find("is not read yet") != std::string::npos) out.push_back(line);
        }
        return out;
    }
};

TEST_F(HandOff, TheFirstReplyMakesTheThreeControllers) {
    ASSERT_EQ(KTBossController::existing(), nullptr);
    ASSERT_EQ(KTGemController::existing(), nullptr);
    ASSERT_EQ(KTCsController::existing(), nullptr);
    dispatchReply("zz", 0);
    EXPECT_NE(KTBossController::existing(), nullptr);
    EXPECT_NE(KTGemController::existing(), nullptr);
    EXPECT_NE(KTCsController::existing(), nullptr);
    EXPECT_EQ(KTBossController::existing()->windowState, 0);
}

// Every controller code, each twice: its controller closes the wait each time and logs
// the code once while it does not read it.
struct CodeCase {
    const char* code;
    const char* controller;
};

const CodeCase kControllerCodes[] = {
    {"ob", "KTGemController"}, {"oi", "KTGemController"}, {"og", "KTGemController"}, {"or", "KTGemController"},
    {"od", "KTGemController"}, {"oe", "KTGemController"}, {"of", "KTGemController"}, {"em", "KTCsController"},
    {"eb", "KTCsController"},  {"el", "KTCsController"},  {"et", "KTCsController"},  {"en", "KTCsController"},
    {"eo", "KTCsController"},  {"ec", "KTCsController"},  {"ep", "KTCsController"},
};

TEST_F(HandOff, ControllerCodesReachTheirControllerWhichClosesTheWaitAndLogsOnce) {
    for (const CodeCase& c : kControllerCodes) {
        SCOPED_TRACE(c.code);
        engine::LogCapture log;
        for (int status : {0, 100}) {
            WaitForNetwork::addWaitForNetWork(0.2f, c.code);
            ASSERT_TRUE(pending(c.code));
            dispatchReply(c.code, status, Wire().i32(7).bytes);
            EXPECT_FALSE(pending(c.code)) << "status " << status;
        }
        // The gem and contest controllers read their codes now: nothing is logged as unread.
        const bool read =
            std::string(c.controller) == "KTGemController" || std::string(c.controller) == "KTCsController";
        EXPECT_EQ(unreadLines(log),
                  read ? std::vector<std::string>{}
                       : std::vector<std::string>{std::string(c.controller) + ": \"" + c.code + "\" is not read yet"});
    }
}

TEST_F(HandOff, ErReachesTheWorldBossAfterTheDispatcherDroppedEveryWait) {
    WaitForNetwork::addWaitForNetWork(0.2f, "fl");
    engine::LogCapture log;
    dispatchReply("er", 3);
    EXPECT_FALSE(pending("fl"));
    EXPECT_TRUE(unreadLines(log).empty()) << "the world boss reads it";
}

TEST_F(HandOff, CodesOfTheChainAndUnknownCodesAreNoControllersAndCloseNothing) {
    // "oc" is one of the codes the gem controller writes; no reply of it is read.
    for (const char* code : {"hp", "oc", "q9"}) {
        WaitForNetwork::addWaitForNetWork(0.2f, "fl");
        engine::LogCapture log;
        kt::test::DispatchLog branch({"hp"});
        dispatchReply(code, 0);
        EXPECT_TRUE(pending("fl")) << code;
        EXPECT_TRUE(unreadLines(log).empty()) << code;
        WaitForNetwork::closeAllNetwork();
    }
}

TEST_F(HandOff, EachControllerKeepsOnlyItsOwnCodes) {
    for (const char* code : {"ai", "ob", "em"}) dispatchReply(code, 0);
    EXPECT_TRUE(KTBossController::shared()->replyCodes().owns("er"));
    EXPECT_FALSE(KTGemController::shared()->replyCodes().owns("ai"));
    EXPECT_FALSE(KTGemController::shared()->replyCodes().owns("oc"));
    EXPECT_FALSE(KTCsController::shared()->replyCodes().owns("ob"));
}

}  // namespace
