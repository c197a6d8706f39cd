// The tutorial: the step number the player is at, whether the tutorial runs, and the
// tutorial layer on the root layer while it is shown. Screens report finished steps with
// currentStateDone; outside a running tutorial every report does nothing. A step past the
// end of the table, or a pointing step whose control is nowhere on screen, ends the
// tutorial as a phase end would, without the village and the rewards.
#pragma once

#include <json/json.h>

#include <memory>
#include <vector>

#include "Classes/UI/Shell/TutorialItem.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TutorialLayer;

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
    // Tests only: the step number, nothing else changed.
    void setTutStateForTests(int step) { step_ = step; }
    bool isSkipping() const { return skip_; }
    // The layer the tutorial shows on the root layer (held), or none.
    void setTutLayer(engine::Node* layer);
    engine::Node* getTutLayer() const { return layer_; }
    // The same when it is a tutorial layer (tests may hand in any node).
    TutorialLayer* tutorialLayer() const;

    // The step table from a copy of the table file (an array; anything else is no step).
    void _setupTutItems(const Json::Value& table);
    // From the static data, when it was read since the table was last built.
    void _setupTutItems();
    size_t itemCount() const { return items_.size(); }
    TutorialItem* itemAt(int step) const;
    TutorialItem* getIntroItem() const { return intro_.get(); }

    void _callNext();
    void _invoke();

private:
    friend class KTShared<TutorialManager>;
    TutorialManager() = default;
    ~TutorialManager() override;
    static bool levelGateOpen(int step, int level);
    void makeIntro();
    void showNewLayer();
    void dropLayer();
    // Ends the tutorial when the current step is not in the table; true when it did.
    bool endPastTable();
    void invokeLater(float dt);

    int step_ = 0;
    engine::RefPtr<engine::Node> layer_;
    std::unique_ptr<TutorialItem> intro_;
    std::vector<std::unique_ptr<TutorialItem>> items_;
    bool itemsBuilt_ = false;
    uint64_t itemsStamp_ = 0;
    bool running_ = false;
    bool skip_ = false;
};
