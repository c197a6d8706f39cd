/*
 * Carries text commands between the game and the Java side. Outgoing calls pass through
 * cpCallJava, which adds the platform name and hands back the answer; the join and answer helpers
 * turn values into one argument and an answer into a number. Incoming commands enter at the
 * exported function, are looked up in kIncoming and run at once on the caller's thread, apart from
 * the configuration update, which is queued for the main loop.
 */
#include "framework/platform/TMJavaBridge.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/Director.h"
#include "framework/TMAsync.h"
#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMPlatformGame.h"
#include "framework/platform/TMShare.h"
#include "framework/platform/TMStatistic.h"
#include "host/JavaSide.h"

const char* const kTMJavaBridgeClass = "org/ktclient/NativeInterface";
const char* const kTMJavaBridgeMethod = "NativeInvoke";

std::string cpCallJava(const std::string& classPath, const std::string& methodName, const std::string& command,
                       const std::string& argument) {
    // The Java side has exactly one static entry; anything else is not found.
    if (classPath != kTMJavaBridgeClass || methodName != kTMJavaBridgeMethod) return {};
    // Asking for the name creates the platform object if this is the first use, so that object's
    // creation must not itself call the bridge.
    return host::JavaSide::shared()->invoke(command, argument, TMPlatform::shared()->platformName);
}

std::string cpCallJavaSimple(const std::string& command, const std::string& argument) {
    return cpCallJava(kTMJavaBridgeClass, kTMJavaBridgeMethod, command, argument);
}

// A value is changed only when it would move a split: "a###b" becomes "a000b" and "x#" becomes
// "x0", while "a#b" stays as it is. A trailing "#" matters because "x#" joined to "y" would read
// "x####y" and split into "x" and "#y". A leading "#" does no harm, as the split takes the first
// three signs.
std::string TMBridgeField(const std::string& value) {
    if (value.find("###") == std::string::npos && (value.empty() || value.back() != '#')) return value;
    std::string safe = value;
    std::replace(safe.begin(), safe.end(), '#', '0');
    return safe;
}

std::string TMBridgeJoin(std::initializer_list<std::string> values) {
    std::string joined;
    // A flag, not a test for empty text, decides on the separator, so an empty first value keeps
    // its place: "" and "b" give "###b".
    bool first = true;
    for (const std::string& v : values) {
        if (!first) joined += "###";
        joined += TMBridgeField(v);
        first = false;
    }
    return joined;
}

// Reading stops at the first character that is not a digit, so "12ab" gives 12. The wide type lets
// "3000000000" be held at 2147483647 and not wrap when narrowed.
int TMBridgeAnswerInt(const std::string& answer) {
    const long long v = std::strtoll(answer.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void gJavaCallback(const std::string&, const std::string&) {}

// ---- the incoming commands ----------------------------------------------------------------------

namespace {

// The delegate is fetched at every call: it can change between calls, and a call without
// one is dropped.
template <class F>
void toDelegate(F&& call) {
    if (TMPlatformDelegate* d = TMPlatform::shared()->getPlatformDelegate()) call(d);
}

void onUpdateConfigSuccess(const std::string&) {
    // Any thread: only a plain task crosses to the main loop, which finds the recorded
    // callback there.
    if (!TMStatistic::hasUpdateCallback()) return;
    TMAsync::RunInMainLoopOnce([] { TMStatistic::shared()->runUpdateCallback(); });
}

void onPlatformLogin(const std::string& result) {
    if (result == "success") toDelegate([](auto* d) { d->onPlatformLoginSuccess(TMPlatformLoginResultSuccess); });
    else if (result == "fail") toDelegate([](auto* d) { d->onPlatformLoginFail(TMPlatformLoginResultFail); });
    else if (result == "cancel") toDelegate([](auto* d) { d->onPlatformLoginSuccess(TMPlatformLoginResultCancel); });
}

// The delegate has no separate call for a cancelled purchase, so "cancel" is reported as a
// failure.
void onPlatformBuyGood(const std::string& result) {
    if (result == "success") toDelegate([](auto* d) { d->onPlatformBuyGoodSuccess("", "", "", nullptr); });
    else if (result == "fail" || result == "cancel") toDelegate([](auto* d) { d->onPlatformBuyGoodFail(); });
}

// The flag is set first and even without a delegate, so a login screen that registers later gets
// its report from setAppIdAndKey without a second start.
void onPlatformInited(const std::string&) {
    TMPlatform::shared()->setIsInited(true);
    toDelegate([](auto* d) { d->onPlatformInited(); });
}

void onQuitGame(const std::string&) {
    TMPlatformGame* game = TMPlatformGame::current();
    // Notifications are scheduled only in state 3, and before the director is told to end.
    if (game->gameState() == 3) game->scheduleAllNotifications();
    engine::Director::shared()->end();
}

struct IncomingCommand {
    const char* name;
    void (*run)(const std::string& argument);
};

// In the order they are compared.
const IncomingCommand kIncoming[] = {
    {"UpdateConfigSuccess", onUpdateConfigSuccess},
    {"PlatformLogin", onPlatformLogin},
    {"PlatformBuyGood", onPlatformBuyGood},
    {"PlatformLeavePlatform", [](const std::string&) { toDelegate([](auto* d) { d->onPlatformLeavePlatform(); }); }},
    {"PlatformInited", onPlatformInited},
    {"onPlatformInitFailed", [](const std::string&) { TMPlatform::shared()->setAppIdAndKey("no-need", "no-need"); }},
    {"SendYKSession", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformSendYKSession(a); }); }},
    {"QuitGame", onQuitGame},
    {"SendAuthorizationCode", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformGotAuthCode(a); }); }},
    {"SendAndX7Token", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformSendAndX7Token(a, 1); }); }},
    {"SendSid", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformSendSid(a); }); }},
    {"SetUserId", [](const std::string& a) { TMPlatform::shared()->setUserId(a); }},
    {"UserLogOut", [](const std::string&) { toDelegate([](auto* d) { d->onPlatformUserLogOut(); }); }},
    {"TMShareShareSuccess", [](const std::string&) { TMShare::shared()->onShareSuccess(); }},
    {"SendLxST", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformSendLxST(a); }); }},
    {"sendQOVAuth", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformSendQOVAuth(a); }); }},
    {"SendPIPAInfo", [](const std::string& a) { toDelegate([&](auto* d) { d->onPlatformSendPIPAInfo(a); }); }},
    {"SendTWCode", [](const std::string& a) { toDelegate([&](auto* d) { d->onSendTWCode(a); }); }},
    {"onPlatformSpecialLogo", [](const std::string&) { TMPlatformGame::current()->runRootScene(); }},
};

// Goes through the exported entry, so the host's callbacks take the same path as a call from a
// Java VM.
void deliverFromJava(const std::string& command, const std::string& argument) {
    Java_org_ktclient_NativeInterface_CallC(nullptr, nullptr, command.c_str(), argument.c_str());
}

// What the Java VM does when the library is loaded: the bridge class's native method is
// bound to the library's entry, so callbacks reach it from the first frame on.
[[maybe_unused]] const bool gNativeMethodBound = [] {
    host::JavaSide::shared()->setNativeCallback(deliverFromJava);
    return true;
}();

}  // namespace

// Names must match exactly, including case; the first equal row runs and the search ends. A new
// command needs only a new row.
void TMJavaBridgeCallC(const std::string& command, const std::string& argument) {
    for (const IncomingCommand& row : kIncoming) {
        if (command == row.name) {
            row.run(argument);
            return;
        }
    }
}

extern "C" __attribute__((visibility("default"))) const char* Java_org_ktclient_NativeInterface_CallC(
    void*, void*, const char* command, const char* argument) {
    // Null texts become empty ones, since a std::string cannot be built from null. An empty
    // command matches no row, so nothing runs. The answer is a literal and stays valid after the
    // return.
    TMJavaBridgeCallC(command ? command : "", argument ? argument : "");
    return "";
}
