// The slot recast screen: the player picks a piece in the equipment picker (a tap on the
// centre), locks slots to keep their colours (one always stays open) and pays gold for
// new colours on the others. The open slots gather in the centre while "or" is under way
// and fly back out with their new colours once both the reply and the 0.5 s gathering
// are over. A refused or lost reply gives the slots back as they were.
#pragma once

#include <vector>

#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTGemController;
class KTGemModel;
class KTGemSlotView;

class KTGemRecastView : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kHintTip = 51204;
    static constexpr int kPriceTip = 50415;
    // The states of a recast.
    static constexpr int kReady = 3;
    static constexpr int kSent = 0;
    static constexpr int kReplied = 1;
    static constexpr int kGathered = 2;

    KTGemRecastView();
    ~KTGemRecastView() override;
    virtual bool init(KTGemController* controller, KTGemModel* model);
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "KTGemRecastView"; }
    void removeFromParentAndCleanup(bool cleanup) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    void updateEquip();
    void finishRecast();
    // The reply was refused or never came: the gathered slots go back and the screen is
    // ready again.
    void failRecast();
    void drawEquip();
    void expand(float dt = 0);
    // Once gathered: a wait for "or" that lapsed without its reply counts as a refusal.
    void watchReply(float dt);
    void shrink();
    void complete();
    void onSlotButtonDown(engine::Object* slot);
    void onRecastButtonDown(engine::Object* sender);
    bool isTouchInRect(engine::Touch* touch) const;
    void onClose(engine::Object* sender = nullptr);
    void onHelp(engine::Object* sender);

    // The visible slots (the leading colours that are not -1).
    int slotCount() const;
    int lockedCount() const;
    // "unLockGroove" + "lockGroove"[locks - 1].
    int price() const;

    engine::LabelTTF* hintLabel = nullptr;
    engine::Sprite* glow = nullptr;
    engine::Layer* equipContainer = nullptr;
    KTGemSlotView* slotViews[4] = {};
    TMButton* recastButton = nullptr;
    engine::Vec2 centre;
    engine::Vec2 slotPositions[10];
    int state = kReady;

private:
    engine::Vec2 layoutPosition(int slot, int count) const;
    void setRecastButton(bool on);
    void layOutSlots(bool recoloured);

    KTGemController* controller_ = nullptr;  // borrowed: the controller and its model live for the run
    KTGemModel* model_ = nullptr;
};
