// The Walker: what a walk does as a player and the checks of what the screen shows. Every
// feature walk drives the game through these and nothing else (it never calls a screen's
// handler, never sends a request itself, never pushes a screen by its init):
//
//   acting            w.tap(node)              a tap in the node's middle, through the touch
//                                              dispatcher; a hidden or off-window node fails
//                     w.tapAt(point)           a tap at a point of the window
//                     w.drag(from, to, hold)   a finger moved over six frames (a slide, or
//                                              lifted at rest with `hold`)
//                     w.type(field, text)      taps the field and types on the keyboard it opens
//   waiting           w.until(what, done)      frames until done() holds (game seconds bound)
//                     w.need(what, find)       frames until find() gives a node, returns it
//                     w.frames(n), w.drain(n)  frames run; frames until nothing is in flight
//                     w.untilRead(what, code, before)  frames until the client has read a reply
//                                              of the code after `before` (w.repliesRead(code))
//   checking          w.expectShows(label, what, wanted)   "expect label X to show Y"
//                     w.expect(what, shown, wanted)        texts or numbers
//                     w.expectIn(what, text, wanted)       a value among an alert's words
//                     w.expectSoon(what, shown, wanted)    a value the screen rolls towards
//                     w.world()                the embedded server's world: the truth to check by
//                     w.built(code)            the last answer of that code as the embedded server
//                                              built it, read field by field (Built): the truth
//                                              for values the world does not keep, before any
//                                              fault or mutation changed its bytes
//   reporting         w.say(text)              the walk's line "<feature>: <text>"
//                     w.fail(code, what)       ends the run with that exit code
//
// A check that differs ends the run with kExitValueWrong (22), its line naming both values
// ('<what>: the screen shows "X", the embedded answers give "Y"'). Finding nodes:
// Walker::byName, byTag, byText and textOf; screens on top and popups: ScreenSteps.h
// (onTop, onPopups, confirm, backToVillage, expectPurse); the village map's sites:
// VillageSteps.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

class MyAlertView;

namespace engine {
class ManualClock;
}

namespace kt::services {
class Chaos;
class EmbeddedServices;
class Mutator;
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
    kExitRecordDiffers = 21,  // under --chaos: the client's record differs from the server's state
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

// The node as an alert when it is one. A cheap look: a failed cast across a screen's class
// tree costs more than the rest of a frame's looks for alerts.
MyAlertView* asAlert(engine::Node* node);

// An answer as the embedded server built it: its status, then its fields in the order the
// answers wrote them. A read past the end gives 0 or "" and clears ok().
//   Built mail = w.built("mi");
//   const int32_t count = mail.i32();  const std::string title = mail.str();
class Built {
public:
    explicit Built(std::vector<uint8_t> payload);
    // No answer of the code was built.
    bool empty() const { return payload_.empty(); }
    int32_t status() const;
    int32_t i32();
    std::string str();
    // Skips n ints.
    void skip(int n);
    // The bytes from the next field on (a block the game's own reader reads as a whole).
    std::vector<uint8_t> rest() const;
    // Skips n bytes.
    void skipBytes(size_t n);
    bool ok() const { return ok_; }

private:
    std::vector<uint8_t> payload_;
    size_t at_ = 4;  // after the status
    bool ok_ = true;
};

// A frame's CPU budget: what a frame may take before the walk's report names it.
constexpr int64_t kFrameBudgetNanos = 1'000'000;

// A frame over the budget.
struct SlowFrame {
    uint64_t frame = 0;  // its number in the run
    int64_t nanos = 0;
    std::string screen;  // what was on top then
};

// What the frames of a walk cost: the walker's thread's CPU time from one frame's end to the
// next's (the clock is read once a frame), so a frame counts the director's frame and what the
// walk did to lead to it (its taps, its looks at the screen, the settle before it).
struct FrameCost {
    // The slowest frames over the budget kept for the report; the rest are only counted.
    static constexpr size_t kSlowFramesKept = 5;
    uint64_t frames = 0;
    uint64_t framesOverBudget = 0;
    std::vector<SlowFrame> slowest;  // at most kSlowFramesKept, the slowest over the budget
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
    // The replies of the code the client has read so far (taken in by its dispatcher; a reply
    // written twice counts once).
    uint64_t repliesRead(const std::string& code) const;
    // Runs frames until the client has read a reply of the code since repliesRead gave
    // `before`; throws like until. A reply held back, late or written twice is waited for as
    // it comes, so the step checks what the client took from its answer right after, and a
    // reply the client took but refused fails that check, not a wait for its screen:
    //   const uint64_t lists = w.repliesRead("ml");
    //   w.tap(mailButton);
    //   w.untilRead("the mailbox's answer", "ml", lists);
    //   ...the client's mailbox against w.built("ml")...
    void untilRead(const std::string& what, const std::string& code, uint64_t before, double seconds = 20);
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
    // The last answer of the code the embedded game server built, once nothing is in flight
    // (the answer as its answers code made it, not the bytes a fault or a mutation wrote).
    // Fails when the game server is not embedded.
    Built built(const std::string& code);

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
    // Under chaos, while a stalled reply is held: the time-out alert is answered by its
    // button and the step goes on waiting, for the late reply applies what it grants.
    void answerStalledWait();

    // Game time: nothing in flight and all that arrived taken in. Real time: true.
    bool quiet() const;
    // Frames until quiet, at most n.
    void drain(int n);

    // The embedded server's fault injector, told each frame the game time and printing its
    // lines among the walk's; null: none.
    void setChaos(kt::services::Chaos* chaos) { chaos_ = chaos; }
    kt::services::Chaos* chaos() const { return chaos_; }
    // The embedded server's one wrong value; its lines are printed among the walk's.
    void setMutator(kt::services::Mutator* mutator) { mutator_ = mutator; }
    // Under chaos: a frame of a walk in the main game fails at once when a fault has sent the
    // game back to the login screen (the walk is then recovered), before the walk reads the
    // screens that went with the main game.
    void setInMainGame(bool on) { inMainGame_ = on; }

    const FrameCost& cost() const { return cost_; }
    void resetCost();
    uint64_t framesRun() const { return framesRun_; }

private:
    void settle();
    void measure(int64_t nanos);
    void spaceTaps();
    void waitForRest(const engine::Node* node);
    void noteSlowFrame(int64_t nanos);

    void printChaosLines();
    // No fault while the tutorial runs or the main game has just been entered from the
    // login road (its requests are waited for while the tutorial comes up).
    void quietChaosWhereFaultsEndTheGame();

    kt::services::EmbeddedServices* services_;
    kt::services::Chaos* chaos_ = nullptr;
    kt::services::Mutator* mutator_ = nullptr;
    bool inMainGame_ = false;
    bool onlyHeldWaited_ = false;
    engine::ManualClock* clock_;
    std::unique_ptr<SyncPoint> sync_;
    double settleSeconds_;
    std::string feature_;
    // What the frames are run for, named when the services do not settle.
    std::string step_;
    uint64_t framesRun_ = 0;
    uint64_t lastTapFrame_ = UINT64_MAX;  // the frame of the last tap
    int64_t wallAtStart_ = 0;
    double uptimeAtStart_ = 0;
    int64_t nextFrameDue_ = 0;    // real time: steady clock nanoseconds
    int64_t cpuAtLastFrame_ = 0;  // the thread's CPU clock after the last frame
    FrameCost cost_;
};

}  // namespace kt::walks
