/*
 * Builds the base class's reward display and, once that has succeeded, lays a tilted badge over
 * it, its picture chosen by openBoxStateBefore.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTRewardLayerForBox.h"

#include "Classes/data/ReturnBaseData.h"
#include "framework/TMUtils.h"

KTRewardLayerForBox* KTRewardLayerForBox::createWithRewards(std::vector<KTReward>* list) {
    auto* layer = new KTRewardLayerForBox();
    if (!layer->initWithRewards(list)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTRewardLayerForBox::initWithRewards(std::vector<KTReward>* list) {
    // On failure no badge is made and createWithRewards deletes the layer.
    if (!KTRewardLayer::initWithRewards(list)) return false;
    use("TP/BX.plist");
    const engine::Size w = win();
    // A state of 2 picks "bx_x2.png".
    stateBadge = engine::Sprite::createWithSpriteFrameName(
        TMFormat("bx_x%i.png", ReturnBaseData::instance()->openBoxStateBefore));
    stateBadge->setRotation(-30);
    stateBadge->setPosition(0.4f * w.width, 0.55f * w.height);
    addChild(stateBadge, kBadgeZOrder);
    return true;
}
