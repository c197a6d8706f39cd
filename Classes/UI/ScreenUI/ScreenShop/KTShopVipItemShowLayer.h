// The preview of a VIP gift bag, opened from its icon on the shop's gift bag tab: what the
// bag holds (the thing lists of its "reward" from the third element on) and a buy button
// with the same VIP level, confirmation and gold checks as the tab's own. Built per tap on
// the hub's popup stack; buying sends "uv" and closes it, the shop under it takes the reply.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class MyScrollView;

class KTShopVipItemShowLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr float kRowHeight = 100;
    // Elements 0 and 1 of a bag's "reward" are not shown.
    static constexpr int kFirstShownList = 2;

    static KTShopVipItemShowLayer* create();
    bool init() override { return KTLayer::init(); }
    void initLayer(const Json::Value& rewardList, int bagId);
    void makeContent();
    engine::Node* makeCell(int thingId, int count);
    void onBuyItem(engine::Object* sender);
    void AlertViewButtDown(MyAlertView* alert) override;
    void onClose() override;

    const char* typeName() const override { return "KTShopVipItemShowLayer"; }

    MyScrollView* listView = nullptr;
    Json::Value rewards;
    int pendingPrice = 0;
    int pendingBagId = 0;
    engine::Sprite* panel = nullptr;
    TMButton* buyButton = nullptr;
    std::vector<engine::Node*> rows;
};
