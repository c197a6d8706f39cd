// Three small events whose replies the record reads: the cells culture (tasks that take
// cards, items, gems, silver and gold for a reward thing, a limited number of times before
// their end), the noodle meal (a special recovery of
// energy and stamina) and the redeem code (a reward bundle).
#include <utility>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

namespace {

// A culture with empty lists: an unused int, an empty id text, five ints, three counts.
constexpr unsigned int kCultureMinBytes = 40;

// A count, then that many ints, each into list[j]["num"]; no list when the count is 0.
void readNums(TMInputStream* s, Json::Value& culture, const char* list) {
    const unsigned int n = s->readCount(4);
    for (unsigned int j = 0; j < n; ++j) culture[list][j]["num"] = s->readInt();
}

}  // namespace

bool ReturnBaseData::getCellsCultureDataSuccess(TMInputStream* s) {
    if (!s) return false;
    Json::Value cultures(Json::arrayValue);
    // A count the rest cannot hold marks the stream: the list is cut.
    const unsigned int n = s->readCount(kCultureMinBytes);
    for (unsigned int i = 0; i < n; ++i) {
        Json::Value culture(Json::objectValue);
        s->readInt();
        culture["id"] = static_cast<int>(i);
        culture["indexId"] = s->readString();
        for (const char* key : {"endTime", "awardId", "awardNum", "maxTimes", "curTimes"}) culture[key] = s->readInt();
        readNums(s, culture, "silver");
        readNums(s, culture, "gold");
        const unsigned int c = s->readCount(12);
        for (unsigned int j = 0; j < c; ++j) {
            s->readInt();
            culture["item"][j]["index"] = s->readInt();
            culture["item"][j]["num"] = s->readInt();
        }
        if (s->isOverrun()) break;
        cultures.append(culture);
    }
    // A list cut short would open the window on part of the tasks: the list stays as it was.
    if (s->isOverrun()) return false;
    cellsCultureList = std::move(cultures);
    return true;
}

bool ReturnBaseData::cellsCultureSuccess(TMInputStream* s) {
    // Things leave the record and others join it as they are read: the whole reply first,
    // so a cut one changes nothing.
    if (!KTWireScan(s).intList().intList().entries(12).intList().bundle().ok()) return false;
    updateRemovedCards(s);
    updateRemovedItems(s);
    const unsigned int n = readListCount(s, 12);
    for (unsigned int i = 0; i < n; ++i) {
        s->readInt();
        const int index = s->readInt();
        const int amount = s->readInt();
        reduceItemWithNum(index, amount);
    }
    updateRemovedGems(s);
    if (attachmentsReader()) attachmentsReader()(s);
    return true;
}

void ReturnBaseData::removeCellsCultureDataForIndex(int position) {
    if (!cellsCultureList.isArray() || position < 0 || position >= kt::json::size(cellsCultureList)) return;
    Json::Value kept(Json::arrayValue);
    for (int i = 0; i < kt::json::size(cellsCultureList); ++i) {
        if (i != position) kept.append(cellsCultureList[static_cast<Json::ArrayIndex>(i)]);
    }
    cellsCultureList = std::move(kept);
}

bool ReturnBaseData::isCanEatLaMian() const { return recordInt("canEatLaMian") == 1; }

void ReturnBaseData::returnEatLamian(TMInputStream* s) {
    if (!s) return;
    const int energy = s->readInt();
    const int energyLast = s->readInt();
    const int stamina = s->readInt();
    const int staminaLast = s->readInt();
    // Cut short: the player's points are not overwritten with zeros.
    if (s->isOverrun()) return;
    Json::Value points(Json::objectValue);
    points["energy"] = energy;
    baseDataJson["energy_last_recovery_time"] = energyLast;
    points["stamina"] = stamina;
    baseDataJson["stamina_last_recovery_time"] = staminaLast;
    updatePlayer(points, false);
    setLastTimeUseSpecialRecovery(getCurrentServerTime());
    baseDataJson["canEatLaMian"] = 0;
}

void ReturnBaseData::returnCdkeyData(TMInputStream* s) {
    if (attachmentsReader()) attachmentsReader()(s);
}
