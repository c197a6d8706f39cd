// The slot machine that reveals a card drawn in house 3: the left reel stops on the card's
// star, the right reel on the card among decoys of stars 3 to 5; a card of four or five
// stars then flips large. A tap once it may close advances the tutorial and closes it.
//
// Decoys come from the eligible heroes of each star only (never the ids 10215-10221 and
// 10236-10243): two different ones per star, fewer when fewer exist, so the pick always
// ends. The drawn card sits between its star's two decoys.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"

class TMRollingLayer;

class RecruitingSlotLayer : public KTLayer {
public:
    static RecruitingSlotLayer* create();

    void initRecruitingSlotLayer(int star, int cardType, const Json::Value& card);
    void slotStoped();
    void animationEnded();
    void onShare(engine::Object* button);
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClose() override;

    static bool validateCandidate(int id);
    // The right reel's ids, in the order they were added.
    const std::vector<int>& reelIds() const { return reelIds_; }
    TMRollingLayer* starReel() const { return left_; }
    TMRollingLayer* cardReel() const { return right_; }

    const char* typeName() const override { return "RecruitingSlotLayer"; }

    Json::Value drawnCard;
    bool busy = false;
    int star = 0;

private:
    engine::Node* _getRollingNode(int id);
    void addDecoys(int groupStar, int cardType);

    TMRollingLayer* left_ = nullptr;
    TMRollingLayer* right_ = nullptr;
    std::vector<int> reelIds_;
};
