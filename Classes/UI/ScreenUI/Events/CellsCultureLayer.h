// The cells culture: the window listing the tasks of the player record's cells list, one
// row per task (what it asks, what it gives, the hand-ins left and the time left), the
// player's silver and gold and the rules popup; a row's culture button hands the task in
// ("aq"), after a confirmation when only special cards would be left to give.
//
// Rows are rebuilt whenever the list changes: a hand-in counted (152), a task that ended
// (153), the bag changed (35). A task is followed by its key ("indexId"), not by its place,
// so a row that ends while a hand-in is on its way changes nothing of another task.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class CellsCultureCell;
class DotNumber;
class MyScrollView;
namespace engine {
class LabelTTF;
}

class CellsCultureLayer : public KTLayer, public MyAlertViewDelegate {
public:
    // The activity's index (the launcher's gate, message 158).
    static constexpr int kActivity = 12;
    static constexpr float kRowHeight = 85;

    static CellsCultureLayer* create();
    // The window in the scene, if there is one.
    static CellsCultureLayer* openWindow();
    ~CellsCultureLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void makeScrollCell(engine::Object* sender = nullptr);
    // Message 152: the hand-in was counted on its task; the rows again.
    void refreshUI(engine::Object* sender = nullptr);
    void activityFinished(engine::Object* ended);
    void rulesButtDown(engine::Object* sender = nullptr);
    // Row i's culture button, its own checks passed: the hand-in, or first the confirmation
    // when the player's plain cards of an asked hero fall short and special ones would go.
    void cellsCutureBtnClicked(int i);
    // The position of the task in the cells list; -1 when it is not there.
    static int taskPosition(const std::string& indexId);

    const char* typeName() const override { return "CellsCultureLayer"; }

    MyScrollView* list = nullptr;
    // The task whose hand-in was started last.
    std::string currentTask;

private:
    void handIn(const std::string& indexId);
};

// One task of the cells list as a row: up to three asked things (items and cards with the
// owned and needed counts, then gold and silver amounts), the reward with its count, stars
// and name, the hand-ins left, the countdown to the task's end and the culture button.
class CellsCultureCell : public engine::Layer {
public:
    static constexpr int kSlots = 4;
    static constexpr int kRewardSlot = 3;

    static CellsCultureCell* create();
    ~CellsCultureCell() override;
    bool init() override;
    // Binds the row to entry i of the cells list and fills it.
    void setIndex(int i, CellsCultureLayer* window);
    // The culture and slot buttons take touches only inside the rectangle (world space).
    void setBtnTouchRect(const engine::Rect& rect);
    void doBtnclick(engine::Object* sender = nullptr);
    void ItemBtnClick(engine::Object* sender = nullptr);
    // The once-a-second countdown: from the task's end time against the server time now;
    // at the end the task leaves the list and message 153 is posted.
    void tick(float dt = 0);
    // The small picture of a static thing ("%d_small.png" or "%s_small.png").
    static std::string pictureOf(int thingId);
    // How many of an asked thing the player can give: free cards, free gems or unused items.
    static int ownedOf(int thingId);

    const char* typeName() const override { return "CellsCultureCell"; }

    int index = -1;
    // A copy of the task as it stood when the row was filled.
    Json::Value task;
    std::string indexId;
    int endTime = 0;
    int secondsLeft = 0;
    engine::Node* rowNode = nullptr;
    engine::Vec2 slotPositions[kSlots];
    TMButton* slotButtons[kSlots] = {};
    engine::LabelTTF* ownedLabels[kRewardSlot] = {};
    engine::LabelTTF* neededLabels[kRewardSlot] = {};
    std::string slotTexts[kRewardSlot];
    TMButton* cultureButton = nullptr;
    engine::LabelTTF* countdownLabel = nullptr;
    DotNumber* timesLeft = nullptr;
    engine::LabelTTF* rewardName = nullptr;

private:
    void fillSlot(int slot, const std::string& picture, float scale);
    engine::Rect touchRect_;
    CellsCultureLayer* window_ = nullptr;  // the window holding the row; not retained
};

class CellsCultureDetailPopup : public KTPopup {
public:
    // The paragraphs it shows ("rule0" ..).
    static constexpr int kRuleCount = 5;
    static CellsCultureDetailPopup* create();
    ~CellsCultureDetailPopup() override;
    bool init() override;
    void onClickBg() override;

    const char* typeName() const override { return "CellsCultureDetailPopup"; }
};
