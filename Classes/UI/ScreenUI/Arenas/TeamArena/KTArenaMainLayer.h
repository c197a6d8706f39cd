// The team arena of a player in a team: the challenge tab (the team's counters and the
// opponent teams, each with a look and a challenge button, and a refresh that locks
// itself for three seconds), the score exchange tab, and the rank rewards tab. The team
// button opens the team's management, the look button another team's roster.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class TMButton;
namespace engine {
class LabelTTF;
}

class KTArenaMainLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTeamArenaMode = 105;

    static KTArenaMainLayer* create() { return engine::createAutoreleased<KTArenaMainLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "KTArenaMainLayer"; }

    void onTabClick(engine::Object* sender);
    void makeConten();
    void updateUpUI(engine::Object* = nullptr);
    void teamManageBtnDown(engine::Object* sender);
    void showDetail(engine::Object* sender);
    void refreshBtnDown(engine::Object* = nullptr);
    void countDown(float dt);
    void lookBtnDown(engine::Object* sender);
    void battleBtnDown(engine::Object* sender);
    void goldBattle();
    void exchangeBtnDown(engine::Object* sender);
    void showReward(engine::Object* sender);
    void showItemDetail(engine::Object* sender);
    void updateExchangeBtn(float dt = 0);
    void showArenaManagerLayer(engine::Object* = nullptr);
    void exchangeItemDone(engine::Object* = nullptr);
    void updateEnermyList(engine::Object* = nullptr);
    void updateBattleOver(engine::Object* = nullptr);
    void getExchangeTimeSuccess(engine::Object* = nullptr);

    int currentTab = 0;
    TMButton* challengeTab = nullptr;
    TMButton* exchangeTab = nullptr;
    TMButton* rankRewardTab = nullptr;
    TMButton* teamButton = nullptr;
    TMButton* rulesButton = nullptr;
    engine::Node* staminaNode = nullptr;
    engine::Node* contentNode = nullptr;
    MyScrollView* list = nullptr;
    int pendingExchangeCost = 0;
    engine::LabelTTF* personalScoreLabel = nullptr;
    int useGold = 0;
    int targetIndex = 0;
    TMButton* refreshButton = nullptr;
    int refreshCountdown = -1;
    engine::LabelTTF* countdownLabel = nullptr;
    int visitIndex = 0;
    std::vector<TMButton*> exchangeButtons;
    // The list's place, where the reward items of a row take touches.
    engine::Rect listRect;

private:
    void makeEnermyCell(int row, const Json::Value& entry);
    void makeExchangeCell(int row);
    void makeRewardCell(int row);
    // A reward item ({"index", "num"}): the face with its count badge, name plate and a
    // clear button for its detail.
    engine::Node* makeItemCell(const Json::Value& item);
    void setRefreshLocked(bool locked);
    bool exchangeRunning_ = false;
};
