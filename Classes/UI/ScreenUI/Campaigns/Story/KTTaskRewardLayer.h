// The reward roulette: a popup that presents a reward the server already decided. Its
// wheel turns for one second to the quarter of the reward's drop type, then the exp and
// silver gained show and, for a card, item, box or pet piece, the common reward display
// opens over it. A tap after the stop closes it and posts 12 (the mission screen
// refreshes on it).
//
// Level-ups wait for the display: the mission reply holds its 34 and 6 back; the stop
// posts them, except a 34 that arrives behind an open display, which is posted when the
// display closes (54) or, at the latest, when the roulette leaves the stage.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "engine/Sprite.h"

class KTTaskRewardLayer : public KTLayer {
public:
    enum Type { kStoryMission = 0, kCoalitionTask = 1 };
    static constexpr float kSpinSeconds = 1.f;

    static KTTaskRewardLayer* create(int type);
    virtual bool init(int type);
    using KTLayer::init;

    // The wheel's turn in degrees for a drop type: three turns and a quarter.
    static int spinAngle(int type, int dropType);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClose() override;
    void onRollStop();
    void onRewardLayerClose(engine::Object* sender = nullptr);

    bool isRollFinished() const { return rollFinished_; }
    bool isLevelUpHeld() const { return levelUpHeld_; }
    const Json::Value& reward() const { return reward_; }
    // The common display the stop opened, or null.
    KTRewardLayer* rewardDisplay() const { return display_.get(); }
    engine::Sprite* wheel() const { return wheel_; }

    const char* typeName() const override { return "KTTaskRewardLayer"; }

private:
    void showRow();
    KTRewardLayer* openDisplay();

    int type_ = kStoryMission;
    Json::Value reward_;
    engine::Sprite* wheel_ = nullptr;
    engine::RefPtr<KTRewardLayer> display_;
    bool spun_ = false;
    bool rollFinished_ = false;
    bool levelUpHeld_ = false;
};
