// What-if totals for the pickers: the candidate is placed in the record, the squad is
// recomputed, and the entries touched are put back exactly as they were (keys that were
// absent stay absent) before a last recomputation of the real squad.
#include <utility>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::intAt;
using kt::json::member;

namespace {

// Copies of entries taken before a what-if, written back afterwards.
class EntrySnapshot {
public:
    void keep(Json::Value* entry) {
        for (auto& kept : kept_) {
            if (kept.first == entry) return;
        }
        kept_.emplace_back(entry, *entry);
    }
    // The entries are written through pointers kept across a calculation, so the document
    // is told of the write.
    void restore(KTRecordDocument& doc) {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) *it->first = it->second;
        doc.touch();
    }

private:
    std::vector<std::pair<Json::Value*, Json::Value>> kept_;
};

}  // namespace

Json::Value* ReturnBaseData::ownedCard(int cardId) {
    if (!member(member(baseDataJson, "cardListJson"), cardId).isObject()) return nullptr;
    return &baseDataJson["cardListJson"][kt::json::key(cardId)];
}

Json::Value* ReturnBaseData::ownedPiece(int ownedId) {
    if (!member(member(baseDataJson, "propsListJson"), ownedId).isObject()) return nullptr;
    return &baseDataJson["propsListJson"][kt::json::key(ownedId)];
}

namespace {

// The card placed at `position` (a squad slot, or a love-room seat when `seat`), first in
// document order; null when none.
Json::Value* cardAt(Json::Value& record, const std::string& key, int position, bool seat) {
    if (!member(record, "cardListJson").isObject()) return nullptr;
    for (Json::Value& card : record["cardListJson"]) {
        int p = intAt(card, key.c_str());
        if (seat ? (p > 100 && p % 100 == position) : p == position) return &card;
    }
    return nullptr;
}

}  // namespace

void ReturnBaseData::changeHeroAt(int position, bool seat, int cardId, int& attack, int& defense) {
    ReturnBaseData& r = *this;
    attack = 0;
    defense = 0;
    Json::Value* candidate = ownedCard(cardId);
    if (!candidate) return;
    const std::string key = "card_pos" + std::to_string(r.getCurrentSquad());
    EntrySnapshot snapshot;
    Json::Value* holder = cardAt(r.baseDataJson.edit(), key, position, seat);
    if (holder) snapshot.keep(holder);
    snapshot.keep(candidate);

    if (holder) (*holder)[key] = 0;
    (*candidate)[key] = seat ? position + 100 : position;
    r.calculateAttackAndDefense();
    attack = r.getTotalAttack();
    defense = r.getTotalDefense();

    snapshot.restore(r.baseDataJson);
    r.calculateAttackAndDefense();
}

void ReturnBaseData::getTotalAttackAndDefenseByChangingHero(int slot, int cardId, int& attack, int& defense) {
    changeHeroAt(slot, false, cardId, attack, defense);
}

void ReturnBaseData::getTotalAttackAndDefenseByChangingHeroForTeam(int seat, int cardId, int& attack, int& defense) {
    changeHeroAt(seat, true, cardId, attack, defense);
}

void ReturnBaseData::getTotalAttackAndDefenseByChangingEquipment(int slot, int kind, int ownedId, int& attack,
                                                                 int& defense) {
    attack = 0;
    defense = 0;
    const std::string key = "props_pos" + std::to_string(getCurrentSquad());
    Json::Value* worn = nullptr;
    if (member(baseDataJson, "propsListJson").isObject()) {
        for (Json::Value& piece : baseDataJson["propsListJson"]) {
            if (intAt(piece, "props_type") == kind && intAt(piece, key.c_str()) == slot) {
                worn = &piece;
                break;
            }
        }
    }
    int wornId = worn ? intAt(*worn, "props_id") : -1;
    if (ownedId == wornId) return;  // the piece already there, or nothing tried on nothing
    Json::Value* candidate = ownedPiece(ownedId);
    if (!candidate) return;

    EntrySnapshot snapshot;
    if (worn) snapshot.keep(worn);
    snapshot.keep(candidate);
    if (worn) (*worn)[key] = 0;
    (*candidate)[key] = slot;
    calculateAttackAndDefense();
    attack = getTotalAttack();
    defense = getTotalDefense();

    snapshot.restore(baseDataJson);
    calculateAttackAndDefense();
}
