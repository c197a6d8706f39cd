/*
 * Keeps one plain pointer to the installed game and falls back to a static do-nothing object, so
 * current() never returns null.
 */
#include "framework/platform/TMPlatformGame.h"

namespace {

class QuietGame : public TMPlatformGame {
public:
    int gameState() override { return -1; }
    std::string onlineConfigText(const std::string&) override { return {}; }
    void scheduleAllNotifications() override {}
    void runRootScene() override {}
};

QuietGame gQuiet;
TMPlatformGame* gInstalled = nullptr;

}  // namespace

TMPlatformGame* TMPlatformGame::current() { return gInstalled ? gInstalled : &gQuiet; }

TMPlatformGame* TMPlatformGame::install(TMPlatformGame* game) {
    // Null on a first install, not the quiet game; passing it back to install restores that state.
    TMPlatformGame* previous = gInstalled;
    gInstalled = game;
    return previous;
}
