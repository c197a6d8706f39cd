// The result popup of a single box opening: a reel of the box's possible rewards spins
// and stops on the drawn one, then the keys left and the box's next state show, the
// reward display opens and the popup offers to open another box of the same kind, whose
// reply spins the reel again in place. A tap stops the reel; the next closes the popup.
//
// An open-again whose reply fails or never comes leaves the previous result as it was,
// stopped, so the next tap closes the popup again.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class TMRollingLayer;

class KTBoxResultLayer : public KTPopup, public MyAlertViewDelegate {
public:
    static constexpr const char* kRollSound = "sound/otherSound/os_4.mp3";

    static KTBoxResultLayer* create();
    ~KTBoxResultLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClose() override;
    void onClickBg() override;

    void onOpenBoxAgain(engine::Object* sender = nullptr);
    void onRollStop();
    void onOpenBoxSuccess(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;

    // The reel of the kind's rewards, the frames around it and the hidden open-again button.
    void _drawRollingLayer();
    // One reel entry: [static id as text, name, description].
    engine::Node* _makeRollItem(const Json::Value& entry);
    // The keys, the next state, the open-again button and the reward display.
    void onOpenRewardLayer();

    bool isStopped() const { return stopped_; }
    const char* typeName() const override { return "KTBoxResultLayer"; }

    TMRollingLayer* rollingLayer = nullptr;
    engine::Node* container = nullptr;
    TMButton* againButton = nullptr;

private:
    // Every frame after an open-again until its reply: once the wait for it is gone
    // without one, the popup is stopped again.
    void watchOpenAgain(float dt);
    void tap();
    void sendAgain(int keyItem);

    bool stopped_ = false;
    bool awaitingAgain_ = false;
};
