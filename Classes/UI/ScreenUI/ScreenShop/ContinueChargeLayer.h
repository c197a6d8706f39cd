// The consecutive top-up screen: the tiers (days, and an amount for some), the days and
// the amount the player has topped up, and the time left. The server sends the reached
// tiers' rewards to the mailbox itself; the screen only shows them. Built once from the
// model when the hub opens it (297); it closes by itself when the time runs out.
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/TopUpTierParts.h"
#include "Classes/widgets/KTLayer.h"

class MyScrollView;

class ContinueChargeLayer : public KTLayer {
public:
    static ContinueChargeLayer* create();
    ~ContinueChargeLayer() override;
    bool init() override;

    void updateCountDownLabel(float dt = 0);
    engine::Node* makeCell(int tier);
    void showHeroRewad(engine::Object* sender);

    const char* typeName() const override { return "ContinueChargeLayer"; }

    engine::Sprite* board = nullptr;
    kt::topup::Clock clock;
    engine::Sprite* amountBox = nullptr;
    engine::Sprite* dayBox = nullptr;
    MyScrollView* scrollView = nullptr;
    // Per tier, in order: its cell and its banner.
    std::vector<engine::Sprite*> cells;
    std::vector<engine::Sprite*> banners;
};
