// The contest's front screen, one view per state: the entry view of the preliminaries
// (0), the wait for the qualifier (1), the qualifier (2), the finals (3-12) and the
// finished season (13). Each shows what the phase means for the player and counts down to
// its end, when it asks for the state again ("em") and so is replaced by the next view.
//
// The controller holds one reference while a view lives; a view closed by its back button
// (or taken off by anything else) drops it through the controller's release.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTCsController;
class KTCsModel;

class KTCsActivityView : public TMLayer {
public:
    virtual bool init(KTCsController* controller, KTCsModel* model);
    virtual void updateCountDown() = 0;
    void tick(float) { updateCountDown(); }
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }
    void removeFromParentAndCleanup(bool cleanup) override;
    void onClose(engine::Object* sender = nullptr);
    void onReadme(engine::Object*);
    void onRankReward(engine::Object*);

    engine::LabelTTF* countDownLabel = nullptr;
    engine::LabelTTF* explanationLabel = nullptr;
    // The view's buttons beyond back, rules and rank rewards, in the order they were made.
    std::vector<TMButton*> buttons;

protected:
    // The explanation text, then the labels below it (each returned for the subclass).
    void setExplanation(const std::string& text);
    engine::LabelTTF* addLineBelow(const std::string& text);
    TMButton* addButton(const char* picture, engine::SelCallFuncO handler, float scale, float x, float y, bool bobbing);
    // The countdown for "<prefix>" texts; true while it runs, false once it passed.
    bool showCountDown(const char* format, const char* prefix = nullptr);
    // The "em" once the phase ended.
    void finishCountDown();
    // The bracket screen in this view's place, on the frame after its reply was read: the
    // reply's read and the screen's build then fall in frames of their own. Asked twice
    // before it runs, it runs once; a view taken off first opens nothing.
    void showArenaNextFrame();
    void showArenaNow();

    KTCsController* controller_ = nullptr;
    KTCsModel* model_ = nullptr;
    float nextLineY_ = 0;
};

class KTCsActivityMatchView : public KTCsActivityView {
public:
    bool init(KTCsController* controller, KTCsModel* model) override;
    engine::Sprite* descriptionFrame = nullptr;
    engine::Node* scheduleText = nullptr;
    // The animation's movement for the state ("tip1" ...); empty for none.
    static const char* movementOfState(int state);
    std::string playedMovement;
};

class KTCsActivityEntryView : public KTCsActivityMatchView {
public:
    const char* typeName() const override { return "KTCsActivityEntryView"; }
    bool init(KTCsController* controller, KTCsModel* model) override;
    void updateCountDown() override;
    void onRankButtDown(engine::Object*);
    engine::LabelTTF* rankLabel = nullptr;
};

class KTCsActivityWaitForQuarterfinalView : public KTCsActivityMatchView {
public:
    const char* typeName() const override { return "KTCsActivityWaitForQuarterfinalView"; }
    bool init(KTCsController* controller, KTCsModel* model) override;
    void updateCountDown() override;
    void onSquadButtDown(engine::Object*);
    void onCheckButtDown(engine::Object*);
};

class KTCsActivityQuarterfinalView : public KTCsActivityMatchView {
public:
    const char* typeName() const override { return "KTCsActivityQuarterfinalView"; }
    bool init(KTCsController* controller, KTCsModel* model) override;
    void updateCountDown() override;
    void updateRank();
    void onSquadButtDown(engine::Object*);
    void onOpenQuarterBattle(engine::Object*);
    void onCheckButtDown(engine::Object*);
    engine::LabelTTF* rankLabel = nullptr;
};

class KTCsActivityFinalView : public KTCsActivityMatchView {
public:
    const char* typeName() const override { return "KTCsActivityFinalView"; }
    bool init(KTCsController* controller, KTCsModel* model) override;
    void updateCountDown() override;
    void onEnter() override;
    void onExit() override;
    void onSquadButtDown(engine::Object*);
    void onOpenFinalBattle(engine::Object*);
    void onCheckButtDown(engine::Object*);
    void toShowArenaLayer(engine::Object*);
    bool lineupLocked = false;
};

class KTCsActivityVisitView : public KTCsActivityView {
public:
    const char* typeName() const override { return "KTCsActivityVisitView"; }
    bool init(KTCsController* controller, KTCsModel* model) override;
    void updateCountDown() override {}
    void onEnter() override;
    void onExit() override;
    void onOpenFinalBattle(engine::Object*);
    void toShowArenaLayer(engine::Object*);
    engine::LabelTTF* championLabel = nullptr;
};
