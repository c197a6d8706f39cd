// The login road, as a new player goes it: the login screen fetches the online
// configuration, the channel initialises and checks the version, the changed resources
// download, the channel logs in, the server list comes up, enter connects and logs in
// ("ul"), a new player creates a role (state 2, "ui") and the main game begins (state 3).
#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/UI/Login/CreateScreen.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMResource.h"
#include "framework/platform/TMServerManager.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

GameLayer* root() { return GameLayer::existing(); }

LoadScreen* loginScreen() {
    GameLayer* r = root();
    return r && r->getGameState() == GameLayer::kStateLogin ? r->getLoadScreen() : nullptr;
}

MyAlertView* openAlert(const std::string& tag) {
    GameLayer* r = root();
    if (!r) return nullptr;
    for (engine::Node* child : r->getChildren()) {
        auto* alert = dynamic_cast<MyAlertView*>(child);
        if (alert && !alert->isClosed() && alert->alertTag == tag) return alert;
    }
    return nullptr;
}

template <class T>
T* childOfRoot() {
    GameLayer* r = root();
    if (!r) return nullptr;
    for (engine::Node* child : r->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

// A failed channel login sends the game back to a login screen of its own: a new one.
void checkSameScreen(Walker& w, const LoadScreen* first) {
    if (loginScreen() && loginScreen() != first)
        w.fail(kExitChannelLogin, "the channel login failed: the game went back to a new login screen");
}

void walkLogin(Walker& w) {
    w.until("the login screen", [] { return loginScreen() && loginScreen()->getParent() == root(); });
    // Held: a new screen cannot be made at the address of a freed first one and look the same.
    const engine::RefPtr<LoadScreen> first(loginScreen());
    w.say("the login screen is up");

    w.until("the online configuration", [] { return root()->onlineConfig.isObject(); });
    const Json::Value& newest = root()->onlineConfig["curVersion"];
    const std::string version = newest.isString() ? newest.asString() : "?";
    if (w.services()) w.expect("the newest version", version, w.services()->newestVersion());
    w.say("the online configuration is applied (newest version " + version + ")");

    w.until("the channel to initialise", [] { return TMPlatform::shared()->getIsInited(); });
    w.say("the channel is initialised and the version is current");

    // The update question, unless the resources are current already.
    MyAlertView* question = nullptr;
    w.until("the resource check", [&] {
        checkSameScreen(w, first.get());
        question = openAlert("updateResource");
        return question || (loginScreen() && loginScreen()->getServerListLayer());
    });
    if (question) {
        // The list's one changed file, in megabytes as the question rounds them (0.01 at least).
        const double bytes = std::char_traits<char>::length(kt::services::EmbeddedServices::kChangedFileText);
        char size[32];
        std::snprintf(size, sizeof size, "%.2f MB", std::max(bytes / 1024 / 1024, 0.01));
        w.expectIn("the update's size", question->getMessages().front(), size);
        w.say("the resource check asks: " + question->getMessages().front());
        w.tap(question->getConfirmButton());
        w.until("the resources to download and the channel login", [&] {
            checkSameScreen(w, first.get());
            return loginScreen() && loginScreen()->getServerListLayer();
        });
        w.expect("the resource version", TMResource::shared()->getRemoteVersion(),
                 kt::services::EmbeddedServices::kRemoteResourceVersion);
        w.say("resources updated to version " + std::to_string(TMResource::shared()->getRemoteVersion()));
    }
    const std::string user = TMPlatform::shared()->getUserID();
    w.expect("the channel's user", user, std::string("ANDQX_") + kt::services::EmbeddedServices::kChannelUserId);
    w.say("the channel logged in user " + user);

    TMServerItem* server = TMServerManager::shared()->selectedServer;
    if (!server) w.fail(kExitServerList, "the server list shows no server");
    kt::services::EmbeddedServices* services = w.services();
    w.expect("the servers listed", static_cast<int64_t>(TMServerManager::shared()->serverList.size()), 1);
    w.expect("the server selected", server->name + " at " + server->host + ":" + std::to_string(server->port),
             std::string(kt::services::EmbeddedServices::kServerName) + " at " + services->gameHost() + ":" +
                 std::to_string(services->gamePort()));
    w.say("the server list shows " + std::to_string(TMServerManager::shared()->serverList.size()) +
          " server(s); selected \"" + server->name + "\" at " + server->host + ":" + std::to_string(server->port));
    w.tap(loginScreen()->getEnterButton());
    w.say("enter: connect and log in");

    w.until("the login answer", [] {
        const int state = root()->getGameState();
        return state == GameLayer::kStateCreateRole || state == GameLayer::kStateMainGame;
    });
    if (root()->getGameState() == GameLayer::kStateCreateRole) {
        w.say("a new player: role creation (state 2)");
        CreateScreen* create = nullptr;
        w.until("the role creation screen", [&] { return (create = childOfRoot<CreateScreen>()) != nullptr; });
        // The heads choose the role: the second one, then the first again.
        for (const int role : {1, 0}) {
            const engine::Rect head = create->getHead(role)->worldBoundingBox();
            w.tapAt({head.getMidX(), head.getMidY()});
            w.until("role " + std::to_string(role + 1) + " chosen", [create, role] {
                return create->getSelectedRole() == role && create->getPager()->getCurrentPage() == role;
            });
            w.expect("the chosen head", create->getHead(role)->getPictureName(), CreateScreen::smallAvatar(role, true));
            w.expect("the role's introduction", create->getIntro()->getPictureName(), CreateScreen::intro(role));
        }
        w.say("the heads choose the role: " + CreateScreen::intro(1) + ", then " + CreateScreen::intro(0));
        w.tap(create->getRandomNameButton());
        const std::string name = create->getNameBox()->getText();
        w.say("drew the name \"" + name + "\"");
        w.tap(create->getStartButton());
        w.until("the role to be created", [] { return root()->getGameState() == GameLayer::kStateMainGame; });
        w.expect("the role's name", name, w.world().player.name);
        w.expect("the hero of the role chosen", w.world().player.initialHero,
                 kt::json::toInt(kt::json::element(KTStatic::shared()->getConfigJson("init"), 0)));
        w.say("the role \"" + name + "\" is created");
    }
    // The main game comes on the stage a few frames after its state, once it is whole.
    w.until("the main game's screens", [] { return !root()->isBuildPending(); });
    w.say("the main game (state 3)");
}

}  // namespace

void walkLoginRoad(Walker& w) { walkLogin(w); }

void addLoginWalk(WalkTable& table) {
    table.addOnce("login", walkLogin, "it ends in the main game, where the login road does not begin");
}

}  // namespace kt::walks
