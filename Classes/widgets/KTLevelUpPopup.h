// The popup of a player level-up: the new level, the old and new limits (energy, hero
// slots, building slots), the buildings the level unlocks and a free VIP level when the
// level grants one. Closing it starts what the level opens: the tutorial at fixed levels,
// the level gift packs at every fifth level, a squad hint at level 6.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class KTLevelUpPopup : public KTPopup, public MyAlertViewDelegate {
public:
    static constexpr int kBackgroundTutorialTag = 100018;

    static KTLevelUpPopup* create();
    bool init() override;
    void onEnter() override;
    void onClose() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getPlate() const { return plate_; }

    const char* typeName() const override { return "KTLevelUpPopup"; }

private:
    void followUps(int level);
    void shareDown(engine::Object* sender);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* plate_ = nullptr;
};
