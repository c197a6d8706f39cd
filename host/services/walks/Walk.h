// Walks: kt-client's tour of the game. A walk is the main path of one feature, driven the
// way a player would drive it: through the touch dispatcher, with frames running and the
// embedded services answering. The login walk comes first and leaves the game in the main
// game (state 3); every later walk starts there and ends there. Each step prints one line,
// "<feature>: <what happened>"; a step that does not happen in time, or a failure alert,
// ends the run with the exit code of exitCodes().
//
// Against the embedded services a walk steps game time: each frame is 1/60 s on the engine
// clock, taken once the services have answered everything in flight (SyncPoint.h), and a
// step's bound counts game seconds, so the run goes as fast as the frames allow and does
// not depend on how busy the machine is. Against real services the frames keep real time
// and the bounds count real seconds. At the end of a run each feature's cost is printed.
//
// Adding a feature's walk:
//   1. host/services/walks/<Feature>.cpp defines
//        void addShopWalk(WalkTable& table) {
//            table.add("shop", [](Walker& w) {
//                w.tap(w.need("the shop button", [] { return findShopButton(); }));
//                w.until("the shop opens", [] { return ScreenShop::existing() != nullptr; });
//                w.expectShows(w.need("the gold label", ...), "the gold", std::to_string(w.world().player.gold));
//                w.say("the shop lists its goods");
//                ...back to the village...
//            });
//        }
//      (table.addOnce(..., why) for a walk that cannot honestly run twice in a row);
//   2. in walks/AllWalks.cpp, its declaration and one call: addShopWalk(table);
//   3. the commands it sends get their answers in host/services/answers/<Feature>.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class ManualClock;
}

namespace kt::services {
class EmbeddedServices;
struct World;
}  // namespace kt::services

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
    kExitChannelLogin = 11,   // the channel login failed: the game went back to a new login screen
    kExitStepMissed = 20,     // a step did not happen in time (or the services did not settle)
    kExitValueWrong = 22,     // a value a walk shows is not what the embedded answers sent or imply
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

class SyncPoint;

// What the frames of a walk cost, measured around the director's frame on the walker's
// thread (CPU time).
struct FrameCost {
    uint64_t frames = 0;
    int64_t busiestNanos = 0;
    uint64_t busiestFrame = 0;  // its number in the run
    size_t busiestNodes = 0;    // nodes of the running scene after it
    std::string busiestScreen;  // what was on top then
    double settleSeconds = 0;   // real time the frames waited for the services
};

class Walker {
public:
    // With a game clock the walk steps game time and waits for the embedded services at
    // every frame, at most `settleSeconds` of real time each; without one the frames keep
    // real time.
    explicit Walker(kt::services::EmbeddedServices* services, engine::ManualClock* gameClock = nullptr,
                    double settleSeconds = 10);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    bool stepsGameTime() const { return clock_ != nullptr; }
    // The embedded services (null when every service is a real one).
    kt::services::EmbeddedServices* services() const { return services_; }
    const std::string& feature() const { return feature_; }
    void setFeature(const std::string& name) { feature_ = name; }

    // One line: "<feature>: <text>".
    void say(const std::string& text) const;

    // One frame of 1/60 s: bridge callbacks, then the director. In game time the services
    // are waited for first and the engine clock moves; in real time the frame keeps pace
    // with the real clock.
    void frame();
    void frames(int n);
    // Runs frames until `done` holds; throws once `seconds` have passed (game seconds, or
    // real ones against real services), or as soon as a failure alert opens.
    void until(const std::string& what, const std::function<bool()>& done, double seconds = 20);
    // Runs frames until `find` gives a node; throws like until.
    engine::Node* need(const std::string& what, const std::function<engine::Node*()>& find, double seconds = 20);
    [[noreturn]] void fail(int code, const std::string& what) const;

    // The checks: what the screen shows against what the embedded answers sent or imply.
    // The one place values are compared; a difference fails the run (kExitValueWrong)
    // naming both.
    void expect(const std::string& what, const std::string& shown, const std::string& wanted) const;
    void expect(const std::string& what, int64_t shown, int64_t wanted) const;
    // "expect label X to show Y": the text the node shows (textOf); no node is a missed step.
    void expectShows(const engine::Node* label, const std::string& what, const std::string& wanted) const;
    // A text (an alert's, a toast's) that holds a value among its words.
    void expectIn(const std::string& what, const std::string& text, const std::string& wanted) const;
    // A value the screen moves towards (a countdown's tick, a count rolling up): frames run
    // until it shows what is wanted then, at most `seconds`; then it is checked as above.
    void expectSoon(const std::string& what, const std::function<std::string()>& shown,
                    const std::function<std::string()>& wanted, double seconds = 2);
    // The embedded game server's world once nothing is in flight between it and the
    // client: the truth the checks read. Fails when the game server is not embedded.
    const kt::services::World& world();

    // The running scene.
    engine::Node* root() const;
    // A tap in the middle of the node, through the touch dispatcher. A node hidden (or under
    // a hidden parent) or whose middle is off the window is one no player can touch: a missed
    // step.
    void tap(const engine::Node* node);
    void tapAt(engine::Vec2 world);
    // A finger down at `from`, moved there over six frames, lifted while it moves (a list or
    // a map slides on), or after six frames at rest (`hold`: no slide).
    void drag(engine::Vec2 from, engine::Vec2 to, bool hold = false);
    // Taps the field, then types the text on the keyboard the tap opened (the system's input
    // dialog of an edit box, or the IME of a text field) and presses return.
    void type(const engine::Node* field, const std::string& text);

    // Depth first, the root itself included.
    static engine::Node* byName(engine::Node* root, const std::string& name);
    static engine::Node* byTag(engine::Node* root, int tag);
    static engine::Node* byText(engine::Node* root, const std::string& text);
    // The text a node shows (labels, edit boxes), else empty.
    static std::string textOf(const engine::Node* node);

    // Throws when a failure alert is open.
    void checkFailureAlerts() const;

    // Game time: nothing in flight and all that arrived taken in. Real time: true.
    bool quiet() const;
    // Frames until quiet, at most n.
    void drain(int n);

    const FrameCost& cost() const { return cost_; }
    void resetCost() { cost_ = FrameCost(); }
    uint64_t framesRun() const { return framesRun_; }

private:
    void settle();
    void measure(int64_t nanos);

    kt::services::EmbeddedServices* services_;
    engine::ManualClock* clock_;
    std::unique_ptr<SyncPoint> sync_;
    double settleSeconds_;
    std::string feature_;
    // What the frames are run for, named when the services do not settle.
    std::string step_;
    uint64_t framesRun_ = 0;
    int64_t wallAtStart_ = 0;
    double uptimeAtStart_ = 0;
    int64_t nextFrameDue_ = 0;  // real time: steady clock nanoseconds
    FrameCost cost_;
};

using WalkFn = std::function<void(Walker&)>;

struct Walk {
    std::string feature;
    WalkFn run;
    // Why the walk cannot honestly run a second time in a row; empty when it can.
    std::string once;
};

class WalkTable {
public:
    void add(const std::string& feature, WalkFn run) { walks_.push_back({feature, std::move(run), {}}); }
    // A walk that runs only once, for the reason given (--walk-twice names it).
    void addOnce(const std::string& feature, WalkFn run, const std::string& why) {
        walks_.push_back({feature, std::move(run), why});
    }
    const std::vector<Walk>& walks() const { return walks_; }

private:
    std::vector<Walk> walks_;
};

// Every feature's walk, the login road first (walks/AllWalks.cpp).
void addAllWalks(WalkTable& table);

struct RunOptions {
    // Up to the last walk named (the login road always); empty: every walk.
    std::vector<std::string> only;
    // Game time (see Walker); null: real time.
    engine::ManualClock* gameClock = nullptr;
    double settleSeconds = 10;
    // Each walk that can runs a second time at once; its memory is measured over that run.
    bool twice = false;
    // The cost figures as JSON, also when the run fails.
    std::string reportFile;
};

// A walk whose second run leaves resident memory more than this above where it began is
// named as growing.
constexpr int64_t kGrowthLimitBytes = 2 * 1024 * 1024;

// Runs the walks in table order, then prints each feature's cost and the run's totals (the
// last line). The exit code.
int runWalks(const WalkTable& table, kt::services::EmbeddedServices* services, const RunOptions& options = {});

}  // namespace kt::walks
