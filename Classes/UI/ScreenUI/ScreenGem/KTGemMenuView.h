// The gem workshop, reached from the gem building: three shelves whose entries lead to
// the composite, recast and inlay screens (through the controller) and to the forge and
// the equipment skills (behind level checks of their own), with a sixth place locked.
// The controller holds it until it is taken off its parent.
#pragma once

#include "framework/TMLayer.h"

class KTGemController;
class TMButton;

class KTGemMenuView : public TMLayer {
public:
    static constexpr int kCompositeTutorialTag = 100064;
    static constexpr int kInlayTutorialTag = 100068;
    static constexpr int kSkillTutorialTag = 200015;
    static constexpr int kLockedTip = 50949;
    static constexpr int kSkillLevelTip = 50929;
    static constexpr int kForgeLevelTip = 50115;

    KTGemMenuView();
    ~KTGemMenuView() override;
    virtual bool init(KTGemController* controller);
    const char* typeName() const override { return "KTGemMenuView"; }
    void removeFromParentAndCleanup(bool cleanup) override;
    // Every touch stops here: nothing below the workshop reacts.
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }

    void compositeButtDown(engine::Object* sender);
    void recastButtDown(engine::Object* sender);
    void inlayButtDown(engine::Object* sender);
    void forgeButtDown(engine::Object* sender);
    void skillButtDown(engine::Object* sender);
    void lockedButtDown(engine::Object* sender);
    void backButtDown(engine::Object* sender);

private:
    KTGemController* controller_ = nullptr;  // borrowed: the controller lives for the run
};
