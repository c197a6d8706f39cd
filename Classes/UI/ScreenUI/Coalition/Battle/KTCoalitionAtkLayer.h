// The coalitions the player's coalition may attack, pushed by the target list reply ("lf")
// for masters and vice masters: server, name, level, rank number, members, leader, and the
// red tier word of the target's battle score once scores arrive ("l8"). A challenge opens
// the preview; refresh (locked for the first seconds) and search ask for the list again,
// and the reply replaces this screen by a new one (message 150 closes the old).
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class KTCoalitionAtkLayer : public KTLayer, public engine::EditBoxDelegate {
public:
    static constexpr int kRefreshWait = 4;
    static constexpr float kCellHeight = 70;
    static constexpr int kInnerTag = 200;
    static constexpr int kTierTag = 200;

    static KTCoalitionAtkLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void updateAtkLayer();
    engine::Node* cellImg(int index);
    // The tier of a score over the configured ranges: the first range holding it; above
    // the last range the last tier, else (below, in a gap, no ranges) tier 0.
    static int getInforIndex(int score);
    void updateScoreDescribe(engine::Object* sender = nullptr);
    void challengeButtDown(engine::Object* sender);
    void updateUnionList(engine::Object* sender = nullptr);
    void seachBtnDown(engine::Object* sender = nullptr);
    void updateTime(float dt = 1.f);

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxReturn(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    Json::Value targets;
    std::vector<engine::Node*> cells;
    engine::Node* listContainer = nullptr;
    MyScrollView* scroll = nullptr;
    engine::Sprite* topPanel = nullptr;
    engine::Sprite* starBar = nullptr;
    TMButton* refreshButton = nullptr;
    engine::LabelTTF* refreshLabel = nullptr;
    int refreshWait = kRefreshWait;
    int tickCount = 0;
    engine::EditBox* searchBox = nullptr;
    TMButton* searchButton = nullptr;
    float minNameLength = 0;

    const char* typeName() const override { return "KTCoalitionAtkLayer"; }

private:
    void listOpening(engine::Object* sender);
};
