// The Android side's calls into the library (the bridge's nineteen commands) with arbitrary
// texts, as the channel SDK could send them, with the login screen as the channel's
// delegate: tokens for the auth service's checks, user ids, login, purchase and share
// results, logout, leaving the SDK's pages, the start-up notices.
//
// Input: records of a command byte (which command), a length byte and that many bytes of
// argument, until the input ends. The auth service's address is longer than any check's
// address may be, so a token only ever gets as far as the check's refusal, never onto the
// network; the main-loop tasks and HTTP answers the commands leave are run after each input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Director.h"
#include "framework/TMAsync.h"
#include "framework/TMHttp.h"
#include "framework/platform/TMJavaBridge.h"
#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMPlatformGame.h"
#include "fuzz/FuzzKit.h"
#include "host/ClientSettings.h"
#include "host/JavaSide.h"

namespace {

const char* const kCommands[] = {
    "UpdateConfigSuccess",
    "PlatformLogin",
    "PlatformBuyGood",
    "PlatformLeavePlatform",
    "PlatformInited",
    "onPlatformInitFailed",
    "SendYKSession",
    "QuitGame",
    "SendAuthorizationCode",
    "SendAndX7Token",
    "SendSid",
    "SetUserId",
    "UserLogOut",
    "TMShareShareSuccess",
    "SendLxST",
    "sendQOVAuth",
    "SendPIPAInfo",
    "SendTWCode",
    "onPlatformSpecialLogo",
};
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 19);

bool setUp() {
    kt::fuzz::setUpEngine();
    host::clientSettings().authBase = "http://127.0.0.1:9/" + std::string(600, 'a') + "/";
    // The root layer stays off stage: "onPlatformSpecialLogo" asks the quiet game to run the
    // root scene, which would enter a new login screen (its music, its configuration
    // request) on every input.
    GameLayer::instance();
    TMPlatformGame::install(nullptr);
    return true;
}

// What the commands left for later frames: tasks and answers, a bounded number of them.
void runWhatIsLeft() {
    for (int i = 0; i < 64 && TMAsync::pendingTaskCount() > 0; ++i) TMAsync::shared()->visit();
    TMHttp* http = TMHttp::shared();
    for (int i = 0; i < 64 && http->finishedCount() > 0; ++i) http->handleCallback();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    GameLayer* root = GameLayer::instance();
    if (!root->getLoadScreen()) root->setGameState(GameLayer::kStateLogin);
    TMPlatform::shared()->setPlatformDelegate(root->getLoadScreen());
    while (size >= 2) {
        const char* command = kCommands[data[0] % 19];
        const size_t n = std::min<size_t>(data[1], size - 2);
        const std::string argument(reinterpret_cast<const char*>(data + 2), n);
        data += 2 + n;
        size -= 2 + n;
        TMJavaBridgeCallC(command, argument);
        runWhatIsLeft();
        // "QuitGame" ends the engine; the next command finds it running again.
        if (engine::Director::shared()->hasEnded()) engine::Director::shared()->restart();
    }
    // One input's alerts and popups must not pile up into the next; the login screen stays.
    if (GameLayer* r = GameLayer::existing()) {
        for (engine::Node* child : std::vector<engine::Node*>(r->getChildren()))
            if (child != r->getLoadScreen()) r->removeChild(child, true);
    }
    host::JavaSide::shared()->clearCalls();
    kt::fuzz::endInput();
    return 0;
}
