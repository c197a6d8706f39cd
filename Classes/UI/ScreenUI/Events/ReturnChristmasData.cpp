/*
 * Applies the lottery's replies to the player record and keeps what the windows show of them. A
 * draw reply is measured first, record by record, and then each record passes through applyDraw,
 * which updates totals, raises toasts and adds the things. The draw mode set before the request
 * decides where the outcome goes: a flat reward list for one draw, or one summary per draw
 * otherwise. Claim flags arrive with two different replies and share one reader, so the tier count
 * sees the same shape after either.
 */
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"

#include <cstdint>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// A gain below 1 raises no notice, so a draw that gives only things stays silent here.
void toastGains(int goldGained, int silverGained) {
    if (goldGained >= 1) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50128), {std::string(TMStringFromInteger(goldGained))});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
    }
    if (silverGained >= 1) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50258), {std::string(TMStringFromInteger(silverGained))});
        MyMessageNotice::openMessageNotice(text.c_str(), 2);
    }
}

// Reads a count and that many ints: a count of 3 followed by 1, 0, 0 becomes {"receive": [1, 0,
// 0]}, the shape claimFlag looks into.
Json::Value flagsOf(TMInputStream* s) {
    Json::Value flags(Json::arrayValue);
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) flags.append(s->readInt());
    Json::Value receive(Json::objectValue);
    receive["receive"] = flags;
    return receive;
}

Json::Value shown(int index, int count) {
    Json::Value entry(Json::objectValue);
    entry["index"] = index;
    entry["count"] = count;
    return entry;
}

// One draw record: totals and toasts, then the things, into the player record. Gives what
// the draw shows in the ten-draw popup (gems over items over cards), null for none.
Json::Value applyDraw(TMInputStream* s, std::vector<KTReward>* rewards) {
    ReturnBaseData* base = record();
    s->readInt();
    const int silverGained = s->readInt();
    const int silverTotal = s->readInt();
    const int goldGained = s->readInt();
    const int goldTotal = s->readInt();
    // The record takes the totals as they stand, while the gains serve only the toasts: 50 gained
    // with a total of 350 stores 350 and announces 50.
    Json::Value totals(Json::objectValue);
    totals["silver"] = silverTotal;
    totals["gold"] = goldTotal;
    base->updatePlayer(totals, false);
    toastGains(goldGained, silverGained);
    // Stays null until a kind has something, and each later kind overwrites it. Two cards and then
    // one item with 5 added leave the item's index with count 5, not the cards' count of 2.
    Json::Value entry;
    const Json::Value cards = base->appendKeltoData(s);
    if (!cards.empty()) entry = shown(kt::json::intAt(cards[cards.size() - 1], "card_index"), cards.size());
    for (const Json::Value& c : cards)
        if (rewards) rewards->push_back({2, kt::json::intAt(c, "card_index"), 1, 0});
    const Json::Value items = base->appendItemData(s);
    if (!items.empty()) {
        const Json::Value& last = items[items.size() - 1];
        entry = shown(kt::json::intAt(last, "props_index"), kt::json::intAt(last, "props_count_added"));
    }
    for (const Json::Value& i : items)
        if (rewards)
            rewards->push_back({4, kt::json::intAt(i, "props_index"), kt::json::intAt(i, "props_count_added"), 0});
    const Json::Value gems = base->appendGemData(s);
    if (!gems.empty()) entry = shown(kt::json::intAt(gems[gems.size() - 1], "gem_index"), gems.size());
    for (const Json::Value& g : gems)
        if (rewards) rewards->push_back({9, kt::json::intAt(g, "gem_index"), 1, 0});
    return entry;
}

}  // namespace

bool ReturnChristmasData::returnChristmasData(TMInputStream* s) {
    if (!KTWireScan(s).ints(1).intList().ok()) return false;
    score = s->readInt();
    receiveJson = flagsOf(s);
    return true;
}

bool ReturnChristmasData::returnChristmasReward(TMInputStream* s) {
    // The records the reply says it holds, whatever the mode: a one-draw reply with none
    // reads none, instead of a record that is not there.
    if (!s || s->getRemain() < 12) return false;
    // The third int, the number of draw records, is peeked without moving the read position,
    // because the scan must know how many bundles to expect. The bytes are big-endian: 00 00 00 0A
    // gives 10. A negative count runs none of the loops.
    const unsigned char* p = s->getBytes() + s->getIndex() + 8;
    const int n = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
    KTWireScan scan(s);
    scan.ints(3);
    for (int i = 0; i < n && scan.ok(); ++i) scan.bundle();
    if (!scan.ok()) return false;
    record()->setItemCount(kTicketId, s->readInt());
    score = s->readInt();
    // The record count again, already held in n; it is read only to bring the stream to the first
    // record.
    s->readInt();
    chrestmasRewardData = Json::Value(Json::arrayValue);
    if (drawMode == 1) {
        // Replaces the earlier list with an empty one, so a reply without records leaves an empty
        // list rather than the previous draw's rewards.
        oneDrawRewards.emplace();
        for (int i = 0; i < n; ++i) applyDraw(s, &*oneDrawRewards);
        return true;
    }
    for (int j = 0; j < n; ++j) {
        Json::Value entry = applyDraw(s, nullptr);
        // Stored at the draw's own position: if draw 1 of 0 to 2 shows nothing, index 1 stays null
        // and draw 2 keeps its place.
        if (!entry.isNull()) chrestmasRewardData[j] = entry;
    }
    return true;
}

bool ReturnChristmasData::returnReceiveScoreReward(TMInputStream* s) {
    if (!KTWireScan(s).intList().bundle().ok()) return false;
    // The flags come before the bundle on the wire, so they must be read before the hub takes the
    // stream over.
    receiveJson = flagsOf(s);
    if (ScreenUI* hub = ScreenUI::existing()) hub->commonRewardExplain(s);
    return true;
}

int ReturnChristmasData::claimFlag(int tier) const {
    return kt::json::toInt(kt::json::element(kt::json::member(receiveJson, "receive"), tier));
}

int ReturnChristmasData::getRewardCnt() {
    const Json::Value& tiers = KTStatic::shared()->getConfigJson("holiday");
    const ReturnChristmasData* model = shared();
    int count = 0;
    for (int i = 0; i < kt::json::size(tiers); ++i) {
        // A tier's first element is its score threshold. With thresholds 10, 50 and 100, a score
        // of 60 and flags 1, 0, 0, only the second tier counts and the result is 1.
        const int threshold = kt::json::toInt(kt::json::element(kt::json::element(tiers, i), 0));
        if (threshold <= model->score && model->claimFlag(i) == 0) ++count;
    }
    return count;
}
