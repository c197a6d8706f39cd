#include "Classes/data/KTRewardBlock.h"

#include <utility>

#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

bool KTRewardBlock::read(TMInputStream* s, bool withGems) {
    if (!s) return false;
    s->readInt();
    silverGained = s->readInt();
    silver = s->readInt();
    goldGained = s->readInt();
    gold = s->readInt();
    if (s->isOverrun()) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    // The lists add as they are read: the record as it was, for a block cut in them.
    Json::Value before = record->getBaseDataJson();
    cards = record->appendKeltoData(s);
    if (!s->isOverrun()) items = record->appendItemData(s);
    if (!s->isOverrun() && withGems) gems = record->appendGemData(s);
    if (!s->isOverrun()) return true;
    record->getBaseDataJson() = std::move(before);
    cards = items = gems = Json::Value(Json::arrayValue);
    return false;
}

void KTRewardBlock::applyTotals() const {
    Json::Value totals(Json::objectValue);
    totals["silver"] = silver;
    totals["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(totals, false);
}
