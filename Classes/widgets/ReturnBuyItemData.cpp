/*
 * Applies a purchase reply to the shared player record: silver and gold are the third and fifth of
 * five leading integers, and the cards and items follow in the same stream.
 */
#include "Classes/widgets/ReturnBuyItemData.h"

#include <json/json.h>

#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/TMStream.h"

void ReturnBuyItemData::returnBuyItemData(TMInputStream* s) {
    if (!s) return;
    s->readInt();
    s->readInt();
    const int silver = s->readInt();
    s->readInt();
    const int gold = s->readInt();
    // A reply cut inside the amounts would zero the player's money.
    if (s->isOverrun()) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    Json::Value amounts(Json::objectValue);
    amounts["silver"] = silver;
    amounts["gold"] = gold;
    record->updatePlayer(amounts, false);
    // Each call reads on from where the previous read stopped, so this order must match the
    // reply's.
    record->appendKeltoData(s);
    record->appendItemData(s);
    NotEnoughLayer* popup = NotEnoughLayer::existing();
    if (popup && popup->getParent()) popup->ReturnBuyItemDataSucess();
}
