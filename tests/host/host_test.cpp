/*
 * Drives the host layer under the game: the command bridge JavaSide, its call record and
 * callbacks, and the native init, pause and resume entries. A command goes in through invoke,
 * which answers at once as text and records the call. Callbacks take another path: they wait in
 * the bridge until a frame is stepped. The bridge, the director and the notification centre are
 * shared objects, so tests clear the call record before counting and take back callbacks and
 * observers that refer to their locals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/CallRecord.h"
#include "engine/Engine.h"
#include "host/FrameLoop.h"
#include "host/JavaSide.h"
#include "host/NativeEntry.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// Adds nothing to the engine fixture; it gives these tests a suite of their own and a base for the
// parameterised one below.
class HostTest : public kt::test::EngineTest {};

TEST_F(HostTest, BridgeAnswersDeviceQuestionsFromItsDefaultsAndRecordsEveryCall) {
    auto* j = host::JavaSide::shared();
    j->clearCalls();
    EXPECT_EQ(j->invoke("GetSystemInfo", "version_name", "AndroidQX"), "1.2.3");
    EXPECT_FALSE(j->invoke("GetSystemInfo", "device_id", "AndroidQX").empty());
    EXPECT_EQ(j->invoke("IsUsingWifi", "", "AndroidQX"), "1");
    EXPECT_EQ(j->invoke("GetSystemBootTime", "", "AndroidQX"), "1000");  // the test clock's up-time
    // The boot time follows the test clock in whole seconds: 1000 plus 5 reads "1005".
    clock->advance(5);
    EXPECT_EQ(j->invoke("GetSystemBootTime", "", "AndroidQX"), "1005");
    EXPECT_EQ(j->invoke("Unknown", "", "AndroidQX"), "");
    auto calls = j->calls();
    // The unknown command is recorded too, which makes six. The assertion is fatal because
    // calls[0] is read next.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].command, "GetSystemInfo");
    EXPECT_EQ(calls[0].argument, "version_name");
    EXPECT_EQ(calls[0].platform, "AndroidQX");
}

struct WidthCase {
    const char* text;
    int size;
    // The bridge answers in decimal text, so the width is kept as text here.
    const char* expected;
};

inline void PrintTo(const WidthCase& c, std::ostream* os) { *os << '"' << c.text << "\" @" << c.size; }

// The parameter comes from WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class BridgeWidthTest : public HostTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(BridgeWidthTest, MeasureStringWidthFollowsTheLabelMetric) {
    const auto& c = GetParam();
    // The bridge takes one argument string, so text, font and size are joined by "###": "a中" at 10
    // is sent as "a中###FZYHJW.ttf###10".
    std::string arg = std::string(c.text) + "###FZYHJW.ttf###" + std::to_string(c.size);
    EXPECT_EQ(host::JavaSide::shared()->invoke("MeasureStringWidth", arg, "AndroidQX"), c.expected);
    // Measures the same text directly, so the bridge and the engine's labels cannot drift apart
    // unnoticed.
    EXPECT_EQ(std::lround(measureTextWidth(c.text, static_cast<float>(c.size))), std::atol(c.expected));
}

// ASCII characters count half the size and the full-width ones the whole size. "a中" at 10 is 5 +
// 10 = 15. "Page：1 / 3" at 20 has nine half-width characters and one full-width colon, 90 + 20 =
// 110.
INSTANTIATE_TEST_SUITE_P(Table, BridgeWidthTest,
                         ::testing::Values(WidthCase{"abcd", 12, "24"}, WidthCase{"中文", 12, "24"},
                                           WidthCase{"a中", 10, "15"}, WidthCase{"", 12, "0"},
                                           WidthCase{"Page：1 / 3", 20, "110"}));

TEST_F(HostTest, CallRecordKeepsOnlyTheNewestCallsOfALongRun) {
    auto* j = host::JavaSide::shared();
    j->clearCalls();
    for (int i = 0; i < 10000; ++i) j->invoke("OpenUrl", std::to_string(i), "");
    auto calls = j->calls();
    EXPECT_LE(calls.size(), kCallRecordLimit);
    // The lower bound leaves room for a record that drops old calls in blocks, but not for one
    // that empties itself at the limit.
    EXPECT_GE(calls.size(), kCallRecordLimit / 2);
    EXPECT_EQ(calls.back().argument, "9999");
}

TEST_F(HostTest, MkdirCreatesTheDirectoryForReal) {
    std::string d = writable->file("cache/deep");
    EXPECT_EQ(host::JavaSide::shared()->invoke("MKDir", d, "AndroidQX"), "true");
    EXPECT_TRUE(FileUtils::isDirectory(d));
}

TEST_F(HostTest, SettingsAndScriptedAnswers) {
    auto* j = host::JavaSide::shared();
    // One text sets device values and scripted answers together; "wifi": false comes back as "0".
    ASSERT_TRUE(j->loadSettingsText(R"({"version_name": "2.10", "wifi": false,
        "answers": {"PlatformGetLoginState": "1"}})"));
    EXPECT_EQ(j->invoke("GetSystemInfo", "version_name", ""), "2.10");
    EXPECT_EQ(j->invoke("IsUsingWifi", "", ""), "0");
    EXPECT_EQ(j->invoke("PlatformGetLoginState", "", ""), "1");
    // This answer is tied to the command and its argument, while the one loaded under "answers"
    // names the command alone.
    j->setAnswer("GetSystemInfo", "package_name", "pkg.x");
    EXPECT_EQ(j->invoke("GetSystemInfo", "package_name", ""), "pkg.x");
    EXPECT_FALSE(j->loadSettingsText("[not an object]"));
}

TEST_F(HostTest, CallbacksReachTheLibraryBetweenFramesNeverInsideTheCall) {
    auto* j = host::JavaSide::shared();
    std::vector<std::string> got;
    // The callback refers to the local got while the bridge outlives the test, so it is taken back
    // at the end.
    j->setNativeCallback([&](const std::string& c, const std::string& a) { got.push_back(c + ":" + a); });
    j->setReaction("PlatformLogin", {{"SetUserId", "1001"}, {"PlatformLogin", "success"}});
    j->invoke("PlatformLogin", "", "AndroidQX");
    EXPECT_TRUE(got.empty());
    std::thread other([&] { j->postCallback("UpdateConfigSuccess", ""); });
    // Joining before the frame step fixes the order: the posted callback is queued behind the two
    // reactions, and one frame delivers all three.
    other.join();
    stepFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"SetUserId:1001", "PlatformLogin:success", "UpdateConfigSuccess:"}));
    j->setNativeCallback(nullptr);
}

class CountingApp : public Application {
public:
    // Static, because the test hands over only a factory and never holds the application itself.
    static inline int launches = 0;
    bool applicationDidFinishLaunching() override {
        ++launches;
        Director::shared()->getOpenGLView()->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
        return true;
    }
    // Stopping and starting the animation makes pause and resume visible through isAnimating.
    void applicationDidEnterBackground() override { Director::shared()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::shared()->startAnimation(); }
};

TEST_F(HostTest, FirstInitMakesTheApplicationLaterOnesOnlyReloadAndNotify) {
    GLView* view = Director::shared()->getOpenGLView();
    // The context steps in the order they ran, the notice and the texture reload among them.
    std::vector<std::string> steps;
    // Moves the GL steps recorded so far into steps and clears them at the view. Called from the
    // reload hook and the listener, it places each GL step before or after those two; without the
    // clearing a step would be listed again at the next call.
    auto glSteps = [&] {
        for (const GLView::GLCall& c : view->glCalls()) {
            if (c.what == "initPrimitives" || c.what == "invalidateStateCache" || c.what == "setGLDefaults") {
                steps.push_back(c.what);
            }
        }
        view->clearGLCalls();
    };
    struct Listener : Object {
        int notices = 0;
        std::function<void()> seen;
        void on(Object*) {
            ++notices;
            if (seen) seen();
        }
    };
    RefPtr<Listener> l(new Listener());
    // The RefPtr holds its own reference, so the one from new is given back and l alone keeps the
    // listener alive.
    l->release();
    l->seen = [&] {
        glSteps();
        steps.push_back("notice");
    };
    NotificationCenter::shared()->addObserver(l, selector(&Listener::on), "event_come_to_foreground");
    int reloads = 0;
    host::addContextReloadHook([&] {
        glSteps();
        ++reloads;
        steps.push_back("textures");
    });
    // Has to come before the first nativeInit, which makes the application through this factory.
    host::setApplicationFactory([] { return new CountingApp(); });
    host::nativeInit(720, 1280);
    EXPECT_EQ(CountingApp::launches, 1);
    EXPECT_EQ(Director::shared()->getOpenGLView()->getFrameSize(), Size(720, 1280));
    EXPECT_EQ(l->notices, 0);
    // Drops the first init's GL calls, so that steps shows the second init alone.
    view->clearGLCalls();
    host::nativeInit(720, 1280);
    // Collects what ran after the notice, here setGLDefaults.
    glSteps();
    EXPECT_EQ(CountingApp::launches, 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(l->notices, 1);
    // The textures are reloaded before the notice goes out, so a listener that draws or rebuilds
    // on it finds them ready.
    EXPECT_EQ(steps, (std::vector<std::string>{"initPrimitives", "invalidateStateCache", "textures", "notice",
                                               "setGLDefaults"}));
    // Later notices would otherwise go on adding to steps.
    l->seen = nullptr;
    host::nativePause();
    EXPECT_FALSE(Director::shared()->isAnimating());
    host::nativeResume();
    EXPECT_TRUE(Director::shared()->isAnimating());
    NotificationCenter::shared()->removeAllObservers(l);
}
