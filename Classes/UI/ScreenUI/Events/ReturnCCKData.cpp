/*
 * Turns the recycle replies into changes of the player record and into the JSON kept for display.
 * Both readers run a KTWireScan over the layout and touch the stream only when it passes, so each
 * scan chain has to list the same fields in the same order as the reads below it. The guess reader
 * then follows the wire: what was handed in, the money, the gained things, and last a display list
 * built from what the player record gave back.
 */
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"

#include <climits>
#include <utility>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

using kt::json::intAt;

bool ReturnCCKData::updateCCKData(TMInputStream* s) {
    if (!KTWireScan(s).ints(2).intList().ints(1).ok()) return false;
    money = Json::Value(Json::objectValue);
    money["gold"] = s->readInt();
    KTStatic::statisticsGold("猜猜看", static_cast<float>(intAt(money, "gold")), 1);
    ReturnBaseData::instance()->updatePlayer(money, false);
    resetCount = s->readInt();
    // Built aside and moved in, so the new offers replace the old list instead of growing it.
    Json::Value offers(Json::arrayValue);
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) offers.append(s->readInt());
    offerList = std::move(offers);
    refreshTime = s->readInt();
    return true;
}

bool ReturnCCKData::updateCCKResultData(TMInputStream* s) {
    // What was handed in leaves the record and the gains join it as they are read: the
    // whole layout first, so a cut reply changes neither.
    if (!KTWireScan(s).ints(3).intList().ints(5).entries(16).items().entries(12).ok()) return false;
    ReturnBaseData* base = ReturnBaseData::instance();
    popupValues = Json::Value(Json::objectValue);
    winFlag = s->readInt();
    resultFace = s->readInt();
    handedInKind = s->readInt();
    if (handedInKind == 0) {
        base->updateRemovedCards(s);
    } else {
        base->updateRemovedItems(s);
    }
    // The first of the scan's five ints, not kept; without this read the four money values would
    // each shift by one int.
    s->readInt();
    money = Json::Value(Json::objectValue);
    for (const char* key : {"get_silver", "silver", "get_gold", "gold"}) money[key] = s->readInt();
    KTStatic::statisticsGold("猜猜看", static_cast<float>(intAt(money, "gold")), 1);
    // Only the two totals go to the player record; the "get_" amounts stay in money.
    Json::Value totals(Json::objectValue);
    totals["silver"] = money["silver"];
    totals["gold"] = money["gold"];
    base->updatePlayer(totals, false);
    gains = Json::Value(Json::objectValue);
    gains["hero"] = base->appendKeltoData(s);
    gains["item"] = base->appendItemData(s);
    gains["gem"] = base->appendGemData(s);
    // Started afresh so that an earlier guess's entries do not pile up; gems stay in gains and get
    // no entry here.
    rewardList = Json::Value(Json::arrayValue);
    for (const Json::Value& card : gains["hero"]) {
        Json::Value entry(Json::objectValue);
        entry["hero_id"] = intAt(card, "card_id");
        entry["hero_index"] = intAt(card, "card_index");
        entry["hero_style"] = intAt(card, "card_style");
        rewardList.append(entry);
    }
    for (const Json::Value& item : gains["item"]) {
        Json::Value entry(Json::objectValue);
        entry["props_id"] = intAt(item, "props_id");
        entry["props_index"] = intAt(item, "props_index");
        entry["props_count"] = intAt(item, "props_count_added");
        rewardList.append(entry);
    }
    return true;
}

void ReturnCCKData::clear() {
    level = 0;
    resetCount = 0;
    kt::frees::moveOut(offerList, popupValues, gains, money, rewardList);
    winFlag = 0;
    resultFace = 0;
    handedInKind = 0;
    refreshTime = 0;
}

int ReturnCCKData::resetCost(int resets, int freeTimes) {
    // Widened before subtracting, so extreme arguments cannot overflow int. With 3 resets and 1
    // free, a = 2 and the cost is 40; with 1 and 1, a = 0 and it is 10.
    const long long a = static_cast<long long>(resets) - freeTimes;
    if (a < 1) return 10;
    // 10 x 2^a passes the int range from a = 28 on.
    if (a >= 28) return INT_MAX;
    return static_cast<int>(10LL << a);
}

const Json::Value& ReturnCCKData::offer(int offerId) {
    return kt::json::member(KTStatic::shared()->table(KTTable::RetrieveItems), offerId);
}
