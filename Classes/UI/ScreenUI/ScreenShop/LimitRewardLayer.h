// The limited-time top-up screen: tiers of a single top-up or a cumulative top-up of at
// least an amount, which of them are reached, how much is still missing, and the time
// left to the activity's end. It opens scrolled to the first tier not yet reached. When
// the end has passed it switches the activity off and closes.
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/TopUpTierParts.h"
#include "Classes/widgets/KTLayer.h"

class MyScrollView;

class LimitRewardLayer : public KTLayer {
public:
    static LimitRewardLayer* create();
    ~LimitRewardLayer() override;
    bool init() override;

    void updateCountDownLabel(float dt = 0);
    engine::Node* makeCell(int tier);
    void showHeroRewad(engine::Object* sender);

    const char* typeName() const override { return "LimitRewardLayer"; }

    engine::Sprite* board = nullptr;
    int endTime = 0;
    kt::topup::Clock clock;
    MyScrollView* scrollView = nullptr;
    int firstUnreached = -1;
    std::vector<engine::Sprite*> cells;
    // Null for a tier of a type other than single or cumulative.
    std::vector<engine::Sprite*> banners;
};
