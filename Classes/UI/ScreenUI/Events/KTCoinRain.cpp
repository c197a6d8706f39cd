/*
 * Drops sprites with physics bodies on a timer and cleans them up again. start() borrows the
 * shared physics world, each timer tick builds one holder node full of coins, and actions on that
 * holder lead through fadeDrop() and dropDone() to coinDone(). coins_ lists the coins still bound,
 * so stop() can cut the rain short at any moment, and groundTaken_ keeps the two ground messages
 * paired.
 */
#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPhysics.h"

KTCoinRain* KTCoinRain::create(int coinsPerDrop) {
    auto* rain = new KTCoinRain(std::max(0, coinsPerDrop));
    if (!rain->init()) {
        delete rain;
        return nullptr;
    }
    rain->autorelease();
    return rain;
}

KTCoinRain::~KTCoinRain() { stop(); }

void KTCoinRain::start() {
    // A second start during the rain would bind another edge and lose the pointer to the first.
    if (groundTaken_) return;
    TMPhysics* physics = TMPhysics::shared();
    physics->setGravity(engine::Vec2(0, kGravity));
    // Posted before our own edge is bound, so that a listener clearing the world in answer cannot
    // take the new edge with it.
    TMMessageManager::shared()->postMessage(kt::msg::kGroundAway);
    groundTaken_ = true;
    ground_ = physics->bindStaticBodyOfEdge(engine::Vec2(0, 0), engine::Vec2(-250, 0), engine::Vec2(800, 0));
    if (!physics->isRunning()) physics->start();
    dropped_ = 0;
    // The repeat count comes on top of the first call: 1 + 10 gives the eleven drops.
    schedule(engine::selector(&KTCoinRain::_dropCoin), 0.1f, kDrops - 1, 0.1f);
}

void KTCoinRain::_dropCoin(float) {
    ++dropped_;
    const engine::Size win = engine::Director::shared()->getWinSize();
    TMPhysics* physics = TMPhysics::shared();
    std::uniform_real_distribution<float> across(0, std::max(1.f, win.width));
    std::uniform_int_distribution<int> above(0, 99);
    // The drop's coins share one timer: a holder at the layer's origin, so they keep the
    // layer's (and the world's) coordinates.
    engine::Node* drop = engine::Node::create();
    addChild(drop, 99);
    for (int i = 0; i < coinsPerDrop_; ++i) {
        auto* coin = engine::Sprite::createWithSpriteFrameName("ggk_zuanshi.png");
        coin->setScale(1.3f);
        coin->setPosition(across(random_), win.height + static_cast<float>(above(random_)));
        drop->addChild(coin, 99, kCoinTag);
        physics->bindDynamicBodyOfCircle(coin, 6, engine::Vec2(0, 0), 5, 1, 0.5f);
        coins_.push_back(coin);
    }
    drop->runAction(engine::Sequence::create(
        {engine::DelayTime::create(4), engine::CallFuncN::create(this, engine::selector(&KTCoinRain::fadeDrop))}));
}

void KTCoinRain::fadeDrop(engine::Node* drop) {
    for (engine::Node* coin : drop->getChildren()) coin->runAction(engine::FadeOut::create(0.5f));
    drop->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFuncN::create(this, engine::selector(&KTCoinRain::dropDone))}));
}

void KTCoinRain::dropDone(engine::Node* drop) {
    // A copy, because coinDone() removes children from the very list being walked.
    const std::vector<engine::Node*> coins(drop->getChildren().begin(), drop->getChildren().end());
    for (engine::Node* coin : coins) coinDone(coin);
    drop->removeFromParentAndCleanup(true);
}

void KTCoinRain::coinDone(engine::Node* coin) {
    const auto at = std::find(coins_.begin(), coins_.end(), coin);
    // After stop() the coin is no longer listed and must not be unbound twice; it leaves the scene
    // with its holder instead.
    if (at == coins_.end()) return;
    coins_.erase(at);
    // Unbound first, while the node is certain to exist.
    TMPhysics::shared()->unbindNode(coin);
    coin->removeFromParentAndCleanup(true);
}

void KTCoinRain::stop() {
    unschedule(engine::selector(&KTCoinRain::_dropCoin));
    TMPhysics* physics = TMPhysics::shared();
    // Only the bodies go here; the sprites stay in their holders.
    for (engine::Node* coin : coins_) physics->unbindNode(coin);
    coins_.clear();
    // Someone may have cleared the world since (the village does on 59): unbind only a
    // ground that is still there.
    for (b2Body* b = physics->getWorld()->GetBodyList(); b && ground_; b = b->GetNext())
        if (b == ground_) {
            physics->unbindBody(ground_);
            // The walk must end here: b may be destroyed by now, and GetNext() would read it.
            break;
        }
    ground_ = nullptr;
    // onExit() and the destructor both come through here, so the second call must not post again.
    if (!groundTaken_) return;
    groundTaken_ = false;
    // The village puts its own ground and gravity back.
    TMMessageManager::shared()->postMessage(kt::msg::kGroundBack);
}

void KTCoinRain::onExit() {
    stop();
    engine::Layer::onExit();
}
