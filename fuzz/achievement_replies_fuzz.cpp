// Arbitrary bytes as a reply of the achievements ("wa".."wg") or the quiz ("ze".."zf"): the
// first byte picks the code, the second whether the model's reader takes the rest (from the
// field after the status) or the dispatcher does (from the status on). A reader that
// refuses its reply must leave the task lists, the day score, the box states and the quiz
// counters as they were; no reply may break them.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"

namespace {

// Runs one reply per input against a freshly filled pair of shared models, with Snapshot as the
// witness of what a refused reply may not touch. readOrDispatch calls reset, takes a Snapshot,
// then hands over the payload; when a direct reader returns false, a second Snapshot must equal
// the first or the process aborts. Replies sent through the dispatcher are not compared. After
// either path the entry point queries both models and empties the message queue and the
// autorelease pool.
struct Snapshot {
    Json::Value daily, growth, companion, boxes, questions;
    int score = 0, runs = 0, claims = 0, resume = 0;

    // Json::Value copies deeply, so a later change to the models leaves an earlier snapshot as it
    // was.
    static Snapshot take() {
        Snapshot s;
        const ReturnAchievementData* a = ReturnAchievementData::shared();
        s.daily = a->dailyTasks;
        s.growth = a->growthTasks;
        s.companion = a->companionTasks;
        s.boxes = a->boxStates;
        s.score = a->dayScore;
        const ReturnAnswerData* q = ReturnAnswerData::shared();
        s.questions = q->questionList;
        s.runs = q->runsLeft;
        s.claims = q->rewardClaims;
        s.resume = q->resume;
        return s;
    }
    bool operator==(const Snapshot& o) const {
        return daily == o.daily && growth == o.growth && companion == o.companion && boxes == o.boxes &&
               score == o.score && questions == o.questions && runs == o.runs && claims == o.claims &&
               resume == o.resume;
    }
};

// The values tie in with the rest of the run: task 12 is the selected one, its type 5 is what the
// entry point looks up, and question 1 is the current one.
void reset() {
    ReturnBaseData::resetForTests();
    ReturnAchievementData* a = ReturnAchievementData::shared();
    Json::Value task(Json::objectValue);
    task["id"] = 12;
    task["progress"] = 3;
    task["receive"] = 0;
    task["type"] = 5;
    a->dailyTasks = Json::Value(Json::arrayValue);
    a->dailyTasks.append(task);
    a->growthTasks = a->dailyTasks;
    a->companionTasks = Json::Value(Json::arrayValue);
    a->boxStates = Json::Value(Json::arrayValue);
    a->boxStates.append(0);
    // A score other than zero makes a reader that clears it before refusing show up in the
    // comparison; runsLeft and rewardClaims serve likewise.
    a->dayScore = 40;
    a->selectedTaskId = 12;
    ReturnAnswerData* q = ReturnAnswerData::shared();
    q->questionList = Json::Value(Json::arrayValue);
    Json::Value entry(Json::objectValue);
    entry["id"] = 1;
    entry["status"] = 0;
    q->questionList.append(entry);
    q->currentQuestion = 1;
    q->runsLeft = 2;
    q->rewardClaims = 1;
    q->resume = 0;
    q->hintKind = 0;
}

// Picked by the first byte modulo the 13 rows, so 20 gives row 7, "ze"; adding or moving a row
// changes what existing inputs mean. A null reader sends the payload to the dispatcher whatever
// the second byte is.
const kt::fuzz::ReaderCode kCodes[] = {
    {"wa", [](TMInputStream* s) { return ReturnAchievementData::shared()->dailyTaskDataInit(s); }},
    {"wc", [](TMInputStream* s) { return ReturnAchievementData::shared()->growUpTaskDataInit(s); }},
    {"we", [](TMInputStream* s) { return ReturnAchievementData::shared()->collectionTaskDataInit(s); }},
    {"wb", nullptr},
    {"wd", nullptr},
    {"wf", nullptr},
    {"wg", [](TMInputStream* s) { return ReturnAchievementData::shared()->receiveDayScoreReward(s); }},
    {"ze", [](TMInputStream* s) { return ReturnAnswerData::shared()->initAnswerData(s); }},
    {"za", [](TMInputStream* s) { return ReturnAnswerData::shared()->updateAnswer(s); }},
    {"zb", nullptr},
    {"zc", nullptr},
    {"zd", [](TMInputStream* s) { return ReturnAnswerData::shared()->useItemSuccess(s); }},
    {"zf", [](TMInputStream* s) { return ReturnAnswerData::shared()->updateSurplus(s); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpReplies();
    (void)ready;
    // An input under two bytes returns here before reset has run.
    if (!kt::fuzz::readOrDispatch(kCodes, data, size, reset, Snapshot::take)) return 0;
    ReturnAchievementData* a = ReturnAchievementData::shared();
    (void)a->getGrowUpTaskDataByType(5);
    (void)ReturnAchievementData::getNoReceiveId(a->growthGroups.empty() ? Json::Value() : a->growthGroups[0]);
    ReturnAnswerData* q = ReturnAnswerData::shared();
    (void)q->getNotReplyAnswer();
    (void)q->getRightNum();
    (void)q->currentQuestionId();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    // Drained after the message loop, so objects autoreleased while flushing go too.
    engine::AutoreleasePool::drain();
    return 0;
}
