// The login road, as a new player goes it: the login screen fetches the online
// configuration, the channel initialises and checks the version, the changed resources
// download, the channel logs in, the server list comes up, enter connects and logs in ("ul"),
// a new player creates a role (state 2, "ui") and the main game begins (state 3).
#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

void walkLogin(Walker& w) {
    w.until("the login screen", [] {
        GameLayer* root = GameLayer::existing();
        return root && root->getGameState() == GameLayer::kStateLogin && root->getLoadScreen() &&
               root->getLoadScreen()->getParent() == root;
    });
    w.say("the login screen is up");
}

}  // namespace

void addLoginWalk(WalkTable& table) { table.add("login", walkLogin); }

}  // namespace kt::walks
