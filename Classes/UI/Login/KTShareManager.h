// The game's share manager: whether screens offer sharing (they do not in this build), the
// share text of the selected server and the player's name, and the server request that
// rewards a share the Java side reports as done ("ew"). One shared instance, main thread.
#pragma once

#include <string>

#include "engine/Object.h"

class TMButton;

class KTShareManager : public engine::Object {
public:
    static KTShareManager* shared();
    virtual bool init() { return true; }

    // Whether screens show their share button: false.
    bool openShare() const { return false; }
    // Shares the game's link with the text; a button given as sender is hidden and stops
    // taking touches, so a screen shares at most once.
    void shareScreenShot(TMButton* sender);
    // Shares with the hero's card popup on screen for the picture; the popup goes again
    // before the call returns.
    void shareHero(int cardIndex, int cardStyle);
    // The Java side reported a share as done: one reward request.
    void _onShareSuccess();

    // The download page: the download host's address (a setting) and the page.
    std::string downloadHost;
    std::string shareLink() const { return downloadHost + "qov_new.html"; }

private:
    KTShareManager() = default;
};
