/*
 * Takes the platform's lifecycle calls and passes them to the one application object, made by a
 * registered factory. The first nativeInit creates and runs the application; later ones only
 * restore what a lost GL context took with it. Pause, resume and the back key do nothing until
 * there is something to receive them.
 */
#include "host/NativeEntry.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLState.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ShaderProgram.h"
#include "host/TouchEntry.h"

namespace host {

namespace {
std::function<engine::Application*()> gFactory;
engine::Application* gApp = nullptr;
int gInits = 0;
std::vector<std::function<void()>> gReloadHooks;
std::function<void()> gBackKey;
}  // namespace

void setApplicationFactory(std::function<engine::Application*()> factory) { gFactory = std::move(factory); }
bool isInitialised() { return gApp != nullptr; }
int initCount() { return gInits; }
void addContextReloadHook(std::function<void()> hook) { gReloadHooks.push_back(std::move(hook)); }
void setBackKeyHandler(std::function<void()> handler) { gBackKey = std::move(handler); }

void nativeInit(int w, int h) {
    ++gInits;
    installEngineInput();
    if (!gApp) {
        // Set before the factory runs, so the application finds the view's size in place when it
        // starts.
        engine::Director::shared()->getOpenGLView()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        if (!gFactory) {
            engine::log("nativeInit: no application registered");
            return;
        }
        gApp = gFactory();
        if (gApp) gApp->run();
        return;
    }
    // A recreated context: primitive drawing and the GL state cache, shaders, then every
    // texture, the foreground notice, and last the GL defaults.
    engine::gl::initPrimitives();
    engine::gl::invalidateStateCache();
    engine::ShaderCache::shared()->reloadDefaultShaders();
    // Hooks run in the order they were added, after the default shaders are back.
    for (auto& hook : gReloadHooks) hook();
    engine::NotificationCenter::shared()->postNotification("event_come_to_foreground", nullptr);
    engine::gl::setGLDefaults();
}

void endApplicationForTests() {
    // The application is owned here. The factory and hooks stay registered, so the next nativeInit
    // starts a new one.
    delete gApp;
    gApp = nullptr;
    gInits = 0;
}

void nativePause() {
    if (gApp) gApp->applicationDidEnterBackground();
}

void nativeResume() {
    if (gApp) gApp->applicationWillEnterForeground();
}

void nativeBackKey() {
    if (gBackKey) gBackKey();
}

}  // namespace host

#include "host/ClientSettings.h"

namespace host {
ClientSettings& clientSettings() {
    static ClientSettings s;
    return s;
}
}  // namespace host
