// Reply branches of the synthesis screen: a synthesis ("hc") and a become-god ("3e").
// Status 0 applies the changed cards and posts 87 for the page that sent it; a refusal
// or a cut reply only closes the wait, and the page keeps its choice.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenTraining/SynthesisReplies.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

template <bool (*read)(TMInputStream*)>
void synthesised(const KTReply& r) {
    if (r.status == 0) {
        if (read(r.stream)) {
            TMMessageManager::shared()->postMessage(kt::msg::kSynthesised);
        } else {
            engine::log("reply \"%s\" too short: dropped", r.code);
        }
    }
    ReturnCommandData::closeWait(r.code);
}

}  // namespace

void installSynthesisRoutes() {
    ReturnCommandData::registerBranch("hc", &synthesised<kt::growth::readCombineReply>);
    ReturnCommandData::registerBranch("3e", &synthesised<kt::growth::readBecomeGodReply>);
}

}  // namespace kt::routes
