// The monthly top-up popup: the 25 reward days of this month in a 5 x 5 grid, the days
// reached grey no more, the claimed ones marked. A reached day not yet claimed is claimed
// with a tap ("ro"); any other day shows its reward (a hero's detail, or a toast). The
// top-up button leaves towards the top-up screen, which brings the popup back when it
// closes. Built anew each time the hub is asked to open it (message 167).
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"

class MonthRachargeLayer : public KTLayer {
public:
    enum State { kUnreached = -1, kClaimable = 0, kClaimed = 1 };
    static constexpr int kCells = 25;

    static MonthRachargeLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    void updateUI(engine::Object* sender = nullptr);
    void iconBtnDown(engine::Object* sender);
    void rechageBtnDown(engine::Object* sender = nullptr);

    const char* typeName() const override { return "MonthRachargeLayer"; }

    engine::Sprite* panel = nullptr;
    std::vector<int> cellStates;
    std::vector<TMButton*> cellButtons;
    std::vector<engine::LayerColor*> greyCovers;
    std::vector<engine::Sprite*> claimedMarks;
    std::vector<engine::LabelTTF*> milestoneLabels;
    engine::LabelTTF* reachedLabel = nullptr;
    TMButton* rechargeButton = nullptr;
    Json::Value rewardPairs;
};
