/*
 * Takes the game from launch to its first scene and handles its moves to and from the background.
 * Launching sets up the view, then the language and the network clients, and only then runs a
 * scene, so that the scene finds them ready. The alarms scheduled when the main game goes to the
 * background are cancelled on return and at the next launch. The Java VM is kept apart from the
 * application object, since the library's load hook delivers it.
 */
#include "Classes/UI/Login/AppController.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "Classes/UI/Login/KTNotificationManager.h"
#include "Classes/UI/Login/KTPlatformGame.h"
#include "Classes/UI/Login/LogoLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/MLocalizationManager.h"
#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMNotification.h"
#include "framework/platform/TMPlatform.h"

namespace {
// Not owned: launching points it at the running object and the destructor takes it back.
AppController* gApp = nullptr;
void* gJavaVM = nullptr;
}  // namespace

// Null until launching begins and again after the object is destroyed, so callers outside that
// span must test it.
AppController* AppController::instance() { return gApp; }

// The test keeps a second, never launched object from wiping the pointer to the one in use.
AppController::~AppController() {
    if (gApp == this) gApp = nullptr;
}

// Compares whole pixels by cross-multiplying in 64 bits, so the equal cases are exact and large
// frames do not overflow. For 1080x1920, 1920000 is above 1917000, which gives 320x568; for
// 768x1024, 1024000 is below 1152000, which gives 320x480.
engine::Size AppController::designSizeFor(float frameWidth, float frameHeight) {
    const int64_t w = static_cast<int64_t>(frameWidth);
    const int64_t h = static_cast<int64_t>(frameHeight);
    if (h * 1000 > w * 1775) {
        engine::log("taller than the 1.775 screen ratio");
        return {320, 568};
    }
    if (h * 1000 == w * 1775) {
        engine::log("same ratio as the 1.775 screen");
        return {320, 568};
    }
    if (h * 1000 == w * 1500) {
        engine::log("same ratio as the 1.5 screen");
        return {320, 480};
    }
    if (h * 1000 < w * 1500) {
        engine::log("wider than the 1.5 screen ratio");
        return {320, 480};
    }
    engine::log("between the 1.5 and 1.775 screen ratios");
    // Reached just for ratios strictly between the two limits: 480x800 gives a height of about
    // 533.3. A zero width has been answered by a branch above, so the division does not meet it.
    return {320, frameHeight / frameWidth * 320};
}

bool AppController::applicationDidFinishLaunching() {
    // Set first, so that whatever the rest of the launch starts can already use instance().
    gApp = this;
    KTPlatformGame::install();
    auto* director = engine::Director::shared();
    engine::GLView* view = director->getOpenGLView();
    director->setContentScaleFactor(2.0f);

    const engine::Size frame = view->getFrameSize();
    const engine::Size design = designSizeFor(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);

    director->setProjection2D(true);
    director->setDepthTest(false);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    MLocalizationManager::sharedInstance()->loadLanguage("zh-cn");

    TMHttp::shared()->start();
    TMTCPSocket* socket = TMTCPSocket::shared();
    // No connection yet: the login screen connects once a server is chosen.
    socket->start(KTServer::shared());

    runFirstScene(kLogoName);

    engine::log("frameSizeW: %f", frame.width);
    engine::log("frameSizeH: %f", frame.height);
    // The width test guards the division. 1080x2160 is exactly 2.0 and asks for edges; 1080x1920,
    // about 1.78, does not.
    if (frame.width > 0 && frame.height / frame.width >= 2.0f) {
        engine::log("make screen edge");
        makeScreenEdge(static_cast<int>(frame.width), static_cast<int>(frame.height));
    }

    TMNotification::shared()->cancelAllNotification();

    const int64_t now = engine::Clock::wallMillis();
    // Both generators get the time in whole seconds, so two launches within the same second draw
    // the same sequences.
    std::srand(static_cast<unsigned>(now / 1000));
    engine::Random::seed(static_cast<uint64_t>(now / 1000));
    return true;
}

void AppController::runFirstScene(const std::string& logoName) {
    engine::log("logoName is %s", logoName.c_str());
    if (logoName == "specialLogo") {
        // The channel shows its own logo and answers "onPlatformSpecialLogo", on which the
        // bridge runs the root scene.
        TMPlatform::shared()->onPlatformSpecialLogo();
        return;
    }
    if (logoName != "noLogo") {
        engine::log("need logo");
        // A logo whose scene cannot be made is not fatal: control falls through to the root scene
        // below.
        if (engine::Scene* logo = LogoLayer::scene(logoName)) {
            engine::Director::shared()->runWithScene(logo);
            return;
        }
    } else {
        engine::log("do not need logo");
    }
    engine::Director::shared()->runWithScene(GameLayer::scene());
}

void AppController::applicationDidEnterBackground() {
    engine::Director::shared()->stopAnimation();
    engine::AudioEngine::shared()->pauseBackgroundMusic();
    GameLayer* root = GameLayer::existing();
    // existing() does not create the root layer, so leaving before it is made schedules nothing.
    if (root && root->getGameState() == GameLayer::kStateMainGame) {
        KTNotificationManager::shared()->scheduleAllNotification();
    }
}

void AppController::applicationWillEnterForeground() {
    engine::Director::shared()->startAnimation();
    engine::AudioEngine::shared()->resumeBackgroundMusic();
    TMNotification::shared()->cancelAllNotification();
    TMPlatform::shared()->onEnterForeground();
}

// Computes and stores the answer despite its name. Until it has been called, getRetainScreen()
// returns false for any window.
void AppController::isRetainScreen() {
    retainScreen_ = true;
    const float h = engine::Director::shared()->getWinSize().height;
    if (h == 1024.0f || h == 480.0f) retainScreen_ = false;
}

extern "C" {

// Called by the runtime when the library is loaded; the value returned is the JNI version the
// library asks for, and loading fails if the VM does not support it. The default visibility keeps
// the symbol findable in a build that hides symbols.
__attribute__((visibility("default"))) int JNI_OnLoad(void* vm, void*) {
    gJavaVM = vm;
    return 0x10004;
}

__attribute__((visibility("default"))) void JNI_OnUnload(void*, void*) { engine::log("JNI_OnUnload"); }

void* ktJavaVM() { return gJavaVM; }
}
