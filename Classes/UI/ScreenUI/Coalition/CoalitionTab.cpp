/*
 * Holds back a press of the union tab until the player's own state is an object in the model, then
 * repeats the press when the coalition message arrives. One StateWait, created on first use and
 * kept for the whole run, is the observer; its waiting flag stops repeated presses from
 * registering it twice.
 */
#include "Classes/UI/ScreenUI/Coalition/CoalitionTab.h"

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::coalition {
namespace {

class StateWait : public engine::Object {
public:
    void arrived(engine::Object*) {
        TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionChanged, this, &StateWait::arrived);
        waiting = false;
        // A message that brings no state object must not press the tab, since that press could
        // only ask again.
        if (ReturnCoalitionData::shared()->selfInfo.isObject()) {
            if (ScreenUI* hub = ScreenUI::existing()) hub->unionButtDown();
        }
    }
    bool waiting = false;
};

StateWait& wait() {
    static StateWait* w = new StateWait();
    return *w;
}

}  // namespace

bool askOwnStateFirst() {
    if (ReturnCoalitionData::shared()->selfInfo.isObject()) return false;
    StateWait& w = wait();
    if (!w.waiting) {
        TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionChanged, &w, &StateWait::arrived);
        w.waiting = true;
    }
    KTServerProtocol::sendProtocol_ls();
    return true;
}

}  // namespace kt::coalition
