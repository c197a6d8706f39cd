// The shop screen: five tabs of goods (two goods tabs, the hot goods, the VIP gift bags,
// the VIP shop) over one list. There is one while it is shown: the "xl" reply pushes it
// on the hub's screen stack, and once the stack lets it go it is destroyed, so the next
// shared() builds a fresh shop.
//
// This build has the frame, the three goods tabs with their purchases and the flight of
// a bought good to the bag button; the VIP tabs (3 and 4) list nothing yet.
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
    using KTSharedScreen<KTShopLayer>::existing;
    // The tab a newly built shop opens on; a build puts it back to the hot goods.
    static constexpr int kHotTab = 2;
    static constexpr int kItemsTab = 1;
    static constexpr int kVipShopTab = 4;
    static constexpr int kTabs = 5;
    static constexpr float kRowHeight = 100;
    // The one silver good a full bag may still buy.
    static constexpr int kGoodWithoutCardLimit = 13;
    static inline int shopTabType = kHotTab;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void showItemGoods();
    void _openTab(int tab);
    void onTabClick(engine::Object* sender);
    void _updateTabStatus();
    void _drawTab(int tab);
    engine::Node* _makeCell(const Json::Value& good);
    void onBuyGood(engine::Object* sender);
    void onBuyGoodSuccess(engine::Object* sender = nullptr);
    void onRechargeClick(engine::Object* sender = nullptr);
    void onBagClick(engine::Object* sender = nullptr);
    void vipLevelChange(engine::Object* sender = nullptr);
    void onBuyVipGoodSuccess(engine::Object* sender = nullptr);
    void getVipShopDataSuccess(engine::Object* sender = nullptr);
    // price x discount / 100, in 64 bits and saturated: the server's price rule.
    static int amountToPay(const Json::Value& good);

    std::vector<TMButton*> tabButtons;
    std::vector<engine::Node*> cells;
    int currentTab = 0;
    MyScrollView* listView = nullptr;
    engine::Vec2 flyStart;
    TMButton* pressedBuyButton = nullptr;
    TMButton* bagButton = nullptr;
    TMButton* rechargeButton = nullptr;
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
    void buy(const Json::Value& good, int moneyKind);
    float listY() const;
};
