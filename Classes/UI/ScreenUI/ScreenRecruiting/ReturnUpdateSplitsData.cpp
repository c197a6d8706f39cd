/*
 * Keeps the pets' countdowns and queued placements and applies pet replies to the player record.
 * Countdown entries arrive from the base block through an installed callback or from a reply that
 * replaces the list, and the lookups here search that list by pet index. Placements form a queue:
 * sending appends one stamped with the server session, and a reply takes the oldest of the current
 * session. placePet then writes the seat into the player's pet list.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"

#include <string>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "framework/TMStream.h"

namespace {

// Squads run from 0 to 5; the number is also the suffix of the seat key.
constexpr int kSquads = 6;
// A countdown entry: the unused int, the pet and the end.
constexpr unsigned int kCountdownBytes = 12;

uint64_t session() { return KTServer::shared()->sessionNumber(); }

}  // namespace

bool ReturnUpdateSplitsData::init() { return engine::Layer::init(); }

// The callback asks for the shared model when it runs, so it holds no pointer of its own.
void ReturnUpdateSplitsData::installRecordReader() {
    ReturnBaseData::setPetTimersReader([](int protectionEnd, const Json::Value& compounding) {
        ReturnUpdateSplitsData* pets = ReturnUpdateSplitsData::shared();
        pets->set_lastRecoveryTime(protectionEnd);
        pets->petsInCompounding = compounding;
    });
}

// The first match wins. A list that is no array and a pet without an entry both give 0, the same
// value setThePetLastTimeFalse writes.
int ReturnUpdateSplitsData::getThePetLastTime(int monsterIndex) const {
    if (!petsInCompounding.isArray()) return 0;
    for (const Json::Value& entry : petsInCompounding) {
        if (kt::json::intAt(entry, "index") == monsterIndex) return kt::json::intAt(entry, "endTime");
    }
    return 0;
}

int ReturnUpdateSplitsData::getCountDownSecondsToZeroBySplits(int monsterIndex) const {
    return ReturnBaseData::instance()->getCountDownSeconds(getThePetLastTime(monsterIndex));
}

void ReturnUpdateSplitsData::setThePetLastTimeFalse(int monsterIndex) {
    if (!petsInCompounding.isArray()) return;
    for (Json::Value& entry : petsInCompounding) {
        if (kt::json::intAt(entry, "index") == monsterIndex) {
            entry["endTime"] = 0;
            return;
        }
    }
}

int ReturnUpdateSplitsData::getCountDownSecondsToZeroByAvoidWar(int) const {
    return ReturnBaseData::instance()->getCountDownSeconds(lastRecoveryTime_);
}

bool ReturnUpdateSplitsData::returnCountDownByMonsterMix(TMInputStream* s) {
    Json::Value list(Json::arrayValue);
    // A count the rest cannot hold marks the reply cut: taken whole or not at all.
    const unsigned int n = s->readCount(kCountdownBytes);
    for (unsigned int i = 0; i < n; ++i) {
        // This int is dropped, but it must be read to reach the index and the end time behind it.
        s->readInt();
        Json::Value entry(Json::objectValue);
        entry["index"] = s->readInt();
        entry["endTime"] = s->readInt();
        list.append(entry);
    }
    // The entries sit in a local list until this test, so a cut reply leaves the old countdowns in
    // place.
    if (s->isOverrun()) return false;
    petsInCompounding = std::move(list);
    return true;
}

// Records are parsed first and applied afterwards. Unlike the countdowns, a cut list still counts
// for its whole part: if the third of five records fails, the first two are applied and 2 is
// returned.
int ReturnUpdateSplitsData::returnUpdateMonsterSplitsData(TMInputStream* s) {
    std::vector<Json::Value> records;
    const unsigned int n = readListCount(s, ReturnBaseData::kPetRecordMinBytes);
    for (unsigned int i = 0; i < n; ++i) {
        Json::Value pet;
        if (!ReturnBaseData::readPetRecord(s, pet)) break;
        records.push_back(std::move(pet));
    }
    ReturnBaseData* record = ReturnBaseData::instance();
    for (const Json::Value& pet : records) record->setMonsterData(kt::json::intAt(pet, "monster_id"), pet);
    return static_cast<int>(records.size());
}

void ReturnUpdateSplitsData::keepPlacement(int monsterId, int seatValue, int squad) {
    placements_.push_back({monsterId, seatValue, squad, session()});
}

// Entries are appended in send order, so those of an ended session stand at the front and are
// dropped there before the oldest current one is taken. `out` is untouched on false.
bool ReturnUpdateSplitsData::takePlacement(Placement& out) {
    const uint64_t now = session();
    while (!placements_.empty() && placements_.front().session != now) placements_.pop_front();
    if (placements_.empty()) return false;
    out = placements_.front();
    placements_.pop_front();
    return true;
}

bool ReturnUpdateSplitsData::placePet(const Placement& p) {
    if (p.squad < 0 || p.squad >= kSquads) return false;
    KTRecordDocument& doc = ReturnBaseData::instance()->baseDataJson;
    // The type is tested through the read access first, so a missing list is not opened for
    // editing.
    if (!kt::json::member(doc.read(), "monsterListJson").isArray()) return false;
    Json::Value& pets = doc.editMember("monsterListJson");
    const std::string key = "monster_pos" + std::to_string(p.squad);
    int chosen = -1;
    for (Json::ArrayIndex i = 0; i < pets.size(); ++i) {
        if (pets[i].isObject() && kt::json::intAt(pets[i], "monster_id") == p.monsterId) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // The pet is looked up before any seat changes; an unknown id must not empty the seat of its
    // present holder.
    if (chosen < 0) return false;
    // The seat is emptied before it is given. If pet 7 holds seat 2 and pet 9 moves there from
    // seat 3, pet 7 gets 0 and pet 9 gets 2, which also frees seat 3. In the reverse order the
    // search could find pet 9 itself and clear it.
    for (Json::Value& pet : pets) {
        if (pet.isObject() && kt::json::intAt(pet, key.c_str()) == p.seatValue) {
            pet[key] = 0;
            break;
        }
    }
    pets[static_cast<Json::ArrayIndex>(chosen)][key] = p.seatValue;
    return true;
}
