// One run of a practice map, mode and difficulty as a picture map of ten stages: the
// stage the run has reached can be fought, earlier ones show a cleared flag, later ones
// are grey. A fight is "1b" in battle mode 300; the sweep replays every stage from the
// reached one to the best ever cleared at once and shows what each paid.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class PracticeTaskSelectLevel : public KTLayer {
public:
    static constexpr int kPracticeBattleMode = 300;
    static PracticeTaskSelectLevel* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateUI(engine::Object* sender = nullptr);
    // After a fight: the stages again on the next frame.
    void redrawSoon(engine::Object* sender = nullptr);
    void levelBtnDown(engine::Object* sender);
    void saodanBtnDown(engine::Object* sender = nullptr);
    void sweepSuccess(engine::Object* sender = nullptr);
    // The energy a sweep costs now.
    int sweepCost() const;

    const char* typeName() const override { return "PracticeTaskSelectLevel"; }

    engine::Sprite* mapBackground = nullptr;
    engine::LabelTTF* timesLabel = nullptr;
    engine::LabelTTF* topLevelLabel = nullptr;
    TMButton* sweepButton = nullptr;
    int isContinue = 0;
    std::vector<TMButton*> stageButtons;
    // Per stage button: 1 when it can be fought now.
    std::vector<int> enterable;

private:
    void redrawStages();
};
