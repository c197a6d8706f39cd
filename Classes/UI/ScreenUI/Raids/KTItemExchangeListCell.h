// The score exchange's rows on the robbery page, and its rules popup.
//
// A row shows the offer's thing with its count, its purchases against the limit, and its
// price in score and silver; its buy button sends "xe" when the player can pay, and turns
// grey and inert once the limit is reached. The rules popup lists the sections of
// "metafile/exchangeInfor.json": the first as paragraphs, the others as tables of ranks.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTPopup.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class MyScrollView;

class KTItemExchangeListCell : public engine::Layer {
public:
    // The row of offer `index` (autoreleased), or null.
    static KTItemExchangeListCell* create(int index);
    using engine::Layer::init;
    virtual bool init(int index);
    // Rebuilds the row from the offer now at that position.
    void initCell(int index);
    void buttDown(engine::Object* sender = nullptr);

    engine::Node* content = nullptr;
    int cellIndex = 0;
    Json::Value record;
    engine::Sprite* bar = nullptr;
    TMButton* buyButton = nullptr;

    const char* typeName() const override { return "KTItemExchangeListCell"; }
};

class KTExchangeIntroduce : public KTPopup {
public:
    static KTExchangeIntroduce* create();
    bool init() override;

    std::vector<engine::RefPtr<engine::Node>> cells;
    MyScrollView* scroll = nullptr;

    const char* typeName() const override { return "KTExchangeIntroduce"; }
};

class KTExchangeCell : public engine::Layer {
public:
    static KTExchangeCell* create(int section, KTExchangeIntroduce* popup);
    using engine::Layer::init;
    virtual bool init(int section, KTExchangeIntroduce* popup);

    // The bottom of the latest element drawn, and of the whole section.
    engine::Vec2 lastPos;
    engine::Vec2 finalPos;

    const char* typeName() const override { return "KTExchangeCell"; }
};
