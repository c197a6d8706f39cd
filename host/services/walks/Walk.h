// Walks: kt-client's tour of the game. A walk is the main path of one feature, driven the
// way a player would drive it: through the touch dispatcher, with frames running and the
// embedded services answering. The login walk comes first and leaves the game in the main
// game (state 3); every later walk starts there and ends there. Each step prints one line,
// "<feature>: <what happened>"; a step that does not happen in time, or a failure alert,
// ends the run with the exit code of exitCodes().
//
// Adding a feature's walk:
//   1. host/services/walks/<Feature>.cpp defines
//        void addShopWalk(WalkTable& table) {
//            table.add("shop", [](Walker& w) {
//                w.tap(w.need("the shop button", [] { return findShopButton(); }));
//                w.until("the shop opens", [] { return ScreenShop::existing() != nullptr; });
//                w.say("the shop lists its goods");
//                ...back to the village...
//            });
//        }
//   2. in walks/AllWalks.cpp, its declaration and one call: addShopWalk(table);
//   3. the commands it sends get their answers in host/services/answers/<Feature>.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

namespace kt::services {
class EmbeddedServices;
}

namespace kt::walks {

// The exit codes of a run, printed by kt-client --help.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadOption = 1,
    kExitServicesDown = 2,
    kExitConfiguration = 3,   // alert "getOnlineConfigFailed"
    kExitVersion = 4,         // alert "forceUpdate"
    kExitResources = 5,       // alert "restart"
    kExitServerList = 6,      // alert "serverList"
    kExitLoginRefused = 7,    // a refused login's notice
    kExitConnectionLost = 8,  // the lost-connection alert
    kExitNoAnswer = 9,        // the unanswered-request alert
    kExitVerification = 10,   // alert "getID": the channel token was not verified
    kExitStepMissed = 20,     // a step did not happen in time
};

struct ExitCodeName {
    int code;
    const char* meaning;
};
const std::vector<ExitCodeName>& exitCodes();

// Thrown by a step that failed; the runner prints it and exits with its code.
struct WalkFailure {
    int code;
    std::string what;
};

class Walker {
public:
    explicit Walker(kt::services::EmbeddedServices* services);

    // The embedded services (null when every service is a real one).
    kt::services::EmbeddedServices* services() const { return services_; }
    const std::string& feature() const { return feature_; }
    void setFeature(const std::string& name) { feature_ = name; }

    // One line: "<feature>: <text>".
    void say(const std::string& text) const;

    // One frame (bridge callbacks, then the director), then a pause for the threads of the
    // network: a frame is 1/60 s of game time, and the pause keeps game time within about
    // twice real time, so a reply's wait does not lapse before the embedded server's thread
    // has answered (a fast build outran it with a shorter pause).
    void frame();
    void frames(int n);
    // Runs frames until `done` holds; throws after `seconds` of real time, or as soon as a
    // failure alert opens.
    void until(const std::string& what, const std::function<bool()>& done, double seconds = 20);
    // Runs frames until `find` gives a node; throws like until.
    engine::Node* need(const std::string& what, const std::function<engine::Node*()>& find, double seconds = 20);
    [[noreturn]] void fail(int code, const std::string& what) const;

    // The running scene.
    engine::Node* root() const;
    // A tap in the middle of the node, through the touch dispatcher.
    void tap(const engine::Node* node);
    void tapAt(engine::Vec2 world);

    // Depth first, the root itself included.
    static engine::Node* byName(engine::Node* root, const std::string& name);
    static engine::Node* byTag(engine::Node* root, int tag);
    static engine::Node* byText(engine::Node* root, const std::string& text);
    // The text a node shows (labels, edit boxes), else empty.
    static std::string textOf(const engine::Node* node);

    // Throws when a failure alert is open.
    void checkFailureAlerts() const;

private:
    kt::services::EmbeddedServices* services_;
    std::string feature_;
};

using WalkFn = std::function<void(Walker&)>;

struct Walk {
    std::string feature;
    WalkFn run;
};

class WalkTable {
public:
    void add(const std::string& feature, WalkFn run) { walks_.push_back({feature, std::move(run)}); }
    const std::vector<Walk>& walks() const { return walks_; }

private:
    std::vector<Walk> walks_;
};

// Every feature's walk, the login road first (walks/AllWalks.cpp).
void addAllWalks(WalkTable& table);

// Runs the walks in table order; when `only` is not empty, up to the last walk it names
// (the login road always). The exit code.
int runWalks(const WalkTable& table, kt::services::EmbeddedServices* services,
             const std::vector<std::string>& only = {});

}  // namespace kt::walks
