// The shop screen: five tabs of goods (two goods tabs, the hot goods, the VIP gift bags,
// the VIP shop) over one list. There is one while it is shown: the "xl" reply pushes it
// on the hub's screen stack, and once the stack lets it go it is destroyed, so the next
// shared() builds a fresh shop.
//
// This build has the screen's members and its singleton; the tabs and their rows come
// with the shop screens.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTShared.h"

class MyScrollView;
class TMButton;

class KTShopLayer : public KTLayer, public MyAlertViewDelegate, public KTSharedScreen<KTShopLayer> {
public:
    using KTSharedScreen<KTShopLayer>::shared;
    // The tab a newly built shop opens on; a build puts it back to the hot goods.
    static constexpr int kHotTab = 2;
    static inline int shopTabType = kHotTab;

    bool init() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    std::vector<TMButton*> tabButtons;
    std::vector<engine::Node*> cells;
    int currentTab = 0;
    MyScrollView* listView = nullptr;
    engine::Vec2 flyStart;
    TMButton* pressedBuyButton = nullptr;
    TMButton* bagButton = nullptr;
    int pendingVipBagPrice = 0;
    int pendingVipBagId = 0;
    // The VIP shop bar; the curtain the tabs hang below is the base's curtain.
    engine::Sprite* refreshBar = nullptr;
    int refreshCountdown = 0;

    const char* typeName() const override { return "KTShopLayer"; }

private:
    friend class KTShared<KTShopLayer, KTSharedKind::Screen>;
    KTShopLayer() = default;
    ~KTShopLayer() override = default;
};
