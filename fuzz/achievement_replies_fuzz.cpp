// Arbitrary bytes as a reply of the achievements ("wa".."wg") or the quiz ("ze".."zf"; the
// first byte, or the first two when they spell a code, pick it, the rest is the payload from
// the status on). A list reply that is cut must leave the task lists, the day score, the box
// states and the quiz counters as they were; no reply may break them.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"

namespace {

struct Snapshot {
    Json::Value daily, growth, companion, boxes, questions;
    int score = 0, runs = 0, claims = 0, resume = 0;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpReplies();
    (void)ready;
    if (size < 1) return 0;
    static const char* const kCodes[] = {"wa", "wc", "we", "wb", "wd", "wf", "wg", "ze", "za", "zb", "zc", "zd", "zf"};
    size_t skip = 0;
    const char* code = kt::fuzz::pickCode(kCodes, data, size, skip);
    reset();
    const Snapshot before = Snapshot::take();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + skip, static_cast<unsigned>(size - skip)));
    ReturnCommandData::returnCommandData(s.get(), code);
    // The list and counter replies take their reply whole or not at all.
    const std::string c = code;
    const bool whole = c == "wa" || c == "wc" || c == "we" || c == "ze" || c == "za" || c == "zf";
    if (whole && s->isOverrun() && !(Snapshot::take() == before)) std::abort();
    ReturnAchievementData* a = ReturnAchievementData::shared();
    (void)a->getGrowUpTaskDataByType(5);
    (void)ReturnAchievementData::getNoReceiveId(a->growthGroups.empty() ? Json::Value() : a->growthGroups[0]);
    ReturnAnswerData* q = ReturnAnswerData::shared();
    (void)q->getNotReplyAnswer();
    (void)q->getRightNum();
    (void)q->currentQuestionId();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
