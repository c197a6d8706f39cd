/*
 * Keeps the world-war state in step with the server: the readers parse a reply into locals, test
 * the stream for overrun, then put the scalars into the model and the per-card and per-item facts
 * into the player record. The queries work out their answers on demand from that record and the
 * static tables, so no second copy of the squads is held here. Squads are told apart by the group
 * number that ends the position keys, and currentGroup picks the one being edited. The pet page
 * queries rest on the seat totals, so readPetSeats must have found the tables first.
 */
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"

#include <algorithm>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarSlots.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/RaidsBundle.h"
#include "Classes/data/KTHero.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr unsigned int kPlacementBytes = 4 * 4;
// Fewest bytes of a ranking row: two ints and two empty strings.
constexpr unsigned int kRankRowBytes = 4 * 4;

// The const pointer makes the queries use the read-only access to the record; changes go through
// baseDataJson in markDead and place.
const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
const Json::Value& record() { return reader()->getBaseDataJson(); }

std::vector<int> readIds(TMInputStream* s) {
    std::vector<int> ids;
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) ids.push_back(s->readInt());
    return ids;
}

struct Placement {
    int id, attack, defence;
};

std::vector<Placement> readPlacements(TMInputStream* s) {
    std::vector<Placement> out;
    const unsigned int n = s->readCount(kPlacementBytes);
    for (unsigned int i = 0; i < n; ++i) {
        // Each entry starts with an int that is not kept, but it must be consumed or the three
        // fields after it would shift by 4 bytes.
        s->readInt();
        Placement p{};
        p.id = s->readInt();
        p.attack = s->readInt();
        p.defence = s->readInt();
        out.push_back(p);
    }
    return out;
}

// Only cards and items the record holds are written: a placement of an unknown id would
// otherwise leave a card or item with no static index in the lists.
// Each entry is written only where its value changes, and stamped alone: the squad power
// need not be worked out again from the whole record for a reply that repeats what it holds.
void markDead(const std::vector<int>& ids, int flag) {
    KTRecordDocument& doc = ReturnBaseData::instance()->baseDataJson;
    const Json::Value& cards = member(doc.read(), "cardListJson");
    if (!cards.isObject()) return;
    const Json::Value dead(flag);
    for (int id : ids) {
        const std::string key = kt::json::key(id);
        const Json::Value& card = member(cards, key);
        // Skips ids the record lacks and cards that already carry this flag, so a repeated reply
        // edits nothing.
        if (!card.isObject() || member(card, "pvp_isDead") == dead) continue;
        doc.editEntry("cardListJson", key)["pvp_isDead"] = dead;
    }
}

void place(const char* list, const char* prefix, const std::vector<Placement>& placements) {
    if (placements.empty()) return;
    KTRecordDocument& doc = ReturnBaseData::instance()->baseDataJson;
    const Json::Value& things = member(doc.read(), list);
    if (!things.isObject()) return;
    // The digits are the values of kAttackGroup and kDefenceGroup: "card_pos" gives "card_pos2"
    // and "card_pos3". They must change together with those constants.
    const std::string attackKey = std::string(prefix) + "2";
    const std::string defenceKey = std::string(prefix) + "3";
    for (const Placement& p : placements) {
        const std::string key = kt::json::key(p.id);
        const Json::Value& thing = member(things, key);
        if (!thing.isObject()) continue;
        const Json::Value attack(p.attack);
        const Json::Value defence(p.defence);
        // One differing seat is enough to rewrite both keys; the entry is left alone only when
        // attack and defence both match.
        if (member(thing, attackKey) == attack && member(thing, defenceKey) == defence) continue;
        Json::Value& entry = doc.editEntry(list, key);
        entry[attackKey] = attack;
        entry[defenceKey] = defence;
    }
}

}  // namespace

bool ReturnWorldWarPVPData::init() {
    currentGroup = kAttackGroup;
    currentSlot = currentHeroPage = currentPetPage = 0;
    cups = lastCupChange = myRank = todayProgress = boxTaken = 0;
    attackServerId.clear();
    defendServerId.clear();
    isRefreshOnly = false;
    reviveTimes = 0;
    backFromFight = 0;
    readPetSeats();
    return true;
}

void ReturnWorldWarPVPData::clearForLogin() {
    // init does not touch rankList, so the ranking rows have to be emptied separately.
    init();
    kt::frees::moveOut(rankList);
}

void ReturnWorldWarPVPData::readPetSeats() {
    // Made before the tables are loaded (a test's model), it reads them on the next call.
    const KTStatic* st = KTStatic::_shared;
    // Without tables the seat counts keep the values they had, 0 in a new model.
    if (!st) return;
    extraPetSeats = intAt(st->getConfigJson("pet"), "extraSlots");
    const Json::Value& rows = st->getBuildingJson(kPetBuilding);
    const int n = kt::json::size(rows);
    // The last row of the building table gives the base seats at the highest level, not at the
    // player's level. With a last effect of 5 and 3 extra slots, totalPetSeats is 8 and
    // baseSeats() gives back 5.
    const int base = n > 0 ? kt::json::toInt(element(member(element(rows, n - 1), "effect"), 0)) : 0;
    totalPetSeats = base + extraPetSeats;
}

// ---- readers ---------------------------------------------------------------------------

bool ReturnWorldWarPVPData::returnWorldWarBaseData(TMInputStream* s) {
    int head[5];
    // Wire order of the head: cups, rank, today's progress, box taken, revives used.
    for (int& v : head) v = s->readInt();
    const std::vector<int> dead = readIds(s);
    const std::vector<Placement> cards = readPlacements(s);
    const std::vector<Placement> items = readPlacements(s);
    // One check covers the head and all three lists, and it has to come before the first
    // assignment, since nothing below is rolled back.
    if (s->isOverrun()) return false;
    cups = head[0];
    myRank = head[1];
    todayProgress = head[2];
    boxTaken = head[3];
    reviveTimes = head[4];
    markDead(dead, 1);
    place("cardListJson", "card_pos", cards);
    place("propsListJson", "props_pos", items);
    return true;
}

bool ReturnWorldWarPVPData::returnWarsData(TMInputStream* s) {
    const std::string attack = s->readString();
    const std::string defend = s->readString();
    const int change = s->readInt();
    const int progress = s->readInt();
    // The fallen ids stand ahead of the battle in the stream, so they are read now even though
    // they are applied last.
    const std::vector<int> dead = readIds(s);
    if (s->isOverrun()) return false;
    // The board shows the servers while the fight plays: set before the playback starts,
    // put back when the battle cannot be read.
    const std::string oldAttack = attackServerId, oldDefend = defendServerId;
    const int oldChange = lastCupChange, oldProgress = todayProgress;
    attackServerId = attack;
    defendServerId = defend;
    lastCupChange = change;
    todayProgress = progress;
    if (!ReturnWarsProcessData::shared()->returnWarsWorldWarPVPData(s)) {
        attackServerId = oldAttack;
        defendServerId = oldDefend;
        lastCupChange = oldChange;
        todayProgress = oldProgress;
        return false;
    }
    // Applied only once the battle has been accepted, so the failure path above has no card flags
    // to restore.
    markDead(dead, 1);
    return true;
}

bool ReturnWorldWarPVPData::ReturnRankData(TMInputStream* s) {
    const int rank = s->readInt();
    Json::Value rows(Json::arrayValue);
    const unsigned int n = s->readCount(kRankRowBytes);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value row(Json::objectValue);
        row["serverName"] = s->readString();
        row["name"] = s->readString();
        row["score"] = s->readInt();
        rows.append(std::move(row));
    }
    if (s->isOverrun()) return false;
    // The rank is read first but stored together with the rows, so the two come from the same
    // reply.
    myRank = rank;
    rankList = std::move(rows);
    return true;
}

bool ReturnWorldWarPVPData::returnReviveHeroData(TMInputStream* s) {
    const int gold = s->readInt();
    const int cardId = s->readInt();
    const int times = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value delta(Json::objectValue);
    delta["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(delta, false);
    // Flag 0 lifts the fallen mark of the one revived card; an id the record does not hold is
    // ignored.
    markDead({cardId}, 0);
    reviveTimes = times;
    return true;
}

bool ReturnWorldWarPVPData::returnReciveBoxData(TMInputStream* s) {
    const int taken = s->readInt();
    // The bundle is tested before boxTaken is set, because nothing would put the old value back if
    // the rewards turned out to be cut.
    if (s->isOverrun() || !kt::raids::bundleIsWhole(s)) return false;
    boxTaken = taken;
    return kt::raids::readRewardBundle(s, true);
}

// ---- queries ---------------------------------------------------------------------------

int ReturnWorldWarPVPData::getResurgenceCost(int n) {
    const KTStatic* st = KTStatic::shared();
    const Json::Value& rows = member(st->getConfigJson("worldChallenge"), "ResurgenceCost");
    const int count = kt::json::size(rows);
    if (count == 0) return 0;
    for (int i = 0; i < count; ++i) {
        const Json::Value& row = element(rows, i);
        // Relies on rows sorted by rising count. With rows {1,10}, {3,20}, {5,50}, the 2nd revive
        // costs 20 and the 9th falls through to the last row, 50.
        if (kt::json::toInt(element(row, 0)) >= n) return kt::json::toInt(element(row, 1));
    }
    return kt::json::toInt(element(element(rows, count - 1), 1));
}

int ReturnWorldWarPVPData::seatOfPage(int page) const {
    if (page < 0) return 0;
    // With 5 base seats, page 4 is seat 5, page 5 is seat 101 and page 6 is seat 102.
    return page < baseSeats() ? page + 1 : page - baseSeats() + kFirstExtraSeat;
}

int ReturnWorldWarPVPData::pageOfSeat(int seat) const {
    if (seat <= 0) return -1;
    // Inverse of seatOfPage: with 5 base seats, seat 102 gives 5 + 102 - 101 = page 6. A seat of 0
    // or less has no page and gives -1.
    return seat < kFirstExtraSeat ? seat - 1 : baseSeats() + seat - kFirstExtraSeat;
}

bool ReturnWorldWarPVPData::checkThePageUnlock(int page) const {
    if (page < 0) return false;
    const int base = baseSeats();
    // Extra seats open by the number unlocked, not by building level: with 5 base seats, page 6 is
    // the second extra seat and needs at least 2.
    if (page >= base) return page - base < reader()->getOtherPetSeatUnlockNum();
    const int level = intAt(reader()->getBuildingValueByIndex(kPetBuilding), "build_level");
    const KTStatic* st = KTStatic::shared();
    const Json::Value& rows = st->getBuildingJson(kPetBuilding);
    const int n = kt::json::size(rows);
    // Only rows up to the current building level count, so level 0 opens no base page. If the
    // first rows grant 1, 2 and 2 seats, level 3 opens pages 0 and 1 but not 2.
    for (int i = 0; i < n && i < level; ++i) {
        if (kt::json::toInt(element(member(element(rows, i), "effect"), 0)) > page) return true;
    }
    return false;
}

bool ReturnWorldWarPVPData::checkThePageHavePet(int page) const {
    const int seat = seatOfPage(page);
    // Seat 0 means no seat; searching for it would match pets whose position is 0.
    if (seat == 0) return false;
    const std::string key = "monster_pos" + std::to_string(currentGroup);
    for (const Json::Value& pet : member(record(), "monsterListJson")) {
        if (intAt(pet, key.c_str()) == seat) return true;
    }
    return false;
}

// The squads straight from the card list, without making the record's squad table.
bool ReturnWorldWarPVPData::checkAtkSquadHaveDeadHero() const {
    const Json::Value& cards = member(record(), "cardListJson");
    // The group is fixed rather than taken from currentGroup, so the answer stays the same while
    // the defence squad is being edited.
    return kt::worldwar::anyFallen(cards, kt::worldwar::groupCards(cards, kAttackGroup));
}

int ReturnWorldWarPVPData::getDeadHeroFirstPage() const {
    const Json::Value& cards = member(record(), "cardListJson");
    // A negative result, when no fallen hero is found, becomes page 0 so that callers can use it
    // as a page directly.
    return std::max(0, kt::worldwar::firstFallen(cards, kt::worldwar::groupCards(cards, kAttackGroup)));
}

bool ReturnWorldWarPVPData::isHaveCardOnSlot(int kind, int slot, int group) {
    const std::string g = std::to_string(group);
    if (kind == 0 || kind == 1 || kind == 33) {
        const std::string key = "props_pos" + g;
        for (const Json::Value& piece : member(record(), "propsListJson")) {
            // Type and slot must both match, since pieces of different types can share a slot
            // number.
            if (intAt(piece, "props_type") == kind && intAt(piece, key.c_str()) == slot) return true;
        }
        return false;
    }
    if (kind != 2) return false;
    const std::string key = "card_pos" + g;
    for (const Json::Value& card : member(record(), "cardListJson")) {
        if (intAt(card, key.c_str()) == slot) return true;
    }
    return false;
}

bool ReturnWorldWarPVPData::checkSquandSlot() {
    return kt::worldwar::bothSquadsFull(member(record(), "cardListJson"), kSlots);
}

int ReturnWorldWarPVPData::getIdxWithHeroId(int cardId) const {
    return kt::worldwar::placeOf(kt::worldwar::groupCards(member(record(), "cardListJson"), currentGroup), cardId);
}

std::string ReturnWorldWarPVPData::getServerId(const std::string& text) {
    // Splits at the first underscore only: "s_12_3" gives "[12_3]", and a text without one is
    // wrapped whole, "abc" giving "[abc]".
    const size_t underscore = text.find('_');
    // Built without a fixed buffer: a long server id is shown whole.
    const std::string tag = "[" + (underscore == std::string::npos ? text : text.substr(underscore + 1)) + "]";
    engine::logText("world war server tag " + tag);
    return tag;
}

void ReturnWorldWarPVPData::getTotalAtkAndDef(int& attack, int& defense) const {
    attack = defense = 0;
    ReturnBaseData* record = ReturnBaseData::instance();
    const ReturnBaseData* reader = record;  // read without marking the record changed
    // A scratch list for the calculation, dropped on return, so the heroes worked out here do not
    // reach the model.
    std::vector<KTHero> heroes;
    const std::string group = std::to_string(currentGroup);
    record->calculateAttackAndDefense(reader->getBaseDataJson(), heroes, attack, defense, "card_pos" + group,
                                      "props_pos" + group, false);
}
