// The practice shop: ten rows of goods sold for the practice currency, each with its buy
// button ("1g"); an early renewal for a price that rises with the renewals bought ("1f");
// and, once the server's countdown runs out, the goods asked for again ("1e").
#pragma once

#include <cstdint>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Sprite.h"

class PracticeTaskShop : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kRefreshTag = "refresh_shop";
    static PracticeTaskShop* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void getDataSuccess(engine::Object* sender = nullptr);
    void timeRefresh(float dt);
    void refreshBtnDown(engine::Object* sender = nullptr);
    void buyBtnDown(engine::Object* sender);
    void makeScoll();
    engine::Node* makeCell(int i, const engine::Rect& visible);
    // The price of a renewal now.
    int refreshPrice() const;
    int currency() const;

    const char* typeName() const override { return "PracticeTaskShop"; }

    engine::Sprite* currencyIcon = nullptr;
    MyScrollView* goodsList = nullptr;
    engine::Node* currencyHolder = nullptr;
    int refreshCountdown = 0;
    int firstRow = 0;

private:
    void drawAmount();
    // The server time at which the goods are asked for again.
    int64_t refreshEnd_ = 0;
};
