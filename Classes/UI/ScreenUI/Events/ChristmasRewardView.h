// The holiday lottery's score tiers and prize pool: a present per tier (below its threshold,
// claimable, claimed) with the player's score, and the prizes the draws can give.
#pragma once

#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "engine/LabelTTF.h"

class ChristmasRewardView : public KTLayer {
public:
    // A tier's button tag: its index while claimable, index + 1000 otherwise.
    static constexpr int kPreviewTag = 1000;
    static constexpr int kMostClaimTag = 100;

    static ChristmasRewardView* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void updataUpUi(engine::Object* sender = nullptr);
    void seeReward(engine::Object* button);
    void showItemDetail(engine::Object* button);

    // The tier's state: 0 below its threshold, 1 claimable, 2 claimed.
    static int tierState(int tier);

    engine::Node* header = nullptr;
    std::vector<TMButton*> tierButtons;
    engine::LabelTTF* scoreLabel = nullptr;
    engine::Node* pool = nullptr;

    const char* typeName() const override { return "ChristmasRewardView"; }

private:
    engine::Node* makeCell(int group);
};

// The rewards of one score tier, closed by its OK button.
class ChristmasRewardPopupLayer : public KTLayer {
public:
    static ChristmasRewardPopupLayer* create();
    bool init() override;
    void initWithData(int tier);
    virtual void onClickBg(engine::Object* sender = nullptr);

    // The cells of a tier's reward list: {kind, thing id, count} in the order shown.
    static std::vector<std::array<int, 3>> cellsOf(const Json::Value& rewards);
    // A cell's count label ("x%dk" of thousands for silver, "x%d" otherwise).
    static std::string labelOf(int kind, int count);

    int tier = 0;
    std::vector<engine::Node*> cells;
    TMButton* okButton = nullptr;

    const char* typeName() const override { return "ChristmasRewardPopupLayer"; }
};
