// The reward display of a single box opening: the game's reward display with the state
// badge that applied to the opening drawn over it. Only the first display of its chain
// carries the badge; the rest are plain ones.
#pragma once

#include <vector>

#include "Classes/widgets/KTRewardLayer.h"

class KTRewardLayerForBox : public KTRewardLayer {
public:
    static constexpr int kBadgeZOrder = 10;

    // Takes over the list; null or an empty list makes no display.
    static KTRewardLayerForBox* createWithRewards(std::vector<KTReward>* list);
    bool initWithRewards(std::vector<KTReward>* list) override;

    engine::Sprite* stateBadge = nullptr;

    const char* typeName() const override { return "KTRewardLayerForBox"; }
};
