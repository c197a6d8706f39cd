// The score exchange of the raid hub: the offers of the last "xx" and the goods of the
// last "xe", with the row whose purchase is in flight. Made on first use, kept for the
// run.
//
// This build holds the fields; the readers come with the exchange screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnKeltoItemListData : public KTShared<ReturnKeltoItemListData> {
public:
    virtual ~ReturnKeltoItemListData() = default;
    virtual bool init() { return true; }
    virtual int get_updateCellId() const { return updateCellId; }
    virtual void set_updateCellId(int row) { updateCellId = row; }

    // Offers in server order: "id", "type", "index", "count", "needScore", "needSilver",
    // "buyTimes", "hadBuyTimes".
    Json::Value itemExchangeData;
    // "hero" and "props" of the last purchase.
    Json::Value exchangeResult;
    int updateCellId = 0;

private:
    friend class KTShared<ReturnKeltoItemListData>;
    ReturnKeltoItemListData() = default;
};
