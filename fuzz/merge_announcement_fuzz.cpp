// The auth service's merge announcement ("getMergeServerAnn") as HTTP hands it over to the
// login screen, then the announcement popup the merge button opens on it: the flag that
// shows the button, and every notice of its "messages" laid out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "fuzz/FuzzKit.h"
#include "host/JavaSide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    GameLayer* root = GameLayer::instance();
    // The login state once: its screen is the one an answer is meant for.
    if (!root->getLoadScreen()) root->setGameState(GameLayer::kStateLogin);
    LoadScreen* screen = root->getLoadScreen();
    if (!screen) return 0;
    const char* body = reinterpret_cast<const char*>(data);
    screen->onMergeServerInfo(TMHttpStatusSuccess, body, size, nullptr);
    screen->mergeServersInfoButtDown();
    // The popup goes with the input; the login screen stays.
    for (engine::Node* child : std::vector<engine::Node*>(root->getChildren()))
        if (child != screen) root->removeChild(child, true);
    host::JavaSide::shared()->clearCalls();
    kt::fuzz::endInput();
    return 0;
}
