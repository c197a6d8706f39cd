// The tutorial's layer on the root layer, above everything (z-order 10000): it shows the
// current step (a dialog, or a mask with a hole over one control, an arrow and a hint)
// and, registered first at -129 without swallowing, decides for each touch whether the
// game may see it.
#pragma once

#include "Classes/UI/Shell/TutorialItem.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class TutorialLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kZOrder = 10000;

    static TutorialLayer* create();
    ~TutorialLayer() override;
    bool init() override;

    void showItem(TutorialItem* item);
    void showText(const std::vector<int>& textId);
    void clearMask();
    // Forgets the current item: taps pass freely (drags are still held back).
    void enableTouch();
    // Every tap and drag is held back.
    void disableTouch();

    // False when the step's control is not below the root layer.
    bool lastShowFoundControl() const { return controlFound_; }

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    TutorialItem* getCurrentItem() const { return item_; }
    engine::Node* getMaskHolder() const { return maskHolder_; }
    bool isTouchHeld() const { return touchHeld_; }

    const char* typeName() const override { return "TutorialLayer"; }

private:
    void showPointer(TutorialItem* item);

    TutorialItem* item_ = nullptr;
    engine::Node* maskHolder_ = nullptr;
    bool touchHeld_ = false;
    bool claimOnRelease_ = false;
    bool controlFound_ = true;
};
