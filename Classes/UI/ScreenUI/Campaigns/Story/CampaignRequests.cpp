// Request builders of the story campaign whose replies read the phase they were sent for:
// each keeps its ask for its own reply, in send order.
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

void KTServerProtocol::sendProtocol_tl(int replay, int phaseId, int mode) {
    ReturnTaskData* task = ReturnTaskData::shared();
    task->currentPhase = phaseId;
    task->bossRetry = replay;
    task->phaseWasCompleted = task->isPhaseCompletedBefore(phaseId);
    task->keptBossFights.keep({phaseId, replay, task->phaseWasCompleted});
    KTRequest("tl").putInt(replay).putInt(phaseId).putInt(mode).send();
}

void KTServerProtocol::sendProtocol_te(int phaseId, int mode) {
    ReturnTaskData* task = ReturnTaskData::shared();
    task->currentPhase = phaseId;
    task->keptMissions.keep({.phase = phaseId});
    KTRequest("te").putInt(phaseId).putInt(mode).send();
}

void KTServerProtocol::sendProtocol_buyFreeTimes(int phaseId, int mode) {
    ReturnTaskData* task = ReturnTaskData::shared();
    task->currentPhase = phaseId;
    task->keptBuys.keep({.phase = phaseId});
    KTRequest("tb").putInt(phaseId).putInt(mode).send();
}
