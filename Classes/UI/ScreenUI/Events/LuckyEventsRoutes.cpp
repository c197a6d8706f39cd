// Reply branches of the lucky wheel ("ah", "af", "ag", "ao" and the push "a3"), the card
// recycle ("ac", "ad", "ae") and the cells culture ("ap", "aq"). Each reads on status 0;
// every request's branch closes its wait, and a cut reply changes nothing. The card
// recycle's and the cells culture's replies take what their own request kept (the level
// asked for, the task handed in), whatever their status.
#include <string>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Events/LuckyEventsRequests.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }
ReturnBigWheelData* wheel() { return ReturnBigWheelData::shared(); }

// ---- the lucky wheel ----------------------------------------------------------------------

void wheelBranch(const char* code, bool (ReturnBigWheelData::*reader)(TMInputStream*)) {
    ReturnCommandData::registerBranch(code, [code, reader](const KTReply& r) {
        if (r.status == 0) (wheel()->*reader)(r.stream);
        ReturnCommandData::closeWait(code);
    });
}

// A push: nothing waits for it.
void wheelPush(const KTReply& r) {
    if (r.status == 0) wheel()->returnBigWheelPushData(r.stream);
}

// ---- the card recycle ---------------------------------------------------------------------

void recycleStatus(const char* code, KTKeptRequests<int>& kept, int message) {
    ReturnCommandData::registerBranch(code, [code, &kept, message](const KTReply& r) {
        int level = -1;
        const bool asked = kept.take(level);
        ReturnCCKData* recycle = ReturnCCKData::shared();
        if (r.status == 0 && recycle->updateCCKData(r.stream)) {
            if (asked) recycle->level = level;
            post(message);
        }
        ReturnCommandData::closeWait(code);
    });
}

void recycleGuess(const KTReply& r) {
    // A refusal, or a reply cut short, frees the guess buttons again.
    if (r.status == 0 && ReturnCCKData::shared()->updateCCKResultData(r.stream)) {
        post(kt::msg::kCardRecycleGuessed);
    } else {
        post(kt::msg::kCardRecycleGuessFree);
    }
    ReturnCommandData::closeWait("ae");
}

// ---- the cells culture ------------------------------------------------------------------

void cultureList(const KTReply& r) {
    if (r.status == 0 && ReturnBaseData::instance()->getCellsCultureDataSuccess(r.stream))
        post(kt::msg::kCellsCultureRead);
    ReturnCommandData::closeWait("ap");
}

// One more hand-in of the task, found by its key: rows may have left the list meanwhile.
void countHandIn(const std::string& indexId) {
    Json::Value& tasks = ReturnBaseData::instance()->cellsCultureList;
    if (!tasks.isArray()) return;
    for (Json::Value& task : tasks) {
        if (kt::json::stringAt(task, "indexId") != indexId) continue;
        task["curTimes"] = kt::clamped::add(kt::json::intAt(task, "curTimes"), 1);
        return;
    }
}

void cultureHandIn(const KTReply& r) {
    std::string task;
    const bool asked = kt::events::keptCultureTasks().take(task);
    switch (r.status) {
    case 0:
        if (!ReturnBaseData::instance()->cellsCultureSuccess(r.stream)) break;
        if (asked) countHandIn(task);
        post(kt::msg::kPlayerValuesChanged);
        post(kt::msg::kBagChanged);
        post(kt::msg::kCellsCultureHandedIn);
        break;
    case 301:
    case 1: ReturnCommandData::toastTip(50610); break;
    case 302: ReturnCommandData::toastTip(50609); break;
    default: ReturnCommandData::toastText("系统错误"); break;
    }
    ReturnCommandData::closeWait("aq");
}

}  // namespace

void installLuckyEventsRoutes() {
    wheelBranch("ah", &ReturnBigWheelData::returnIntoWheel);
    wheelBranch("af", &ReturnBigWheelData::returnStartButtData);
    wheelBranch("ag", &ReturnBigWheelData::returnRankData);
    wheelBranch("ao", &ReturnBigWheelData::returnLuckyData);
    ReturnCommandData::registerBranch("a3", wheelPush);
    recycleStatus("ac", kt::events::keptRecycleStatusLevels(), kt::msg::kCardRecycleRead);
    recycleStatus("ad", kt::events::keptRecycleResetLevels(), kt::msg::kCardRecycleReset);
    ReturnCommandData::registerBranch("ae", recycleGuess);
    ReturnCommandData::registerBranch("ap", cultureList);
    ReturnCommandData::registerBranch("aq", cultureHandIn);
}

}  // namespace kt::routes
