/*
 * Applies the conversion, reset and activation replies to the owned card, the gold and the bag.
 * Conversions and activations wait in two separate queues filled at send, from which a reply or a
 * refusal takes the oldest; the reset reply names its card and needs no queue. Lengths are checked
 * before the first write, and a reply's values are all read out before the record changes.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

namespace {

using kt::growth::hasInts;
using kt::json::intAt;
using kt::json::member;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// The owned card's entry, or null when the card is not owned.
Json::Value* ownedCard(int cardId) {
    const ReturnBaseData* reader = record();
    if (!member(member(reader->getBaseDataJson(), "cardListJson"), cardId).isObject()) return nullptr;
    return &record()->baseDataJson.editEntry("cardListJson", kt::json::key(cardId));
}

// The card's field raised by the amount (saturating), and the toast of the side raised.
void raise(Json::Value* card, const char* field, int amount, int tip) {
    // A null card skips the write; the toast is shown either way.
    if (card) (*card)[field] = kt::clamped::add(intAt(*card, field), amount);
    kt::cardgrowth::toastTip(tip, {std::to_string(amount)});
}

// Keeps the order and drops the zeros: [12, 0, 7] gives {12, 7}.
std::vector<int> nonZeroIds(const Json::Value& ids) {
    std::vector<int> out;
    const int n = kt::json::size(ids);
    for (int i = 0; i < n; ++i) {
        const int id = kt::json::toInt(kt::json::element(ids, i));
        if (id != 0) out.push_back(id);
    }
    return out;
}

}  // namespace

void ReturnPotentialData::keepConversion(int cardId, const Json::Value& fedIds) {
    conversions_.keep({cardId, nonZeroIds(fedIds)});
}

void ReturnPotentialData::keepActivation(int cardId) { activations_.keep(cardId); }

void ReturnPotentialData::dropOldestKept(const char* code) {
    // std::string must not be built from a null pointer; a null code then matches neither branch.
    const std::string c = code ? code : "";
    if (c == "hj") {
        Conversion dropped;
        conversions_.take(dropped);
    } else if (c == "hy") {
        int dropped = 0;
        activations_.take(dropped);
    }
}

bool ReturnPotentialData::potentialActivationSuss(TMInputStream* s) {
    if (!hasInts(s, 2)) return false;
    // Starts from the screen's fields, which stand when no request waits; otherwise take
    // overwrites them.
    Conversion k{potentialSelectId, nonZeroIds(PotentialItemId)};
    conversions_.take(k);
    const int kind = s->readInt();
    const int amount = s->readInt();
    // The cards this request fed are gone, whatever side the server raised.
    for (int id : k.fedIds) {
        // The raised card must survive even if it stands among the fed ids.
        if (id != k.cardId) record()->removeCardData(2, id);
    }
    PotentialItemId = Json::Value(Json::arrayValue);
    if (kind == 0) {
        raise(ownedCard(k.cardId), "trans_atk", amount, kTipAttackRaised);
    } else if (kind == 1) {
        raise(ownedCard(k.cardId), "trans_def", amount, kTipDefenceRaised);
    }
    return true;
}

bool ReturnPotentialData::potentialResetSuss(TMInputStream* s) {
    if (!hasInts(s, 4)) return false;
    const int gold = s->readInt();
    const int cardId = s->readInt();
    const int attack = s->readInt();
    const int defence = s->readInt();
    Json::Value delta(Json::objectValue);
    delta["gold"] = gold;
    record()->updatePlayer(delta, false);
    // Set as received, not by difference.
    if (Json::Value* card = ownedCard(cardId)) {
        (*card)["trans_atk"] = attack;
        (*card)["trans_def"] = defence;
    }
    return true;
}

bool ReturnPotentialData::competenceTransferSuss(TMInputStream* s) {
    if (!hasInts(s, 4)) return false;
    const int kind = s->readInt();
    const int amount = s->readInt();
    const int times = s->readInt();
    // A record is three ints, 12 bytes, so n = 3 needs 36 bytes left. The product is made in long
    // long so that a huge n cannot wrap and pass.
    const int n = s->readInt();
    // Every record whole, or nothing written.
    if (n < 0 || s->getRemain() < 0 || static_cast<long long>(n) * 12 > s->getRemain()) return false;
    struct Stack {
        int ownedId, count;
    };
    std::vector<Stack> stacks;
    stacks.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The record's first int is not used but must be read to reach the next two.
        s->readInt();
        const int ownedId = s->readInt();
        const int count = s->readInt();
        stacks.push_back({ownedId, count});
    }
    int cardId = competenceTransferId;
    activations_.take(cardId);
    Json::Value* card = ownedCard(cardId);
    if (card) (*card)["activate_times"] = times;
    if (kind == 0) {
        raise(card, "activate_atk", amount, kTipAttackRaised);
    } else if (kind == 1) {
        raise(card, "activate_def", amount, kTipDefenceRaised);
    }
    // Written only once the whole list has been read; a count below 0 is stored as 0.
    for (const Stack& st : stacks) record()->updateItemCount(st.ownedId, std::max(0, st.count));
    return true;
}
