// The tutorial: the step number the player is at, whether the tutorial runs, and the
// tutorial layer on the root layer while it is shown. Screens report finished steps with
// currentStateDone; outside a running tutorial every report does nothing.
//
// This build keeps the step bookkeeping (the resume table, the level tests, ending);
// showing the steps comes with the tutorial layer.
#pragma once

#include "engine/Node.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TutorialManager : public engine::Object, public KTShared<TutorialManager> {
public:
    // Made and initialised on first use; never destroyed.
    using KTShared<TutorialManager>::shared;

    virtual bool init();

    int getTutState() const { return step_; }
    // Resumes the tutorial at the current step when the player's level allows it.
    void start();
    // A one-off sequence at the given step, whatever the player's level.
    void start(int step);
    void currentStateDone();
    void setStateDone(int step);
    // Clears the running flag; the layer is left as it is.
    void setTutEnd();
    // The step to resume from, from the server's progress number.
    void setProgressFromServer(int progress);
    bool inTut() const;
    bool inRecruitingStatus() const { return step_ >= 4 && step_ <= 7; }
    bool inCombineMonsterStatus() const { return step_ == 64; }
    bool inArmMonsterStatus() const { return step_ == 66; }
    bool inArmGemStatus() const { return step_ == 104; }
    // True while there is a tutorial layer and it has a parent.
    bool tutLayerIsShown() const;
    void clearMask();
    void enableTouch();
    void disableTouch();

    bool isRunning() const { return running_; }
    bool isSkipping() const { return skip_; }
    // The layer the tutorial shows on the root layer (held), or none.
    void setTutLayer(engine::Node* layer);
    engine::Node* getTutLayer() const { return layer_; }

private:
    friend class KTShared<TutorialManager>;
    TutorialManager() = default;
    ~TutorialManager() override;
    static bool levelGateOpen(int step, int level);

    int step_ = 0;
    engine::RefPtr<engine::Node> layer_;
    bool running_ = false;
    bool skip_ = false;
};
