/*
 * Reads the story campaign's replies into phaseList, missionReward and the player record, and
 * answers which missions are done or open. Each reader takes its values into locals, asks the
 * stream whether it ran past its end, and only then changes anything; that order has to be kept.
 * The mission, boss and purchase readers find their entry by currentPhase, so the matching take
 * method has to run before them. The queries weigh an entry's step and times against the required
 * completions of the static tables.
 */
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// The first of the six is skipped and the other five are kept, so a list of 3 entries needs 72
// bytes after its count.
constexpr int kEntryBytes = 24;  // a "tt" entry: six ints
// A piece has four gem slots; values beyond them are read and dropped.
constexpr int kMaxSlots = 4;

int requiredCompletions(int phaseId, int mission) {
    return kt::json::toInt(KTStatic::shared()->getTaskMissionField(phaseId, mission, 0));
}

std::string phaseLabel(int phaseId) { return TMFormat("%d", phaseId); }

// What a "te" reply brings, read whole before anything is applied.
struct MissionReply {
    Json::Value delta{Json::objectValue};
    int expGet = 0, silverGet = 0, dropType = 0;
    int a = 0, b = 0, c = 0, d = 0;  // the drop's ints after its two skipped ones
    Json::Value slots{Json::arrayValue};
    int step = 0, times = 0;
};

// The length of this part depends on the drop type: one int for none, five for a hero or pet
// piece, four for a box, six for an item and a list when the sixth is not 0. Each case has to
// consume exactly its own ints, or the step and times behind it are read from the wrong place. A
// type outside the enum consumes nothing.
bool readDrop(TMInputStream* s, MissionReply& m) {
    switch (m.dropType) {
    case ReturnTaskData::kDropNone: s->readInt(); break;
    case ReturnTaskData::kDropHero:
    case ReturnTaskData::kDropBox:
    case ReturnTaskData::kDropPetSplit:
        s->readInt();
        s->readInt();
        m.a = s->readInt();
        m.b = s->readInt();
        if (m.dropType != ReturnTaskData::kDropBox) m.c = s->readInt();
        break;
    case ReturnTaskData::kDropItem: {
        s->readInt();
        s->readInt();
        m.a = s->readInt();
        m.b = s->readInt();
        m.c = s->readInt();
        m.d = s->readInt();
        if (m.d != 0) {
            const unsigned n = readListCount(s, 4);
            for (unsigned k = 0; k < n; ++k) {
                const int v = s->readInt();
                if (k < kMaxSlots) m.slots.append(v);
            }
        }
        break;
    }
    default: break;
    }
    return !s->isOverrun();
}

// Applies the drop to the player record; the reward's "drop_data".
Json::Value applyDrop(const MissionReply& m) {
    ReturnBaseData* record = ReturnBaseData::instance();
    Json::Value data(Json::objectValue);
    switch (m.dropType) {
    case ReturnTaskData::kDropHero:
        // What a and b mean depends on the type: here a is the hero and b the card type, while an
        // item has its id in a and its count in c.
        record->addCardData(2, m.b, m.a, 1, m.c);
        data["hero_id"] = m.a;
        data["card_type_id"] = m.b;
        data["cardAdded_count"] = 1;
        break;
    case ReturnTaskData::kDropItem:
        record->appendItemData(m.a, m.b, m.c, m.slots);
        data["item_id"] = m.a;
        data["card_type_id"] = m.b;
        data["cardAdded_count"] = m.c;
        break;
    case ReturnTaskData::kDropBox:
        record->addCardData(5, m.a, 0, m.b, 0);
        // Another box type still goes to the record, but the display data then has no box_type.
        if (m.a >= 0 && m.a <= 2) data["box_type"] = m.a;
        break;
    case ReturnTaskData::kDropPetSplit:
        record->addCardData(3, m.a, m.b, m.c, 0);
        data["monster_type_id"] = m.a;
        data["monster_split_index"] = m.b;
        break;
    default: break;
    }
    return data;
}

}  // namespace

// The pointer leads into phaseList, so it is good only until the list is replaced or appended to.
const Json::Value* ReturnTaskData::entryOf(int phaseId) const {
    if (!phaseList.isArray()) return nullptr;
    // Walked in order, not searched by place: each screen question asks this.
    for (const Json::Value& entry : phaseList) {
        if (kt::json::intAt(entry, "phase_id") == phaseId) return &entry;
    }
    return nullptr;
}

// ---- the asks of the requests in flight ------------------------------------------------------

bool ReturnTaskData::takeMissionAsk() {
    PhaseAsk ask;
    if (!keptMissions.take(ask)) return false;
    currentPhase = ask.phase;
    return true;
}

// Has to run before returnTaskBossMissionExecuteData, which picks the entry by currentPhase and
// charges a free challenge by bossRetry: a later send may have set both for another fight by then.
void ReturnTaskData::takeBossFightAsk() {
    PhaseAsk ask;
    if (!keptBossFights.take(ask)) return;
    currentPhase = ask.phase;
    bossRetry = ask.retry;
    phaseWasCompleted = ask.completedBefore;
}

void ReturnTaskData::takeBuyAsk() {
    PhaseAsk ask;
    if (keptBuys.take(ask)) currentPhase = ask.phase;
}

// ---- queries ------------------------------------------------------------------------------

bool ReturnTaskData::isPhaseUnlocked(int phaseId) const {
    if (entryOf(phaseId)) return true;
    // The first phase of its chapter, by the one search for its place.
    const Json::Value& phase = KTStatic::shared()->getTaskPhaseJson(phaseId);
    constexpr std::string_view kPlace = "index_in_chapter";
    const Json::Value* place = phase.isObject() ? phase.find(kPlace.data(), kPlace.data() + kPlace.size()) : nullptr;
    // A phase without a place stays locked; the null test keeps a missing place from passing as
    // index 0.
    return place && kt::json::toInt(*place) == 0;
}

bool ReturnTaskData::isPhaseCompletedBefore(int phaseId) const {
    const Json::Value* entry = entryOf(phaseId);
    return entry && kt::json::intAt(*entry, "is_completed") != 0;
}

// With step 2 and times 1, mission 1 answers its required completions, mission 2 answers 1 and
// mission 3 answers 0.
int ReturnTaskData::getMissionCompleteProgress(int phaseId, int mission) const {
    const Json::Value* entry = entryOf(phaseId);
    if (!entry) return 0;
    const int step = kt::json::intAt(*entry, "step");
    if (step < mission) return 0;
    if (step == mission) return kt::json::intAt(*entry, "times");
    return requiredCompletions(phaseId, mission);
}

bool ReturnTaskData::isMissionCompleted(int phaseId, int mission) const {
    return getMissionCompleteProgress(phaseId, mission) >= requiredCompletions(phaseId, mission);
}

bool ReturnTaskData::isMissionExecutable(int phaseId, int mission) const {
    return isPhaseUnlocked(phaseId) && !isMissionCompleted(phaseId, mission) &&
           (mission == 0 || isMissionCompleted(phaseId, mission - 1));
}

// Gives the answers of the single-mission queries in one pass. With step 1, times 2 and three
// missions requiring 3 each, mission 0 is completed at 3, mission 1 is executable at 2, and
// mission 2 is closed at 0 because the one before it is not completed.
std::vector<ReturnTaskData::MissionState> ReturnTaskData::missionStates(int phaseId) const {
    const int n = KTStatic::shared()->getTaskPhaseMissionCount(phaseId);
    std::vector<MissionState> out(static_cast<size_t>(std::max(0, n)));
    const std::vector<const Json::Value*> fields = KTStatic::shared()->getTaskMissionFields(phaseId);
    const Json::Value* entry = entryOf(phaseId);
    const bool unlocked = entry || isPhaseUnlocked(phaseId);
    const int step = entry ? kt::json::intAt(*entry, "step") : 0;
    const int times = entry ? kt::json::intAt(*entry, "times") : 0;
    for (size_t i = 0; i < out.size(); ++i) {
        MissionState& m = out[i];
        const int mission = static_cast<int>(i);
        // The fields lie flat, four to a mission, so mission 2 has its requirement at index 8.
        // Past the end of the list the requirement is 0, which makes the mission completed.
        m.required = 4 * i < fields.size() ? kt::json::toInt(*fields[4 * i]) : 0;
        m.progress = !entry || step < mission ? 0 : step == mission ? times : m.required;
        m.completed = m.progress >= m.required;
        m.executable = unlocked && !m.completed && (i == 0 || out[i - 1].completed);
    }
    return out;
}

bool ReturnTaskData::isBossMissionExecutable(int phaseId) const {
    const int last = KTStatic::shared()->getTaskPhaseMissionCount(phaseId) - 1;
    return getMissionCompleteProgress(phaseId, last) == requiredCompletions(phaseId, last);
}

int ReturnTaskData::getLatestUnlockedPhase(int chapterId) const {
    // The chapter id matters only when the list is empty. Otherwise the last entry answers, so
    // phaseList has to keep its order.
    const int n = kt::json::size(phaseList);
    if (n > 0) return kt::json::intAt(kt::json::element(phaseList, n - 1), "phase_id");
    const std::vector<int> phases = KTStatic::shared()->getTaskPhasesByChapter(chapterId);
    return phases.empty() ? 0 : phases.front();
}

int ReturnTaskData::getBossMissionFreeTimes(int phaseId) const {
    const Json::Value* entry = entryOf(phaseId);
    return entry ? kt::json::intAt(*entry, "free_challenges") : -1;
}

// ---- reply readers --------------------------------------------------------------------------

bool ReturnTaskData::returnTaskData(TMInputStream* s) {
    Json::Value list(Json::arrayValue);
    // The size check takes its product in 64 bits: a count of 178956971 times 24 would wrap to 8
    // in 32 bits and pass.
    const int n = s->readInt();
    // A count the bytes cannot hold is a cut reply, not a shorter list.
    if (s->isOverrun() || n < 0 || static_cast<int64_t>(n) * kEntryBytes > s->getRemain()) return false;
    for (int i = 0; i < n; ++i) {
        Json::Value entry(Json::objectValue);
        s->readInt();
        for (const char* key : {"phase_id", "is_completed", "step", "times", "free_challenges"})
            entry[key] = s->readInt();
        list.append(entry);
    }
    if (s->isOverrun()) return false;
    phaseList = list;
    return true;
}

bool ReturnTaskData::returnTaskMissionExecuteData(TMInputStream* s) {
    MissionReply m;
    m.delta["energy"] = s->readInt();
    m.delta["stamina"] = s->readInt();
    s->readInt();
    m.expGet = s->readInt();
    m.delta["level"] = s->readInt();
    m.delta["exp"] = s->readInt();
    m.silverGet = s->readInt();
    m.delta["silver"] = s->readInt();
    s->readInt();
    m.dropType = s->readInt();
    // The drop type of a cut reply must not pick a layout, so the overrun is asked before
    // readDrop.
    if (s->isOverrun() || !readDrop(s, m)) return false;
    s->readInt();
    s->readInt();
    m.step = s->readInt();
    m.times = s->readInt();
    if (s->isOverrun()) return false;

    Json::Value reward(Json::objectValue);
    reward["exp_get"] = m.expGet;
    reward["silver_get"] = m.silverGet;
    reward["drop_type"] = m.dropType;
    // From here on the player record changes and nothing takes it back, so applyDrop has to stay
    // behind the last overrun check.
    reward["drop_data"] = applyDrop(m);
    for (Json::Value& entry : phaseList) {
        // Without an entry for the phase the progress is dropped, yet the reward and the player
        // values still apply.
        if (kt::json::intAt(entry, "phase_id") != currentPhase) continue;
        entry["step"] = m.step;
        entry["times"] = m.times;
    }
    // The level-up (34) and the player-changed message (6) wait for the roulette.
    ReturnBaseData::instance()->updatePlayer(m.delta, true);
    missionReward = reward;
    KTStatic::missionOnCompleted(phaseLabel(currentPhase).c_str());
    return true;
}

bool ReturnTaskData::returnTaskBossMissionExecuteData(TMInputStream* s) {
    s->readInt();
    const int progress = s->readInt();
    const int step = s->readInt();
    const int times = s->readInt();
    if (s->isOverrun()) return false;

    // The result comes from the battle data, so the battle block of the reply has to be read
    // before this.
    const bool won = ReturnWarsProcessData::shared()->isLastFightWin();
    for (Json::Value& entry : phaseList) {
        if (kt::json::intAt(entry, "phase_id") != currentPhase) continue;
        entry["step"] = step;
        entry["times"] = times;
        // Once 1, the mark stays: losing a repeat of a phase already won does not take it back.
        if (kt::json::intAt(entry, "is_completed") != 1) entry["is_completed"] = won ? 1 : 0;
        if (bossRetry == 1) entry["free_challenges"] = std::max(0, kt::json::intAt(entry, "free_challenges") - 1);
    }
    ReturnBaseData* record = ReturnBaseData::instance();
    const bool hero = record->heroTaskMode != 0;
    const int stored = hero ? record->getheroTaskProgress() : record->getTaskProgress();
    // A number other than the stored one is the id of a newly opened phase, which gets a fresh
    // entry with one free challenge. Storing it keeps the next reply with the same number from
    // adding the entry again.
    if (progress != stored) {
        if (hero) {
            record->setheroTaskProgress(progress);
        } else {
            record->setTaskProgress(progress);
        }
        Json::Value entry(Json::objectValue);
        entry["phase_id"] = progress;
        entry["free_challenges"] = 1;
        entry["is_completed"] = 0;
        entry["step"] = 0;
        entry["times"] = 0;
        if (!phaseList.isArray()) phaseList = Json::Value(Json::arrayValue);
        phaseList.append(entry);
    }
    // Phase 12 is reported as 12Boss, apart from the plain 12 of its ordinary missions.
    const std::string label = TMFormat("%d%s", currentPhase, "Boss");
    if (won) {
        KTStatic::missionOnCompleted(label.c_str());
    } else {
        KTStatic::missionOnFailed(label.c_str(), "能力不足");
    }
    return true;
}

bool ReturnTaskData::returnTaskBuyBossFreeTimes(TMInputStream* s) {
    const int gold = s->readInt();
    std::vector<int> frees;
    for (int i = 0; i < kt::json::size(phaseList); ++i) {
        if (kt::json::intAt(kt::json::element(phaseList, i), "phase_id") == currentPhase) frees.push_back(s->readInt());
    }
    if (s->isOverrun()) return false;
    Json::Value delta(Json::objectValue);
    delta["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(delta, false);
    KTStatic::statisticsGold("刷新任务关底", static_cast<float>(gold), 1);
    // The second pass meets the same entries as the one that filled frees, so next stays in range
    // as long as phaseList and currentPhase do not change in between.
    size_t next = 0;
    for (Json::Value& entry : phaseList) {
        if (kt::json::intAt(entry, "phase_id") == currentPhase) entry["free_challenges"] = frees[next++];
    }
    return true;
}
