#include "Classes/UI/Login/LoadScreen.h"

#include "engine/Director.h"
#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"

LoadScreen* LoadScreen::create() { return engine::createAutoreleased<LoadScreen>(); }

LoadScreen::LoadScreen() = default;
LoadScreen::~LoadScreen() = default;

bool LoadScreen::init() { return TMLayer::init(); }

void LoadScreen::AlertViewButtDown(MyAlertView*) {}

void LoadScreen::exitGame() {
    if (TMTCPSocket::shared()->getIsRunning()) TMTCPSocket::shared()->stop();
    if (TMHttp::shared()->getIsRunning()) TMHttp::shared()->stop();
    engine::Director::shared()->end();
}
