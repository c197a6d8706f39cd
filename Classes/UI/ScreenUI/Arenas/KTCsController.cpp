#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"

void KTCsController::receiveRespose(const char* code, int, TMInputStream*) {
    if (!codes_.owns(code)) return;
    codes_.closeUnread(code);
}
