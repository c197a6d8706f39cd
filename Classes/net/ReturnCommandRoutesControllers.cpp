// The hand-off: after its branch every reply goes to the world boss, the gem and the
// contest controller, in that order, each reached through its accessor and so made on
// the first reply.
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/net/ReturnCommandRoutes.h"

void kt::routes::installControllerReaders() {
    ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, [](const char* code, int status, TMInputStream* s) {
        KTBossController::shared()->receiveRespose(code, status, s);
    });
    ReturnCommandData::setReplyReader(KTReplyController::Gems, [](const char* code, int status, TMInputStream* s) {
        KTGemController::shared()->receiveRespose(code, status, s);
    });
    ReturnCommandData::setReplyReader(KTReplyController::Contest, [](const char* code, int status, TMInputStream* s) {
        KTCsController::shared()->receiveRespose(code, status, s);
    });
}
