/*
 * Drives the application's life through the host's native entry points: launch, pause, resume and
 * a repeated init. The fixture ends any earlier application and registers a factory, and most
 * tests then call nativeInit with a frame size and read the results from the director, the root
 * layer and the recorded calls to the Java side. Those calls add up within a test, so later
 * expectations include the launch's own. The logo test starts the first scene directly, and the
 * library hooks are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/Login/AppController.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Login/LogoLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"
#include "host/FrameLoop.h"
#include "host/JavaSide.h"
#include "host/NativeEntry.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

class AppTest : public kt::test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Each test launches as a new process does: no application, no root layer.
        kt::test::dropRootLayer();
        host::endApplicationForTests();
        // Registers only how the controller is made; a test's own nativeInit performs the launch,
        // so each test can choose its frame size first.
        host::setApplicationFactory([] { return new AppController(); });
        // Comes last in the setup, so the call counts of a test start at zero.
        host::JavaSide::shared()->clearCalls();
    }
    void TearDown() override {
        TMTCPSocket::shared()->stop();
        TMHttp::shared()->stop();
        // Off the frame loop, as before the launch started it.
        TMHttp::shared()->removeFromParentAndCleanup(false);
        KitTest::TearDown();
    }
    size_t callsOf(const char* command) const { return host::JavaSide::shared()->callsOf(command).size(); }
    // Adds 0 or 1 for each direct child of the root layer, so a second login screen left beside
    // the first would show as 2.
    int loginScreens() const {
        int n = 0;
        for (engine::Node* c : GameLayer::instance()->getChildren()) n += dynamic_cast<LoadScreen*>(c) != nullptr;
        return n;
    }
};

// A frame size in pixels, the design height expected for it at a width of 320, and whether the
// Java side is asked for a screen edge.
struct FrameCase {
    int w, h;
    float designH;
    bool edge;
};
// GoogleTest finds this through the namespace of FrameCase and prints "720x1280" in a failure
// message instead of raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class DesignResolutionTest : public AppTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DesignResolutionTest, FrameSizeGivesTheDesignSizeAndTheScreenEdges) {
    const FrameCase& c = GetParam();
    host::nativeInit(c.w, c.h);
    auto* director = engine::Director::shared();
    const engine::Size design = director->getOpenGLView()->getDesignResolutionSize();
    EXPECT_FLOAT_EQ(design.width, 320.f);
    // The height is 320 times the frame's height over its width, held between 1.5 and 1.775.
    // 800x1280 gives 1.6 and so 512; 768x1024 gives 1.33 and is raised to 480; 720x1280 gives
    // 1.778 and is cut to 568.
    EXPECT_FLOAT_EQ(design.height, c.designH);
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    auto edges = host::JavaSide::shared()->callsOf("makeScreenEdge");
    if (c.edge) {
        ASSERT_EQ(edges.size(), 1u);
        // The argument carries the frame's pixels, not design points: "1080###2160" for the one
        // row that expects an edge.
        EXPECT_EQ(edges[0].argument, std::to_string(c.w) + "###" + std::to_string(c.h));
    } else {
        EXPECT_TRUE(edges.empty());
    }
}

// The rows sit on and around each limit. The last is one pixel short of a ratio of 2.0, so it
// keeps the 568 height but asks for no edge.
INSTANTIATE_TEST_SUITE_P(Table, DesignResolutionTest,
                         ::testing::Values(FrameCase{720, 1280, 568, false},  // taller than 1.775
                                           FrameCase{640, 1136, 568, false},  // exactly 1.775
                                           FrameCase{640, 960, 480, false},   // exactly 1.5
                                           FrameCase{768, 1024, 480, false},  // wider than 1.5
                                           FrameCase{800, 1280, 512, false},  // in between: 1.6
                                           FrameCase{1080, 2160, 568, true},  // exactly 2.0
                                           FrameCase{1080, 2159, 568, false}),
                         [](const ::testing::TestParamInfo<FrameCase>& i) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, hence the "x". Two rows with the same frame size would
                             // clash.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

TEST_F(AppTest, AnyOtherLogoNameShowsTheLogoForTwoSecondsFirst) {
    AppController::runFirstScene("studio_logo.png");
    engine::RefPtr<engine::Scene> first(
        engine::Director::shared()->getRunningScene());  // held, so a new one cannot reuse its address
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    auto* logo = dynamic_cast<LogoLayer*>(first->getChildren()[0]);
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(kt::test::findByPicture(logo, "studio_logo.png"), nullptr);
    // The root layer is made behind the logo and goes to the login state.
    ASSERT_NE(GameLayer::existing(), nullptr);
    EXPECT_EQ(GameLayer::existing()->getGameState(), GameLayer::kStateLogin);
    // The two steps bracket the two seconds: at 1.9 the logo scene still runs, at 2.1 it has been
    // replaced.
    stepSeconds(1.9);
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), first.get());
    stepSeconds(0.2);
    EXPECT_NE(engine::Director::shared()->getRunningScene(), first.get());
    // The root layer made earlier now hangs in the new scene.
    EXPECT_EQ(GameLayer::instance()->getParent(), engine::Director::shared()->getRunningScene());
}

TEST_F(AppTest, LaunchStartsTheServicesAndReachesTheLoginState) {
    // Has to exist before nativeInit, or the lines logged during the launch would be missed.
    engine::LogCapture log;
    host::nativeInit(640, 1136);
    ASSERT_NE(AppController::instance(), nullptr);
    EXPECT_TRUE(TMHttp::shared()->getIsRunning());
    EXPECT_TRUE(TMTCPSocket::shared()->getIsRunning());
    EXPECT_EQ(TMTCPSocket::shared()->getDelegate(), KTServer::shared());
    EXPECT_FALSE(TMTCPSocket::shared()->getIsConnected());  // the login screen connects later
    EXPECT_EQ(callsOf("CancelAllNotification"), 1u);
    EXPECT_EQ(callsOf("makeScreenEdge"), 0u);
    EXPECT_TRUE(log.contains("logoName is noLogo"));
    EXPECT_TRUE(log.contains("do not need logo"));
    EXPECT_TRUE(log.contains("frameSizeW: 640.000000"));

    // The engine runs frames as the client program does.
    host::FrameLoop::runFrames(30);
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], GameLayer::instance());
    EXPECT_EQ(GameLayer::instance()->getGameState(), 0);
    EXPECT_EQ(loginScreens(), 1);
    EXPECT_EQ(GameLayer::instance()->winSize, engine::Size(320, 568));
    // Compared with what the Java side answers now, so the test does not depend on a fixed device
    // id.
    EXPECT_EQ(GameLayer::instance()->get_deviceID(),
              "android_" + host::JavaSide::shared()->invoke("GetSystemInfo", "device_id", ""));
}

// Counts how often a notification arrives. It derives from engine::Object because the notification
// center calls a member function of such an object.
struct Notices : engine::Object {
    int count = 0;
    void on(engine::Object*) { ++count; }
};

TEST_F(AppTest, SecondInitAfterAContextLossCreatesNothingNew) {
    host::nativeInit(640, 1136);
    AppController* app = AppController::instance();
    LoadScreen* screen = GameLayer::instance()->getLoadScreen();
    Notices notices;
    engine::NotificationCenter::shared()->addObserver(&notices, engine::selector(&Notices::on),
                                                      "event_come_to_foreground");
    // With an application already present, the same entry point acts as a return to the
    // foreground: one event, and the controller and login screen keep their addresses.
    host::nativeInit(640, 1136);
    // The observer lives on this test's stack, so it is taken off before it goes out of scope.
    engine::NotificationCenter::shared()->removeAllObservers(&notices);
    EXPECT_EQ(AppController::instance(), app);
    EXPECT_EQ(GameLayer::instance()->getLoadScreen(), screen);
    EXPECT_EQ(loginScreens(), 1);
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(callsOf("CancelAllNotification"), 1u);  // no second launch
}

TEST_F(AppTest, BackgroundSchedulesAlarmsOnlyInTheMainGame) {
    host::nativeInit(640, 1136);
    auto* director = engine::Director::shared();
    host::nativePause();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(callsOf("StartAlarm"), 0u);  // the login screen schedules nothing
    host::nativeResume();
    EXPECT_TRUE(director->isAnimating());
    // One call from the launch and one from the resume.
    EXPECT_EQ(callsOf("CancelAllNotification"), 2u);

    GameLayer::instance()->setGameState(GameLayer::kStateCreateRole);
    host::nativePause();
    // The count covers the whole test, so zero here also confirms that the first pause scheduled
    // nothing.
    EXPECT_EQ(callsOf("StartAlarm"), 0u);
    host::nativeResume();

    GameLayer::instance()->setGameState(GameLayer::kStateMainGame);
    // Both earlier pauses left the count at zero, so all the alarms counted below come from this
    // one. The bound is a minimum, since the game's state may add others.
    host::nativePause();
    // Thirty evening reminders and the three come-back reminders at least.
    EXPECT_GE(callsOf("StartAlarm"), 33u);
    host::nativeResume();
    // The launch and three resumes; pausing adds none.
    EXPECT_EQ(callsOf("CancelAllNotification"), 4u);
}

TEST_F(AppTest, BackgroundPausesTheMusicAndForegroundResumesIt) {
    host::nativeInit(640, 960);
    auto* audio = engine::AudioEngine::shared();
    // Started here so that the result does not depend on which music the launch has begun.
    audio->playBackgroundMusic("sound/state_login.mp3", true);
    host::nativePause();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    host::nativeResume();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AppTest, RetainScreenFlagFollowsTheWindowHeight) {
    host::nativeInit(640, 960);  // a 480-point window
    // Despite its name, this call works out the flag; getRetainScreen only reads the result, so
    // the order matters.
    AppController::instance()->isRetainScreen();
    EXPECT_FALSE(AppController::instance()->getRetainScreen());
}

TEST(AppHooksTest, LibraryLoadAnswersTheJniVersionAndUnloadLogsOneLine) {
    // The address of a plain int stands for the virtual machine: the test needs only a pointer
    // that it can recognise when ktJavaVM returns it.
    int vm = 0;
    EXPECT_EQ(JNI_OnLoad(&vm, nullptr), 0x10004);
    EXPECT_EQ(ktJavaVM(), &vm);
    // Opened after the load hook has run, so the single line counted below belongs to the unload.
    engine::LogCapture log;
    JNI_OnUnload(&vm, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("JNI_OnUnload"));
}

}  // namespace
