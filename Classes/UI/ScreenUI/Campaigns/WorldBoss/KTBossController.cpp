#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kLevelTip = 50368;

}  // namespace

void KTBossController::receiveRespose(const char* code, int, TMInputStream*) {
    if (!codes_.owns(code)) return;
    codes_.closeUnread(code);
}

void KTBossController::joinActivity() {
    const int limit = kt::json::intAt(KTStatic::shared()->getConfigJson("worldBoss"), "levelLimit");
    if (ReturnBaseData::instance()->getLevel() < limit) {
        const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(kLevelTip), {std::to_string(limit)});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
        return;
    }
    KTRequest("ai").send();
}
