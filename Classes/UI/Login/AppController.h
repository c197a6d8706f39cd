// The application object: the one object of the game the engine knows from the start.
// Launching configures the view (content scale 2, a portrait design resolution 320 wide
// with the show-all policy, 60 frames a second), loads the interface language, starts the
// HTTP client and the game-server socket, runs the root scene, asks the Android side for
// screen edges on screens at least twice as tall as wide, cancels pending alarms and
// seeds the random sources. Going to the background stops the frame loop and the music
// (and, in the main game, schedules the come-back alarms); coming back restarts them and
// cancels the alarms.
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Types.h"

class AppController : public engine::Application {
public:
    // The start-up logo of this build: none, the root scene runs at once.
    static constexpr const char* kLogoName = "noLogo";

    AppController() = default;
    ~AppController() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // True unless the window is exactly 1024 or 480 points high.
    virtual void isRetainScreen();
    bool getRetainScreen() const { return retainScreen_; }

    // The first scene by the start-up logo name: "noLogo" runs the root scene at once;
    // "specialLogo" asks the channel for its own logo, and the root scene runs when the
    // Java side answers "onPlatformSpecialLogo"; any other name is a logo picture.
    static void runFirstScene(const std::string& logoName);

    // Set when launching finishes.
    static AppController* instance();

    // The design size for a frame size in pixels: 320 wide; 568 high when the frame is at
    // least 1.775 times as tall as wide, 480 when at most 1.5 times, else in proportion.
    static engine::Size designSizeFor(float frameWidth, float frameHeight);

private:
    bool retainScreen_ = false;
};

// The library's load hooks for the Android side.
extern "C" {
int JNI_OnLoad(void* vm, void* reserved);
void JNI_OnUnload(void* vm, void* reserved);
// The Java VM handed over at load (null before).
void* ktJavaVM();
}
