#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"

#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

void KTCsController::receiveRespose(const char* code, int, TMInputStream*) {
    if (!codes_.owns(code)) return;
    codes_.closeUnread(code);
}

void KTCsController::joinActivity() { KTRequest("em").send(); }
