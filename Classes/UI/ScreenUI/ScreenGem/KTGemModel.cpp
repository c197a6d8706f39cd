/*
 * Applies the server's gem replies to the player record and keeps the selection shared by the gem
 * screens in line with it. Most readers take their fixed fields first and give up on an overrun
 * before writing, then pass the rest of the stream on in the order it was sent. A gem's place is
 * stored on the gem itself, as a piece id and a slot, so inlaying and unloading rewrite gem
 * entries and not the piece. The slot arrays are a copy for the piece in equipId, and a reply
 * about another piece leaves them alone. The selection methods work out colours, prices and chance
 * from the record and the tables.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/TMStream.h"

using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kGemKind = 9;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// The owned gem with this id, for writing; null when there is none.
Json::Value* ownedGem(int gemId) {
    // The read-only lookup comes first, so an id the record does not hold never reaches editEntry.
    KTRecordDocument& doc = record()->baseDataJson;
    if (!member(member(doc, "gemListJson"), gemId).isObject()) return nullptr;
    return &doc.editEntry("gemListJson", kt::json::key(gemId));
}

// A gem's place is this pair of fields; -1 in both marks it as free.
void placeGem(Json::Value& gem, int itemId, int slot) {
    gem["gem_itemid"] = itemId;
    gem["gem_pos"] = slot;
}

// Frees every owned gem `set` picks, one entry at a time.
template <class Pred>
void freeGemsWhere(Pred set) {
    KTRecordDocument& doc = record()->baseDataJson;
    const Json::Value& gems = member(doc, "gemListJson");
    // Keys are collected before anything is edited, so the list is not changed while the iterator
    // walks it.
    std::vector<std::string> keys;
    for (auto it = gems.begin(); gems.isObject() && it != gems.end(); ++it) {
        if (it->isObject() && set(*it)) keys.push_back(it.name());
    }
    for (const std::string& key : keys) placeGem(doc.editEntry("gemListJson", key), -1, -1);
}

// Clamps to the int range, so a 64-bit sum cannot wrap when it is stored back.
int saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

// ---- replies ------------------------------------------------------------------------------

void KTGemModel::exchangeItem(TMInputStream* s) {
    if (!s) return;
    const int fragments = s->readInt();
    if (s->isOverrun()) return;
    // n counts ints; an odd one left over is no gem.
    const unsigned int n = s->readCount(4);
    record()->setFragments(fragments);
    // With n = 5 the passes start at 0 and 2 and the fifth int stays unread. The test adds to i
    // because n - 1 would wrap for an unsigned n of 0.
    for (unsigned int i = 0; i + 1 < n; i += 2) {
        const int id = s->readInt();
        const int index = s->readInt();
        record()->addCardData(kGemKind, index, id, 1, 0);
    }
}

void KTGemModel::compositeSuccess(TMInputStream* s) {
    if (!s) return;
    const int silver = s->readInt();
    const int gold = s->readInt();
    const int stones = s->readInt();
    const int fusionItems = s->readInt();
    if (s->isOverrun()) return;
    ReturnBaseData* r = record();
    r->setSilver(silver);
    r->setGold(gold);
    r->setItemCount(kLuckyStone, stones);
    r->setItemCount(kFusionItem, fusionItems);
    // Both calls read from the same stream: the list of removed gems comes before the list of new
    // ones, so they cannot be swapped.
    r->updateRemovedGems(s);
    onFetchAttachments(s);
}

void KTGemModel::splitSuccess(TMInputStream* s) {
    if (!s) return;
    const int gold = s->readInt();
    if (s->isOverrun()) return;
    record()->setGold(gold);
    record()->updateRemovedGems(s);
    onFetchAttachments(s);
}

void KTGemModel::recast(TMInputStream* s, int itemId) {
    if (!s) return;
    ReturnBaseData* r = record();
    // Taken before setGold below overwrites it; the statistics call at the end needs the old
    // amount.
    const int previousGold = r->getGold();
    const int gold = s->readInt();
    if (s->isOverrun()) return;
    const Json::Value& item = member(member(r->baseDataJson.read(), "propsListJson"), itemId);
    std::vector<int> colors;
    // For an item the record does not hold, the colours are not read, but the gold is still
    // applied.
    if (itemId != 0 && item.isObject()) {
        const unsigned int n = s->readCount(4);
        for (unsigned int i = 0; i < n; ++i) colors.push_back(s->readInt());
        // A count the bytes cannot hold is a cut reply: nothing of it is applied.
        if (s->isOverrun()) return;
    }
    r->setGold(gold);
    if (!colors.empty()) {
        Json::Value& slots = r->baseDataJson.editEntry("propsListJson", kt::json::key(itemId))["props_slot"];
        if (!slots.isArray()) slots = Json::Value(Json::arrayValue);
        for (size_t i = 0; i < colors.size() && i < 4; ++i) {
            slots[static_cast<Json::ArrayIndex>(i)] = colors[i];
            // The screen may show another piece by the time the reply comes, so the shared colours
            // change only for the piece on display.
            if (itemId == equipId) slotColors[i] = colors[i];
        }
    }
    // The gold spent, subtracted in 64 bits so it cannot overflow: 500 before and 450 after
    // reports 50.
    KTStatic::statisticsGold2("重铸插槽", static_cast<float>(int64_t{previousGold} - gold), 1, 0);
}

std::vector<KTReward> KTGemModel::onFetchAttachments(TMInputStream* s) {
    std::vector<KTReward> rewards;
    const Json::Value gems = record()->appendGemData(s);
    for (const Json::Value& gem : gems) {
        if (gem.isObject()) rewards.push_back({kGemKind, intAt(gem, "gem_index"), 1, 0});
    }
    // An empty list opens no display. The display gets a heap copy, because the local vector is
    // still returned to the caller.
    if (!rewards.empty()) {
        KTRewardLayer* display = KTRewardLayer::createWithRewards(new std::vector<KTReward>(rewards));
        if (display) ScreenUI::instance()->addGameLayerChild(display);
    }
    return rewards;
}

// Frees whatever sits in the asked slot, then places the new gem. The other order would free the
// new gem as well, since by then it would match the same piece and slot.
void KTGemModel::inlay(const KTGemInlayAsk& ask) {
    // The range test also guards the four-entry slot arrays written below.
    const bool shown = ask.equipId == equipId && ask.slot >= 0 && ask.slot < 4;
    freeGemsWhere([&ask](const Json::Value& gem) {
        return intAt(gem, "gem_itemid") == ask.equipId && intAt(gem, "gem_pos") == ask.slot;
    });
    if (shown) {
        slotGemIds[ask.slot] = -1;
        slotGemIndexes[ask.slot] = -1;
    }
    if (ask.gemId == -1) return;
    Json::Value* gem = ownedGem(ask.gemId);
    if (gem) placeGem(*gem, ask.equipId, ask.slot);
    if (shown) {
        slotGemIds[ask.slot] = ask.gemId;
        slotGemIndexes[ask.slot] = gem ? intAt(*gem, "gem_index") : -1;
    }
}

void KTGemModel::quickUnloadSuccess(int itemId) {
    // The gems are freed first, so the refill below reads the slots back as empty.
    freeGemsWhere([itemId](const Json::Value& gem) { return intAt(gem, "gem_itemid") == itemId; });
    // The screen may show another piece by now; its slots stay as they are.
    if (itemId == equipId) updateEquipGems(itemId);
}

// ---- selection ----------------------------------------------------------------------------

void KTGemModel::updateGem(int gemId) {
    const int slot = compositeSlot == 1 ? 1 : 0;
    compositeGems[slot] = gemId;
    const int other = compositeGems[1 - slot];
    if (other == 0) {
        batchCount = 1;
        return;
    }
    const Json::Value& gems = member(record()->baseDataJson.read(), "gemListJson");
    // Two gems can be composited only with the same static id. If slot 0 holds index 5 and slot 1
    // receives index 6, slot 0 is emptied and the batch goes back to 1; a matching pair keeps its
    // batch.
    if (intAt(member(gems, gemId), "gem_index") == intAt(member(gems, other), "gem_index")) return;
    compositeGems[1 - slot] = 0;
    batchCount = 1;
}

const CompositeProbability* KTGemModel::compositeRow(int level) const {
    // Level 1 is row 0. The test for levels below 1 comes first, as a negative level would turn
    // into a huge size_t.
    if (level < 1 || static_cast<size_t>(level) > probabilityComposite.size()) return nullptr;
    return probabilityComposite[static_cast<size_t>(level - 1)].get();
}

// Changes the stone count by delta, then works out prices and chance again; a delta of 0 only
// refreshes them.
void KTGemModel::updateProbability(int delta) {
    if (compositeGems[0] == 0 || compositeGems[1] == 0) {
        goldCost = silverCost = luckyStoneCount = probability = 0;
        return;
    }
    const int64_t total = int64_t{luckyStoneCount} + delta;
    const int64_t perComposite = batchCount != 0 ? total / batchCount : 0;
    if (perComposite < 0) luckyStoneCount = 0;
    else if (perComposite > luckyStoneMax) luckyStoneCount = luckyStoneMax;
    else luckyStoneCount = saturate(total);

    // Reading slot 0 is enough for the level, because updateGem empties the other slot when the
    // static ids differ.
    const Json::Value& gem = member(member(record()->baseDataJson.read(), "gemListJson"), compositeGems[0]);
    const int level = intAt(KTStatic::shared()->getGemJson(intAt(gem, "gem_index")), "level");
    const CompositeProbability* row = compositeRow(level);
    // A level the table does not cover costs nothing and cannot succeed.
    if (!row) {
        goldCost = silverCost = probability = 0;
        return;
    }
    silverCost = row->silver;
    goldCost = row->cost;
    // Whole stones per composite: 7 stones over a batch of 2 count as 3 each.
    const double stonesEach = batchCount != 0 ? static_cast<double>(luckyStoneCount / batchCount) : 0.0;
    // A base of 0.25 with 3 stones at a rate of 5 gives 25 + 15 = 40. The result is cut to a whole
    // percent and held within 0 to 100.
    const double chance = row->probability * 100.0 + stonesEach * luckyStoneRate;
    probability = chance >= 100.0 ? 100 : chance <= 0.0 ? 0 : static_cast<int>(chance);
}

// Copies the piece's slots from the record into the shared arrays. Places past the piece's own
// slots get colour -1, so a missing piece reads as four absent slots. Without withGems the gem
// arrays keep their old content.
void KTGemModel::fillSlots(int itemId, bool withGems) {
    equipId = itemId;
    const Json::Value& item = member(member(record()->baseDataJson.read(), "propsListJson"), itemId);
    const Json::Value& slots = member(item, "props_slot");
    const int count = slots.isArray() ? static_cast<int>(slots.size()) : 0;
    for (int i = 0; i < 4; ++i) {
        slotColors[i] = i < count ? kt::json::toInt(slots[i]) : -1;
        if (!withGems) continue;
        const Json::Value& gem = i < count ? record()->getGemByEquipPos(itemId, i) : kt::json::null();
        slotGemIds[i] = gem.isObject() ? intAt(gem, "gem_id") : -1;
        slotGemIndexes[i] = gem.isObject() ? intAt(gem, "gem_index") : -1;
    }
}

int KTGemModel::staticIndexOf(int gemId) {
    if (gemId == 0) return 0;
    return intAt(member(member(record()->baseDataJson.read(), "gemListJson"), gemId), "gem_index");
}

void KTGemModel::updateEquipGems(int itemId) { fillSlots(itemId, true); }

void KTGemModel::updateEquipColors(int itemId) { fillSlots(itemId, false); }
