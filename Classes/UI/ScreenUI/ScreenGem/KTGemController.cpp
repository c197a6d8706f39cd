#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"

void KTGemController::receiveRespose(const char* code, int, TMInputStream*) {
    if (!codes_.owns(code)) return;
    codes_.closeUnread(code);
}
