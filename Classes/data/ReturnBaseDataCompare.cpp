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
    // The entry `key` of `list`, kept as it is now and given back for writing.
    Json::Value& keep(KTRecordDocument& doc, const char* list, const std::string& key) {
        bool kept = false;
        for (const Kept& k : kept_) kept = kept || (k.list == list && k.key == key);
        if (!kept) kept_.push_back({list, key, member(member(doc, list), key)});
        return doc.editEntry(list, key);
    }
    // Written back through the document, so what is derived from the entries follows.
    void restore(KTRecordDocument& doc) {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) doc.editEntry(it->list, it->key) = it->value;
    }

private:
    struct Kept {
        const char* list;
        std::string key;
        Json::Value value;
    };
    std::vector<Kept> kept_;
};

}  // namespace

Json::Value* ReturnBaseData::ownedCard(int cardId) {
    if (!member(member(baseDataJson, "cardListJson"), cardId).isObject()) return nullptr;
    return &baseDataJson.editEntry("cardListJson", kt::json::key(cardId));
}

Json::Value* ReturnBaseData::ownedPiece(int ownedId) {
    if (!member(member(baseDataJson, "propsListJson"), ownedId).isObject()) return nullptr;
    return &baseDataJson.editEntry("propsListJson", kt::json::key(ownedId));
}

namespace {

// The key of the card placed at `position` (a squad slot, or a love-room seat when `seat`),
// first in document order; empty when none.
std::string cardAt(const Json::Value& record, const std::string& key, int position, bool seat) {
    const Json::Value& cards = member(record, "cardListJson");
    if (!cards.isObject()) return {};
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        int p = intAt(*it, key.c_str());
        if (seat ? (p > 100 && p % 100 == position) : p == position) return it.name();
    }
    return {};
}

}  // namespace

void ReturnBaseData::changeHeroAt(int position, bool seat, int cardId, int& attack, int& defense) {
    ReturnBaseData& r = *this;
    attack = 0;
    defense = 0;
    if (!member(member(r.baseDataJson, "cardListJson"), cardId).isObject()) return;
    const std::string key = "card_pos" + std::to_string(r.getCurrentSquad());
    EntrySnapshot snapshot;
    const std::string holder = cardAt(r.baseDataJson, key, position, seat);
    if (!holder.empty()) snapshot.keep(r.baseDataJson, "cardListJson", holder)[key] = 0;
    snapshot.keep(r.baseDataJson, "cardListJson", kt::json::key(cardId))[key] = seat ? position + 100 : position;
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
    const Json::Value& props = member(baseDataJson, "propsListJson");
    const Json::Value* worn = nullptr;
    std::string wornKey;
    for (auto it = props.begin(); props.isObject() && it != props.end(); ++it) {
        if (intAt(*it, "props_type") == kind && intAt(*it, key.c_str()) == slot) {
            worn = &*it;
            wornKey = it.name();
            break;
        }
    }
    int wornId = worn ? intAt(*worn, "props_id") : -1;
    if (ownedId == wornId) return;  // the piece already there, or nothing tried on nothing
    if (!member(props, ownedId).isObject()) return;

    EntrySnapshot snapshot;
    if (worn) snapshot.keep(baseDataJson, "propsListJson", wornKey)[key] = 0;
    snapshot.keep(baseDataJson, "propsListJson", kt::json::key(ownedId))[key] = slot;
    calculateAttackAndDefense();
    attack = getTotalAttack();
    defense = getTotalDefense();

    snapshot.restore(baseDataJson);
    calculateAttackAndDefense();
}
