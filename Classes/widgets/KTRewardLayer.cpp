#include "Classes/widgets/KTRewardLayer.h"

KTRewardLayer* KTRewardLayer::createWithRewards(std::vector<KTReward>* list) {
    auto* layer = new KTRewardLayer();
    if (!layer->initWithRewards(list)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KTRewardLayer* KTRewardLayer::createWithReward(int type, int id, int count, int extra) {
    return createWithRewards(new std::vector<KTReward>{{type, id, count, extra}});
}

KTRewardLayer::~KTRewardLayer() { delete rewards; }

bool KTRewardLayer::initWithRewards(std::vector<KTReward>* list) {
    rewards = list ? list : new std::vector<KTReward>();
    return TMLayer::init();
}

const std::vector<KTReward>& KTRewardLayer::getRewards() const { return *rewards; }
