// A slot-machine reel: a column of items in a clipped window that spins downward, wraps
// items from the bottom back to the top, slows down and stops with the chosen item in
// the middle, then tells its target. It takes no touches.
#pragma once

#include <vector>

#include "framework/TMClippingNode.h"

class TMRollingLayer : public TMClippingNode {
public:
    static constexpr float kMinSpeed = 15.f;  // points per frame until the stop
    static constexpr unsigned int kDefaultTurns = 2;

    ~TMRollingLayer() override;

    static TMRollingLayer* rollingLayerWithSize(const engine::Size& size, float itemHeight, float gap);
    virtual bool initWithSize(const engine::Size& size, float itemHeight, float gap);
    using TMClippingNode::initWithSize;

    // Appends an item above the last one; it becomes a child of the reel.
    void addRollingNode(engine::Node* node);
    void setCallback(engine::Object* target, engine::SelCallFunc selector);
    // Spins until the last item carrying the tag stops in the middle. A tag no item
    // carries gives no target: the reel spins until immediateStop.
    void rollToTag(int tag, unsigned int turns);
    void rollToTag(int tag) { rollToTag(tag, kDefaultTurns); }
    // Stops at once with the target in the middle (without a target, in the order the
    // items were added, the first in the middle).
    void immediateStop();

    void update(float dt) override;

    bool isRolling() const { return rolling_; }
    bool hasTarget() const { return hasTarget_; }
    unsigned int getTargetIndex() const { return targetIndex_; }
    float getSpeed() const { return speed_; }
    float getSlowDown() const { return slowDown_; }
    unsigned int getTurnsLeft() const { return turnsLeft_; }
    float getPitch() const { return itemHeight_ + gap_; }
    const std::vector<engine::RefPtr<engine::Node>>& getItems() const { return items_; }

    const char* typeName() const override { return "TMRollingLayer"; }

private:
    void stopped();

    std::vector<engine::RefPtr<engine::Node>> items_;  // each held while listed
    float viewHeight_ = 0.f;
    float gap_ = 0.f;
    float itemHeight_ = 0.f;
    float speed_ = 0.f;
    unsigned int turnsLeft_ = 0;
    unsigned int targetIndex_ = 0;
    bool hasTarget_ = false;
    bool rolling_ = false;
    engine::Object* target_ = nullptr;
    engine::SelCallFunc selector_ = nullptr;
    float slowDown_ = 0.f;
};
