// The reader of the "ib" reply (a recovery item bought from the not-enough popup): the
// player's new silver and gold, the bought hero cards and items. One instance, made on the
// first "ib" reply; it keeps nothing of the reply.
// The open not-enough popup is refreshed from the record after the reply.
#pragma once

#include "engine/Layer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnBuyItemData : public engine::Layer, public KTShared<ReturnBuyItemData> {
public:
    using KTShared<ReturnBuyItemData>::shared;

    bool init() override { return engine::Layer::init(); }
    void returnBuyItemData(TMInputStream* stream);

    const char* typeName() const override { return "ReturnBuyItemData"; }

private:
    friend class KTShared<ReturnBuyItemData>;
    ReturnBuyItemData() = default;
    ~ReturnBuyItemData() override = default;
};
