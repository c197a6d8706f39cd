// The group buy: the participants so far drawn as a tree that fills up, a countdown to the
// event's end, the reward tiers (ScreenGrupBuyReward) and the rules (GrupBuyDetailPopup).
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "engine/LabelBMFont.h"

class ScreenGrupBuy : public KTLayer {
public:
    static constexpr int kActivity = 14;

    static ScreenGrupBuy* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void activityFinished(engine::Object* ended);
    void updateCountDown(float dt = 0);
    void updateProgress();
    void explainBtnDown(engine::Object* sender = nullptr);
    void rewardBtnDown(engine::Object* sender = nullptr);

    engine::Sprite* emptyTree = nullptr;
    engine::Sprite* fullTree = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Sprite* halo = nullptr;
    engine::LabelBMFont* countdownLabel = nullptr;
    TMButton* rulesButton = nullptr;
    TMButton* rewardsButton = nullptr;

    const char* typeName() const override { return "ScreenGrupBuy"; }
};

class ScreenGrupBuyReward : public KTLayer {
public:
    static ScreenGrupBuyReward* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void activityFinished(engine::Object* ended);
    void showHeroRewad(engine::Object* button);

    // The frame of a tier with this many rewards.
    static const char* frameOf(int rewards);

    engine::Node* list = nullptr;
    std::vector<engine::Node*> cells;

    const char* typeName() const override { return "ScreenGrupBuyReward"; }

private:
    engine::Node* makeCell(int tier);
};

class GrupBuyDetailPopup : public KTPopup {
public:
    static GrupBuyDetailPopup* create();
    bool init() override;
    void onClickBg() override;
    const char* typeName() const override { return "GrupBuyDetailPopup"; }
};
