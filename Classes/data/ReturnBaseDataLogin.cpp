// The login answer, the created role's cards and the role lists a login may offer.
//
// The login answer rebuilds the record from nothing. It is read into the record and
// checked afterwards: an answer cut short puts the record of before back (the document and
// the side values the base block writes), so a half-read answer never looks like a login.
// Nothing is posted and no game state changes until the answer has been read whole.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/data/KTEntryLists.h"
#include "Classes/data/KTEntryShape.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/data/KTSquadIndex.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "engine/Director.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

// Smallest entries of the lists: a gem is five ints, a pet fourteen (no fragments), a
// role two ints and two empty texts around an int.
constexpr unsigned int kGemBytes = 20;
constexpr unsigned int kRoleMinBytes = 20;

// What the login answer replaces besides the record document, kept to be put back.
struct SideValues {
    int arenaScore, arenaAttackSquad, arenaDefenceSquad, noExpEndTime;
    Json::Value onlineRewardPair;
    engine::RefPtr<engine::String> levelupRewards;
};

void readGems(Json::Value& doc, TMInputStream* s, std::vector<kt::entries::NotedGem>& set) {
    Json::Value& gems = doc["gemListJson"];
    gems = Json::Value(Json::objectValue);
    const unsigned int n = s->readCount(kGemBytes);
    std::unordered_map<int, int> levels;
    for (unsigned int i = 0; i < n; ++i) {
        s->readInt();
        const int id = s->readInt();
        const int itemId = s->readInt();
        const int pos = s->readInt();
        const int index = s->readInt();
        if (s->isOverrun()) return;
        Json::Value& gem = gems[kt::json::key(id)];
        const bool again = !gem.isNull();
        static const KTEntryShape shape = {"gem_id", "gem_itemid", "gem_pos", "gem_index", "gem_level"};
        // Gems share few kinds: each kind's level is looked up in the tables once.
        auto known = levels.find(index);
        if (known == levels.end())
            known = levels.emplace(index, kt::json::intAt(KTStatic::shared()->getGemJson(index), "level")).first;
        const int level = known->second;
        const int values[] = {id, itemId, pos, index, level};
        shape.make(gem, [&](size_t k) { return values[k]; });
        // An id read again is noted again, set or not: its last noting holds what the entry holds.
        if (pos >= 0 || again) set.push_back({id, &gem, itemId, pos});
    }
}

void readPets(Json::Value& doc, TMInputStream* s) {
    Json::Value pets(Json::arrayValue);
    const unsigned int n = s->readCount(ReturnBaseData::kPetRecordMinBytes);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value pet;
        if (ReturnBaseData::readPetRecord(s, pet)) pets.append(pet);
    }
    doc["monsterListNum"] = static_cast<int>(pets.size());
    doc["monsterListJson"] = std::move(pets);
}

void readRoles(Json::Value& list, TMInputStream* s) {
    list = Json::Value(Json::arrayValue);
    const unsigned int n = readListCount(s, kRoleMinBytes);
    for (unsigned int i = 0; i < n; ++i) {
        Json::Value role(Json::objectValue);
        s->readInt();
        role["uid"] = s->readInt();
        role["uname"] = s->readString();
        role["level"] = s->readInt();
        role["deviceCode"] = s->readString();
        if (s->isOverrun()) return;
        list.append(role);
    }
}

// A replaced record on its way out, freed one large list a frame from the second frame after
// the login: a record of a few hundred entries costs about a millisecond to free, and the
// frame after a login builds the main game.
// A list's entries are freed in their own order, which for a record a login read is the order
// they were made in: the memory is then walked forwards, where the map's own teardown goes
// through it backwards and is much slower on a large record.
struct ReplacedRecord {
    // Lists this small go with the rest of the record.
    static constexpr Json::ArrayIndex kListOfItsOwn = 32;

    Json::Value record;
    int framesToWait = 1;
    explicit ReplacedRecord(Json::Value r) : record(std::move(r)) {}
    ReplacedRecord(ReplacedRecord&&) = default;
    ReplacedRecord& operator=(ReplacedRecord&&) = default;
    ~ReplacedRecord() {
        if (!record.isObject()) return;
        if (framesToWait > 0) {
            ReplacedRecord later(std::move(record));
            later.framesToWait = framesToWait - 1;
            engine::Director::shared()->releaseNextFrame(std::move(later));
            return;
        }
        Json::Value list;
        for (Json::Value& member : record) {
            if (member.isObject() && member.size() >= kListOfItsOwn) {
                list.swap(member);
                break;
            }
        }
        if (list.isNull()) {
            for (Json::Value& small : record) freeForwards(small);
            return;
        }
        freeForwards(list);
        engine::Director::shared()->releaseNextFrame(ReplacedRecord(std::move(record)));
    }
    static void freeForwards(Json::Value& list) {
        if (!list.isObject()) return;
        for (Json::Value& entry : list) entry = Json::Value();
    }
};

}  // namespace

bool ReturnBaseData::returnGameBaseData(TMInputStream* s) {
    if (!s) return false;
    SideValues before{arenaScore,   arenaAttackSquad, arenaDefenceSquad,
                      noExpEndTime, onlineRewardPair, engine::RefPtr<engine::String>(userLevelupRewardStatus)};
    Json::Value previous = baseDataJson.take();
    baseDataJson = Json::Value(Json::objectValue);
    setIsFirstLogin(1);
    squadOpenFlags[0] = squadOpenFlags[1] = true;

    BaseBlockNotices notices;
    KTSquadIndex::Candidates placed;
    bool whole = readPlayerBaseData(s, 0, notices);
    if (whole) {
        Json::Value& doc = baseDataJson.edit();
        doc["enableCrossBattle"] = s->readInt();
        kt::entries::readCardList(s, doc["cardListJson"], placed.cards);
        kt::entries::readItemList(s, doc["propsListJson"], placed.pieces);
        readGems(doc, s, placed.gems);
        parseBuildingsData(doc, s);
        readPets(doc, s);
        whole = !s->isOverrun();
    }
    if (!whole) {
        baseDataJson = std::move(previous);
        arenaScore = before.arenaScore;
        arenaAttackSquad = before.arenaAttackSquad;
        arenaDefenceSquad = before.arenaDefenceSquad;
        noExpEndTime = before.noExpEndTime;
        onlineRewardPair = before.onlineRewardPair;
        set_userLevelupRewardStatus(before.levelupRewards.get());
        return false;
    }

    // The power rule's first look finds the squads among the entries the read noted.
    squadIndex().startFrom(baseDataJson, placed);
    // The record of before is freed over the next frames: this one goes on to build the main game.
    engine::Director::shared()->releaseNextFrame(ReplacedRecord(std::move(previous)));
    calculateBuildingCDTime();
    postBaseBlockNotices(notices);
    // The record as a delta of itself: nothing changes, the delta's messages go out. Only
    // keys that are present are written, so the document is not reshaped under the read.
    updatePlayer(baseDataJson, false);
    calculateAttackAndDefense();
    if (kt::json::intAt(baseDataJson, "isNew") == 0) {
        ReturnSevenDaysData::shared()->set_isWaitingForData(true);
        KTRecordShell::current()->enterMainGame();
    } else {
        KTRecordShell::current()->enterRoleCreation();
    }
    calculateAttackAndDefense();
    // Scheduling the same selector again only changes its interval: one tick per record.
    schedule(engine::selector(&ReturnBaseData::regenerate), 1.0f);
    return true;
}

void ReturnBaseData::returnCreateRoleData(TMInputStream* s) {
    baseDataJson["nickName"] = roleName;
    // The new role's cards are read as a login reads them: a fresh card is made from its shape
    // whole, not key by key. The list is stamped as written before the read.
    if (s) kt::entries::readCardList(s, baseDataJson["cardListJson"]);
    calculateAttackAndDefense();
}

void ReturnBaseData::returnMergeService(TMInputStream* s) {
    baseDataJson = Json::Value(Json::objectValue);
    if (s) readRoles(baseDataJson["mergeServer"], s);
}

void ReturnBaseData::returnDeviceIdLoginRole(TMInputStream* s) {
    deviceRoleList = Json::Value(Json::arrayValue);
    if (s) readRoles(deviceRoleList, s);
}

bool ReturnBaseData::readPetRecord(TMInputStream* s, Json::Value& pet) {
    pet = Json::Value(Json::objectValue);
    s->readInt();
    for (const char* key : {"monster_id", "monster_index", "monster_level", "monster_exp", "monster_pos0",
                            "monster_pos1", "monster_pos2", "monster_pos3", "monster_pos4", "monster_pos5"}) {
        pet[key] = s->readInt();
    }
    // Each piece count is an int; the skin and its end time follow.
    const unsigned int m = s->readCount(4);
    pet["monster_splitsNum"] = static_cast<int>(m);
    for (unsigned int j = 0; j < m; ++j) pet["monster_splits"][j] = s->readInt();
    pet["curSkin"] = s->readInt();
    pet["skinExpiredTime"] = s->readInt();
    return !s->isOverrun();
}
