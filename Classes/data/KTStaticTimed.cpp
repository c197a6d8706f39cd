// Noodle-meal windows, trial-tower stages, ship-master rewards, building lists, unlock
// levels and treasure boxes.
#include <cstdlib>
#include <ctime>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

// Today's bound of a window edge [hour, minute], on the date and second of the server time.
bool boundToday(const Json::Value& edge, int serverTime, time_t& out) {
    if (!edge.isArray()) return false;
    time_t now = static_cast<time_t>(serverTime);
    std::tm local{};
    // The hours of a window are read in the time zone of the device, since the date is broken down
    // and put together again as local time.
    if (!localtime_r(&now, &local)) return false;
    local.tm_hour = kt::json::toInt(element(edge, 0));
    local.tm_min = kt::json::toInt(element(edge, 1));
    // The seconds are left as they were: at 15:20:37 the edge [12, 0] becomes 12:00:37. When the
    // tested time is the server time itself, the whole closing minute therefore still counts as
    // inside.
    out = std::mktime(&local);
    return out != static_cast<time_t>(-1);
}

bool windowBounds(const Json::Value& window, int serverTime, time_t& start, time_t& end) {
    // When the second edge fails, start may already be written, so both outputs count only after a
    // true result.
    return window.isArray() && boundToday(element(window, 0), serverTime, start) &&
           boundToday(element(window, 1), serverTime, end);
}

std::function<Json::Value()>& trialTowerSource() {
    // One source serves the whole program. Being local to the function, it is made on first use
    // and does not depend on the order in which files initialise their statics.
    static std::function<Json::Value()> source;
    return source;
}

Json::Value currentTrialTower() {
    auto& source = trialTowerSource();
    // Calling an empty std::function throws, so without a registered source the tower is a null
    // value.
    return source ? source() : Json::Value();
}

}  // namespace

bool KTStatic::isTimeInLamianRange(int time, int window) const {
    time_t start = 0;
    time_t end = 0;
    const Json::Value& w = element(getConfigJson("specialRecovery"), window);
    // The day comes from the server clock and not from the time being tested, so a moment of
    // yesterday at the right hour is outside. Both ends belong to the window.
    if (!windowBounds(w, ReturnBaseData::instance()->getCurrentServerTime(), start, end)) return false;
    return start <= time && time <= end;
}

int KTStatic::getTimeInLamianRange(int time) const {
    int n = kt::json::size(getConfigJson("specialRecovery"));
    for (int i = 0; i < n; ++i) {
        // Where windows overlap, the earlier one in the list is returned.
        if (isTimeInLamianRange(time, i)) return i;
    }
    return -1;
}

// Expects the windows in order of their start, since the first one that fits ends the search. A
// window whose edges cannot be read is skipped.
int KTStatic::getNextLaMianRange() const {
    const Json::Value& windows = getConfigJson("specialRecovery");
    int n = windows.isArray() ? static_cast<int>(windows.size()) : 0;
    int now = ReturnBaseData::instance()->getCurrentServerTime();
    for (int i = 0; i < n; ++i) {
        time_t start = 0;
        time_t end = 0;
        if (!windowBounds(element(windows, i), now, start, end)) continue;
        if (start > now) return i;
        // Inside a window the answer is the one after it, wrapping round: in the second of two
        // windows, (1 + 1) % 2 gives 0.
        if (start <= now && now <= end) return (i + 1) % n;
    }
    // With every window of today over, the next is the first one of the following day; an empty
    // list gives 0 as well.
    return 0;
}

// ---- trial tower -----------------------------------------------------------------------

void KTStatic::setTrialTowerSource(std::function<Json::Value()> source) { trialTowerSource() = std::move(source); }

const Json::Value& KTStatic::stageTable(const Json::Value& tower) const {
    int mode = intAt(member(tower, "base"), "current_mode");
    // Mode 0 has its own stage table and every other mode shares the second. The reward, buff and
    // next-day readers all choose their rows here, so they agree on the mode.
    return mode == 0 ? table(KTTable::Bb0) : table(KTTable::Bb1);
}

std::vector<bool> KTStatic::get_bb_RewardLevelJson(const Json::Value& tower) const {
    const Json::Value& rows = stageTable(tower);
    std::vector<bool> flags;
    for (int i = 0; rows.isArray() && i < static_cast<int>(rows.size()); ++i)
        flags.push_back(kt::json::size(member(element(rows, i), "rewards")) > 0);
    return flags;
}

std::vector<bool> KTStatic::get_bb_HoneBuffJson(const Json::Value& tower) const {
    const Json::Value& rows = stageTable(tower);
    std::vector<bool> flags;
    for (int i = 0; rows.isArray() && i < static_cast<int>(rows.size()); ++i)
        flags.push_back(intAt(element(rows, i), "canGetBuff") != 0);
    return flags;
}

int KTStatic::getHaveLastRewardLevel(int stage, const Json::Value& tower) const {
    std::vector<bool> flags = get_bb_RewardLevelJson(tower);
    // The search includes the stage itself, so 0 means either a reward right here or none ahead.
    // From stage 3 with the next reward at row 5 the result is 2. A negative stage starts at row
    // 0, but the distance is still counted from the stage: -1 to row 0 is 1.
    for (int i = stage < 0 ? 0 : stage; i < static_cast<int>(flags.size()); ++i) {
        if (flags[static_cast<size_t>(i)]) return kt::clamped::sub(i, stage);
    }
    return 0;
}

// Unlike the reward search this starts one row after the stage, so a distance is at least 1 and 0
// means only that no buff lies ahead.
int KTStatic::getHaveLastBuffLevel(int stage, const Json::Value& tower) const {
    std::vector<bool> flags = get_bb_HoneBuffJson(tower);
    // The stage is the server's; one past INT_MAX has no stage.
    for (int i = stage < 0 ? 0 : kt::clamped::add(stage, 1); i < static_cast<int>(flags.size()); ++i) {
        if (flags[static_cast<size_t>(i)]) return kt::clamped::sub(i, stage);
    }
    return 0;
}

Json::Value KTStatic::getNextDayBuff(const Json::Value& tower) const {
    int best = intAt(member(tower, "current"), "last_day_best");
    const Json::Value& plus = member(element(stageTable(tower), kt::clamped::row(best)), "lastDayPlus");
    Json::Value out(Json::arrayValue);
    for (int i = 0; plus.isArray() && i < static_cast<int>(plus.size()); ++i) {
        // Both values are wrapped in lists of one, and zeros are kept: a "lastDayPlus" of [5, 0]
        // gives {"type": [5], "id": [0]} and {"type": [0], "id": [1]}, the id being the place in
        // the list.
        Json::Value entry(Json::objectValue);
        entry["type"].append(element(plus, i));
        entry["id"].append(i);
        out.append(entry);
    }
    return out;
}

// The forms without a tower ask the registered source anew at each call and keep nothing between
// calls.
std::vector<bool> KTStatic::get_bb_RewardLevelJson() const { return get_bb_RewardLevelJson(currentTrialTower()); }
std::vector<bool> KTStatic::get_bb_HoneBuffJson() const { return get_bb_HoneBuffJson(currentTrialTower()); }
int KTStatic::getHaveLastRewardLevel(int stage) const { return getHaveLastRewardLevel(stage, currentTrialTower()); }
int KTStatic::getHaveLastBuffLevel(int stage) const { return getHaveLastBuffLevel(stage, currentTrialTower()); }
Json::Value KTStatic::getNextDayBuff() const { return getNextDayBuff(currentTrialTower()); }

// ---- ship master ---------------------------------------------------------------------------

Json::Value KTStatic::getRewardByShipMaster(int number, int flag) const {
    // The number is a key in the first table but a row counted from 0 in the second, so the two
    // are not interchangeable.
    const Json::Value& source = flag == 0 ? member(member(table(KTTable::Boatbigwork), number), "rewardFront")
                                          : member(element(table(KTTable::Boatbigworkreward), number), "reward");
    Json::Value out(Json::arrayValue);
    for (int i = 0; source.isArray() && i < static_cast<int>(source.size()); ++i) {
        const Json::Value& v = element(source, i);
        // The first two places may hold bare amounts, which become [id, amount] pairs so that the
        // result has one shape; an amount of 0 adds nothing. For example [100, 0, [[7, 2]]]
        // becomes [[49108, 100], [7, 2]].
        if (i <= 1 && v.isNumeric() && kt::json::toInt(v) != 0) {
            Json::Value pair(Json::arrayValue);
            pair.append(i == 0 ? 49108 : 49113);
            pair.append(kt::json::toInt(v));
            out.append(pair);
        } else if (v.isArray()) {
            // A list, at whatever place it stands, already holds pairs and is flattened by one
            // level.
            for (const Json::Value& pair : v) out.append(pair);
        }
    }
    return out;
}

// ---- buildings and unlock levels -------------------------------------------------------

void KTStatic::buildBuildingList(std::vector<Json::Value>& list, bool business) {
    const Json::Value& buildings = table(KTTable::Building);
    if (!buildings.isObject()) return;
    for (auto it = buildings.begin(); it != buildings.end(); ++it) {
        // The first row of a building decides its type for all its levels.
        const Json::Value& first = element(*it, 0);
        int type = intAt(first, "type");
        if (business ? type != 1 : (type != 2 && type != 3)) continue;
        int id = std::atoi(it.name().c_str());
        bool listed = false;
        // Compares with the "index" written below, so an id already in the list is not added a
        // second time.
        for (const Json::Value& r : list) listed = listed || intAt(r, "index") == id;
        if (listed) continue;
        // The table is read-only, so "index" goes into a copy.
        Json::Value record = first;
        record["index"] = id;
        list.push_back(std::move(record));
    }
}

const std::vector<Json::Value>& KTStatic::getBizBuildingList() {
    // Built at the first request and then reused. An empty list counts as not built, so the table
    // is walked again at the next call.
    if (bizBuildingList_.empty()) buildBuildingList(bizBuildingList_, true);
    return bizBuildingList_;
}

const std::vector<Json::Value>& KTStatic::getBattleBuildingList() {
    if (battleBuildingList_.empty()) buildBuildingList(battleBuildingList_, false);
    return battleBuildingList_;
}

Json::Value KTStatic::getUnlockedBuildingsByLevel(int level) const {
    Json::Value out(Json::arrayValue);
    const Json::Value& buildings = table(KTTable::Building);
    if (!buildings.isObject()) return out;
    for (auto it = buildings.begin(); it != buildings.end(); ++it) {
        int id = std::atoi(it.name().c_str());
        // These three buildings are never reported as unlocked.
        if (id == 92000 || id == 92020 || id == 92303) continue;
        const Json::Value& rows = *it;
        if (!rows.isArray()) continue;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            // The limit must equal the level, so the result is what opens at exactly this level,
            // not all that is open by then. Limits of [1, 5, 5] with level 5 give two entries for
            // one building, with "building_level" 1 and 2, the rows counted from 0.
            if (intAt(element(rows, r), "limit") != level) continue;
            Json::Value entry(Json::objectValue);
            entry["building"] = id;
            entry["name"] = member(element(rows, 0), "name");
            entry["building_level"] = r;
            out.append(entry);
        }
    }
    return out;
}

int KTStatic::getRequiredLevelForBuildingAtIndex(int slot) const {
    for (int m = 1; m < 150; ++m) {
        // Slots count from 0, so slot 2 needs a level with at least 3 building slots. Levels 1 to
        // 149 are tried, and 150 is the answer when none of them is enough.
        if (intAt(getLevelJson(m - 1), "buildingSlots") > slot) return m;
    }
    return 150;
}

int KTStatic::getSlotUnlockLevel(int heroSlots) const {
    int n = kt::json::size(table(KTTable::User));
    for (int m = 1; m <= n; ++m) {
        // Finds the first level that gives more hero slots than the number passed in; -1 says that
        // no row of the table does.
        if (intAt(getLevelJson(m - 1), "heroSlots") > heroSlots) return m;
    }
    return -1;
}

int KTStatic::getFirstUnlockPetLevel() const {
    const Json::Value& vip = table(KTTable::Vip);
    for (int i = 0; vip.isArray() && i < static_cast<int>(vip.size()); ++i) {
        if (intAt(element(vip, i), "unlockPetLevel") != 0) return i;
    }
    return 0;
}

// ---- boxes -------------------------------------------------------------------------------

int KTStatic::getKeyByBox(int boxType) {
    // The box numbers 0, 1 and 2 mean the same box here, in getBoxTypeStr and in getBoxRewardList,
    // so a new box needs a case in all three.
    switch (boxType) {
    case 0: return 47108;
    case 1: return 47109;
    case 2: return 47110;
    default: return -1;
    }
}

std::string KTStatic::getBoxTypeStr(int boxType) {
    switch (boxType) {
    case 0: return "铜";
    case 1: return "银";
    case 2: return "金";
    default: return std::string();
    }
}

const Json::Value& KTStatic::getBoxRewardList(int boxType) const {
    const Json::Value& chest = table(KTTable::Chest);
    switch (boxType) {
    case 0: return member(chest, "copper");
    case 1: return member(chest, "silver");
    case 2: return member(chest, "gold");
    default: return kt::json::null();
    }
}
