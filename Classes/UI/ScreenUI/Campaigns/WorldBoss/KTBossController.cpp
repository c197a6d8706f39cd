#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"

void KTBossController::receiveRespose(const char* code, int, TMInputStream*) {
    if (!codes_.owns(code)) return;
    codes_.closeUnread(code);
}
