// The common ground of the boss tests: the boss fixture set (configuration, tables,
// tips), the root layer in the main game in the running scene with its hub, a fresh
// player record, and the server clock set where a test needs it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/TMMessageManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {

// Puts the root layer into the running main game for each test, with fresh tables and a fresh
// player record. The director's scene is reused when there is one, so state left by an earlier
// test has to be reset here or in TearDown(). Derived fixtures choose their files through
// fixtureSet() and call this SetUp() before their own.
class BossSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath(fixtureSet()));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        auto s = engine::adopt(new KTStatic());
        // The new tables become the shared ones before init() runs, so whatever looks them up
        // during init() finds this object.
        KTStatic::replaceShared(s);
        s->init();
        ReturnBaseData::resetForTests();
        while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
        engine::Director* director = engine::Director::shared();
        if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        // The root layer may still hang under another scene. It is moved without cleanup, which
        // would stop its actions and timers.
        if (root->getParent() != director->getRunningScene()) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            director->getRunningScene()->addChild(root);
        }
        root->setGameState(GameLayer::kStateMainGame);
        // Read after the change of state, and not created here: hub is whatever hub exists once
        // the main game is entered.
        hub = ScreenUI::existing();
    }
    // The main game is left first, while the tables and the player record its screens may read are
    // still in place.
    void TearDown() override {
        root->setGameState(GameLayer::kStateLogin);
        KTStatic::replaceShared(nullptr);
        ReturnBaseData::resetForTests();
        EngineTest::TearDown();
    }

    // The resource root under tests/fixtures.
    virtual const char* fixtureSet() const { return "boss"; }
    ReturnBaseData* rec() { return ReturnBaseData::instance(); }
    // The server time is a pair: the seconds and the uptime at which they were noted. Both are set
    // together, so that the time goes on from the given value: 200000 set now reads as 200003
    // three seconds later.
    void setServerNow(int now) {
        rec()->set_serverSeconds(now);
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    void reply(const std::string& code, int status, const Bytes& body = {}) { dispatchReply(code, status, body); }
    bool toastShown(const std::string& text) const { return findByText(root, text) != nullptr; }
    // A null layer counts as not on the stack, so the result of a failed lookup can be passed in.
    bool onStack(engine::Layer* layer) const { return layer && hub->getScreenStack()->containsObject(layer); }
    static bool pending(const char* code) {
        WaitForNetwork* w = WaitForNetwork::existing();
        return w && w->isPending(code);
    }

    GameLayer* root = nullptr;
    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
