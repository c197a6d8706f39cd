// Records, fields, texts and configuration values of the static tables.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::member;

// The record getters return references rather than copies, so a caller that keeps a record longer
// than its table stays loaded has to copy it.
const Json::Value& KTStatic::getItemJson(int id) const { return member(table(KTTable::Item), id); }
const Json::Value& KTStatic::getHeroJson(int id) const { return member(table(KTTable::Hero), id); }
const Json::Value& KTStatic::getGemJson(int id) const { return member(table(KTTable::Gem), id); }
const Json::Value& KTStatic::getPetJson(int id) const { return member(table(KTTable::Pet), id); }
const Json::Value& KTStatic::getBuildingJson(int id) const { return member(table(KTTable::Building), id); }
const Json::Value& KTStatic::getSkillMeta(int id) const { return member(table(KTTable::Skill), id); }
// Takes a row counted from 0, not a level: the row of level m is m - 1, which is how
// getRequiredLevelForBuildingAtIndex and getSlotUnlockLevel call it.
const Json::Value& KTStatic::getLevelJson(int row) const { return kt::json::element(table(KTTable::User), row); }
const Json::Value& KTStatic::getGameBaseJson(const char* key) const { return member(table(KTTable::Gamebase), key); }

// Swaps a boss pet's id for the one paired with it in the configured list of [id, replacement]
// pairs; the first matching pair wins. An id outside the boss range, or a boss id without a pair,
// comes back unchanged, so the result can be used without checking whether a swap took place.
int KTStatic::getPetBossIndex(int index) const {
    // Compared without subtracting, so an id near INT_MIN cannot overflow.
    if (index < kFirstBossPet || index >= kFirstBossPet + kBossPetCount) return index;
    const Json::Value& pairs = getGameBaseJson("bossPetIndex");
    for (int i = 0; i < kt::json::size(pairs); ++i) {
        const Json::Value& pair = kt::json::element(pairs, i);
        // A row that is not a list of at least two values is passed over, so one bad row does not
        // end the search.
        if (!pair.isArray() || pair.size() < 2) continue;
        if (kt::json::toInt(kt::json::element(pair, 0)) == index) return kt::json::toInt(kt::json::element(pair, 1));
    }
    return index;
}
const Json::Value& KTStatic::getConfigJson(const char* key) const { return member(table(KTTable::Config), key); }

const KTRecordsByStar& KTStatic::getStarKeyedJson(int kind) const {
    // The result is a reference, so an unknown kind needs an empty map that outlives the call.
    static const KTRecordsByStar none;
    switch (kind) {
    case 0: return weaponsByStar_;
    case 1: return armoursByStar_;
    case 2: return heroesByStar_;
    case 33: return cowriesByStar_;
    default: return none;
    }
}

std::string KTStatic::getTipByID(int id) const {
    const Json::Value& tip = member(table(KTTable::Tip), id);
    // A tip that is missing or not a text gives this fixed marker, so the result is not empty for
    // an unknown id.
    return tip.isString() ? tip.asString() : std::string("NO_TIP_ASK_VEK");
}

std::string KTStatic::getMessageTemplateByID(int id) const {
    return kt::json::toString(member(table(KTTable::Report), id));
}

std::string KTStatic::getIndexName(int id) const {
    // Id 0 means no card here and gives an empty name before any table is asked.
    if (id == 0) return std::string();
    return getCardJsonByString(getCardType(id), id, "name");
}

namespace {

// The record a kind's integer and JSON forms read from; null for kinds without one.
const Json::Value& plainRecord(const KTStatic& s, int kind, int id) {
    // Five kinds share the item table and the record's own type is not checked, so one item id
    // gives the same record under kind 0 as under kind 4. Kind 3 has no case and reads as null;
    // the text and JSON forms below handle it themselves.
    switch (kind) {
    case 0:
    case 1:
    case 4:
    case 33:
    case 100: return s.getItemJson(id);
    case 2: return s.getHeroJson(id);
    case 6: return s.getBuildingJson(id);
    case 7: return s.getSkillMeta(id);
    case 9: return s.getGemJson(id);
    default: return kt::json::null();
    }
}

}  // namespace

int KTStatic::getCardJsonByInt(int kind, int id, const char* field) const {
    return kt::json::toInt(member(plainRecord(*this, kind, id), field));
}

// The prepared star map is asked first; a hero it does not hold falls back to the "star" of its
// record.
int KTStatic::getHeroStar(int id) const {
    const auto found = heroStars_.find(id);
    return found != heroStars_.end() ? found->second : getCardJsonByInt(2, id, "star");
}

float KTStatic::getCardJsonByFloat(int kind, int id, const char* field) const {
    return static_cast<float>(kt::json::toDouble(member(plainRecord(*this, kind, id), field)));
}

std::string KTStatic::getCardJsonByString(int kind, int id, const char* field) const {
    switch (kind) {
    // Pet and building records are lists of rows, so their texts come from the first row, whatever
    // level the caller has in mind.
    case 3: return kt::json::toString(member(kt::json::element(getPetJson(id), 0), field));
    case 6: return kt::json::toString(member(kt::json::element(getBuildingJson(id), 0), field));
    default: return kt::json::toString(member(plainRecord(*this, kind, id), field));
    }
}

const Json::Value& KTStatic::getCardJsonByJson(int kind, int id, const char* field) const {
    switch (kind) {
    // For a pet, a null field asks for the whole record; a named field gives null.
    case 3: return field ? kt::json::null() : getPetJson(id);
    case 7: return kt::json::null();
    default: return member(plainRecord(*this, kind, id), field);
    }
}

// ---- task tables -----------------------------------------------------------------------

const Json::Value& KTStatic::taskTable() const {
    // The mode is read at each call, so the same phase id can name a different record once
    // heroTaskMode changes. Do not carry a phase record across a change of mode.
    return ReturnBaseData::instance()->heroTaskMode != 0 ? table(KTTable::Hightask) : table(KTTable::Task);
}

const Json::Value& KTStatic::getTaskPhaseJson(int phaseId) const {
    // This choice has to match the one in taskTable(): otherwise the index would answer from one
    // table and the fallback below from the other.
    const auto& byId = taskPhases_[ReturnBaseData::instance()->heroTaskMode != 0 ? 1 : 0];
    const auto found = byId.find(phaseId);
    // The index holds pointers to phase records, so it must not outlive the table they point into.
    // A phase that is not indexed is looked up by its key.
    return found != byId.end() ? *found->second : member(taskTable(), phaseId);
}

const Json::Value& KTStatic::getTaskBossMissionJson(int phaseId) const {
    return member(getTaskPhaseJson(phaseId), "boss");
}

int KTStatic::getTaskPhaseMissionCount(int phaseId) const {
    const Json::Value& base = member(getTaskPhaseJson(phaseId), "base");
    // "base" is one flat list with four values for each mission: 12 values are 3 missions, and so
    // are 14, because an incomplete group at the end is not counted.
    return base.isArray() ? static_cast<int>(base.size() / 4) : 0;
}

namespace {
// "chapter-mission" from the phase's place among all phases and the mission's, both counted
// from 0; a table's place near the int limit is held there rather than overflowing.
std::string missionLabel(int place, int mission) {
    // Place 0 and mission 2 give "1-3".
    return std::to_string(kt::clamped::add(place, 1)) + "-" + std::to_string(kt::clamped::add(mission, 1));
}
}  // namespace

const Json::Value& KTStatic::getTaskMissionField(int phaseId, int mission, int field) const {
    // The upper bound keeps 4 * mission + field within int: the largest mission allowed,
    // 536870911, with field 3 lands exactly on INT_MAX. Within the bounds, mission 2 and field 1
    // read place 9.
    if (field < 0 || field > 3 || mission < 0 || mission > (INT_MAX - 3) / 4) return kt::json::null();
    return kt::json::element(member(getTaskPhaseJson(phaseId), "base"), 4 * mission + field);
}

std::string KTStatic::getTaskMissionLabel(int phaseId, int mission) const {
    return missionLabel(kt::json::intAt(getTaskPhaseJson(phaseId), "index_in_all"), mission);
}

// Collects the fields of all missions in one walk, for callers that would otherwise look up the
// phase again for every field. Field f of mission m stands at 4 * m + f, and the pointers lead
// into the table, so they are valid only while it stays loaded.
std::vector<const Json::Value*> KTStatic::getTaskMissionFields(int phaseId) const {
    const Json::Value& base = member(getTaskPhaseJson(phaseId), "base");
    std::vector<const Json::Value*> fields;
    if (!base.isArray()) return fields;
    // Each place starts at the shared null value, so a gap in the list leaves a pointer that can
    // still be read.
    fields.assign(base.size(), &kt::json::null());
    for (auto it = base.begin(), end = base.end(); it != end; ++it) {
        if (it.index() < fields.size()) fields[it.index()] = &*it;
    }
    return fields;
}

std::string KTStatic::taskMissionLabel(const Json::Value& phase, int mission) {
    return missionLabel(kt::json::intAt(phase, "index_in_all"), mission);
}

// The result has five elements in every case: the four fields, then the label. A mission below 0
// gives four nulls and still a label.
Json::Value KTStatic::getTaskMissionJson(int phaseId, int mission) const {
    Json::Value out(Json::arrayValue);
    for (int i = 0; i < 4; ++i) out.append(getTaskMissionField(phaseId, mission, i));
    out.append(getTaskMissionLabel(phaseId, mission));
    return out;
}

std::string KTStatic::getTaskPhaseBossMissionIndex(int phaseId) const {
    const Json::Value& phase = getTaskPhaseJson(phaseId);
    // The boss comes after the ordinary missions, so their count is its place counted from 0. With
    // "index_in_all" 2 and 8 values in "base" there are 2 missions, and the boss is "3-3".
    return missionLabel(kt::json::intAt(phase, "index_in_all"), getTaskPhaseMissionCount(phaseId));
}

bool KTStatic::isTaskPhaseTypeAttack(int phaseId) const {
    return kt::json::intAt(getTaskPhaseJson(phaseId), "type") == 0;
}

std::vector<int> KTStatic::getTaskPhasesByChapter(int chapterId) const {
    std::vector<int> ids;
    const Json::Value& phases = taskTable();
    if (!phases.isObject()) return ids;
    for (auto it = phases.begin(); it != phases.end(); ++it) {
        if (kt::json::intAt(*it, "chapterId") == chapterId) ids.push_back(std::atoi(it.name().c_str()));
    }
    // JsonCpp walks an object's keys in text order, where "10" comes before "9"; sorting puts the
    // ids in number order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- growth tasks ----------------------------------------------------------------------

namespace {
const Json::Value& runAt(const std::vector<Json::Value>& runs, int n) {
    // The sign is tested before the cast, because a negative n would turn into a huge size_t.
    return (n >= 0 && static_cast<size_t>(n) < runs.size()) ? runs[static_cast<size_t>(n)] : kt::json::null();
}
}  // namespace

Json::Value KTStatic::getGrowUpTaskDataJsonWithId(int run, int taskId) const {
    const Json::Value& records = runAt(growUpTaskGroups_, run);
    Json::Value found;
    for (int i = 0; i < kt::json::size(records); ++i) {
        const Json::Value& r = kt::json::element(records, i);
        // The search goes on after a match, so with duplicate ids the last record wins, while
        // getGrowUpTaskDataIndexWithId gives the place of the first. Without a match the result
        // stays a null value.
        if (kt::json::intAt(r, "id") == taskId) found = r;
    }
    return found;
}

int KTStatic::getGrowUpTaskDataIndexWithId(int run, int taskId) const {
    const Json::Value& records = runAt(growUpTaskGroups_, run);
    int n = kt::json::size(records);
    for (int i = 0; i < n; ++i) {
        if (kt::json::intAt(kt::json::element(records, i), "id") == taskId) return i;
    }
    // Not found is reported as the number of records, one past the last place, and not as -1; test
    // the result against the size before using it as an index.
    return n;
}

bool KTStatic::getGrowUpTaskDataIsAfterWithId(int run, int taskId) const {
    const Json::Value& records = runAt(growUpTaskGroups_, run);
    int n = kt::json::size(records);
    for (int i = 0; i < n; ++i) {
        // True when the task has a record after it: in a run of 3, a match at place 1 counts and
        // one at place 2 does not. An unknown task gives false.
        if (kt::json::intAt(kt::json::element(records, i), "id") == taskId && i != n - 1) return true;
    }
    return false;
}

// ---- positions, configuration and arrays -------------------------------------------------

int KTStatic::getArrayIndexInAllCards(int id, int kind) const {
    const Json::Value* records = nullptr;
    if (kind == 2) records = &table(KTTable::Hero);
    else if (kind == 0 || kind == 1 || kind == 4 || kind == 33) records = &table(KTTable::Item);
    if (!records || !records->isObject()) return -1;
    int position = 0;
    for (auto it = records->begin(); it != records->end(); ++it) {
        const Json::Value& r = *it;
        const Json::Value& pid = member(r, "pid");
        // A record with a "pid" other than 0 is neither counted nor found.
        if (!pid.isNull() && kt::json::textToInt(pid) != 0) continue;
        int key = std::atoi(it.name().c_str());
        if (kind != 2) {
            int type = kt::json::intAt(r, "type");
            // Kind 4 takes every item type from 2 up, type 33 included; the other item kinds need
            // their exact type.
            if (kind == 4 ? type < 2 : type != kind) continue;
        }
        if (key == id) return position;
        // This test stands after the match on purpose of order: heroes 19980 to 19989 can be found
        // but take up no place. With three heroes counted before it, 19985 gives 3, and so does
        // the next counted hero.
        if (kind == 2 && key >= 19980 && key <= 19989) continue;
        ++position;
    }
    return -1;
}

int KTStatic::getConfigData(const char* name) const {
    if (!name) return 0;
    static const char* const kNames[] = {"friendLimit",         "enemyLimit",     "energyItemLimit", "staminaItemLimit",
                                         "freeChallenges",      "everydaySplits", "unlockPetLevel",  "freeGuagua",
                                         "unlockBuildingLevel", "bloodBattle",    "freeSuperHR"};
    bool known = false;
    for (const char* n : kNames) known = known || std::string(n) == name;
    // A name outside the list gives 0 at every VIP level, so a new setting must be added to kNames
    // before either branch below can answer it.
    if (!known) return 0;

    int vip = ReturnBaseData::instance()->getvip_level();
    // VIP rows start at level 1, so VIP 3 reads row 2. The columns carry the same names that
    // callers pass in.
    if (vip >= 1) return kt::json::intAt(kt::json::element(table(KTTable::Vip), vip - 1), name);

    std::string n = name;
    // Without VIP the values are spread over several configuration sections, some under other
    // keys, so each name is mapped by hand.
    auto config = [this](const char* section, const char* key) { return kt::json::intAt(getConfigJson(section), key); };
    if (n == "friendLimit") return config("social", "friendLimit");
    if (n == "enemyLimit") return config("social", "enemyLimit");
    if (n == "energyItemLimit") return config("itemsCanBeUsedPerDay", "energy");
    if (n == "staminaItemLimit") return config("itemsCanBeUsedPerDay", "stamina");
    if (n == "freeChallenges") return config("pvp", "freeChallenges");
    if (n == "freeGuagua") return config("guaguacard", "everydayfree");
    if (n == "bloodBattle") return config("bloodBattle", "everyDayBloodBattleTimes");
    // Reached by everydaySplits, unlockPetLevel, unlockBuildingLevel and freeSuperHR, which have
    // no value here without VIP.
    return 0;
}

Json::Value KTStatic::finalJson(const Json::Value& array) {
    Json::Value out(Json::arrayValue);
    if (!array.isArray()) return out;
    // Walked in order, not searched by place: a selection can hold thousands of ids.
    for (const Json::Value& v : array) {
        // Zero marks an emptied place. What is kept is appended in its original form, not as the
        // converted int.
        if (kt::json::toInt(v) != 0) out.append(v);
    }
    return out;
}

Json::Value KTStatic::removeOneValue(Json::Value& array, int value) {
    if (array.isArray()) {
        for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
            // Every match is set to 0 in the caller's own array, which keeps its length; only the
            // returned copy is closed up. Removing 5 from [5, 7, 5] leaves [0, 7, 0] behind and
            // returns [7].
            if (kt::json::toInt(array[i]) == value) array[i] = 0;
        }
    }
    return finalJson(array);
}

int KTStatic::GetUtf8LetterNumber(const char* text) {
    if (!text) return 0;
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // Bytes 0x80 to 0xBF continue a UTF-8 character and are not counted, so "铜A", four bytes
        // long, gives 2. The unsigned pointer matters: where char is signed, these bytes would
        // compare as negative numbers.
        if (*p < 0x80 || *p > 0xBF) ++n;
    }
    return n;
}
