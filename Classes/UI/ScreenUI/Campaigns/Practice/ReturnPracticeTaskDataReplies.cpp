// The practice maps' reply readers: the maps ("1a"), a fight's map and rewards ("1b"), a
// sweep ("1d") and the shop ("1e", "1f", "1g"). Each takes its reply whole: a reply cut
// anywhere changes neither the model nor the player record (its reward blocks are checked
// whole before the record takes any of them) and answers false.
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kSilverIndex = 49108;
// Five integers of four bytes: one that is skipped, then index, count, price and isbuy.
constexpr unsigned kShopRowBytes = 20;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

}  // namespace

// Map 2, mode 1, difficulty 0 and stage 7 give "3", "1", "1" and "07", so 31107; stage 10 gives
// 31110. Without the added zero stage 7 would come out as 3117, a digit short.
int ReturnPracticeTaskData::taskId(int type, int mode, int difficulty, int stage) {
    const std::string text = stage >= 10 ? TMFormat("%i%i%i%i", type + 1, mode, difficulty + 1, stage)
                                         : TMFormat("%i%i%i0%i", type + 1, mode, difficulty + 1, stage);
    return std::atoi(text.c_str());
}

// The fields are read in the order they are sent, so neither the key list nor the lines may be
// rearranged. On false the entry can be half filled; the callers read into a local one and drop
// it.
bool ReturnPracticeTaskData::readMapRecord(TMInputStream* s, Json::Value& entry) {
    entry = Json::Value(Json::objectValue);
    s->readInt();
    for (const char* key : {"isopen", "totaltimes", "currenttimes", "id", "currentlevel"}) entry[key] = s->readInt();
    Json::Value top(Json::arrayValue);
    const unsigned modes = readListCount(s, 4);
    for (unsigned m = 0; m < modes; ++m) {
        Json::Value row(Json::arrayValue);
        const unsigned k = readListCount(s, 4);
        for (unsigned d = 0; d < k; ++d) row.append(s->readInt());
        top.append(row);
    }
    entry["toplevel"] = top;
    entry["iscontinue"] = s->readInt();
    // A single check after the last read covers all those above it.
    return !s->isOverrun();
}

bool ReturnPracticeTaskData::initPracticeTaskData(TMInputStream* s) {
    Json::Value maps(Json::arrayValue);
    const unsigned n = readListCount(s, 4);
    for (unsigned i = 0; i < n; ++i) {
        Json::Value entry;
        if (!readMapRecord(s, entry)) return false;
        maps.append(std::move(entry));
    }
    // Needed for the count itself: with no entries the loop never looks at the stream's state.
    if (s->isOverrun()) return false;
    practiceTaskData = std::move(maps);
    return true;
}

// Files the entry under the map now chosen, not under the entry's own "id". Missing places before
// it are filled with empty objects: with no maps stored and map 2 chosen, the list grows to three
// and the last is replaced.
void ReturnPracticeTaskData::storeMap(const Json::Value& entry) {
    if (!practiceTaskData.isArray()) practiceTaskData = Json::Value(Json::arrayValue);
    if (currentType < 0 || currentType > 2) return;
    while (practiceTaskData.size() <= static_cast<Json::ArrayIndex>(currentType))
        practiceTaskData.append(Json::Value(Json::objectValue));
    practiceTaskData[static_cast<Json::ArrayIndex>(currentType)] = entry;
}

bool ReturnPracticeTaskData::initBattleData(TMInputStream* s) {
    Json::Value entry;
    if (!readMapRecord(s, entry)) return false;
    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    // The fight reader finds the reward block whole before it applies anything.
    if (!store->returnWarsPracticeTaskData(s, true)) return false;
    // Taken before applyTotals, so that the difference below is this fight's gain: 1200 before and
    // 1500 after make 300.
    const int silverBefore = record()->getSilver();
    KTRewardBlock b;
    if (!b.read(s, true)) return false;
    storeMap(entry);
    b.applyTotals();
    // Starts empty, so a fight without practice currency does not show the "xianshi" of the one
    // before.
    practiceTaskBattleData = Json::Value(Json::objectValue);
    battleSilverGained = kt::clamped::sub(record()->getSilver(), silverBefore);
    // Each card and item whole, items first; the practice currency leaves no hole.
    Json::Value drop(Json::objectValue);
    Json::Value things(Json::arrayValue);
    for (const Json::Value& item : b.items) {
        // The currency is taken out of the drop and kept under its own key, and the things after
        // it move up.
        if (kt::json::intAt(item, "props_index") == practiceCurrencyIndex) {
            practiceTaskBattleData["xianshi"] = kt::json::intAt(item, "props_count_added");
            continue;
        }
        Json::Value t(Json::objectValue);
        t["index"] = kt::json::intAt(item, "props_index");
        t["num"] = kt::json::intAt(item, "props_count_added");
        things.append(std::move(t));
    }
    // Noted before the cards join the same list, since afterwards a list that is not empty no
    // longer proves that there were items.
    const bool items = !things.empty();
    for (const Json::Value& card : b.cards) {
        Json::Value t(Json::objectValue);
        t["id"] = kt::json::intAt(card, "card_id");
        t["index"] = kt::json::intAt(card, "card_index");
        t["style"] = kt::json::intAt(card, "card_style");
        things.append(std::move(t));
    }
    if (items) {
        drop["type"] = 2;
    } else if (!b.cards.empty()) {
        drop["type"] = 1;
    }
    if (!things.empty()) drop["items"] = std::move(things);
    // Always replaced, also by an empty object when nothing dropped, so no older drop stays
    // behind.
    store->battleJson["drop"] = std::move(drop);
    return true;
}

// Fills one row of gains per stage swept and puts them into the player record on the way. The map,
// start stage and rows are stored at the end, when nothing can fail any more.
bool ReturnPracticeTaskData::sweepData(TMInputStream* s) {
    Json::Value entry;
    if (!readMapRecord(s, entry)) return false;
    const int start = s->readInt();
    Json::Value energy(Json::objectValue);
    energy["energy"] = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value rows(Json::arrayValue);
    const unsigned n = readListCount(s, 20);
    // Every row's block whole before the record takes the first.
    if (s->isOverrun() || !KTRewardBlock::areWhole(s, n, true)) return false;
    for (unsigned r = 0; r < n; ++r) {
        // Measured anew for each row, because the row before has already raised the silver: 1000,
        // 1100, 1250 gives gains of 100 and 150.
        const int silverBefore = record()->getSilver();
        KTRewardBlock b;
        if (!b.read(s, true)) return false;
        b.applyTotals();
        Json::Value row(Json::arrayValue);
        auto add = [&row](int index, int count) {
            Json::Value e(Json::objectValue);
            e["index"] = index;
            e["count"] = count;
            row.append(std::move(e));
        };
        // Cards and gems are listed one by one with a count of 1, items with the count added. The
        // silver line always comes last, even when it is 0.
        for (const Json::Value& c : b.cards) add(kt::json::intAt(c, "card_index"), 1);
        for (const Json::Value& i : b.items)
            add(kt::json::intAt(i, "props_index"), kt::json::intAt(i, "props_count_added"));
        for (const Json::Value& g : b.gems) add(kt::json::intAt(g, "gem_index"), 1);
        add(kSilverIndex, kt::clamped::sub(record()->getSilver(), silverBefore));
        rows.append(std::move(row));
    }
    record()->updatePlayer(energy, false);
    storeMap(entry);
    sweepStartStage = start;
    practiceTaskSweepData = std::move(rows);
    return true;
}

// The place of a row in "item" is its row number for the shop screen and for a purchase, so the
// order sent is kept.
bool ReturnPracticeTaskData::readShop(TMInputStream* s, Json::Value& shop) {
    shop = Json::Value(Json::objectValue);
    shop["refresh_times"] = s->readInt();
    shop["refresh_time"] = s->readInt();
    Json::Value rows(Json::arrayValue);
    const unsigned n = readListCount(s, kShopRowBytes);
    for (unsigned i = 0; i < n; ++i) {
        Json::Value row(Json::objectValue);
        // Each row starts with an integer that is not used; it has to be read all the same to
        // reach the next four.
        s->readInt();
        for (const char* key : {"index", "count", "price", "isbuy"}) row[key] = s->readInt();
        rows.append(row);
    }
    shop["item"] = rows;
    return !s->isOverrun();
}

bool ReturnPracticeTaskData::getShopData(TMInputStream* s) {
    Json::Value shop;
    if (!readShop(s, shop)) return false;
    practiceTaskShopData = shop;
    return true;
}

// Takes the new total, not a difference, and tells the screens that show player values.
void ReturnPracticeTaskData::setCurrency(int amount) {
    record()->setItemCount(practiceCurrencyIndex, amount);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
}

bool ReturnPracticeTaskData::refreshShopData(TMInputStream* s) {
    const int amount = s->readInt();
    Json::Value shop;
    // The amount comes first in the reply but is applied only once the shop behind it has been
    // read whole.
    if (s->isOverrun() || !readShop(s, shop)) return false;
    setCurrency(amount);
    practiceTaskShopData = shop;
    return true;
}

bool ReturnPracticeTaskData::buyItemSuccess(TMInputStream* s) {
    const int amount = s->readInt();
    if (s->isOverrun() || !onFetchAttachments(s)) return false;
    // Comes after the rewards, so the total sent by the server has the last word on the currency.
    setCurrency(amount);
    // A purchase reply brings no goods, so the remembered row is marked as sold in the list
    // already held. With no list, or a row outside it, nothing is marked.
    Json::Value& rows = practiceTaskShopData["item"];
    if (rows.isArray() && buyRowIndex >= 0 && static_cast<Json::ArrayIndex>(buyRowIndex) < rows.size())
        rows[static_cast<Json::ArrayIndex>(buyRowIndex)]["isbuy"] = 0;
    return true;
}

// True means the block was read and added to the record, even if it was empty and nothing is
// shown.
bool ReturnPracticeTaskData::onFetchAttachments(TMInputStream* s) {
    KTRewardBlock b;
    if (!b.read(s, true)) return false;
    b.applyTotals();
    KTStatic* statics = KTStatic::shared();
    if (b.goldGained > 0) {
        MyMessageNotice::openMessageNotice(
            TMStringFromFormat(statics->getTipByID(50128), {std::to_string(b.goldGained)}).c_str(), 0);
    }
    if (b.silverGained > 0) {
        MyMessageNotice::openMessageNotice(
            TMStringFromFormat(statics->getTipByID(50258), {std::to_string(b.silverGained)}).c_str(), 2);
    }
    auto* rewards = new std::vector<KTReward>();
    // The leading number is the kind of reward: 2 for a card, 4 for an item, 9 for a gem.
    for (const Json::Value& c : b.cards) rewards->push_back({2, kt::json::intAt(c, "card_index"), 1, 0});
    for (const Json::Value& i : b.items)
        rewards->push_back({4, kt::json::intAt(i, "props_index"), kt::json::intAt(i, "props_count_added"), 0});
    for (const Json::Value& g : b.gems) rewards->push_back({9, kt::json::intAt(g, "gem_index"), 1, 0});
    // Gold and silver have had their notices by now, so without any things no display opens. The
    // list is freed here because it is not handed on to a display.
    if (rewards->empty()) {
        delete rewards;
        return true;
    }
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards))
        ScreenUI::instance()->addGameLayerChild(display);
    return true;
}
