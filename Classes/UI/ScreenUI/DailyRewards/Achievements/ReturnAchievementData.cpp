/*
 * Parses the achievement replies into JSON lists, marks claimed tasks in them and answers lookups
 * and badge counts. The readers fill local values and assign the members only after the stream
 * proved long enough. The claim setters depend on selectedTaskId being set beforehand.
 * growthGroups holds copies cut from growthTasks, so every change to that list is followed by a
 * rebuild. The badge count joins the rows of the static table "g_task_2" with the server's daily
 * records by id.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// Values of a row's "id" in "g_task_2", not positions in the table.
constexpr int kNeverListedRow = 19;
constexpr int kNuclearWarRow = 21;

// Reads `count` records of `fields` ints each (the first dropped) into an array under
// the names given; false when the reply was cut.
bool readRecords(TMInputStream* s, const std::vector<const char*>& names, Json::Value& out) {
    out = Json::Value(Json::arrayValue);
    // The smallest size of one record in bytes, 4 per int with the dropped one included: 16 for
    // the three daily names, 20 for the four growth names.
    const unsigned n = s->readCount(static_cast<unsigned>(4 * (names.size() + 1)));
    for (unsigned i = 0; i < n; ++i) {
        // The dropped int still has to be read, or every later field would shift by one. The names
        // must stand in stream order.
        s->readInt();
        Json::Value record(Json::objectValue);
        for (const char* name : names) record[name] = s->readInt();
        if (s->isOverrun()) return false;
        out.append(record);
    }
    // Also covers a count of 0, where the check inside the loop never ran. On failure `out` may
    // hold the earlier records, so callers pass a local.
    return !s->isOverrun();
}

bool readBoxes(TMInputStream* s, Json::Value& out) {
    out = Json::Value(Json::arrayValue);
    const unsigned m = s->readCount();
    for (unsigned i = 0; i < m; ++i) out.append(s->readInt());
    return !s->isOverrun();
}

// Goes through the whole list without stopping, so duplicates of an id are all marked and a lookup
// gives the same answer whichever of them it picks.
void markReceived(Json::Value& list, int id) {
    if (!list.isArray()) return;
    for (Json::Value& record : list)
        if (kt::json::intAt(record, "id") == id) record["receive"] = 1;
}

// Has no early exit, so a later match overwrites an earlier one: of two records with id 7 and
// progress 1, then 3, the copy returned has progress 3.
Json::Value lastWithId(const Json::Value& list, int id) {
    Json::Value found;
    if (!list.isArray()) return found;
    for (const Json::Value& task : list)
        if (kt::json::has(task, "id") && kt::json::intAt(task, "id") == id) found = task;
    return found;
}

}  // namespace

bool ReturnAchievementData::dailyTaskDataInit(TMInputStream* s) {
    if (!s) return false;
    Json::Value tasks, boxes;
    if (!readRecords(s, {"id", "progress", "receive"}, tasks)) return false;
    const int score = s->readInt();
    if (s->isOverrun() || !readBoxes(s, boxes)) return false;
    dailyTasks = tasks;
    dayScore = score;
    boxStates = boxes;
    TMPrintJson("scoreData", boxStates);
    TMPrintJson("dailyTaskData", dailyTasks);
    return true;
}

bool ReturnAchievementData::growUpTaskDataInit(TMInputStream* s) {
    if (!s) return false;
    Json::Value tasks;
    if (!readRecords(s, {"type", "id", "progress", "receive"}, tasks)) return false;
    growthTasks = tasks;
    // Must follow the assignment, since the rebuild reads growthTasks.
    rebuildGrowthGroups();
    TMPrintJson("growUpTaskData", growthTasks);
    return true;
}

bool ReturnAchievementData::collectionTaskDataInit(TMInputStream* s) {
    if (!s) return false;
    Json::Value tasks(Json::arrayValue);
    // At least the unused field, the id, the count and "receive" per record.
    const unsigned n = s->readCount(16);
    for (unsigned i = 0; i < n; ++i) {
        s->readInt();
        Json::Value record(Json::objectValue);
        record["id"] = s->readInt();
        const unsigned k = s->readCount();
        // Here "progress" is an array, unlike the single int of the other lists. With k at 0 the
        // key is never touched, so the record has no "progress" at all.
        for (unsigned j = 0; j < k; ++j) record["progress"].append(s->readInt());
        record["receive"] = s->readInt();
        if (s->isOverrun()) return false;
        tasks.append(record);
    }
    if (s->isOverrun()) return false;
    companionTasks = tasks;
    TMPrintJson("collectionTaskData", companionTasks);
    return true;
}

// Cuts the list wherever the type differs from the record before: types 1, 1, 2, 1 give three
// groups, the last a second one of type 1. `first` keeps an empty group from being pushed ahead of
// the first record.
void ReturnAchievementData::rebuildGrowthGroups() {
    growthGroups.clear();
    Json::Value group(Json::arrayValue);
    bool first = true;
    int type = 0;
    if (growthTasks.isArray()) {
        for (const Json::Value& record : growthTasks) {
            const int t = kt::json::intAt(record, "type");
            if (!first && t != type) {
                growthGroups.push_back(group);
                group = Json::Value(Json::arrayValue);
            }
            first = false;
            type = t;
            group.append(record);
        }
    }
    // The last run has no type change after it to push it. An empty list therefore yields one
    // empty group, which is why lookups test for empty before reading group[0].
    growthGroups.push_back(group);
}

void ReturnAchievementData::setDailyTaskReceive() { markReceived(dailyTasks, selectedTaskId); }

void ReturnAchievementData::setGrowUpReceive() {
    markReceived(growthTasks, selectedTaskId);
    // The groups hold copies, so without this they would still show the task as unclaimed.
    rebuildGrowthGroups();
}

void ReturnAchievementData::setCollectionReceive() { markReceived(companionTasks, selectedTaskId); }

bool ReturnAchievementData::onFetchAttachments(TMInputStream* s) {
    // The mail's reader, without the free-gold statistics and without touching any mail.
    return ReturnMessageData::readRewardBundle(s, false);
}

bool ReturnAchievementData::receiveDayScoreReward(TMInputStream* s) {
    if (!s) return false;
    const int score = s->readInt();
    Json::Value boxes;
    if (s->isOverrun() || !readBoxes(s, boxes)) return false;
    // A bundle cut before its totals changes nothing, and then neither do the boxes.
    if (!onFetchAttachments(s)) return false;
    // Score and boxes are stored only now, after the bundle behind them in the stream was
    // accepted.
    dayScore = score;
    boxStates = boxes;
    return true;
}

Json::Value ReturnAchievementData::getDailyTaskData(int id) const { return lastWithId(dailyTasks, id); }

Json::Value ReturnAchievementData::getCollectionTaskData(int id) const { return lastWithId(companionTasks, id); }

Json::Value ReturnAchievementData::getGrowUpTaskDataById(int id) const {
    if (growthTasks.isArray())
        for (const Json::Value& task : growthTasks)
            if (kt::json::intAt(task, "id") == id) return task;
    return Json::Value();
}

// Looking at group[0] is enough, as a group holds a single type. If a type comes back later in the
// list, its second group is not reached.
Json::Value ReturnAchievementData::getGrowUpTaskDataByType(int type) const {
    for (const Json::Value& group : growthGroups)
        if (group.isArray() && !group.empty() && kt::json::intAt(group[0], "type") == type) return group;
    return Json::Value();
}

// 0 also stands for a value that is not an array, such as the null of a failed group lookup.
int ReturnAchievementData::getNoReceiveId(const Json::Value& group) {
    if (!group.isArray()) return 0;
    for (const Json::Value& record : group)
        if (kt::json::intAt(record, "receive") == 0) return kt::json::intAt(record, "id");
    return 0;
}

// The pointers lead into dailyTasks itself. Marking a record received edits it in place and keeps
// them valid; a new daily reply replaces the list and does not.
std::unordered_map<int, const Json::Value*> ReturnAchievementData::dailyRecordsById() const {
    std::unordered_map<int, const Json::Value*> byId;
    if (!dailyTasks.isArray()) return byId;
    // The last record of an id is the one that counts.
    for (const Json::Value& task : dailyTasks)
        if (kt::json::has(task, "id")) byId[kt::json::intAt(task, "id")] = &task;
    return byId;
}

// Builds the id map anew on each call. A loop over many rows should build it once and use the
// overload that takes the record, as claimableDailyTasks does.
bool ReturnAchievementData::dailyRowListed(const Json::Value& row, int playerLevel) const {
    const std::unordered_map<int, const Json::Value*> byId = dailyRecordsById();
    const auto it = byId.find(kt::json::intAt(row, "id"));
    return dailyRowListed(row, playerLevel, it == byId.end() ? kt::json::null() : *it->second, nuclearWarShown());
}

bool ReturnAchievementData::nuclearWarShown() {
    // Only the exact text "off" hides the row.
    return kt::json::stringAt(KTReadFile::shared()->getOnlineConfig(), "renjiedazha") != "off";
}

bool ReturnAchievementData::dailyRowListed(const Json::Value& row, int playerLevel, const Json::Value& record,
                                           bool nuclearWar) {
    const int id = kt::json::intAt(row, "id");
    if (id == kNeverListedRow) return false;
    if (id == kNuclearWarRow && !nuclearWar) return false;
    // A player exactly at the required level gets the row: level 10 passes a "req_level" of 10,
    // level 9 does not.
    if (playerLevel < kt::json::intAt(row, "req_level")) return false;
    return kt::json::intAt(record, "receive") == 0;
}

int ReturnAchievementData::claimableDailyTasks(int playerLevel) const {
    const std::unordered_map<int, const Json::Value*> byId = dailyRecordsById();
    const bool nuclearWar = nuclearWarShown();
    int n = 0;
    for (const Json::Value& row : KTStatic::shared()->table("g_task_2")) {
        const auto it = byId.find(kt::json::intAt(row, "id"));
        const Json::Value& record = it == byId.end() ? kt::json::null() : *it->second;
        if (!dailyRowListed(row, playerLevel, record, nuclearWar)) continue;
        // Reaching the condition is enough: progress 3 of 3 counts, 2 of 3 does not. Tasks already
        // received were dropped by the listing rule above.
        if (kt::json::intAt(record, "progress") >= kt::json::intAt(row, "cond")) ++n;
    }
    return n;
}
