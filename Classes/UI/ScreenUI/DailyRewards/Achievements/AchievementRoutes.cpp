// Reply branches of the achievements ("wa".."wg") and of the quiz ("ze".."zf"). Each reads
// on status 0, posts its id, and closes its wait whatever the status; a reply cut short
// changes nothing and posts nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRequests.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

// Tip ids: the two for claims go out as toasts, the two for quiz runs as alerts.
constexpr int kTipClaimNotReady = 50805;
constexpr int kTipClaimTaken = 50806;
constexpr int kTipNoRunsLeft = 50811;
constexpr int kTipRunOver = 50819;

// Statuses other than 0 that the handlers single out. One that a handler does not test for brings
// no tip, log or message there; the wait still closes.
constexpr int kStatusNotReady = 100;
constexpr int kStatusTaken = 200;
constexpr int kStatusNoRuns = 802;
constexpr int kStatusRunOver = 804;
constexpr int kStatusGoldLow = 808;
constexpr int kStatusRunsSoldOut = 810;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

ReturnAchievementData* tasks() { return ReturnAchievementData::shared(); }
ReturnAnswerData* quiz() { return ReturnAnswerData::shared(); }

void refusedClaim(int status) {
    if (status == kStatusNotReady) ReturnCommandData::toastTip(kTipClaimNotReady);
    if (status == kStatusTaken) ReturnCommandData::toastTip(kTipClaimTaken);
}

// The && runs the reader only on status 0 and the post only after the reader has accepted the
// reply, so whoever handles the message finds the new list in the model.
void dailyTasks(const KTReply& r) {
    if (r.status == 0 && tasks()->dailyTaskDataInit(r.stream)) post(kt::msg::kDailyTasksRead);
    ReturnCommandData::closeWait("wa");
}

void growthTasks(const KTReply& r) {
    if (r.status == 0 && tasks()->growUpTaskDataInit(r.stream)) post(kt::msg::kGrowthTasksRead);
    ReturnCommandData::closeWait("wc");
}

void companionTasks(const KTReply& r) {
    if (r.status == 0 && tasks()->collectionTaskDataInit(r.stream)) post(kt::msg::kCompanionTasksRead);
    ReturnCommandData::closeWait("we");
}

// A claim: the task marked received, then its reward.
void claim(const KTReply& r, void (ReturnAchievementData::*mark)(), int message) {
    int task = 0;
    // Done before the status is tested, so refused replies pass through it too, and before the
    // mark, because the setters find their records by selectedTaskId. When no task is handed back,
    // the earlier selection stays.
    if (kt::achievements::takeClaimedTask(r.code, task)) tasks()->selectedTaskId = task;
    if (r.status == 0) {
        (tasks()->*mark)();
        tasks()->onFetchAttachments(r.stream);
        // Posted after the mark, so a listener that redraws its list finds the task received.
        post(message);
    } else {
        refusedClaim(r.status);
    }
    ReturnCommandData::closeWait(r.code);
}

// The order follows the stream: receiveDayScoreReward consumes the score, the box states and the
// bundle, which leaves the stream at the VIP values that updateVipInfo reads. Swapped, each would
// read the other's bytes. When the first fails, the VIP values are not touched.
void dayScoreBox(const KTReply& r) {
    if (r.status == 0 && tasks()->receiveDayScoreReward(r.stream)) {
        ReturnBaseData::instance()->updateVipInfo(r.stream);
        post(kt::msg::kDayScoreBoxOpened);
    }
    ReturnCommandData::closeWait("wg");
}

void quizState(const KTReply& r) {
    if (r.status == 0 && quiz()->initAnswerData(r.stream)) post(kt::msg::kQuizRead);
    ReturnCommandData::closeWait("ze");
}

// Status 802 is the one refusal that shows an alert; a cut reply of status 0 just closes the wait.
void quizRun(const KTReply& r) {
    if (r.status == 0) {
        if (quiz()->updateAnswer(r.stream)) post(kt::msg::kQuizRunStarted);
    } else if (r.status == kStatusNoRuns) {
        ReturnCommandData::alertTip(kTipNoRunsLeft);
    }
    ReturnCommandData::closeWait("za");
}

void quizAnswer(const KTReply& r) {
    if (r.status == 0) {
        if (quiz()->replyAnswerData(r.stream)) post(kt::msg::kQuizAnswered);
    } else if (r.status == kStatusRunOver) {
        // The window goes first, so the alert shows over the hub.
        post(kt::msg::kQuizClosed);
        ReturnCommandData::alertTip(kTipRunOver);
    }
    ReturnCommandData::closeWait("zb");
}

void quizReward(const KTReply& r) {
    if (r.status == 0) {
        ReturnAnswerData* q = quiz();
        // Lowered before the message, so a listener that shows the remaining claims reads the new
        // count: with 2 open it finds 1.
        q->rewardClaims -= 1;
        q->onFetchAttachments(r.stream);
        post(kt::msg::kQuizRewardCollected);
    }
    ReturnCommandData::closeWait("zc");
}

void quizHint(const KTReply& r) {
    if (r.status == 0) {
        // One reply code serves every hint kind: hintKind 0 announces a changed question, any
        // other value a used hint.
        if (quiz()->useItemSuccess(r.stream))
            post(quiz()->hintKind == 0 ? kt::msg::kQuizQuestionChanged : kt::msg::kQuizHintUsed);
    } else if (r.status == kStatusGoldLow) {
        engine::logText("gold low");
    }
    ReturnCommandData::closeWait("zd");
}

// Bought runs and status 810 each post a message of their own, while 808 is only logged.
void quizRuns(const KTReply& r) {
    if (r.status == 0) {
        if (quiz()->updateSurplus(r.stream)) post(kt::msg::kQuizRunsBought);
    } else if (r.status == kStatusGoldLow) {
        engine::logText("gold low");
    } else if (r.status == kStatusRunsSoldOut) {
        post(kt::msg::kQuizRunsSoldOut);
    }
    ReturnCommandData::closeWait("zf");
}

}  // namespace

// Ties each reply code to its handler. The three claim codes share claim(), and their lambdas add
// the setter and message that belong to the code; a setter of another list would search that list
// for an id it was not meant for.
void installAchievementRoutes() {
    ReturnCommandData::registerBranch("wa", dailyTasks);
    ReturnCommandData::registerBranch("wc", growthTasks);
    ReturnCommandData::registerBranch("we", companionTasks);
    ReturnCommandData::registerBranch("wb", [](const KTReply& r) {
        claim(r, &ReturnAchievementData::setDailyTaskReceive, kt::msg::kDailyTaskClaimed);
    });
    ReturnCommandData::registerBranch("wd", [](const KTReply& r) {
        claim(r, &ReturnAchievementData::setGrowUpReceive, kt::msg::kGrowthTaskClaimed);
    });
    ReturnCommandData::registerBranch("wf", [](const KTReply& r) {
        claim(r, &ReturnAchievementData::setCollectionReceive, kt::msg::kCompanionTaskClaimed);
    });
    ReturnCommandData::registerBranch("wg", dayScoreBox);
    ReturnCommandData::registerBranch("ze", quizState);
    ReturnCommandData::registerBranch("za", quizRun);
    ReturnCommandData::registerBranch("zb", quizAnswer);
    ReturnCommandData::registerBranch("zc", quizReward);
    ReturnCommandData::registerBranch("zd", quizHint);
    ReturnCommandData::registerBranch("zf", quizRuns);
}

}  // namespace kt::routes
