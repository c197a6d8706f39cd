#include <gtest/gtest.h>

#include "Classes/UI/Login/AppController.h"
#include "Classes/UI/Login/KTPlatformGame.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "host/JavaSide.h"
#include "tests/widgets/KitTest.h"

namespace {

class StartUpHooks : public kt::test::KitTest {};

// With the channel's own logo no scene runs at launch; the root scene runs on the frame
// after the Java side says the logo is done.
TEST_F(StartUpHooks, SpecialLogoWaitsForTheJavaSideBeforeTheRootScene) {
    auto* java = host::JavaSide::shared();
    java->clearCalls();
    java->setReaction("onPlatformSpecialLogo", {{"onPlatformSpecialLogo", ""}});
    KTPlatformGame::install();  // as the launch does first
    engine::LogCapture log;
    engine::Scene* before = engine::Director::shared()->getRunningScene();  // none in a fresh process
    AppController::runFirstScene("specialLogo");
    EXPECT_TRUE(log.contains("logoName is specialLogo"));
    EXPECT_EQ(java->callsOf("onPlatformSpecialLogo").size(), 1u);
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), before);

    stepFrames(2);
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running, before);
    ASSERT_NE(GameLayer::existing(), nullptr);
    EXPECT_EQ(GameLayer::existing()->getParent(), running);
    EXPECT_EQ(GameLayer::existing()->getGameState(), GameLayer::kStateLogin);
    java->setReaction("onPlatformSpecialLogo", {});
}

}  // namespace
