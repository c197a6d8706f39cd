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

class MyScrollView;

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
    // The groups' list, and each group's list of prizes.
    MyScrollView* pool = nullptr;
    // The prize lists' left edge and width, which bound where prizes react.
    float prizeLeft = 0;
    float prizeWidth = 0;

    const char* typeName() const override { return "ChristmasRewardView"; }

private:
    engine::Node* makeCell(int group);
    engine::Node* makeCellCell(const Json::Value& prize);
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

    // One reward cell of the kind (0 silver, 1 gold, 2 hero, 3 item, 4 gem).
    engine::Node* makeCell(int kind, int id, int count);

    int tier = 0;
    MyScrollView* list = nullptr;
    std::vector<engine::Node*> cells;
    TMButton* okButton = nullptr;

    const char* typeName() const override { return "ChristmasRewardPopupLayer"; }
};
