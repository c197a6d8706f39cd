// The coalition boss's final ranking, on the hub's screen stack after the event: killed
// or not, the ranked coalitions with their damage and rewards, the participation reward,
// the last hit when there was one, and a countdown to the ranking's end that closes the
// screen. What it shows is fixed when it is built. KTCoalitionBossReadMe is its rules
// popup.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"

class MyScrollView;

class KTCoalitionBossRankLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr float kRowHeight = 67;

    static KTCoalitionBossRankLayer* create();
    bool init() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView*) override {}
    const char* typeName() const override { return "KTCoalitionBossRankLayer"; }

    void updateCountDown(float dt);
    engine::Node* makeCell(int i);
    void huodongClicked(engine::Object* sender = nullptr);

    bool killed = false;
    int rowCount = 0;
    engine::LabelBMFont* countdownLabel = nullptr;
    TMButton* rulesButton = nullptr;
    MyScrollView* list = nullptr;

private:
    void closeOnEnd(float dt);
};

class KTCoalitionBossReadMe : public KTPopup {
public:
    static KTCoalitionBossReadMe* create();
    using KTPopup::init;
    bool init() override;
    void onClickBg() override;
    const char* typeName() const override { return "KTCoalitionBossReadMe"; }
};
