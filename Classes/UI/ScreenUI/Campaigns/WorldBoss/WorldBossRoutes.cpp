// The world boss's part of the hand-off: after its branch the first reply and then every
// reply of the boss controller's codes go to it first, reached through its accessor and so
// made on the first reply.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/net/ReturnCommandData.h"

void kt::routes::installWorldBossReader() {
    ReturnCommandData::setReplyReader(
        KTReplyController::WorldBoss,
        [](const char* code, int status, TMInputStream* s) {
            KTBossController::shared()->receiveRespose(code, status, s);
        },
        KTBossController::kReplyCodes);
}
