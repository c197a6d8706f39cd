// The lucky cat: a slot machine of five digit reels. A try costs the gold of its row in the
// price table and wins the five-digit amount the server draws; the reels stop one after
// another from the units, then diamonds rain and a banner shows the win.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"

class KTCoinRain;
class TMRollingLayer;

class ScreenZCMLayer : public KTLayer {
public:
    static constexpr int kActivity = 4;
    static constexpr int kSteps = 5;

    static ScreenZCMLayer* create();
    bool init() override;
    void initLayer();
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void buttonDown(engine::Object* sender = nullptr);
    void rewardShow(engine::Object* sender = nullptr);
    void showResult();
    void rechargeClicked(engine::Object* sender = nullptr);
    void activityFinished(engine::Object* ended);
    void _onTimer(float dt = 0);
    void resetNum();

    // Tries left and the next try's price ("0" when none is left).
    static int triesLeft();
    static std::string priceText();

    bool isBusy() const { return busy; }
    int getStep() const { return step; }

    engine::LabelBMFont* digitLabel(int i) const { return digits[i]; }
    TMButton* playButton = nullptr;
    TMButton* rechargeButton = nullptr;
    engine::LabelTTF* triesLabel = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
    engine::LabelTTF* goldLabel = nullptr;
    engine::LabelTTF* countdownLabel = nullptr;
    TMRollingLayer* reel = nullptr;
    KTCoinRain* coinLayer = nullptr;
    engine::Node* banner = nullptr;
    // The reels in the order they stopped, units first.
    std::vector<int> stopOrder;

    const char* typeName() const override { return "ScreenZCMLayer"; }

private:
    void _playRewardAnimation();
    void bannerGone(engine::Node* node);

    int wonAmount = 0;
    std::array<int, 5> bits{};
    int step = 0;
    bool busy = false;
    std::array<engine::LabelBMFont*, 5> digits{};
    engine::Sprite* panel = nullptr;
    float digitWidth = 0;
};
