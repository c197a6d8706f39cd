// The contest's part of the hand-off: the first reply and then every reply of the contest
// controller's codes go last to it, reached through its accessor and so made on the first
// reply.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/net/ReturnCommandData.h"

void kt::routes::installContestReader() {
    ReturnCommandData::setReplyReader(
        KTReplyController::Contest,
        [](const char* code, int status, TMInputStream* s) {
            KTCsController::shared()->receiveRespose(code, status, s);
        },
        KTCsController::kReplyCodes);
}
