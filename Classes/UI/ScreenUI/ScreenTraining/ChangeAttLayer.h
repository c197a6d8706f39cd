// The element-change screen: one hero card (of an element 0 or above) chosen through the
// picker, its element re-rolled by the server for element pills and silver ("hd"); the
// changed card turns over as a face, and the next tap puts the screen back on the card.
// Too few pills offer the PvP hub's exchange tab ("gl"), where pills are earned. A new
// screen per opening; while the result turns, taps, the change button and the pill icon
// do nothing.
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class ChangeAttLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kScene = "ccb/changeAtt.ccbi";

    static ChangeAttLayer* create();
    ~ChangeAttLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

    void refreshUI();
    void onSelectBtnClicked(engine::Object* sender = nullptr);
    void onKeltoSelected(engine::Object* chosen);
    void sureBtnClicked(engine::Object* sender = nullptr);
    void onChangeAttSuccess(engine::Object* sender = nullptr);
    void updateWuxingNum(engine::Object* sender = nullptr);
    void wuxingTouched(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void animationEnded();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The pills and silver of a change of this element.
    int pillPrice(int style) const;
    int silverPrice(int style) const;

    const char* typeName() const override { return "ChangeAttLayer"; }

    bool moved = false;
    engine::Vec2 touchStart;
    engine::LabelTTF* hintLabel = nullptr;
    engine::RefPtr<engine::LabelTTF> name_label;
    engine::RefPtr<engine::LabelTTF> desc;
    engine::LabelTTF* pillCountLabel = nullptr;
    engine::RefPtr<engine::Sprite> att_bg;
    engine::RefPtr<engine::Sprite> btn_holder;
    engine::RefPtr<engine::Sprite> shining;
    engine::Sprite* pillIcon = nullptr;
    int chosenCardId = 0;
    int chosenStyle = 0;
    engine::Node* contentNode = nullptr;
    int smallPill = 0, smallSilver = 0, middlePill = 0, middleSilver = 0;
    bool resultShown = false;
    bool animating = false;
    // Made by refreshUI while a card is chosen (null otherwise).
    engine::Node* changeButton = nullptr;
    engine::Node* resultFace = nullptr;

private:
    std::string pictureSheet_;
};
