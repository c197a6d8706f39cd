// Reply branches of the trial tower: its standing and climb ("cp", "cc", "cf", and the
// sweep's "cz", which carries the "cf" layout) and its leaderboards ("cr", message 91).
// Each reads on status 0; every status closes its wait.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void tower(const char* code, const char* readAs) {
    ReturnCommandData::registerBranch(code, [code, readAs](const KTReply& r) {
        if (r.status == 0) ReturnHardTrainingData::shared()->returnHardTrainingData(r.stream, readAs);
        ReturnCommandData::closeWait(code);
    });
}

void ranking(const KTReply& r) {
    if (r.status == 0 && ReturnHardTrainingData::shared()->returnHardTraningRankData(r.stream))
        TMMessageManager::shared()->postMessage(kt::msg::kTowerRankingRead);
    ReturnCommandData::closeWait("cr");
}

}  // namespace

void installTrialTowerRoutes() {
    tower("cp", "cp");
    tower("cc", "cc");
    tower("cf", "cf");
    tower("cz", "cf");
    ReturnCommandData::registerBranch("cr", ranking);
}

}  // namespace kt::routes
