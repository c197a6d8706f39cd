// The trial tower's rankings: six ranking groups on six tabs, each a list of players with
// their level, stage reached, stars and climbs and a button to view the player's squad;
// normal and nightmare rankings apart. Redrawn from the tower model on every message 91.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMButton.h"

class ScreenHardTrainingLeaderboard : public KTLayer {
public:
    static ScreenHardTrainingLeaderboard* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void normolBtnDown(engine::Object* sender = nullptr);
    void nightmareBtnDown(engine::Object* sender = nullptr);
    void _onTabClick(engine::Object* sender);
    void _openTab(int tab);
    void _drawTab(engine::Object* sender = nullptr);
    void updateModel();
    void _updateTabStatus();
    engine::Node* _makeLeaderboardCell(int index, const ReturnHardTrainingData::RankRow& row, float width);
    void _onViewSquad(engine::Object* sender);

    const char* typeName() const override { return "ScreenHardTrainingLeaderboard"; }

    int viewType = 0;
    int openTab = 0;
    std::vector<TMButton*> tabButtons;
    MyScrollView* listView = nullptr;
    TMButton* normalButton = nullptr;
    TMButton* nightmareButton = nullptr;
    engine::Sprite* nightmareDecorations[3] = {};

private:
    // The row captions, looked up once per redraw.
    std::string stageCaption_, starsCaption_, climbsTemplate_;
};
