// The coalition model's readers of the task board, the task results and refreshes, the
// coalition shop, the resources and the event log.
//
// "ja" and "xn" end with the lists of things the player gained, which the player record
// adds as it reads them; their replies are walked once without keeping anything, so a
// reply cut inside a list adds nothing.
#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/CoalitionWire.h"
#include "Classes/UI/ScreenUI/Coalition/Events/KtCoalitionEvents.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

using kt::coalition::readRecords;
using kt::json::intAt;
using Key = Json::StaticString;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// Makes sure a key can be set on the document: null, an array or a plain value is replaced by an
// empty object, losing its content. The returned reference points into the argument, so what is
// written through it lands in the model.
Json::Value& objectOf(Json::Value& doc) {
    if (!doc.isObject()) doc = Json::Value(Json::objectValue);
    return doc;
}

// Marker and the four ints of a cooldown entry.
constexpr unsigned kCooldownBytes = 5 * 4;
// Marker, index, time.
constexpr unsigned kShopTimeBytes = 3 * 4;
// Marker, text, data, with a text counted as one word.
constexpr unsigned kEventBytes = 3 * 4;

// The keys are listed in wire order, and each takes the next int. The caller has to test the
// stream afterwards, as a cut list is returned like a whole one.
Json::Value readCooldowns(TMInputStream* s) {
    return readRecords(s, kCooldownBytes, [](Json::Value& e, TMInputStream* in) {
        for (const char* key : {"task_index", "child_index", "times", "lastExeTimestamp"}) e[key] = in->readInt();
    });
}

// ---- the gained lists, walked without keeping anything ----------------------------------

// Hero cards (marker, id, index, style) and gems (marker, id, index).
void skipFixedList(TMInputStream* s, unsigned entryBytes) {
    const unsigned n = s->readCount(entryBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        // Steps over an entry word by word: 16 bytes make four reads, 12 bytes three.
        for (unsigned k = 0; k < entryBytes / 4; ++k) s->readInt();
    }
}

// Items: marker, id, index, count, the slot flag; with the flag a count and the slots.
void skipItemList(TMInputStream* s) {
    // Five words is an entry without slots, the shortest form.
    const unsigned n = s->readCount(5 * 4);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        for (int k = 0; k < 4; ++k) s->readInt();
        // A flag of zero ends the entry; neither a slot count nor slots follow it.
        if (s->readInt() == 0) continue;
        const unsigned slots = s->readCount(4);
        for (unsigned k = 0; k < slots; ++k) s->readInt();
    }
}

// The same lists as the player record reads them, after they were walked whole.
bool skipGains(TMInputStream* s) {
    // The order of hero cards, items and gems has to match the appendKeltoData, appendItemData and
    // appendGemData calls made after seeking back.
    skipFixedList(s, 4 * 4);
    skipItemList(s);
    skipFixedList(s, 3 * 4);
    return !s->isOverrun();
}

// Both figures are new totals, not differences. With withGold false the gold key is left out
// altogether, so the 0 that returnjeCommand passes is never written as a balance.
void applyTotals(int silver, int gold, bool withGold) {
    Json::Value totals(Json::objectValue);
    totals["silver"] = silver;
    if (withGold) totals["gold"] = gold;
    record()->updatePlayer(totals, false);
}

// A drop of "je": the wire after its type, what the player record gains and what the
// reward display shows (drop_data). False when the stream was cut.
struct Drop {
    // Selects both the wire layout in readDrop and the effect in applyDrop.
    int type = 0;
    // Type 1 has hero id and card type in a and b; type 2 has item id, card type and count; type 3
    // has the box type in a and leaves c at 0; type 4 has monster type and split index in a and b.
    int a = 0, b = 0, c = 0;  // the three values of the type
    Json::Value slots{Json::arrayValue};
};

// Only reads, and changes nothing outside the drop, so the caller can still reject the reply.
// Counting the type itself, a drop of type 3 takes five words, types 1 and 4 take six, and type 2
// takes seven plus any slot count and slots.
bool readDrop(TMInputStream* s, Drop& d) {
    d.type = s->readInt();
    switch (d.type) {
    case 0: s->readInt(); break;
    case 1:
    case 3:
    case 4:
        s->readInt();
        s->readInt();
        d.a = s->readInt();
        d.b = s->readInt();
        // Type 3 ends after its second value; reading a third would run past the drop.
        if (d.type != 3) d.c = s->readInt();
        break;
    case 2: {
        s->readInt();
        s->readInt();
        d.a = s->readInt();
        d.b = s->readInt();
        d.c = s->readInt();
        if (s->readInt() != 0) {
            // Equipment has four slots; the values are kept however many come.
            const unsigned n = s->readCount(4);
            for (unsigned i = 0; i < n && !s->isOverrun(); ++i) d.slots.append(s->readInt());
        }
        break;
    }
    default: break;  // a drop the format has no layout for carries nothing more
    }
    return !s->isOverrun();
}

// Credits the drop to the player record and returns what the display needs. It must run once, and
// only after the whole reply was read, because the additions are not undone. Type 0 and unknown
// types add nothing and give an empty object.
Json::Value applyDrop(const Drop& d) {
    Json::Value data(Json::objectValue);
    switch (d.type) {
    case 1:
        // Type 1 passes b ahead of a, unlike types 3 and 4, and adds a fixed 1, the same figure
        // the display gets as cardAdded_count.
        record()->addCardData(2, d.b, d.a, 1, d.c);
        data["hero_id"] = d.a;
        data["card_type_id"] = d.b;
        data["cardAdded_count"] = 1;
        break;
    case 2:
        record()->appendItemData(d.a, d.b, d.c, d.slots);
        data["item_id"] = d.a;
        data["card_type_id"] = d.b;
        data["cardAdded_count"] = d.c;
        break;
    case 3:
        record()->addCardData(5, d.a, 0, d.b, 0);
        data["box_type"] = d.a;
        break;
    case 4:
        record()->addCardData(3, d.a, d.b, d.c, 0);
        data["monster_type_id"] = d.a;
        data["monster_split_index"] = d.b;
        break;
    default: break;
    }
    return data;
}

// A coalition-shop index names a row of the shop table; no other index is stored.
bool isShopRow(int index) {
    // With ten rows, 0 to 9 pass. A negative index has to be refused before the cast to the
    // unsigned array index, where -1 would become 4294967295.
    return index >= 0 && index < kt::json::size(KTStatic::shared()->table(KTTable::Unionshop));
}

}  // namespace

// ---- the task board --------------------------------------------------------------------

bool ReturnCoalitionData::returnjlCommand(TMInputStream* s) {
    // The board is built aside and replaces the old one whole, cooldowns included, so a cut reply
    // leaves the held board as it was.
    Json::Value board(Json::objectValue);
    board[Key("canFresh")] = s->readInt();
    board[Key("freshedTimes")] = s->readInt();
    board[Key("cdList")] = readCooldowns(s);
    if (s->isOverrun()) return false;
    taskBoard = std::move(board);
    post(kt::msg::kCoalitionTaskBoardRead);
    return true;
}

// Reads the entire reply into locals before it touches the model, then updates the cooldown, the
// player's silver, both resource figures and the drop, and posts last so that observers see them
// all together.
bool ReturnCoalitionData::returnjeCommand(TMInputStream* s) {
    // In wire order: task index, child index, times, last execution time.
    int cd[4];
    for (int& v : cd) v = s->readInt();
    const int silver = s->readInt();
    const int gained = s->readInt();
    const int totalRes = s->readInt();
    const int protectRes = s->readInt();
    Drop drop;
    const bool dropped = s->readInt() != 0;
    // The return value can be ignored, since the next line tests the same stream.
    if (dropped) readDrop(s, drop);
    if (s->isOverrun()) return false;

    KTStatic::missionOnCompleted(TMFormat("联军任务大:%d小:%d", cd[0], cd[1]).c_str());
    Json::Value& cooldowns = objectOf(taskBoard)["cdList"];
    if (!cooldowns.isArray()) cooldowns = Json::Value(Json::arrayValue);
    // A cooldown belongs to the pair of indices, so task 1 child 2 and task 1 child 3 are separate
    // entries. A known pair is updated in place and a new one appended, which keeps this reader
    // from listing a pair twice.
    auto same = std::find_if(cooldowns.begin(), cooldowns.end(), [&](const Json::Value& e) {
        return intAt(e, "task_index") == cd[0] && intAt(e, "child_index") == cd[1];
    });
    if (same != cooldowns.end()) {
        (*same)["lastExeTimestamp"] = cd[3];
        (*same)["times"] = cd[2];
    } else {
        Json::Value entry(Json::objectValue);
        entry["task_index"] = cd[0];
        entry["child_index"] = cd[1];
        entry["times"] = cd[2];
        entry["lastExeTimestamp"] = cd[3];
        cooldowns.append(entry);
    }

    Json::Value result(Json::objectValue);
    // The gain has to be worked out before applyTotals overwrites the old silver: with 500 held
    // and 620 in the reply it is 120.
    result["silver_get"] = kt::clamped::sub(silver, record()->getSilver());
    applyTotals(silver, 0, false);
    result["exp_get"] = gained;
    // The player's own resources grow by the gained amount, whereas the coalition's two figures
    // below arrive as totals and replace the old ones.
    objectOf(selfInfo)["personalRes"] = kt::clamped::add(intAt(selfInfo, "personalRes"), gained);
    Json::Value& info = objectOf(coalitionInfo);
    info["factionTotalRes"] = totalRes;
    info["factionProtectRes"] = protectRes;
    if (dropped) {
        result["drop_type"] = drop.type;
        result["drop_data"] = applyDrop(drop);
    }
    taskResult = std::move(result);
    post(kt::msg::kCoalitionTaskDone);
    post(kt::msg::kCoalitionChanged);
    return true;
}

// Works in two passes. The first walks the gained lists to reach the cooldowns behind them and to
// prove the reply whole; the second seeks back and lets the player record read the same lists for
// real.
bool ReturnCoalitionData::returnjaCommand(TMInputStream* s) {
    const unsigned start = s->getIndex();
    const int silver = s->readInt();
    const int gained = s->readInt();
    const int totalRes = s->readInt();
    const int protectRes = s->readInt();
    // Five ints nothing here uses; with the four before them they make up the nine words ahead of
    // the lists.
    for (int i = 0; i < 5; ++i) s->readInt();
    if (!skipGains(s)) return false;
    Json::Value cooldowns = readCooldowns(s);
    if (s->isOverrun()) return false;
    // Kept because the second pass moves the read position back.
    const unsigned end = s->getIndex();

    Json::Value result(Json::objectValue);
    result["silver_get"] = kt::clamped::sub(silver, record()->getSilver());
    result["exp_get"] = gained;
    // The one-key completion is paid in gold and the reply carries no gold total.
    const int cost = intAt(KTStatic::shared()->getConfigJson("union"), "onekeytaskCost");
    // A negative configured cost counts as 0 and the balance stops at 0: 1000 gold at a cost of 50
    // leaves 950, and 30 gold leaves 0.
    applyTotals(silver, std::max(kt::clamped::sub(record()->getGold(), std::max(cost, 0)), 0), true);
    objectOf(selfInfo)["personalRes"] = kt::clamped::add(intAt(selfInfo, "personalRes"), gained);
    Json::Value& info = objectOf(coalitionInfo);
    info["factionTotalRes"] = totalRes;
    info["factionProtectRes"] = protectRes;
    // Nine words of four bytes, so 36 bytes past the start, is where the first list begins.
    s->seek(start + 9 * 4);
    result["hero_get"] = record()->appendKeltoData(s);
    result["item_get"] = record()->appendItemData(s);
    record()->appendGemData(s);
    // Puts the stream behind the cooldowns again, at the end of the reply.
    s->seek(end);
    // The full list replaces the old one, unlike in returnjeCommand, which merges a single entry.
    objectOf(taskBoard)["cdList"] = std::move(cooldowns);
    taskResult = std::move(result);
    post(kt::msg::kCoalitionTasksAllDone);
    // The board and the hub redraw the coalition's resources the completion moved.
    post(kt::msg::kCoalitionChanged);
    return true;
}

// The player's own refresh of the task progress. Silver and gold come as totals, the score as an
// amount to add, and the two board counters are not in the reply, so each is raised by one here.
bool ReturnCoalitionData::returnlxCommand(TMInputStream* s) {
    Json::Value progress(Json::objectValue);
    progress[Key("updates")] = s->readInt();
    progress[Key("allUsers")] = s->readInt();
    const int silver = s->readInt();
    const int gold = s->readInt();
    const int score = s->readInt();
    if (s->isOverrun()) return false;
    progress[Key("scoreGot")] = score;
    taskProgressResult = std::move(progress);
    applyTotals(silver, gold, true);
    KTStatic::statisticsGold("官员刷新任务进度", 1, gold);
    Json::Value& board = objectOf(taskBoard);
    board["freshedTimes"] = kt::clamped::add(intAt(board, "freshedTimes"), 1);
    objectOf(selfInfo)["personalRes"] = kt::clamped::add(intAt(selfInfo, "personalRes"), score);
    // One more reset is available; clearUserTaskList takes it off again.
    board["canFresh"] = kt::clamped::add(intAt(board, "canFresh"), 1);
    post(kt::msg::kCoalitionChanged);
    ReturnCommandData::toastText(TMStringFromFormat(KTStatic::shared()->getTipByID(50658), {std::to_string(score)}));
    return true;
}

// A refresh made by another member: the number of refreshes comes from the reply, while the reset
// is still counted up locally. No silver, gold or score changes, and no message is posted.
bool ReturnCoalitionData::returnlxCommandOthersRefreshed(TMInputStream* s) {
    const int refreshed = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value& board = objectOf(taskBoard);
    board["freshedTimes"] = refreshed;
    board["canFresh"] = kt::clamped::add(intAt(board, "canFresh"), 1);
    return true;
}

// Uses up one reset to clear every cooldown. A canFresh of 3 becomes 2, and 0 stays 0.
void ReturnCoalitionData::clearUserTaskList() {
    const int resets = intAt(taskBoard, "canFresh");
    Json::Value& board = objectOf(taskBoard);
    board["cdList"] = Json::Value(Json::arrayValue);
    board["canFresh"] = std::max(kt::clamped::sub(resets, 1), 0);
}

// ---- the coalition shop ----------------------------------------------------------------

bool ReturnCoalitionData::returnUnionShopData(TMInputStream* s) {
    // The wire lists index and time pairs, which are then spread into an array indexed by shop
    // row: a pair of 2 and 500 puts 500 at position 2.
    Json::Value times = readRecords(s, kShopTimeBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("index")] = in->readInt();
        e[Key("time")] = in->readInt();
    });
    if (s->isOverrun()) return false;
    // Starting from an empty array makes rows absent from the reply lose their old times.
    shopTimes = Json::Value(Json::arrayValue);
    for (const Json::Value& e : times) {
        const int index = intAt(e, "index");
        if (isShopRow(index)) shopTimes[static_cast<Json::ArrayIndex>(index)] = intAt(e, "time");
    }
    return true;
}

// Like returnjaCommand, walks the gained lists before anything is changed and reads them again
// afterwards, so a cut reply costs and adds nothing.
bool ReturnCoalitionData::returnExchangeUnionShopItemData(TMInputStream* s) {
    const int index = s->readInt();
    const int time = s->readInt();
    s->readInt();
    s->readInt();
    const int silver = s->readInt();
    s->readInt();
    const int gold = s->readInt();
    // Start of the gained lists, where the second pass returns to.
    const unsigned lists = s->getIndex();
    if (!skipGains(s)) return false;
    const unsigned end = s->getIndex();

    // The shop layer takes the bought row from here; -1 tells it that the index named no row, and
    // it then skips its display and the price.
    lastExchangedEntry = isShopRow(index) ? index : -1;
    if (isShopRow(index)) {
        if (!shopTimes.isArray()) shopTimes = Json::Value(Json::arrayValue);
        shopTimes[static_cast<Json::ArrayIndex>(index)] = time;
    }
    applyTotals(silver, gold, true);
    KTStatic::statisticsGold("联军商店兑换", 1, gold);
    s->seek(lists);
    record()->appendKeltoData(s);
    record()->appendItemData(s);
    record()->appendGemData(s);
    // Leaves the stream behind the lists, at the position the first pass found.
    s->seek(end);
    return true;
}

// ---- resources and the event log -------------------------------------------------------

bool ReturnCoalitionData::onAllocatedResSuccess(TMInputStream* s) {
    // The time is checked before it is stored, so a cut reply posts no success.
    const int time = s->readInt();
    if (s->isOverrun()) return false;
    objectOf(coalitionInfo)["factionAllocateResTime"] = time;
    post(kt::msg::kCoalitionResourcesAllocated);
    return true;
}

// Both figures are new totals. No message is posted, so a display does not follow by itself.
bool ReturnCoalitionData::countryWarChangeRes(TMInputStream* s) {
    const int total = s->readInt();
    const int protect = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value& info = objectOf(coalitionInfo);
    info["factionTotalRes"] = total;
    info["factionProtectRes"] = protect;
    return true;
}

// The log is stored before its view is created. Without a screen hub the events are kept and no
// view opens.
bool ReturnCoalitionData::returnEventsData(TMInputStream* s) {
    Json::Value events = readRecords(s, kEventBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("text")] = in->readString();
        e[Key("data")] = in->readString();
    });
    if (s->isOverrun()) return false;
    eventList = std::move(events);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KtCoalitionEvents::create());
    return true;
}
