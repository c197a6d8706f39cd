// The game as the platform services see it (TMPlatformGame): the root layer's state and
// online configuration, the come-back alarms and the root scene.
#pragma once

#include "framework/platform/TMPlatformGame.h"

class KTPlatformGame : public TMPlatformGame {
public:
    // Installs the game's one (idempotent); the application object does it at launch and
    // the root layer when it is made.
    static void install();

    int gameState() override;
    std::string onlineConfigText(const std::string& key) override;
    void scheduleAllNotifications() override;
    void runRootScene() override;
};
