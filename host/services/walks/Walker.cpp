/*
 * Plays the game as a player would and checks what it shows against what the embedded server
 * built. Waits are loops over frame(), which lets the services finish, moves the clock, delivers
 * pending host calls, runs one engine frame and measures its CPU time. Between frames the waits
 * look for failure alerts, and a step that fails throws WalkFailure with an exit code. With a game
 * clock, time moves by counted frames; without one, frames are paced by real time and there is no
 * sync point. Built reads an answer's bytes through a cursor that only moves forwards.
 */
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <type_traits>
#include <typeinfo>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/ActionManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/IMEDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/TextLayout.h"
#include "engine/TouchDispatcher.h"
#include "host/JavaSide.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/chaos/Chaos.h"
#include "host/services/chaos/Mutator.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/SyncPoint.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr float kFrameSeconds = 1.f / 60;
constexpr int kFramesPerSecond = 60;

// CPU time of the calling thread alone: time spent asleep or waiting for the services adds
// nothing, nor does work on other threads.
int64_t threadCpuNanos() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts the node itself and its whole subtree, so a node with two childless children gives 3.
// Null gives 0, which covers a director with no running scene.
size_t nodeCount(const engine::Node* node) {
    if (!node) return 0;
    size_t n = 1;
    for (const engine::Node* c : node->getChildren()) n += nodeCount(c);
    return n;
}

// Empty for null and for an object that is not a node, as the cast gives null for both.
std::string typeOf(const engine::Object* object) {
    auto* node = dynamic_cast<const engine::Node*>(object);
    return node ? node->typeName() : "";
}

// What is on top, under the wait overlay: the hub's top popup or pushed screen or main
// screen when the hub is up, else the root layer's top child.
std::string screenOnTop() {
    // A hub without a parent is not on the stage, so the root layer's children are looked at
    // instead.
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getParent()) {
        if (hub->getPopupStack()->count() > 0) return typeOf(hub->getPopupStack()->lastObject());
        if (hub->getScreenStack()->count() > 0) return typeOf(hub->getScreenStack()->lastObject());
        if (hub->getMainScreen()) return hub->getMainScreen()->typeName();
    }
    GameLayer* layer = GameLayer::existing();
    if (!layer) return "";
    const auto& children = layer->getChildren();
    // Children are walked from the last to the first, the later ones lying on top. If the wait
    // overlay is the only child, the layer itself is named.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!dynamic_cast<const WaitForNetwork*>(*it)) return (*it)->typeName();
    return layer->typeName();
}

// %g drops trailing zeros: 10.0 reads "10" and 2.5 reads "2.5".
std::string secondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// Depth first, with the node tested before its children: a matching parent wins over a match
// inside it, and an earlier sibling's subtree over a later sibling.
engine::Node* firstMatch(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (engine::Node* c : root->getChildren())
        if (engine::Node* n = firstMatch(c, match)) return n;
    return nullptr;
}

// The failure alerts of the login road, by alert tag.
struct FailureAlert {
    const char* tag;
    int code;
};
// Tags that mean failure wherever they appear. "title" is not among them, because feature screens
// use it too; checkFailureAlerts() tells those apart.
constexpr FailureAlert kFailureAlerts[] = {
    {"getOnlineConfigFailed", kExitConfiguration},
    {"forceUpdate", kExitVersion},
    {"restart", kExitResources},
    {"serverList", kExitServerList},
    {"getID", kExitVerification},
};
// The node tag of the login screen's plain notices (a refused login among them).
constexpr int kNoticeNodeTag = 7788;

// The page shown: pageIndex counts the pages shown so far.
std::string alertText(const MyAlertView* alert) {
    const auto& pages = alert->getMessages();
    // A pageIndex of 1 means the first page is shown, index 0. With 0 the result is -1, and the
    // first page is used below, as it is for an index past the end.
    const int shown = alert->pageIndex - 1;
    if (shown >= 0 && static_cast<size_t>(shown) < pages.size()) return pages[static_cast<size_t>(shown)];
    return pages.empty() ? std::string() : pages.front();
}

}  // namespace

const std::vector<ExitCodeName>& exitCodes() {
    static const std::vector<ExitCodeName> codes = {
        {kExitOk, "the main game was reached and every walk went through"},
        {kExitBadOption, "a bad option"},
        {kExitServicesDown, "an embedded service could not open its port"},
        {kExitConfiguration, "the online configuration did not load (\"getOnlineConfigFailed\")"},
        {kExitVersion, "this version must update (\"forceUpdate\")"},
        {kExitResources, "the resource check or download failed (\"restart\")"},
        {kExitServerList, "the server list did not load (\"serverList\")"},
        {kExitLoginRefused, "the game server refused the login (the notice names the status)"},
        {kExitConnectionLost, "the connection to the game server was lost (\"title\", tip 50103)"},
        {kExitNoAnswer, "a request went unanswered (\"title\", tip 51272)"},
        {kExitVerification, "the channel token was not verified (\"getID\")"},
        {kExitChannelLogin, "the channel login failed and the game went back to a new login screen"},
        {kExitStepMissed,
         "a step of a walk did not happen in time, or the embedded services kept a frame waiting past the settle "
         "limit"},
        {kExitRecordDiffers,
         "under --chaos: the client's record differs from the embedded server's state (the feature and field are "
         "printed)"},
        {kExitValueWrong,
         "a value a walk shows is not what the embedded answers sent or imply (both values are printed)"},
    };
    return codes;
}

MyAlertView* asAlert(engine::Node* node) {
    // Nothing derives from an alert, so its exact type is the whole test.
    static_assert(std::is_final_v<MyAlertView>);
    // The null test must come first: typeid on a dereferenced null pointer throws.
    return node && typeid(*node) == typeid(MyAlertView) ? static_cast<MyAlertView*>(node) : nullptr;
}

// A game clock selects stepped time and creates the sync point; without one sync_ stays null,
// which other methods test. The clock's starting values are kept because frame() computes each
// time from them. A service that isn't embedded is passed to the sync point as null.
Walker::Walker(kt::services::EmbeddedServices* services, engine::ManualClock* gameClock, double settleSeconds)
    : services_(services), clock_(gameClock), settleSeconds_(settleSeconds), cpuAtLastFrame_(threadCpuNanos()) {
    if (clock_) {
        wallAtStart_ = clock_->wallMillis();
        uptimeAtStart_ = clock_->uptime();
        kt::services::GameServer* game = services && services->embedsGame() ? &services->game() : nullptr;
        kt::services::HttpServer* web = services && services->embedsWeb() ? &services->web() : nullptr;
        sync_ = std::make_unique<SyncPoint>(game, web);
    }
}

// Defined here, where SyncPoint is a complete type, as deleting the owned object requires.
Walker::~Walker() = default;

// Flushed at each line, so the steps already taken can be read even if the process ends abruptly.
void Walker::say(const std::string& text) const {
    // One line a step: a text read off a label may hold line breaks.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::printf("%s: %s\n", feature_.c_str(), line.c_str());
    std::fflush(stdout);
}

// Needs sync_, so it is called only in stepped time. The limit is in real seconds, because game
// time stands still while the services work. The wait is added to the cost whether or not it
// succeeded.
void Walker::settle() {
    std::string busy;
    std::chrono::steady_clock::duration waited{};
    const bool settled = sync_->settle(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(settleSeconds_)),
        busy, &waited);
    cost_.settleSeconds += std::chrono::duration<double>(waited).count();
    if (!settled) {
        fail(kExitStepMissed, "the services were still busy after " + secondsText(settleSeconds_) +
                                  " s of real time (" + busy + ") while waiting for " + step_);
    }
}

// Taking the lines empties each source, so calling this twice in one frame prints nothing twice.
// The mutator's lines come before the chaos ones.
void Walker::printChaosLines() {
    if (mutator_) {
        for (const std::string& line : mutator_->takeLines()) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }
    if (!chaos_) return;
    for (const std::string& line : chaos_->takeLines()) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void Walker::frame() {
    if (clock_) {
        // Comes before the clock moves: what is in flight is answered first, so a slow machine
        // doesn't use up the game time a step is allowed.
        settle();
        printChaosLines();
        ++framesRun_;
        // From the frame count, so the wall clock keeps the exact pace too.
        clock_->setUptime(uptimeAtStart_ + static_cast<double>(framesRun_) / kFramesPerSecond);
        // Dividing the total, not adding a rounded step, keeps the error from building up: frames
        // 1, 2 and 3 stand at 16, 33 and 50 ms after the start.
        clock_->setWallMillis(wallAtStart_ + static_cast<int64_t>(framesRun_ * 1000 / kFramesPerSecond));
        // Told of the new time before the engine runs, so what it does at this time takes effect
        // in this frame.
        if (chaos_) {
            chaos_->onFrame(clock_->uptime());
            printChaosLines();
        }
    } else {
        // Real time: a frame is due 1/60 s after the one before.
        const int64_t now = steadyNanos();
        if (nextFrameDue_ > now) std::this_thread::sleep_for(std::chrono::nanoseconds(nextFrameDue_ - now));
        // A late frame sets the pace anew instead of being followed by a burst: due at 100 ms but
        // started at 130, the next is due near 146.7.
        nextFrameDue_ = std::max(nextFrameDue_, now) + 1'000'000'000 / kFramesPerSecond;
        ++framesRun_;
    }
    host::JavaSide::shared()->deliverPending();
    if (chaos_) {
        quietChaosWhereFaultsEndTheGame();
        // Whether the requests waited for are all ones whose replies are held (read before the
        // frame whose time-out drops them).
        WaitForNetwork* wait = WaitForNetwork::existing();
        // The same code can be held more than once, and duplicates would distort the comparison
        // below. With "a" held twice while "a" and "b" are pending, the count would be 2 of 2
        // although "b" is not held at all.
        std::vector<std::string> held = chaos_->heldCodes();
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        const size_t waited =
            wait ? static_cast<size_t>(std::count_if(held.begin(), held.end(),
                                                     [wait](const std::string& c) { return wait->isPending(c); }))
                 : 0;
        // waited is above zero only if wait exists, so the first test also guards the pointer.
        onlyHeldWaited_ = waited > 0 && waited == wait->pendingCount();
    }
    engine::Director::shared()->runFrame(kFrameSeconds);
    // One read a frame: the thread's CPU since the frame before's, the walk's own taps and
    // looks and the settle in between counted with the frame they lead to.
    const int64_t now = threadCpuNanos();
    // The reading was taken before this call and becomes the next starting point, so the cost of
    // measuring itself is counted with the following frame.
    measure(now - cpuAtLastFrame_);
    cpuAtLastFrame_ = now;
    // Asked again because the frame just run may have opened the tutorial or entered the main
    // game.
    quietChaosWhereFaultsEndTheGame();
    // Before the walk reads its screens again: they went with the main game.
    if (chaos_ && inMainGame_ && GameLayer::existing() &&
        GameLayer::existing()->getGameState() == GameLayer::kStateLogin)
        fail(kExitStepMissed, "the game went back to the login screen while waiting for " + step_);
}

// The CPU mark is renewed together with the figures; otherwise work done before the reset would be
// charged to the next frame measured.
void Walker::resetCost() {
    cost_ = FrameCost();
    cpuAtLastFrame_ = threadCpuNanos();
}

void Walker::measure(int64_t nanos) {
    ++cost_.frames;
    if (nanos > kFrameBudgetNanos) noteSlowFrame(nanos);
    // Counting the nodes walks the whole scene, so it is done only for a new busiest frame. On a
    // tie the earlier frame stays.
    if (nanos <= cost_.busiestNanos) return;
    cost_.busiestNanos = nanos;
    cost_.busiestFrame = framesRun_;
    cost_.busiestNodes = nodeCount(engine::Director::shared()->getRunningScene());
    cost_.busiestScreen = screenOnTop();
}

// Counts each slow frame but keeps details of the slowest few. If three were kept at 20, 25 and 30
// ms, one of 22 would replace the 20 and one of 18 would be dropped. The list is not sorted. On an
// empty list quickest is the end iterator, so it is read only once the list is full.
void Walker::noteSlowFrame(int64_t nanos) {
    ++cost_.framesOverBudget;
    std::vector<SlowFrame>& kept = cost_.slowest;
    auto quickest = std::min_element(kept.begin(), kept.end(),
                                     [](const SlowFrame& a, const SlowFrame& b) { return a.nanos < b.nanos; });
    if (kept.size() >= FrameCost::kSlowFramesKept) {
        if (quickest->nanos >= nanos) return;
        kept.erase(quickest);
    }
    kept.push_back({framesRun_, nanos, screenOnTop()});
}

void Walker::frames(int n) {
    step_ = std::to_string(n) + " frame(s) to pass";
    for (int i = 0; i < n; ++i) {
        frame();
        // Goes before the failure check: a time-out alert caused by a held reply is answered here,
        // where the check would end the run with kExitNoAnswer.
        answerStalledWait();
        checkFailureAlerts();
    }
}

// Tests the condition before running a frame, so one that already holds costs none. It returns
// only when the condition holds; otherwise it throws.
void Walker::until(const std::string& what, const std::function<bool()>& done, double seconds) {
    step_ = what;
    // Real time bounds the wait only when the frames keep real time.
    const auto end = clock_ ? std::chrono::steady_clock::time_point()
                            : std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Rounded up, so a short limit still allows a frame: 10 s gives 600 frames, 0.01 s gives 1.
    // The condition is tested once more after the last of them.
    const auto bound = static_cast<int64_t>(std::ceil(seconds * kFramesPerSecond));
    int64_t stepped = 0;
    while (!done()) {
        answerStalledWait();
        checkFailureAlerts();
        if (engine::Director::shared()->hasEnded()) fail(kExitStepMissed, "the game ended while waiting for " + what);
        if (clock_ && stepped >= bound) {
            fail(kExitStepMissed, "waited " + secondsText(seconds) + " s of game time (" + std::to_string(bound) +
                                      " frames) for " + what);
        }
        if (!clock_ && std::chrono::steady_clock::now() >= end)
            fail(kExitStepMissed, "waited " + secondsText(seconds) + " s for " + what);
        frame();
        ++stepped;
    }
}

uint64_t Walker::repliesRead(const std::string& code) const { return KTServer::shared()->repliesRead(code); }

// The count in before has to be taken before the request is sent. Taken later, it may already
// include the reply, and the wait would run out.
void Walker::untilRead(const std::string& what, const std::string& code, uint64_t before, double seconds) {
    until(
        what, [&] { return repliesRead(code) > before; }, seconds);
}

// Without a sync point the answer is true, so in real time drain() runs no frame and a condition
// with quiet() in it rests on its other parts.
bool Walker::quiet() const { return !sync_ || sync_->quiet(); }

// Runs at most n frames and stops early once quiet. Unlike until(), it doesn't fail if things are
// still busy at the end, and it leaves alerts alone.
void Walker::drain(int n) {
    step_ = "the client to take in what arrived";
    for (int i = 0; i < n && !quiet(); ++i) frame();
}

// Never returns null, since until() throws when nothing is found in time. The pointer is not
// retained: hold it in a RefPtr if frames run before it is used.
engine::Node* Walker::need(const std::string& what, const std::function<engine::Node*()>& find, double seconds) {
    engine::Node* found = nullptr;
    until(
        what, [&] { return (found = find()) != nullptr; }, seconds);
    return found;
}

// Throws, so nothing after a call to it runs; callers rely on this where they go on to use a
// pointer they have just tested.
void Walker::fail(int code, const std::string& what) const { throw WalkFailure{code, what}; }

void Walker::expect(const std::string& what, const std::string& shown, const std::string& wanted) const {
    if (shown == wanted) return;
    fail(kExitValueWrong, what + ": the screen shows \"" + shown + "\", the embedded answers give \"" + wanted + "\"");
}

// Compares the decimal texts, which are equal exactly when the numbers are, and so shares the
// message of the text form.
void Walker::expect(const std::string& what, int64_t shown, int64_t wanted) const {
    expect(what, std::to_string(shown), std::to_string(wanted));
}

// An absent label is a missed step, not a wrong value, so the two end with different exit codes.
void Walker::expectShows(const engine::Node* label, const std::string& what, const std::string& wanted) const {
    if (!label) fail(kExitStepMissed, "no label shows " + what);
    expect(what, textOf(label), wanted);
}

// For a value set among other words: "VIP 3" passes for "3".
void Walker::expectIn(const std::string& what, const std::string& text, const std::string& wanted) const {
    if (text.find(wanted) != std::string::npos) return;
    fail(kExitValueWrong,
         what + ": the screen shows \"" + text + "\", without the \"" + wanted + "\" the embedded answers give");
}

void Walker::expectSoon(const std::string& what, const std::function<std::string()>& shown,
                        const std::function<std::string()>& wanted, double seconds) {
    step_ = what;
    const auto bound = static_cast<int64_t>(std::ceil(seconds * kFramesPerSecond));
    // Both sides are evaluated anew at each turn, as either may change while frames run. Running
    // out of frames is not a failure in itself: the last comparison decides, and a difference ends
    // as a wrong value with both texts printed.
    for (int64_t i = 0; i < bound && shown() != wanted(); ++i) {
        answerStalledWait();
        checkFailureAlerts();
        frame();
    }
    expect(what, shown(), wanted());
}

// Waits for the server to finish before handing out its state, so values aren't compared halfway
// through a request. A run without the embedded game server ends here, and so does any check that
// goes through built().
const kt::services::World& Walker::world() {
    if (!services_ || !services_->embedsGame())
        fail(kExitStepMissed, "the values are checked against the embedded game server, and this run has none");
    if (sync_) {
        settle();
    } else {
        // Real time: the game server alone is waited for.
        SyncPoint game(&services_->game(), nullptr);
        std::string busy;
        const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(settleSeconds_));
        if (!game.settle(limit, busy)) fail(kExitStepMissed, "the game server was still busy (" + busy + ")");
    }
    return services_->world();
}

Built Walker::built(const std::string& code) {
    // Called for its test and its wait, not its result: the last answer built under this code is
    // fetched after the server has settled.
    world();
    return Built(services_->game().lastBuilt(code));
}

// A payload under four bytes can't hold a status. The reader then starts out failed, and status()
// gives 0, so ok() is needed to tell that from a real 0.
Built::Built(std::vector<uint8_t> payload) : payload_(std::move(payload)) { ok_ = payload_.size() >= 4; }

int32_t Built::status() const { return payload_.size() >= 4 ? kt::services::readInt32BE(payload_.data()) : 0; }

// Big-endian: the bytes 00 00 01 2C read as 300. Once a read fails, ok_ stays false and later
// reads give 0 or an empty string, so a caller can read a whole row and test ok() afterwards.
int32_t Built::i32() {
    if (!ok_ || payload_.size() - at_ < 4) {
        ok_ = false;
        return 0;
    }
    const int32_t v = kt::services::readInt32BE(payload_.data() + at_);
    at_ += 4;
    return v;
}

// A four-byte length, then that many bytes: length 2 and "hi" move the cursor by 6. A negative
// length, or one beyond what is left, fails the reader instead of reading past the end.
std::string Built::str() {
    const int32_t n = i32();
    if (!ok_ || n < 0 || static_cast<size_t>(n) > payload_.size() - at_) {
        ok_ = false;
        return {};
    }
    std::string out(payload_.begin() + static_cast<long>(at_), payload_.begin() + static_cast<long>(at_) + n);
    at_ += static_cast<size_t>(n);
    return out;
}

// Counts ints, not bytes, so it can't step over a string; str() does that.
void Built::skip(int n) {
    for (int i = 0; i < n; ++i) i32();
}

void Built::skipBytes(size_t n) {
    if (!ok_ || payload_.size() - at_ < n) {
        ok_ = false;
        return;
    }
    at_ += n;
}

// A copy of what is left, without moving the cursor. A failed reader gives the same empty result
// as one read to its end.
std::vector<uint8_t> Built::rest() const {
    if (!ok_) return {};
    return {payload_.begin() + static_cast<long>(at_), payload_.end()};
}

engine::Node* Walker::root() const { return engine::Director::shared()->getRunningScene(); }

// In stepped time a second tap with no frame in between first runs one. The wait for the home
// screen is bounded at 60 frames, after which the tap goes ahead anyway.
void Walker::spaceTaps() {
    // A player's taps are a frame apart at least.
    if (clock_ && lastTapFrame_ == framesRun_) frame();
    // A home screen just returned to takes no touch until its top bar has come.
    for (int i = 0; clock_ && i < kFramesPerSecond && homeHalfBuilt(); ++i) frame();
}

void Walker::waitForRest(const engine::Node* node) {
    // A player taps what has come to rest: a popup that has popped in, a strip that has
    // glided. Only a screen running a short timed action is watched, and only where the
    // node is drawn (its parent's place and scale), so its own pulse is not waited for.
    constexpr float kShortSeconds = 1.f;
    auto* actions = engine::Director::shared()->getActionManager();
    bool animated = false;
    // The node's ancestors are asked too: a button inside a popup moves with the popup's animation
    // while running no action itself.
    for (const engine::Node* n = node; n && !animated; n = n->getParent())
        animated = actions->runsShortAction(const_cast<engine::Node*>(n), kShortSeconds);
    if (!animated) return;
    const engine::Node* frameOf = node->getParent() ? node->getParent() : node;
    // Two points are compared because one may not be enough: scaling about the corner leaves (0,
    // 0) in place but moves (100, 100).
    auto where = [frameOf] {
        return std::pair(frameOf->convertToWorldSpace(engine::Vec2(0, 0)),
                         frameOf->convertToWorldSpace(engine::Vec2(100, 100)));
    };
    // Keeps the watched node alive while frames run, even if its screen is taken down meanwhile.
    const engine::RefPtr<engine::Node> held(const_cast<engine::Node*>(frameOf));
    // The step's name is put back at the end, so a later failure names what the walk was waiting
    // for and not this pause.
    const std::string was = step_;
    step_ = "the screen to come to rest before a tap";
    // Frames only: the tap may itself be the answer to an alert or a stalled wait.
    for (int i = 0; i < kFramesPerSecond && node->isRunning(); ++i) {
        const auto before = where();
        frame();
        const auto after = where();
        if (after.first == before.first && after.second == before.second) break;
    }
    step_ = was;
}

// Both halves of the touch fall between the same two frames. The frame number is noted so that
// spaceTaps() can keep the next tap apart.
void Walker::tapAt(engine::Vec2 world) {
    spaceTaps();
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->injectBegan(0, world);
    touches->injectEnded(0, world);
    lastTapFrame_ = framesRun_;
}

void Walker::tap(const engine::Node* node) {
    if (!node) fail(kExitStepMissed, "nothing to tap");
    if (clock_) {
        // The waits below run frames that may remove the node; holding it makes the isRunning()
        // test possible afterwards.
        const engine::RefPtr<engine::Node> held(const_cast<engine::Node*>(node));
        spaceTaps();
        waitForRest(node);
        if (!node->isRunning())
            fail(kExitStepMissed, std::string("a ") + node->typeName() + " that left the stage before the tap");
    }
    // Measured after the waits, since the node may have moved during them. The tap goes to the
    // middle of its box.
    const engine::Rect r = node->worldBoundingBox();
    const engine::Size win = engine::Director::shared()->getWinSize();
    const engine::Vec2 middle(r.getMidX(), r.getMidY());
    // A touch is sent by position and not to a node, so one that is hidden or lies outside would
    // go unnoticed or reach something else. A middle exactly on the window's edge still counts as
    // inside.
    if (!node->isVisibleInTree() || middle.x < 0 || middle.y < 0 || middle.x > win.width || middle.y > win.height) {
        // Named with the screen it is on, for the failure line.
        std::string where;
        for (const engine::Node* n = node->getParent(); n; n = n->getParent())
            if (dynamic_cast<const engine::Layer*>(n)) {
                where = std::string(" on ") + n->typeName();
                break;
            }
        char at[64];
        std::snprintf(at, sizeof at, " at %.0f,%.0f", middle.x, middle.y);
        fail(kExitStepMissed, std::string("a ") + node->typeName() + where + " no player can touch (" +
                                  (node->isVisibleInTree() ? std::string("off the window") + at : "hidden") + ")");
    }
    tapAt(middle);
}

void Walker::drag(engine::Vec2 from, engine::Vec2 to, bool hold) {
    spaceTaps();
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->injectBegan(0, from);
    // Six equal moves, each after a frame: from x 0 to x 60 the finger passes 10, 20 and so on to
    // 60. With hold, six more frames at the end point let it be lifted from rest.
    for (int i = 1; i <= 6; ++i) {
        frame();
        touches->injectMoved(0, from + (to - from) * (static_cast<float>(i) / 6.f));
    }
    for (int i = 0; i < (hold ? 6 : 0); ++i) {
        frame();
        touches->injectMoved(0, to);
    }
    touches->injectEnded(0, to);
    lastTapFrame_ = framesRun_;
}

void Walker::type(const engine::Node* field, const std::string& text) {
    // Held over the frame: a tap that takes the field off the stage is a missed step.
    const engine::RefPtr<engine::Node> held(const_cast<engine::Node*>(field));
    tap(field);
    // Gives the game a frame to act on the tap before the field is asked whether it is being
    // edited.
    frame();
    if (!field->isRunning()) fail(kExitStepMissed, "the field to type \"" + text + "\" on left the stage");
    if (auto* box = dynamic_cast<engine::EditBox*>(const_cast<engine::Node*>(field)); box && box->isEditing()) {
        // What the system's input dialog does with the typed text.
        box->insertText(text);
        box->endEditing(true);
        return;
    }
    engine::IMEDispatcher* keyboard = engine::IMEDispatcher::shared();
    // Tested before typing, because without a delegate there is nobody to receive the text, and
    // the step would fail later with a less clear message.
    if (!keyboard->currentDelegate()) fail(kExitStepMissed, "the tap opened no keyboard to type \"" + text + "\" on");
    keyboard->typeText(text);
    keyboard->pressReturn();
}

// Null when nothing matches; handed straight to tap(), that ends the walk as a missed step.
engine::Node* Walker::byName(engine::Node* root, const std::string& name) {
    return firstMatch(root, [&](engine::Node* n) { return n->getName() == name; });
}

engine::Node* Walker::byTag(engine::Node* root, int tag) {
    return firstMatch(root, [tag](engine::Node* n) { return n->getTag() == tag; });
}

// A menu item gives the text of the label inside it. Null and other kinds of node give an empty
// string.
std::string Walker::textOf(const engine::Node* node) {
    if (auto* t = dynamic_cast<const engine::LabelText*>(node)) return t->getString();
    if (auto* e = dynamic_cast<const engine::EditBox*>(node)) return e->getText();
    if (auto* m = dynamic_cast<const engine::MenuItemLabel*>(node)) return textOf(m->getLabel());
    return {};
}

engine::Node* Walker::byText(engine::Node* root, const std::string& text) {
    return firstMatch(root, [&](engine::Node* n) {
        // Limited to nodes that hold text themselves. A menu item is met before its label and has
        // the same text, so without this test the item would be returned; a search for an empty
        // text would match nodes that have none.
        return (dynamic_cast<engine::LabelText*>(n) || dynamic_cast<engine::EditBox*>(n)) && textOf(n) == text;
    });
}

void Walker::quietChaosWhereFaultsEndTheGame() {
    if (!chaos_) return;
    // A wait's time-out while the tutorial shows ends it at the login screen; the requests the
    // main game's entry sends come just before the tutorial does.
    TutorialManager* tut = TutorialManager::shared();
    GameLayer* layer = GameLayer::existing();
    // True between the game's arrival in the main game and the walker's own note of it, which
    // covers the requests sent before the tutorial shows.
    const bool entered = !inMainGame_ && layer && layer->getGameState() == GameLayer::kStateMainGame;
    chaos_->setTutorial(tut->tutLayerIsShown() || tut->isRunning() || entered);
}

void Walker::answerStalledWait() {
    // Acts only if every request waited for is one whose reply is being held; with another one
    // pending, the time-out counts as a real failure.
    if (!chaos_ || !onlyHeldWaited_) return;
    GameLayer* layer = GameLayer::existing();
    if (!layer) return;
    for (engine::Node* child : layer->getChildren()) {
        MyAlertView* alert = asAlert(child);
        // The same marks by which checkFailureAlerts() recognises an unanswered request. The
        // disconnect alert is left out, so a lost connection still ends the run.
        if (!alert || alert->isClosed() || alert->alertTag != "title" || alert->getDelegate() ||
            alert == layer->getDisconnectAlert())
            continue;
        std::printf("chaos: recovery: the time-out alert is answered \"%s\"; the step waits on for the held reply\n",
                    alertText(alert).c_str());
        std::fflush(stdout);
        tap(alert->getConfirmButton());
        // Returns at once: the tap can run frames and change the list of children this loop is
        // going through.
        return;
    }
}

void Walker::checkFailureAlerts() const {
    GameLayer* layer = GameLayer::existing();
    if (!layer) return;
    for (engine::Node* child : layer->getChildren()) {
        MyAlertView* alert = asAlert(child);
        if (!alert || alert->isClosed()) continue;
        int code = 0;
        for (const FailureAlert& f : kFailureAlerts)
            if (alert->alertTag == f.tag) code = f.code;
        // Later tests override earlier ones, so the notice's tag and the "title" cases decide over
        // the table.
        if (alert->getTag() == kNoticeNodeTag) code = kExitLoginRefused;
        // "title" also tags the alerts of feature screens (a price to confirm): only the lost
        // connection's and the wait's time-out alert (which has no delegate) are failures.
        if (alert->alertTag == "title" && alert == layer->getDisconnectAlert()) code = kExitConnectionLost;
        else if (alert->alertTag == "title" && !alert->getDelegate()) code = kExitNoAnswer;
        // An alert that matches nothing keeps code 0 and is left for the walk to answer, as the
        // gift bag's question "50435" is.
        if (code) fail(code, "alert \"" + alert->alertTag + "\": " + alertText(alert));
    }
}

}  // namespace kt::walks
