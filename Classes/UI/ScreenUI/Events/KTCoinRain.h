// The rain of diamonds that ends a win of the scratch card and of the lucky cat: the village
// map's ground goes (59), a ground of our own and a stronger gravity come, and eleven drops
// of diamonds fall, each diamond a physics body that fades out after four seconds and is
// unbound. stop() unbinds what is left and gives the village its ground back (58).
#pragma once

#include <box2d/box2d.h>

#include <random>
#include <vector>

#include "engine/Layer.h"

class KTCoinRain : public engine::Layer {
public:
    static constexpr int kDrops = 11;
    static constexpr int kCoinTag = 100;
    static constexpr float kGravity = -40.f;

    static KTCoinRain* create(int coinsPerDrop);
    ~KTCoinRain() override;

    // Takes the village's ground away and starts the drops (the first 0.1 s from now).
    void start();
    // Unbinds every coin and our ground; gives the ground back when it was taken.
    void stop();

    void _dropCoin(float dt = 0);
    // A drop's coins fade together four seconds after they fell, then each is unbound and
    // removed.
    void fadeDrop(engine::Node* drop);
    void dropDone(engine::Node* drop);
    void coinDone(engine::Node* coin);

    int getCoinsPerDrop() const { return coinsPerDrop_; }
    int getDropped() const { return dropped_; }
    // Coins with a body in the physics world now.
    int getBoundCoins() const { return static_cast<int>(coins_.size()); }
    bool isGroundTaken() const { return groundTaken_; }

    void onExit() override;
    const char* typeName() const override { return "KTCoinRain"; }

private:
    explicit KTCoinRain(int coinsPerDrop) : coinsPerDrop_(coinsPerDrop) {}

    int coinsPerDrop_;
    int dropped_ = 0;
    bool groundTaken_ = false;
    b2Body* ground_ = nullptr;
    std::vector<engine::Node*> coins_;
    std::minstd_rand random_{20261228};
};
