/*
 * Checks that the reply to a used item is complete before touching anything, then reads it into
 * the player record and tells the screens. isWhole walks the layout on a scratch stream, because
 * the append calls add to the record as they read and a cut found halfway would leave part of the
 * reply stored. The walk and returnUseItemData follow the same layout, so a field added to one
 * must be added to the other.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// Skips n entries of `size` bytes; false when the bytes are not all there.
bool skipEntries(TMInputStream* s, int size) {
    const int n = s->readInt();
    if (s->isOverrun() || n < 0) return false;
    // Multiplied in long long: 500,000,000 entries of 16 bytes make 8,000,000,000, more than an
    // int holds. Past this check the product is no larger than the bytes left, so the seek can use
    // it.
    if (static_cast<long long>(n) * size > s->getRemain()) return false;
    s->seek(s->getIndex() + static_cast<unsigned>(n * size));
    return true;
}

// The item list: 20 bytes an item, and for an item with slots their count and values.
bool skipItems(TMInputStream* s) {
    const int n = s->readInt();
    // Twenty bytes is the least an item takes; one with two slots takes 20 + 4 + 8 = 32, so the
    // loop checks again after each item.
    if (s->isOverrun() || n < 0 || static_cast<long long>(n) * 20 > s->getRemain()) return false;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 4; ++k) s->readInt();
        if (s->readInt() != 0) {
            const int slots = s->readInt();
            if (s->isOverrun() || slots < 0 || static_cast<long long>(slots) * 4 > s->getRemain()) return false;
            s->seek(s->getIndex() + static_cast<unsigned>(slots * 4));
        }
        if (s->isOverrun()) return false;
    }
    return true;
}

// The whole layout is there: nine values, the four lists and the no-experience time.
bool isWhole(TMInputStream* s) {
    // The nine are the item id, its count, six player values and the recovery time.
    if (s->getRemain() < 9 * 4) return false;
    engine::RefPtr<TMInputStream> scratch(
        TMInputStream::createWithData(s->getBytes() + s->getIndex(), static_cast<unsigned>(s->getRemain())));
    scratch->seek(9 * 4);
    if (!skipEntries(scratch.get(), 16) || !skipItems(scratch.get()) || !skipEntries(scratch.get(), 12) ||
        !skipEntries(scratch.get(), 12)) {
        return false;
    }
    scratch->readInt();
    return !scratch->isOverrun();
}

void post(int id) { TMMessageManager::shared()->postMessage(id); }

}  // namespace

bool ReturnUseItemData::init() {
    worldWarItemCount = 0;
    return true;
}

bool ReturnUseItemData::returnUseItemData(TMInputStream* s) {
    if (!s) return false;
    if (!isWhole(s)) {
        s->seek(s->getLength() + 1);
        return false;
    }
    ReturnBaseData* record = ReturnBaseData::instance();
    KTStatic* data = KTStatic::shared();

    const int itemId = s->readInt();
    const int count = s->readInt();
    // Looked up before updateItemCount stores the new count, while the record still has the item
    // as it was before this reply.
    const Json::Value& owned = record->getCardJson(4, itemId);
    if (itemId != 0 && owned.isObject() &&
        data->getCardJsonByInt(4, kt::json::intAt(owned, "props_index"), "type") == kWorldWarItemType) {
        // With 50 points an item and 3 items the toast says 150; long long and the clamp keep a
        // huge product within the int range.
        const long long score =
            static_cast<long long>(kt::json::intAt(data->getConfigJson("worldwar"), "godScoreForExchange")) *
            worldWarItemCount;
        const std::string points = std::to_string(std::clamp<long long>(score, INT_MIN, INT_MAX));
        ReturnCommandData::toastText(TMStringFromFormat(data->getTipByID(51027), {points}));
        // Cleared so that the next reply does not announce the same items again.
        worldWarItemCount = 0;
    }
    record->updateItemCount(itemId, count);

    Json::Value values(Json::objectValue);
    for (const char* key : {"energy", "stamina", "energy_recovery_item_used_today", "stamina_recovery_item_used_today",
                            "silver", "gold"}) {
        values[key] = s->readInt();
    }
    record->updatePlayer(values, false);
    ReturnUpdateSplitsData::shared()->set_lastRecoveryTime(s->readInt());
    post(kt::msg::kPetAvoidWarTimeChanged);

    // The appends must run in this order, which is the wire order. Each field is set before its
    // message is posted, so a listener finds the gains of this reply.
    addedCards = record->appendKeltoData(s);
    if (!addedCards.empty()) post(kt::msg::kItemUseGotHeroes);
    addedItems = record->appendItemData(s);
    if (!addedItems.empty()) post(kt::msg::kItemUseGotItems);
    addedSplits = record->appendSplitData(s);
    if (!addedSplits.empty()) post(kt::msg::kItemUseGotPetPieces);
    addedGems = record->appendGemData(s);
    if (!addedGems.empty()) post(kt::msg::kItemUseGotGems);
    record->updateNoExpTimeData(s->readInt());
    post(kt::msg::kBagChanged);

    NotEnoughLayer* popup = NotEnoughLayer::existing();
    if (popup && popup->getParent()) popup->ReturnBuyItemDataSucess();
    // The gem screens show the gold the item may have changed.
    if (KTGemController* gems = KTGemController::existing()) gems->updateGold();
    return true;
}
