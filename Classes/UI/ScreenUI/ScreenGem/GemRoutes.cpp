// The gems' part of the hand-off: the first reply and then every reply of the gem
// controller's codes go to it after the world boss's, reached through its accessor and so
// made on the first reply.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/net/ReturnCommandData.h"

void kt::routes::installGemReader() {
    ReturnCommandData::setReplyReader(
        KTReplyController::Gems,
        [](const char* code, int status, TMInputStream* s) {
            KTGemController::shared()->receiveRespose(code, status, s);
        },
        KTGemController::kReplyCodes);
}
