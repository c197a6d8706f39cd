// The online-time reward popup, opened by the launcher's online-time reward button: the
// current step's reward in a horizontal list, a countdown to the step's time, and the take
// button once that time has run ("uf"). The countdown is read from the player record's
// online pair against the device up-time on every tick.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTPopup.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class MyScrollView;

class KTOnlineRewardLayer : public KTPopup {
public:
    static KTOnlineRewardLayer* create();
    ~KTOnlineRewardLayer() override;
    bool init() override;
    void onClose() override;

    // The list of the current step's reward entries.
    void makeContent();
    // One entry {"index", "count"}: its frame, picture, count and name plate.
    engine::Node* makeCell(const Json::Value& entry);
    // The entries of a step's reward [coins, diamonds, [[id, count], ...], ...].
    static Json::Value rewardEntries(const Json::Value& reward);
    void startCountDown();
    void updateCountDown(float dt = 0);
    // Takes the reward: the popup closes, then "uf" goes.
    void rewardBtnClicked(engine::Object* sender = nullptr);

    TMTouchableSpriteSimple* getPanel() const { return panel; }
    engine::Sprite* getRewardBackground() const { return rewardBg_; }
    MyScrollView* getList() const { return list_; }
    TMButton* getTakeButton() const { return takeButton_; }
    TMButton* getBackButton() const { return backButton_; }
    engine::LabelTTF* getCountDownLabel() const { return countDown_; }

    const char* typeName() const override { return "KTOnlineRewardLayer"; }

private:
    using KTPopup::init;
    void clickPanel(engine::Object* sender);
    void backDown(engine::Object* sender);

    engine::Sprite* rewardBg_ = nullptr;
    MyScrollView* list_ = nullptr;
    TMButton* takeButton_ = nullptr;
    TMButton* backButton_ = nullptr;
    engine::LabelTTF* countDown_ = nullptr;
};
