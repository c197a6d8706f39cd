// The score exchange of the robbery page: the offers of the last "xx" and the goods of the
// last "xe", with the row whose purchase is on its way. Made on first use, kept for the
// run; emptied when the game returns to the login screen.
//
// An offer: "id" (sent with "xe"), "type" (0 hero card, 1 item, other equipment), "index"
// (the thing's static id), "count", "needScore", "needSilver", "buyTimes" (0 unlimited) and
// "hadBuyTimes". Both readers take their reply whole or not at all.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnKeltoItemListData : public KTShared<ReturnKeltoItemListData> {
public:
    virtual ~ReturnKeltoItemListData() = default;
    virtual bool init() { return true; }
    virtual int get_updateCellId() const { return updateCellId; }
    virtual void set_updateCellId(int row) { updateCellId = row; }

    // "xx": the offers, then the hub's exchange view.
    bool returnItemExchangeData(TMInputStream* stream);
    // "xe": the new silver and score, the row's purchases, the goods into the player
    // record, message 75, the toast and the row rebuilt. A row the list no longer has is
    // not written.
    bool returnItemUseData(TMInputStream* stream);
    void clearExchange();

    Json::Value itemExchangeData;
    // "hero" and "props" of the last purchase.
    Json::Value exchangeResult;
    // The row the next "xe" answers (kept per request at send).
    int updateCellId = 0;

private:
    friend class KTShared<ReturnKeltoItemListData>;
    ReturnKeltoItemListData() = default;
};
