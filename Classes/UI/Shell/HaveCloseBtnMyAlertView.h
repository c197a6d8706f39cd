// A modal question of the login road: the alert girl beside a small panel with the text,
// one confirm button and a close button in the panel's corner. It has no delegate: it
// removes itself and then posts 242 (confirm) or 243 (close) with no object. Removed by
// other means (the root layer clearing its children), it posts nothing.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class HaveCloseBtnMyAlertView : public KTLayer {
public:
    // Shows nothing until initWithMessage.
    static HaveCloseBtnMyAlertView* create();
    // Builds the box around the text; the caller adds it (the login screen: to the root
    // layer at z-order 9).
    void initWithMessage(const char* text);

    void okBtnDown(engine::Object* sender);
    void closeBtnDown(engine::Object* sender);
    void drawGirl();
    // One blink cycle; each schedules the next on the box.
    void blinkEyeAi();

    engine::Sprite* getPanel() const { return panel_; }
    engine::LabelTTF* getMessageLabel() const { return label_; }
    TMButton* getConfirmButton() const { return confirm_; }
    TMButton* getCloseButton() const { return close_; }
    engine::Sprite* getGirl() const { return girl_; }
    engine::Sprite* getOpenEyes() const { return openEyes_; }
    engine::Sprite* getClosedEyes() const { return closedEyes_; }
    engine::LayerColor* getDimLayer() const { return dim_; }
    int getBlinkCountdown() const { return blinkCountdown_; }

    const char* typeName() const override { return "HaveCloseBtnMyAlertView"; }

private:
    void closeAndPost(int message);

    engine::LayerColor* dim_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    engine::Sprite* openEyes_ = nullptr;
    engine::Sprite* closedEyes_ = nullptr;
    int blinkCountdown_ = 0;
    engine::Sprite* panel_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
    TMButton* confirm_ = nullptr;
    TMButton* close_ = nullptr;
};
