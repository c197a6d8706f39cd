// The eight inner gates screen: which of the eight account-wide bonuses are open (a line,
// the open picture and a ring) and which are closed, fixed when the screen is built; a
// tap on either kind of gate opens its help panel with the gate's condition and effect.
// Nothing is sent.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/TMButton.h"

class KTEightInnerGatesLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kGates = 8;
    static KTEightInnerGatesLayer* create();
    bool init() override;
    void onEnter() override { KTLayer::onEnter(); }
    void onExit() override { KTLayer::onExit(); }
    void updateEightInnerGates();
    void showBtnDown(engine::Object* sender);
    void AlertViewButtDown(MyAlertView*) override {}
    const char* typeName() const override { return "KTEightInnerGatesLayer"; }

    engine::Node* gateLines[kGates] = {};
    TMButton* openButtons[kGates] = {};
    TMButton* closedButtons[kGates] = {};
    engine::Node* rings[kGates] = {};
    engine::Sprite* gatePanel = nullptr;
};

class EightInnerGatesReadMe : public KTPopup {
public:
    using KTPopup::init;
    static EightInnerGatesReadMe* create();
    bool init() override;
    // Fills the panel for a gate (0-7).
    void intWithType(int gate);
    // A touch that begins outside the panel closes at once.
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "EightInnerGatesReadMe"; }

    // The condition and effect texts of a gate, as the panel shows them.
    static std::string conditionText(int gate);
    static std::string effectText(int gate);

    // The popup's own panel, which the texts stand on.
    engine::Node* yellowPanel = nullptr;
};
