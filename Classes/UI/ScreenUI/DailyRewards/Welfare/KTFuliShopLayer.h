// The welfare discount shop: the goods of the 70 % and the 50 % shop on two tabs, each row
// with its normal price struck through, the discounted price, the purchases left and a buy
// button. A buy is checked first (no purchases left, shop closed, top-up days missing, card
// bag full, not enough money; gold goods are confirmed) and then sent ("xd"); a bought
// good's row is updated and its thing flies into the bag button. There is one while it is
// shown; once the screen stack lets it go it is destroyed, so the next "xc" builds a fresh
// shop.
#pragma once

#include <json/json.h>

#include <map>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTShared.h"

class MyScrollView;
class TMButton;

class KTFuliShopLayer : public KTLayer, public MyAlertViewDelegate, public KTSharedScreen<KTFuliShopLayer> {
public:
    using KTSharedScreen<KTFuliShopLayer>::shared;
    static constexpr float kRowHeight = 100;
    // A silver good that is sold even while the card bag is full.
    static constexpr int kGoodWithoutCardLimit = 13;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void onTabClick(engine::Object* sender);
    // Rebuilds the list, the heading and the tab colours for a tab.
    void _openTab(int tab);
    engine::Node* _makeCell(const Json::Value& good);
    void onDetailsButtDown(engine::Object* sender);
    void onBuyGood(engine::Object* sender);
    // The welfare purchase went through: the row shows the purchases left, the thing flies.
    void onBuyGoodSuccess(engine::Object* sender = nullptr);
    void onRechargeClick(engine::Object* sender = nullptr);
    void onBagClick(engine::Object* sender = nullptr);

    // What a purchase costs: price x discount / 100, in whole numbers.
    static int discountedPrice(const Json::Value& good);
    // The buy button of a good on the open tab, or null.
    TMButton* buyButtonOf(int goodId) const;

    // 0 the 70 % shop, 1 the 50 % shop.
    int currentTab = 0;
    std::vector<TMButton*> tabButtons;
    TMButton* bagButton = nullptr;
    // The buy button of the last purchase attempt; cleared when the list is rebuilt.
    TMButton* pressedBuyButton = nullptr;
    engine::Vec2 purchasePoint;
    engine::Sprite* heading = nullptr;
    MyScrollView* goodsList = nullptr;
    // Good id -> the label that shows the purchases left.
    std::map<int, engine::Node*> purchasesLeftLabels;

    const char* typeName() const override { return "KTFuliShopLayer"; }

private:
    friend class KTShared<KTFuliShopLayer, KTSharedKind::Screen>;
    KTFuliShopLayer() = default;
    ~KTFuliShopLayer() override = default;

    // The shop end of a tab has passed (an end of 0 never has).
    static bool shopClosed(int tab);
    void send(const Json::Value& good);

    TMButton* rechargeButton_ = nullptr;
    std::map<int, TMButton*> buyButtons_;
};
