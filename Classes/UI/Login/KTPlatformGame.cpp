/*
 * Answers the platform layer's questions from the root layer and passes its requests on. Each
 * query looks the root layer up afresh, so it also works before that layer exists.
 */
#include "Classes/UI/Login/KTPlatformGame.h"

#include "Classes/UI/Login/KTNotificationManager.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Director.h"

void KTPlatformGame::install() {
    static KTPlatformGame game;
    TMPlatformGame::install(&game);
}

int KTPlatformGame::gameState() {
    GameLayer* root = GameLayer::existing();
    return root ? root->getGameState() : -1;
}

std::string KTPlatformGame::onlineConfigText(const std::string& key) {
    GameLayer* root = GameLayer::existing();
    // Without a root layer, a loaded configuration or a text entry under the key, the caller gets
    // empty text.
    if (!root || !root->onlineConfig.isObject()) return {};
    const Json::Value& v = root->onlineConfig[key];
    return v.isString() ? v.asString() : std::string();
}

void KTPlatformGame::scheduleAllNotifications() { KTNotificationManager::shared()->scheduleAllNotification(); }

void KTPlatformGame::runRootScene() {
    engine::Director* director = engine::Director::shared();
    // A running scene has to be replaced; runWithScene is for the first scene only.
    if (director->getRunningScene()) director->replaceScene(GameLayer::scene());
    else director->runWithScene(GameLayer::scene());
}
