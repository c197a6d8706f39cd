/*
 * Sends a claim for the given tab and queues its task id, which takeClaimedTask later hands back
 * by reply code.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRequests.h"

#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/net/KTKeptRequests.h"
#include "Classes/net/KTServerProtocol.h"

namespace kt::achievements {
namespace {

// One queue per claim code: daily, growth, companion.
KTKeptRequests<int>& claims(int tab) {
    static KTKeptRequests<int> kept[3];
    // A tab outside 0 to 2 uses the daily queue, matching the final else in claimTask.
    return kept[tab < 0 || tab > 2 ? 0 : tab];
}

int tabOf(const std::string& code) { return code == "wd" ? 1 : code == "wf" ? 2 : 0; }

}  // namespace

void claimTask(int tab, int chainType, int taskId) {
    ReturnAchievementData::shared()->selectedTaskId = taskId;
    // Kept before sending, so the id is already queued when the reply is handled.
    claims(tab).keep(taskId);
    if (tab == 1) KTServerProtocol::sendProtocol_wd(chainType, taskId);
    else if (tab == 2) KTServerProtocol::sendProtocol_wf(taskId);
    else KTServerProtocol::sendProtocol_wb(taskId);
}

bool takeClaimedTask(const char* code, int& taskId) { return claims(tabOf(code ? code : "")).take(taskId); }

}  // namespace kt::achievements
