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
//
// The Walker and its helpers (tap, drag, type, the checks) are in Walker.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/services/walks/Walker.h"

namespace kt::walks {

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

// The login road from a login screen on to the main game, as the login walk goes it; for a
// walk that logs the player in again (walks/Login.cpp).
void walkLoginRoad(Walker& w);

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
    // The embedded server's fault injector (--chaos): walks are recovered and walked again
    // after a fault, and the records compared after each (ChaosRecovery.h).
    kt::services::Chaos* chaos = nullptr;
    // The embedded server's one wrong value (--mutate): the records are compared after each
    // walk as under chaos, and its lines printed among the walk's.
    kt::services::Mutator* mutator = nullptr;
};

// A walk whose second run leaves resident memory more than this above where it began is
// named as growing.
constexpr int64_t kGrowthLimitBytes = 2 * 1024 * 1024;

// Runs the walks in table order, then prints each feature's cost and the run's totals (the
// last line). The exit code.
int runWalks(const WalkTable& table, kt::services::EmbeddedServices* services, const RunOptions& options = {});

}  // namespace kt::walks
