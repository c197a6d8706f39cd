/*
 * Reads the two replies of the score exchange and keeps the offer list, the last purchase and the
 * row that links them. One reader builds the new offers aside, swaps them in and asks an open hub
 * to redraw its exchange view. The other finds the purchased row through updateCellId, which must
 * be set before its reply is read, and spreads the outcome over the player record, the offer and
 * the row's cell. Both parse into locals first and write nothing if the stream ran out.
 */
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"

#include "Classes/UI/ScreenUI/Raids/KTItemExchangeListCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

constexpr int kTipBought = 50305;
// The row sizes count four bytes for each int a reader takes per row: an offer is one skipped int
// plus eight keyed ones, so 9 * 4 = 36. A field added to a reader has to be added here too.
constexpr unsigned int kOfferBytes = 9 * 4;
constexpr unsigned int kHeroBytes = 4 * 4;
constexpr unsigned int kPropBytes = 5 * 4;

}  // namespace

bool ReturnKeltoItemListData::returnItemExchangeData(TMInputStream* s) {
    Json::Value offers(Json::arrayValue);
    const unsigned int n = s->readCount(kOfferBytes);
    for (unsigned int i = 0; i < n; ++i) {
        s->readInt();
        Json::Value& o = offers.append(Json::Value(Json::objectValue));
        // The key order is the wire order, so moving a name would store the values under the wrong
        // keys.
        for (const char* key : {"id", "type", "index", "count", "needScore", "needSilver", "buyTimes", "hadBuyTimes"})
            o[key] = s->readInt();
    }
    if (s->isOverrun()) return false;
    itemExchangeData = std::move(offers);
    // Called after the swap, so that the view is built from the new offers.
    if (KeltoWarsLayer* hub = KeltoWarsLayer::shown()) hub->buttDown(KeltoWarsLayer::kExchange);
    return true;
}

bool ReturnKeltoItemListData::returnItemUseData(TMInputStream* s) {
    Json::Value delta(Json::objectValue);
    delta["silver"] = s->readInt();
    delta["score"] = s->readInt();
    const int bought = s->readInt();
    Json::Value result(Json::objectValue);
    Json::Value& heroes = result["hero"] = Json::Value(Json::arrayValue);
    const unsigned int h = s->readCount(kHeroBytes);
    for (unsigned int i = 0; i < h; ++i) {
        s->readInt();
        Json::Value& hero = heroes.append(Json::Value(Json::objectValue));
        hero["hero_id"] = s->readInt();
        hero["hero_index"] = s->readInt();
        hero["hero_style"] = s->readInt();
    }
    Json::Value& props = result["props"] = Json::Value(Json::arrayValue);
    const unsigned int p = s->readCount(kPropBytes);
    for (unsigned int i = 0; i < p && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value& prop = props.append(Json::Value(Json::objectValue));
        prop["props_id"] = s->readInt();
        prop["props_index"] = s->readInt();
        prop["props_count"] = s->readInt();
        // A non-zero int announces a counted list of further ints; kPropBytes covers just the five
        // ints of a prop without one.
        if (s->readInt() != 0) {
            Json::Value& slots = prop["slots"] = Json::Value(Json::arrayValue);
            const unsigned int k = s->readCount(4);
            for (unsigned int j = 0; j < k; ++j) slots.append(s->readInt());
        }
    }
    if (s->isOverrun()) return false;

    ReturnBaseData* player = ReturnBaseData::instance();
    player->updatePlayer(delta, false);
    TMMessageManager::shared()->postMessage(kt::msg::kWarsHubRefresh);
    exchangeResult = result;
    // The row is checked against the present list, which may have been replaced while the purchase
    // was under way. With 5 offers, rows 0 to 4 pass; for -1 or 5 the goods are still credited but
    // no offer is marked.
    const int row = updateCellId;
    const bool listed = row >= 0 && row < kt::json::size(itemExchangeData);
    if (listed) itemExchangeData[row]["hadBuyTimes"] = bought;
    for (const Json::Value& hero : result["hero"]) {
        const int id = kt::json::intAt(hero, "hero_id");
        player->addCardData(2, kt::json::intAt(hero, "hero_index"), id, 1, kt::json::intAt(hero, "hero_style"));
    }
    for (const Json::Value& prop : result["props"]) {
        player->appendItemData(kt::json::intAt(prop, "props_id"), kt::json::intAt(prop, "props_index"),
                               kt::json::intAt(prop, "props_count"), kt::json::member(prop, "slots"));
    }
    kt::raids::toastTip(kTipBought);
    // The row is rebuilt only on the open hub that still lists it.
    KeltoWarsLayer* hub = KeltoWarsLayer::shown();
    if (listed && hub && row < static_cast<int>(hub->exchangeCells.size())) {
        if (auto* cell = dynamic_cast<KTItemExchangeListCell*>(hub->exchangeCells[row].get())) cell->initCell(row);
    }
    return true;
}

void ReturnKeltoItemListData::clearExchange() {
    kt::frees::moveOut(itemExchangeData, exchangeResult);
    updateCellId = 0;
}
