// What the battle player asks of the current tree while it plays: the squads in fight
// order, the cards out of the fight, and the pets on their seats.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"

namespace {

using kt::json::intAt;

const char* squadKey(int side) { return side == 0 ? "attacker_status" : "defender_status"; }
const char* petsKey(int side) { return side == 0 ? "attacker_pets" : "defender_pets"; }
const char* sideKey(int side) { return side == 0 ? "attacker" : "defender"; }
bool validSide(int side) { return side == 0 || side == 1; }

// The ids a squad update names: one int, or the ints of an array.
std::vector<int> idsOf(const Json::Value& value) {
    std::vector<int> ids;
    if (value.isArray()) {
        for (const Json::Value& v : value) ids.push_back(kt::json::toInt(v));
    } else if (value.isNumeric() || value.isBool()) {
        ids.push_back(kt::json::toInt(value));
    }
    return ids;
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

Json::Value listOf(const std::vector<const Json::Value*>& entries) {
    Json::Value out(Json::arrayValue);
    for (const Json::Value* e : entries) out.append(*e);
    return out;
}

// One card to the back: walked from the front, the first entry of that id is swapped
// behind until it is last; the others keep their order.
void moveToBack(Json::Value& squad, int id) {
    const int n = kt::json::size(squad);
    for (int i = 0; i < n; ++i) {
        if (intAt(squad[i], "card_id") != id) continue;
        for (int j = i; j + 1 < n; ++j) squad[j].swap(squad[j + 1]);
        return;
    }
}

// Kind 0: the named cards (squad order within each id), placed behind the front entry or
// at the very front; every other entry follows in squad order.
void moveForward(Json::Value& squad, const std::vector<int>& ids, bool behindFront) {
    const int n = kt::json::size(squad);
    if (n == 0) return;
    std::vector<bool> placed(static_cast<size_t>(n), false);
    std::vector<const Json::Value*> order;
    if (behindFront) {
        order.push_back(&squad[0]);
        placed[0] = true;
    }
    for (int id : ids) {
        for (int i = 0; i < n; ++i) {
            if (placed[static_cast<size_t>(i)] || intAt(squad[i], "card_id") != id) continue;
            order.push_back(&squad[i]);
            placed[static_cast<size_t>(i)] = true;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!placed[static_cast<size_t>(i)]) order.push_back(&squad[i]);
    }
    squad = listOf(order);
}

Json::Value updateSquad(ReturnWarsProcessData* store, int side, int kind, const Json::Value& value, bool toFront) {
    if (!validSide(side)) return Json::Value();
    Json::Value& squad = store->battleJson[squadKey(side)];
    if (!squad.isArray()) squad = Json::Value(Json::arrayValue);
    const std::vector<int> ids = idsOf(value);
    if (kind == 1) {
        // Several cards leaving at once go back one after the other.
        for (int id : ids) moveToBack(squad, id);
    } else if (kind == 0) {
        moveForward(squad, ids, !toFront);
    }
    Json::Value copy = squad;
    if (kt::json::size(squad) == 0) store->battleJson.removeMember(squadKey(side));
    store->checkDeadUserJson(side, kind, value);
    return copy;
}

}  // namespace

Json::Value& ReturnWarsProcessData::squadOf(int side) { return battleJson[squadKey(side)]; }

const Json::Value& ReturnWarsProcessData::squadOf(int side) const {
    return kt::json::member(battleJson, squadKey(side));
}

// ---- squad look-ups ------------------------------------------------------------------------

Json::Value ReturnWarsProcessData::getProcessUseful(int side, int cardId) const {
    if (!validSide(side)) return Json::Value();
    const Json::Value& squad = squadOf(side);
    for (int i = 0; i < kt::json::size(squad); ++i) {
        const Json::Value& entry = kt::json::element(squad, i);
        if (intAt(entry, "card_id") == cardId) return entry;
    }
    return Json::Value();
}

int ReturnWarsProcessData::getUserSquadValueInt(int side, const char* key, int value, const char* secondKey) const {
    if (!validSide(side) || !key || !secondKey) return 0;
    const Json::Value& squad = squadOf(side);
    for (int i = 0; i < kt::json::size(squad); ++i) {
        const Json::Value& entry = kt::json::element(squad, i);
        if (intAt(entry, key) == value) return intAt(entry, secondKey);
    }
    return 0;
}

int ReturnWarsProcessData::getUserAllAttack(int side) const {
    if (!validSide(side)) return 0;
    const Json::Value& squad = squadOf(side);
    int64_t sum = 0;
    for (int i = 0; i < kt::json::size(squad); ++i) sum += intAt(kt::json::element(squad, i), "card_attack");
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

// ---- squad updates -------------------------------------------------------------------------

Json::Value ReturnWarsProcessData::setUserSquad(int side, int kind, const Json::Value& value) {
    return updateSquad(this, side, kind, value, false);
}

Json::Value ReturnWarsProcessData::setUserSquad_EquipSkill(int side, int kind, const Json::Value& value) {
    return updateSquad(this, side, kind, value, true);
}

void ReturnWarsProcessData::checkDeadUserJson(int side, int kind, const Json::Value& value) {
    if (!validSide(side)) return;
    if (!deadUserJson.isObject()) deadUserJson = Json::Value(Json::objectValue);
    const std::vector<int> ids = idsOf(value);
    const Json::Value& old = kt::json::member(deadUserJson, sideKey(side));
    Json::Value dead(Json::arrayValue);
    for (int i = 0; i < kt::json::size(old); ++i) {
        const int id = kt::json::toInt(kt::json::element(old, i));
        // Kind 0 brings the named cards back; the list never keeps a 0.
        if (id != 0 && !(kind == 0 && contains(ids, id))) dead.append(id);
    }
    if (kind == 1) {
        for (int id : ids) {
            if (id != 0) dead.append(id);
        }
    }
    deadUserJson[sideKey(side)] = dead;
}

// ---- pets ------------------------------------------------------------------------------------

Json::Value ReturnWarsProcessData::getWarsPetSquad(int side) const {
    Json::Value seats(Json::arrayValue);
    if (!validSide(side)) return seats;
    KTStatic* s = KTStatic::shared();
    const Json::Value& rows = s->getBuildingJson(92010);
    const Json::Value& lastRow = kt::json::element(rows, kt::json::size(rows) - 1);
    const int64_t wanted = static_cast<int64_t>(kt::json::intAt(s->getConfigJson("pet"), "extraSlots")) +
                           kt::json::toInt(kt::json::element(kt::json::member(lastRow, "effect"), 0));
    // A side has a handful of seats; a table value beyond that is not a seat count.
    constexpr int64_t kMostSeats = 64;
    const int count = static_cast<int>(std::clamp<int64_t>(wanted, 0, kMostSeats));
    const Json::Value& pets = kt::json::member(battleJson, petsKey(side));
    for (int seat = 1; seat <= count; ++seat) {
        int index = 0;
        for (int i = 0; i < kt::json::size(pets); ++i) {
            const Json::Value& pet = kt::json::element(pets, i);
            if (intAt(pet, "monster_is_main") == seat) index = intAt(pet, "monster_index");
        }
        seats.append(index);
    }
    return seats;
}

int ReturnWarsProcessData::getWarsPetSeat(int side, int petIndex) const {
    const Json::Value seats = getWarsPetSquad(side);
    for (int i = 0; i < kt::json::size(seats); ++i) {
        // Pet index 0 (or 1000) names no pet: the first empty seat answers it.
        const int64_t index = kt::json::toInt(seats[i]);
        if (index == petIndex || index == static_cast<int64_t>(petIndex) - 1000) return i + 1;
    }
    return 0;
}

int ReturnWarsProcessData::getPetLevelNum(int side, int petIndex) const {
    if (!validSide(side)) return 0;
    const Json::Value& pets = kt::json::member(battleJson, petsKey(side));
    for (int i = 0; i < kt::json::size(pets); ++i) {
        const Json::Value& pet = kt::json::element(pets, i);
        if (intAt(pet, "monster_index") == petIndex) return intAt(pet, "monster_level");
    }
    return 0;
}

int ReturnWarsProcessData::getPetBossIndex(int index) const { return KTStatic::shared()->getPetBossIndex(index); }
