// The launcher's online-time reward button: it counts down to the current step's reward,
// shows "obtain" once that time has run, opens the reward popup when pressed, and hides
// when every step has been taken. Each new online pair (message 259) re-reads its state.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "framework/TMButton.h"

class KTOnlineRewardBtn : public engine::Node {
public:
    static KTOnlineRewardBtn* create();
    ~KTOnlineRewardBtn() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Hidden with its timer stopped once every step is done; else shown and counting.
    void updateStatus(engine::Object* sender = nullptr);
    void updateCountDown(float dt = 0);
    void rewardBtnClicked(engine::Object* sender = nullptr);

    TMButton* getButton() const { return button_; }
    engine::LabelTTF* getCountDownLabel() const { return countDown_; }
    engine::LabelTTF* getObtainLabel() const { return obtain_; }
    bool isCounting() const { return counting_; }

    const char* typeName() const override { return "KTOnlineRewardBtn"; }

private:
    TMButton* button_ = nullptr;
    engine::LabelTTF* countDown_ = nullptr;
    engine::LabelTTF* obtain_ = nullptr;
    bool counting_ = false;
};
