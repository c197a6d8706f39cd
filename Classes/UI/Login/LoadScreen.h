// The login and loading screen of game state 0. The root layer makes a new one every
// time it enters state 0 and keeps it as the current login screen until the next entry.
//
// This build has the screen itself and its way out of the game; the login road (online
// configuration, version and resource checks, channel login, server list, login request)
// comes with the screen's later stages.
#pragma once

#include "Classes/widgets/MyAlertView.h"
#include "framework/TMLayer.h"

class LoadScreen : public TMLayer, public MyAlertViewDelegate {
public:
    static LoadScreen* create();
    LoadScreen();
    ~LoadScreen() override;
    bool init() override;

    void AlertViewButtDown(MyAlertView* alert) override;
    // Stops the socket and the HTTP client when they run and ends the engine.
    void exitGame();

    const char* typeName() const override { return "LoadScreen"; }
};
