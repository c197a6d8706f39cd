// Pets by static id, fragment totals and seat limits; the squad and love-room tables built
// from the cards' positions, and the two love-room replies.
#include <algorithm>
#include <utility>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Director.h"
#include "framework/TMStream.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kPetHouse = 92010;

const Json::Value& pets(const Json::Value& record) { return member(record, "monsterListJson"); }

// The number of leading pets that count ("monsterListNum", within the list).
int countedPets(const Json::Value& record) {
    const Json::Value& list = pets(record);
    if (!list.isArray()) return 0;
    return std::clamp(intAt(record, "monsterListNum"), 0, static_cast<int>(list.size()));
}

// Array position of the first pet with that static id; -1 when none.
int petPosition(const Json::Value& record, int petIndex) {
    const Json::Value& list = pets(record);
    for (int i = 0; i < kt::json::size(list) && list.isArray(); ++i) {
        const Json::Value& pet = list[static_cast<Json::ArrayIndex>(i)];
        if (kt::json::has(pet, "monster_index") && intAt(pet, "monster_index") == petIndex) return i;
    }
    return -1;
}

}  // namespace

int ReturnBaseData::getPetSkinEndTime(int petIndex) const {
    int i = petPosition(baseDataJson, petIndex);
    return i < 0 ? 0 : intAt(element(pets(baseDataJson), i), "skinExpiredTime");
}

int ReturnBaseData::getPetSkinStatus(int petIndex) const {
    int i = petPosition(baseDataJson, petIndex);
    return i < 0 ? 0 : intAt(element(pets(baseDataJson), i), "curSkin");
}

void ReturnBaseData::setPetSkinEndTime(int petIndex, int time) {
    int i = petPosition(baseDataJson, petIndex);
    if (i >= 0) baseDataJson["monsterListJson"][static_cast<Json::ArrayIndex>(i)]["skinExpiredTime"] = time;
}

void ReturnBaseData::setPetSkinStatus(int petIndex, int skin) {
    int i = petPosition(baseDataJson, petIndex);
    if (i >= 0) baseDataJson["monsterListJson"][static_cast<Json::ArrayIndex>(i)]["curSkin"] = skin;
}

int ReturnBaseData::getMonsterSplitsCount(int petIndex) const {
    int i = petPosition(baseDataJson, petIndex);
    return i < 0 ? 0 : intAt(element(pets(baseDataJson), i), "monster_splitsNum");
}

int ReturnBaseData::getPetSplitsNum(int position, int j) const {
    return kt::json::toInt(element(member(element(pets(baseDataJson), position), "monster_splits"), j));
}

void ReturnBaseData::setPetSplitsNum(int position, int j, int value) {
    const Json::Value& pet = element(pets(baseDataJson), position);
    const Json::Value& splits = member(pet, "monster_splits");
    if (!splits.isArray() || j < 0 || j >= static_cast<int>(splits.size())) return;
    baseDataJson["monsterListJson"][static_cast<Json::ArrayIndex>(position)]["monster_splits"]
                [static_cast<Json::ArrayIndex>(j)] = value;
}

void ReturnBaseData::setMonsterData(int petId, const Json::Value& pet) {
    int n = countedPets(baseDataJson);
    for (int i = 0; i < n; ++i) {
        const Json::Value& old = element(pets(baseDataJson), i);
        if (kt::json::has(old, "monster_id") && intAt(old, "monster_id") == petId) {
            Json::Value copy = pet;  // the given pet may live inside the list itself
            baseDataJson["monsterListJson"][static_cast<Json::ArrayIndex>(i)] = copy;
            return;
        }
    }
}

int ReturnBaseData::getHasMixPetNum() const {
    int n = countedPets(baseDataJson);
    int mixed = 0;
    for (int i = 0; i < n; ++i) {
        if (intAt(element(pets(baseDataJson), i), "monster_level") > 0) ++mixed;
    }
    return mixed;
}

int ReturnBaseData::getAllPetSplits() const {
    int n = countedPets(baseDataJson);
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        const Json::Value& pet = element(pets(baseDataJson), i);
        const Json::Value& splits = member(pet, "monster_splits");
        int count = std::min(intAt(pet, "monster_splitsNum"), kt::json::size(splits));
        for (int j = 0; j < count; ++j) sum += kt::json::toInt(element(splits, j));
    }
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int ReturnBaseData::getOtherPetSeatUnlockNum() const { return recordInt("extra_pet_slots"); }

void ReturnBaseData::setOtherPetSeatUnlockNum(int added) {
    baseDataJson["extra_pet_slots"] = recordInt("extra_pet_slots") + added;
}

int ReturnBaseData::getCurrentMaxMonsterSlots() const {
    KTStatic* st = KTStatic::shared();
    const Json::Value& rows = st->getBuildingJson(kPetHouse);
    int base = 0;
    if (kt::json::size(rows) > 0 && rows.isArray())
        base = kt::json::toInt(element(member(element(rows, static_cast<int>(rows.size()) - 1), "effect"), 0));
    return base + intAt(st->getConfigJson("pet"), "extraSlots");
}

int ReturnBaseData::getCurrentOnSlotMonster(int group) const {
    const std::string key = "monster_pos" + std::to_string(group);
    const Json::Value& list = pets(baseDataJson);
    int n = 0;
    if (!list.isArray()) return 0;
    for (const Json::Value& pet : list) {
        if (intAt(pet, key.c_str()) != 0) ++n;
    }
    return n;
}

// ---- squad and love-room tables ---------------------------------------------------------

namespace {
// Squad groups in table-row order: the four squads, then the two fight teams.
constexpr int kSquadRows[6] = {0, 1, 4, 5, 2, 3};
}  // namespace

void ReturnBaseData::initSquadJson() {
    // The head strip asks on every redraw, and the table is made of the card list alone: a
    // write anywhere else in the record (gold, a building, a pet) leaves it as it is.
    const uint64_t cardsWritten = baseDataJson.changeGeneration("cardListJson");
    if (squadTableGeneration_ == cardsWritten && squadTable.size() == 6) return;
    squadTableGeneration_ = cardsWritten;
    // The old rows hold copies of every squad card: freed on the next frame, as after a login
    // this one also builds the main game.
    engine::Director::shared()->releaseNextFrame(std::move(squadTable));
    squadTable = Json::Value(Json::arrayValue);
    for (int r = 0; r < 6; ++r) squadTable.append(Json::Value(Json::arrayValue));
    const Json::Value& cards = member(baseDataJson, "cardListJson");
    if (!cards.isObject()) return;
    // The keys once, not once per card and row: the strip redraws this on every change.
    std::string keys[6];
    for (int r = 0; r < 6; ++r) keys[r] = "card_pos" + std::to_string(kSquadRows[r]);
    for (const Json::Value& card : cards) {
        for (int r = 0; r < 6; ++r) {
            int p = intAt(card, keys[r].c_str());
            if (p >= 1 && p <= 99) squadTable[r][p - 1] = card;
        }
    }
}

void ReturnBaseData::initLoveRoomJson() {
    loveRoomTable = Json::Value(Json::arrayValue);
    for (int r = 0; r < 4; ++r) loveRoomTable.append(Json::Value(Json::arrayValue));
    const Json::Value& cards = member(baseDataJson, "cardListJson");
    if (!cards.isObject()) return;
    for (const Json::Value& card : cards) {
        for (int r = 0; r < 4; ++r) {
            if (intAt(card, ("card_pos" + std::to_string(kSquadRows[r])).c_str()) > 100) loveRoomTable[r].append(card);
        }
    }
}

void ReturnBaseData::loveRoomUnlockState(TMInputStream* stream) {
    loveRoomUnlockStates = Json::Value(Json::arrayValue);
    for (int r = 0; r < 4; ++r) loveRoomUnlockStates.append(Json::Value(Json::arrayValue));
    if (!stream) return;
    for (int r = 0; r < 4; ++r) {
        unsigned count = stream->readCount(4);
        for (unsigned k = 0; k < count; ++k) loveRoomUnlockStates[r].append(stream->readInt());
    }
}

void ReturnBaseData::unLockLoveRoom(TMInputStream* stream) {
    if (!stream) return;
    if (stream->getRemain() < 8) {
        // A short answer changes no money: move to the end and mark the stream overrun.
        stream->seek(stream->getLength() + 1);
        return;
    }
    int silver = stream->readInt();
    int gold = stream->readInt();
    loveRoomUnlockResult = Json::Value(Json::objectValue);
    loveRoomUnlockResult["silver"] = silver;
    loveRoomUnlockResult["gold"] = gold;
    setSilver(silver);
    setGold(gold);
}
