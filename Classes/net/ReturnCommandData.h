// The reply dispatcher: every reply and push of the game server, one call per frame.
//
// returnCommandData(stream, code):
//   1. logs "得到指令id = <code>";
//   2. reads the status (the payload's first int);
//   3. status 4 on any code but "hb": the login is no longer valid. Every wait is dropped,
//      a running tutorial ends, the next disconnection shows no alert, the game goes back
//      to the login screen and shows the toast "身份验证失败，请重新登录". The reply then
//      goes on like any other: its branch and the hand-off still run;
//   4. every code but "hb" resumes the heartbeat;
//   5. the branch of the code runs, when the code has one (see the order table below);
//   6. the hand-off: the world-boss, gem and contest controllers, in that order, each get
//      the reply with the stream right after the status, whatever status it has (and
//      whatever code, unless the controller's reader was set for a few codes: then
//      only the first reply and replies of those codes).
//
// Branches are registered by the feature that owns the code (registerBranch); a code of
// the table whose feature has not registered yet, and a code outside the table, get
// steps 1-4 and 6 only. Feature registrations are made in installRoutes(), which runs
// the installer the game's start handed over, before the first reply is dispatched.
// Main thread only.
#pragma once

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class TMInputStream;

// A reply as a branch sees it.
struct KTReply {
    TMInputStream* stream;  // positioned right after the status; ends with the payload
    const char* code;       // the frame's code, valid during the call
    int status;             // kStatusMissing when the payload is too short to hold one
    bool is(const char* c) const { return std::strcmp(code, c) == 0; }
};

using KTReplyBranch = std::function<void(const KTReply& reply)>;

// The three controllers that read their own replies in the hand-off.
enum class KTReplyController { WorldBoss = 0, Gems = 1, Contest = 2 };
using KTReplyReader = std::function<void(const char* code, int status, TMInputStream* stream)>;

// Where a code is tested: the first group ("er", "hb", "uk", "ul"/"ua"), then "hp" and
// "up" each on its own, then the main chain.
enum class KTRouteGroup { First, Hp, Up, Chain };

struct KTRouteCode {
    const char* code;
    KTRouteGroup group;
};

class ReturnCommandData {
public:
    static constexpr int kStatusLoginLost = 4;
    // A payload shorter than a status: never taken for success.
    static constexpr int kStatusMissing = INT_MIN;
    static constexpr size_t kRouteCount = 276;

    ReturnCommandData() = delete;

    // The caller holds the stream until the call returns, whatever the branch does; a null
    // stream reads as an empty payload.
    static void returnCommandData(TMInputStream* stream, const char* code);

    // ---- the order table -------------------------------------------------------------
    // Every code the dispatcher tests, in the order it tests them.
    static const std::array<KTRouteCode, kRouteCount>& routeOrder();
    // Position of the code in routeOrder(); -1 for a code the dispatcher does not test.
    static int routeIndex(const char* code);

    // ---- branches --------------------------------------------------------------------
    // Gives a code of the table its branch. False, with a log line, for a code outside
    // the table (the controllers' codes among them) and for a code that has a branch
    // already: two features never claim one code.
    static bool registerBranch(const char* code, KTReplyBranch branch);
    // One branch shared by several codes ("hm"/"im"/"om"); false when any is refused.
    static bool registerBranch(std::initializer_list<const char*> codes, const KTReplyBranch& branch);
    // Replaces a code's branch and returns the previous one (tests and tools).
    static KTReplyBranch replaceBranch(const char* code, KTReplyBranch branch);
    static bool hasBranch(const char* code);

    // Runs the features' registrations once; returnCommandData calls it before its
    // first reply, tests call it before they replace a branch.
    static void installRoutes();

    // ---- hand-off --------------------------------------------------------------------
    // The controller's reader, called for every reply (null: none); returns the one it
    // replaces.
    static KTReplyReader setReplyReader(KTReplyController controller, KTReplyReader reader);
    // The same for a reader that acts on `codes` only: after its first reply, which reaches
    // it whatever the code (a controller made on first use is still made by the first
    // reply), it is not called for the others, which spares every other reply the call.
    // The reader handed back carries no codes.
    static KTReplyReader setReplyReader(KTReplyController controller, KTReplyReader reader,
                                        std::span<const char* const> codes);
    // The codes only that controller reads: they are not in the table, so no branch
    // ever runs for them.
    static const std::vector<const char*>& controllerCodes(KTReplyController controller);

    // ---- the common patterns of branches ----------------------------------------------
    // Toast of a tip of the static tip table, toast of a fixed text, alert of a tip with
    // one confirm button, and the close of one pending wait.
    static void toastTip(int tipId);
    static void toastText(const std::string& text);
    static void alertTip(int tipId, const char* tag = "alert");
    static void closeWait(const char* code);

    // ---- the features' registrations --------------------------------------------------
    // The table above the core (the features' installers) is handed over at the game's
    // start; installRoutes runs it once. Without one no feature branch is installed, so a
    // program of the layers below dispatches with the table's codes bare.
    using FeatureInstaller = void (*)();
    static void setFeatureInstaller(FeatureInstaller installer);
};
