#include "host/services/walks/ChaosRecovery.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "Classes/UI/Login/CreateScreen.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMTCPSocket.h"
#include "host/JavaSide.h"
#include "host/services/Answers.h"
#include "host/services/chaos/Chaos.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks {

namespace {

// Runs with faults; later runs of the same walk go without.
constexpr int kRunsWithFaults = 3;
constexpr int kMostRuns = 6;
// Game seconds the game may take to come to rest after a fault: a stalled reply's hold,
// the wait's time-out and three reconnects fit.
constexpr double kRestSeconds = 60;
constexpr int kFramesPerSecond = 60;
// Frames a walk may take at its end to take in what is still on its way.
constexpr int kDrainFrames = 60;

// The faults injected when the last walk's own steps had ended (its drain not counted).
int faultsAtWalkEnd = 0;

void line(const std::string& text) {
    std::printf("chaos: %s\n", text.c_str());
    std::fflush(stdout);
}

// The time-out alert (tip 51272, no delegate) or the lost connection's (tip 50103).
MyAlertView* failureAlert() {
    GameLayer* layer = GameLayer::existing();
    if (!layer) return nullptr;
    for (engine::Node* child : layer->getChildren()) {
        auto* alert = dynamic_cast<MyAlertView*>(child);
        if (!alert || alert->isClosed() || alert->alertTag != "title") continue;
        if (alert == layer->getDisconnectAlert() || !alert->getDelegate()) return alert;
    }
    return nullptr;
}

bool atLoginScreen() {
    GameLayer* layer = GameLayer::existing();
    return layer && layer->getGameState() == GameLayer::kStateLogin && layer->getLoadScreen() &&
           layer->getLoadScreen()->getParent() == layer;
}

CreateScreen* roleCreation() {
    GameLayer* layer = GameLayer::existing();
    if (!layer || layer->getGameState() != GameLayer::kStateCreateRole) return nullptr;
    for (engine::Node* child : layer->getChildren())
        if (auto* screen = dynamic_cast<CreateScreen*>(child)) return screen;
    return nullptr;
}

bool inMainGame() {
    GameLayer* layer = GameLayer::existing();
    // Its screens come a few frames after the state.
    return layer && layer->getGameState() == GameLayer::kStateMainGame && !layer->isBuildPending();
}

// What still keeps the game from rest, or empty.
std::string unrest(kt::services::Chaos& chaos) {
    if (failureAlert()) return "an alert is open";
    if (chaos.holding()) return "a stalled reply is still held";
    if (TMTCPSocket::shared()->isReconnecting()) return "the client is reconnecting";
    if (WaitForNetwork* wait = WaitForNetwork::existing(); wait && wait->pendingCount() > 0)
        return "a request waits for its reply";
    if (!atLoginScreen() && !inMainGame() && !roleCreation())
        return "neither the login screen, the role creation nor the main game is up";
    return {};
}

// Frames until the game is at rest, answering the failure alerts as a player would.
void comeToRest(Walker& w, kt::services::Chaos& chaos) {
    const int bound = static_cast<int>(kRestSeconds * kFramesPerSecond);
    std::string why;
    for (int i = 0; i < bound; ++i) {
        if (MyAlertView* alert = failureAlert()) {
            GameLayer* layer = GameLayer::existing();
            line(std::string("recovery: ") +
                 (alert == layer->getDisconnectAlert() ? "the lost-connection alert" : "the time-out alert") +
                 " is answered \"" + (alert->getMessages().empty() ? "" : alert->getMessages().front()) + "\"");
            w.tap(alert->getConfirmButton());
        }
        why = unrest(chaos);
        if (why.empty() && w.quiet()) return;
        w.frame();
    }
    w.fail(kExitStepMissed, "the game came to no rest in " + std::to_string(static_cast<int>(kRestSeconds)) +
                                " s of game time after a fault (" + why + ")");
}

// Back to where the walk can start again; the login road walked again where the game went
// back to the login screen.
// Frames until the tutorial shows after a login, at most this many.
constexpr int kTutorialFrames = 120;

bool tutorialShows(Walker& w) {
    TutorialManager* tut = TutorialManager::shared();
    for (int i = 0; i < kTutorialFrames && !tut->tutLayerIsShown(); ++i) w.frame();
    return tut->tutLayerIsShown();
}

// True when it walked the stopped walk itself (the tutorial after a new login).
bool recover(Walker& w, kt::services::Chaos& chaos, const Walk& walk, const std::vector<Walk>& road) {
    const Walk& login = road.front();
    bool walked = false;
    w.setInMainGame(false);
    comeToRest(w, chaos);
    if (CreateScreen* create = roleCreation()) {
        // The role's name is still in the box: start again, as a player would.
        line("recovery: the role creation is still up; its start button again");
        w.tap(create->getStartButton());
        w.until("the role to be created", [] { return inMainGame() || atLoginScreen(); });
        if (inMainGame()) w.say("the main game (state 3)");
    }
    if (&walk == &login) return false;
    if (atLoginScreen()) {
        line("recovery: the game is back at the login screen; the login road again");
        const std::string feature = w.feature();
        w.setFeature(login.feature);
        chaos.setFeature(login.feature);
        runThroughChaos(w, login, road);
        const auto tutorial =
            std::find_if(road.begin(), road.end(), [](const Walk& r) { return r.feature == "tutorial"; });
        if (tutorial != road.end() && tutorialShows(w)) {
            line("recovery: the tutorial's first phase again, without faults");
            const bool paused = chaos.paused();
            chaos.setPaused(true);
            w.setFeature(tutorial->feature);
            tutorial->run(w);
            chaos.setPaused(paused);
            walked = &*tutorial == &walk;
        }
        w.setFeature(feature);
        chaos.setFeature(feature);
    }
    w.setInMainGame(true);
    // Also from the village with one of its menus open.
    line("recovery: back to the village");
    backToVillage(w);
    return walked;
}

// The server's world put back as the walk found it, and the player logged out (the
// channel's account page, as a player leaves the game) so the next login takes the
// record from it.
void rebuild(Walker& w, kt::services::Chaos& chaos, kt::services::World& world, const kt::services::World& start) {
    w.setInMainGame(false);
    comeToRest(w, chaos);
    w.world();
    world = start;
    line("recovery: the server's world is put back as the walk began");
    if (atLoginScreen()) return;
    if (CreateScreen* create = roleCreation()) {
        w.tap(create->getStartButton());
        w.until("the role to be created", [] { return inMainGame() || atLoginScreen(); });
        if (atLoginScreen()) return;
    }
    GameLayer* root = GameLayer::instance();
    const engine::RefPtr<LoadScreen> before(root->getLoadScreen());
    host::JavaSide::shared()->postCallback("UserLogOut", "");
    w.until("the login screen after the channel's logout", [root, &before] {
        return root->getGameState() == GameLayer::kStateLogin && root->getLoadScreen() != before.get();
    });
    line("recovery: the player logs out on the channel's page: a new login screen");
}

}  // namespace

void runThroughChaos(Walker& w, const Walk& walk, const std::vector<Walk>& road, kt::services::World* world) {
    const Walk& login = road.front();
    kt::services::Chaos* chaos = w.chaos();
    if (!chaos) {
        walk.run(w);
        return;
    }
    const bool pausedAtStart = chaos->paused();
    chaos->setLoginRoad(&walk == &login);
    std::optional<kt::services::World> start;
    if (world && &walk != &login) start = w.world();
    bool stopped = false;
    for (int run = 1;; ++run) {
        // A fault after the walk before had ended counts for this one.
        const int before = run == 1 ? std::min(faultsAtWalkEnd, chaos->injected()) : chaos->injected();
        if (run == kRunsWithFaults + 1) {
            line("recovery: " + walk.feature + " runs again without faults");
            chaos->setPaused(true);
        }
        try {
            if (stopped) {
                if (start) rebuild(w, *chaos, *world, *start);
                if (recover(w, *chaos, walk, road)) break;
                // The login's answer came before the fault: the road is walked.
                if (&walk == &login && inMainGame()) break;
                line("recovery: " + walk.feature + " starts again (run " + std::to_string(run) + ")");
            }
            w.setInMainGame(&walk != &login);
            walk.run(w);
            // The login road ends in the main game, where a lost request during the tutorial
            // sends the game back to the login screen: its faults end with it.
            if (&walk == &login) chaos->setPaused(true);
            const int atEnd = chaos->injected();
            w.drain(kDrainFrames);
            faultsAtWalkEnd = atEnd;
            if (chaos->injected() != before) {
                // A fault that stopped nothing may still have left the game at the login screen.
                stopped = true;
                w.setInMainGame(false);
                comeToRest(w, *chaos);
                if (&walk != &login && atLoginScreen()) recover(w, *chaos, walk, road);
            }
            break;
        } catch (const WalkFailure& failure) {
            if (chaos->injected() == before || run >= kMostRuns) {
                chaos->setPaused(pausedAtStart);
                chaos->setLoginRoad(false);
                throw;
            }
            line("recovery: " + walk.feature + " stopped: " + failure.what);
            stopped = true;
        }
    }
    chaos->setPaused(pausedAtStart);
    chaos->setLoginRoad(false);
    w.setInMainGame(false);
}

std::string recordDifference(const RecordValues& client, const RecordValues& server) {
    auto differs = [](const std::string& field, int mine, int truth) {
        return field + ": the client has " + std::to_string(mine) + ", the server " + std::to_string(truth);
    };
    if (client.gold != server.gold) return differs("gold", client.gold, server.gold);
    if (client.silver != server.silver) return differs("silver", client.silver, server.silver);
    if (client.level != server.level) return differs("level", client.level, server.level);
    for (const auto& [id, count] : server.bag) {
        const auto it = client.bag.find(id);
        const int mine = it == client.bag.end() ? 0 : it->second;
        if (mine != count) return differs("bag item " + id, mine, count);
    }
    return {};
}

void compareRecords(Walker& w, const std::string& when) {
    const kt::services::World& world = w.world();
    RecordValues server;
    server.gold = world.player.gold;
    server.silver = world.player.silver;
    server.level = world.player.level;
    RecordValues client;
    ReturnBaseData* record = ReturnBaseData::instance();
    client.gold = record->getGold();
    client.silver = record->getSilver();
    client.level = record->getLevel();
    // Read through the record's read-only side: the writable one counts as a write.
    const Json::Value& owned = kt::json::member(std::as_const(*record).getBaseDataJson(), "propsListJson");
    const Json::Value& bag = kt::json::member(kt::json::member(world.features, "items"), "bag");
    if (bag.isObject()) {
        for (const std::string& id : bag.getMemberNames()) {
            server.bag[id] = kt::json::intAt(bag[id], "count");
            const Json::Value& mine = kt::json::member(owned, id);
            if (mine.isObject())
                client.bag[id] = kt::json::has(mine, "props_count") ? kt::json::intAt(mine, "props_count") : 1;
        }
    }
    const std::string difference = recordDifference(client, server);
    if (!difference.empty()) w.fail(kExitRecordDiffers, "the record " + when + " differs: " + difference);
    line("the record " + when + " matches the server's (gold " + std::to_string(server.gold) + ", silver " +
         std::to_string(server.silver) + ", level " + std::to_string(server.level) + ", " +
         std::to_string(server.bag.size()) + " bag entries)");
}

}  // namespace kt::walks
