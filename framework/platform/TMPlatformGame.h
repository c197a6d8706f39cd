// What the platform services ask of the game around them: the root layer's state and
// online configuration, the come-back alarms and the root scene. The game installs its
// own when it starts; until then a quiet one answers (no game state, no configuration,
// nothing scheduled or run), which is also what tests of the services alone see.
// Main thread only.
#pragma once

#include <string>

class TMPlatformGame {
public:
    virtual ~TMPlatformGame() = default;

    // The root layer's game state (3 is the main game); -1 while there is no root layer.
    virtual int gameState() = 0;
    // The text under the key in the online configuration; empty when absent or not a text.
    virtual std::string onlineConfigText(const std::string& key) = 0;
    // Schedules the whole batch of come-back alarms.
    virtual void scheduleAllNotifications() = 0;
    // Runs the root scene (the answer to the channel's own start-up logo).
    virtual void runRootScene() = 0;

    // The installed one, else the quiet one.
    static TMPlatformGame* current();
    // Installs one (not owned) and returns the previous; null goes back to the quiet one.
    static TMPlatformGame* install(TMPlatformGame* game);
};
