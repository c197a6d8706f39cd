// The welfare discount shop: the goods of the 70 % and the 50 % shop on two tabs. There is
// one while it is shown; once the screen stack lets it go it is destroyed, so the next
// "xc" builds a fresh shop.
//
// This build has the screen's members and its singleton; the tabs and their rows come
// with the welfare screens.
#pragma once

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

    bool init() override { return KTLayer::init(); }
    void AlertViewButtDown(MyAlertView*) override {}

    // 0 the 70 % shop, 1 the 50 % shop.
    int currentTab = 0;
    std::vector<TMButton*> tabButtons;
    TMButton* bagButton = nullptr;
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
};
