// The chaos of a bad network, made by the embedded game server: driven by a seeded random
// source, it turns some of the answers it writes into faults, so a run shows how the client
// and the walker come through them. At the rate given, each answer (all its segments) is
// a fault with that chance, of a kind drawn from those enabled:
//
//   cut-before        the connection is cut as the request arrives; the request is not handled
//   cut-midway        the request is handled, half of its reply written, then the cut
//   stall             the reply is held past the client's wait and written later, on the
//                     same connection, when the walker's game clock reaches it
//   garbage           a frame of garbage instead of the reply
//   wrong-length      the reply with a frame length 4 bytes short of, or beyond, its size
//   twice             the reply written twice, each frame and its copy in one write
//   push              a frame nobody asked for ahead of the reply
//   refuse-reconnect  cut-before, and the next connection is closed as soon as it is accepted
//
// The draw is made per request as it arrives; a kind that shapes a reply applies to the next
// answer written (the request's own unless it gets none). The same seed over the same
// requests gives the same faults, whatever order they arrive in (each draw is made from the
// seed, the walk, the code and the count of that code so far). A plan instead injects one
// fault of a kind at the nth request (heartbeats not counted) read during a named walk,
// once, and nothing else.
// Every fault is one line ("chaos: fault 3 in bag, the reply to "ie": ..."), kept until
// the walker takes the lines and prints them, so they stand among the walk's own lines.
//
// The hooks run on the server thread; setFeature, onFrame, takeLines and the counts on
// the walker's; a mutex keeps them apart.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/services/GameServer.h"

namespace kt::services {

class Chaos : public GameServer::Tamper {
public:
    enum class Kind { CutBefore, CutMidway, Stall, Garbage, WrongLength, Twice, Push, RefuseReconnect };
    struct KindName {
        Kind kind;
        const char* name;
        const char* meaning;
    };
    static const std::vector<KindName>& kindNames();
    static bool kindFromName(const std::string& name, Kind& out);
    static const char* nameOf(Kind kind);

    // One fault at the nth request (from 1, heartbeats not counted) read while that walk runs.
    struct Plan {
        Kind kind = Kind::CutBefore;
        std::string feature;
        int nth = 1;
    };

    // Game seconds a stalled reply is held: past the wait overlay's fifteen ticks.
    static constexpr double kStallSeconds = 17;
    static constexpr double kDefaultRate = 0.05;

    Chaos(GameServer& server, uint32_t seed, double rate);

    // The kinds drawn from; empty: drawnByDefault().
    void setKinds(std::vector<Kind> kinds);
    // Every kind. A frame error (garbage, wrong-length) sends the game back to the login
    // screen, and a reply lost with the connection (cut-midway) to a new login; the embedded
    // login answer carries what the server keeps, so the record is whole again after it.
    static const std::vector<Kind>& drawnByDefault();
    void setPlan(const Plan& plan);
    // The walk now running; requests are counted per walk for the plan and the lines.
    void setFeature(const std::string& feature);
    // While paused no fault is made (a stalled reply still goes out when due).
    void setPaused(bool paused);
    bool paused() const;
    // While on, only the kinds that leave the connection, the walk's steps and every reply as
    // they were are drawn (push; with `twice`, also a reply twice): for walks that cannot start
    // again after a fault. (A stall is not one: a step waits 20 s of game time, two stalls 34.)
    void setGentle(bool on, bool twice = false);
    // While on (the tutorial shows, and a wait's time-out would end it at the login screen),
    // no fault is drawn.
    void setTutorial(bool on);
    // While on (the login road is walked), only the login road's own requests get faults:
    // those the main game's entry sends are waited for while the tutorial comes up, and the
    // server handles them while the frame that sent them still runs.
    void setLoginRoad(bool on);

    // Walker's thread, each frame, with the game clock: writes the stalled replies now due.
    void onFrame(double gameSeconds);
    std::vector<std::string> takeLines();
    int injected() const;
    // Stalled replies not yet written, and their codes.
    bool holding() const;
    std::vector<std::string> heldCodes() const;

    bool takeRequest(const GameFrame& request) override;
    void shapeAnswer(const GameFrame& request, std::vector<Bytes>& answer, bool& cut) override;
    bool admit(int connection) override;

private:
    // With mu_ held: whether the request's answer is a fault, and of which kind.
    bool draw(const std::string& code, Kind& kind);
    uint64_t drawFor(const std::string& code);
    // With mu_ held: the next number of the last draw (garbage bytes, the length's sign...).
    uint64_t more();
    static uint64_t mix(uint64_t x);
    static uint64_t textHash(const std::string& text);
    // With mu_ held.
    void note(const GameFrame& request, const std::string& what);

    struct Held {
        int connection;
        std::string code;
        std::vector<Bytes> segments;
        double due;
    };

    GameServer& server_;
    mutable std::mutex mu_;
    uint64_t seed_;
    uint64_t last_ = 0;
    // Per walk and code: the requests sent so far.
    std::map<std::string, std::map<std::string, int>> sentOf_;
    double rate_;
    std::vector<Kind> kinds_;
    bool planned_ = false;
    bool fired_ = false;
    Plan plan_;
    std::string feature_ = "login";
    int requestsInFeature_ = 0;
    bool paused_ = false;
    bool gentle_ = false;
    bool gentleTwice_ = false;
    bool tutorial_ = false;
    bool loginRoad_ = false;
    // Decided when the request arrives, applied to its answer.
    bool pending_ = false;
    Kind pendingKind_ = Kind::CutBefore;
    bool refuseNext_ = false;
    int injected_ = 0;
    std::deque<Held> held_;
    std::vector<std::string> lines_;
};

}  // namespace kt::services
