// The sage-art screen of one hero card: its four sage-art slots (a force of the game's
// force list and the hero's number for that slot, or locked at -99), each with a re-roll
// for gold ("1i"). The first re-roll on a screen asks to confirm the cost; message 227
// (the re-roll applied) plays the animation under a mask and opens ReturnMagicWash, whose
// keep sends "1j"; message 228 (the keep applied) redraws the slots from the record.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class BoFlash;
class MaskLayer;
class MyScrollView;

// The re-rolled force, to keep ("1j" for the card kept in the skill model) or to leave.
class ReturnMagicWash : public TMLayer {
public:
    static ReturnMagicWash* create(int cardId, int force, int slot);
    bool initWithRewards(int cardId, int force, int slot);
    void makeTitle();
    void makeButton();
    void changeSkill(engine::Object* sender = nullptr);
    void onClose(engine::Object* sender = nullptr);
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "ReturnMagicWash"; }

    engine::LayerColor* dimLayer = nullptr;
    int force = 0;
    int cardId = 0;
    int slot = 0;
};

class ScreenMagicIntroduce : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kLocked = -99;

    static ScreenMagicIntroduce* create();
    bool init() override;
    void initSkillIntroduce(const Json::Value& card);
    void onEnter() override;
    void onExit() override;

    void washSkillButtDown(engine::Object* sender);
    void AlertViewButtDown(MyAlertView* alert) override;
    void washCuccess(engine::Object* sender = nullptr);
    void animationComplete();
    void changeMagicSuccess(engine::Object* sender = nullptr);
    void makeContent();
    engine::Node* makeCell(int slot);
    // The force's name, or "？？？" for a locked slot.
    static std::string forceName(int value);

    const char* typeName() const override { return "ScreenMagicIntroduce"; }

    Json::Value card;
    int chosenSlot = 0;
    bool needsConfirmation = true;
    MyScrollView* scrollView = nullptr;
    MaskLayer* mask = nullptr;
    BoFlash* animation = nullptr;
    TMButton* washButtons[4] = {};
    engine::RefPtr<MyAlertView> openAlert;

private:
    // The node the re-roll animation runs on (the actor, or a plain node without one).
    engine::Node* moverNode_ = nullptr;
};
