// The shop screen: five tabs of goods (two goods tabs, the hot goods, the VIP gift bags,
// the VIP shop) over one list. There is one while it is shown: the "xl" reply pushes it
// on the hub's screen stack, and once the stack lets it go it is destroyed, so the next
// shared() builds a fresh shop.
//
// The goods tabs and their purchases are in KTShopLayer.cpp, the VIP gift bags and the
// VIP shop (tabs 3 and 4) in KTShopLayerVip.cpp.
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
    static constexpr int kVipBagTab = 3;
    static constexpr int kVipShopTab = 4;
    static constexpr int kTabs = 5;
    static constexpr float kRowHeight = 100;
    // A VIP player sees the gift bags this many levels above his own; a VIP 0 player
    // takes this reach.
    static constexpr int kVipZeroReach = 3;
    // A VIP shop that keeps saying it is due (a "refresh_time" of 0 or less) is reloaded
    // by itself at most this often.
    static constexpr double kLeastReloadSeconds = 30;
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
    // Tab 3: the gift bags by the VIP level they need, each with "itemIndex" = its id.
    static Json::Value getVipNeedJson();
    engine::Node* _makeVipCell(const Json::Value& bag, int bagId, int ordinal);
    void showVipItem(engine::Object* sender);
    void onBuyVipGood(engine::Object* sender);
    // Tab 4.
    engine::Node* makeVipShopCell(int offer, const engine::Rect& listRect);
    void vipShopBuyBtnDown(engine::Object* sender);
    void vipShopRefreshBtnDown(engine::Object* sender = nullptr);
    void timeRefresh(float dt);
    // "refreshCost"[min("refresh_times", last)]: past the table, its last price.
    static int rerollPrice();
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
    void buildRefreshBar();
    void drawVipBags();
    void drawVipShop();
    void answerVipAlert(MyAlertView* alert);
    void stopRefreshTick();

    // When the last reload asked by the countdown went out, and whether the countdown
    // now running started from a due list.
    double lastAutoReload_ = 0;
    bool autoReloaded_ = false;
    bool countdownFromDue_ = false;
};
