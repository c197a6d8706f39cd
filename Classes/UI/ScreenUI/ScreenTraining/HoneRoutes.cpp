// Reply branches of the strengthen screen: a hero card strengthened ("hu", then 65), a
// piece of equipment strengthened ("iu", then 66) and a clear-out by star range ("eq",
// then 124). A refused or cut strengthening posts 67, so the screen that sent it is never
// left waiting; both recompute the squad power. A refused or cut clear-out posts nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneReplies.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void honed(const KTReply& r) {
    const bool card = r.is("hu");
    bool done = false;
    if (r.status == 0) {
        done = card ? kt::growth::readHoneCardReply(r.stream) : kt::growth::readHoneItemReply(r.stream);
        if (!done) engine::log("reply \"%s\" too short: dropped", r.code);
    }
    if (done) {
        post(card ? kt::msg::kCardsChanged : kt::msg::kEquipmentChanged);
        TutorialManager::shared()->currentStateDone();
    } else {
        post(kt::msg::kHoneRefused);
    }
    ReturnBaseData::instance()->calculateAttackAndDefense();
    ReturnCommandData::closeWait(r.code);
}

void clearedOut(const KTReply& r) {
    if (r.status == 0) {
        if (kt::growth::readClearOutReply(r.stream)) post(kt::msg::kClearedOut);
        else engine::log("reply \"eq\" too short: dropped");
    }
    ReturnCommandData::closeWait("eq");
}

}  // namespace

void installHoneRoutes() {
    ReturnCommandData::registerBranch({"hu", "iu"}, honed);
    ReturnCommandData::registerBranch("eq", clearedOut);
}

}  // namespace kt::routes
