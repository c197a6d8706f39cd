// The coalition task board: a strip of tasks (those past the coalition level's
// "maxTasks" greyed), the selected task's child tasks with their executions and
// cooldowns, the officer refresh of the task progress, the one-key completion for VIP
// players and the offer to spend a cooldown reset. An execution ("je") opens the reward
// roulette; a one-key completion ("ja") opens the task reward popup.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;
class TMTouchableSpriteWithSwitch;

class KtCoalitionTask : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTimesTag = 500, kFigureTag = 501, kCooldownTag = 502, kSwitchTag = 100;
    static constexpr int kResetTag = 328, kRefreshTag = 327, kOneKeyTag = 329, kOneKeyCoolingTag = 330;
    static constexpr float kCellHeight = 255;

    static KtCoalitionTask* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void topCellButtDown(engine::Object* sender);
    void executeTaskButtDown(engine::Object* sender);
    void refreshTaskButtDown(engine::Object* sender = nullptr);
    void autoRefreshBtnDown(engine::Object* sender = nullptr);

    void updateTitleButt();
    void refreshTaskList(engine::Object* sender = nullptr);
    void updateColdTime(float dt);
    void refreshRefreshBtn(engine::Object* sender = nullptr);
    void refreshUnionCommonInfo(engine::Object* sender = nullptr);
    void taskExecutionDone(engine::Object* sender = nullptr);
    void taskAtuoExcutionDone(engine::Object* sender = nullptr);

    int getCurrLevelTimes(int child) const;
    int getScoreSinglePrice(int child) const;
    // The 1-based first VIP level whose row allows one-key completion (the row count when
    // none does).
    static int vipUnlockLevel();

    Json::Value tasks;
    Json::Value children;
    int selected = 0;
    int lastChild = 0;
    int openTasks = 0;
    int vipUnlock = 0;
    std::vector<TMButton*> taskButtons;
    std::vector<engine::Node*> cells;
    engine::Layer* listContainer = nullptr;
    engine::Node* priceNode = nullptr;
    engine::LabelTTF* totalResLabel = nullptr;
    engine::LabelTTF* protectResLabel = nullptr;
    TMTouchableSpriteWithSwitch* priceIcon = nullptr;
    TMButton* refreshButton = nullptr;
    TMButton* oneKeyButton = nullptr;
    MyScrollView* strip = nullptr;
    MyScrollView* list = nullptr;

    const char* typeName() const override { return "KtCoalitionTask"; }

private:
    engine::Node* topCellImg(int i);
    engine::Node* taskCellImg(int i);
};
