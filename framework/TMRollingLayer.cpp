/*
 * Rolls a column of nodes downwards through a clipped window, like a slot machine reel, and stops
 * with a chosen one in the middle. Nodes are added first, then rollToTag picks the target and
 * starts the updates; each frame moves the nodes, wraps those that left below and counts full
 * turns. Both update and immediateStop end in stopped, which tells the callback.
 */
#include "framework/TMRollingLayer.h"

#include <algorithm>
#include <cmath>

TMRollingLayer::~TMRollingLayer() = default;

TMRollingLayer* TMRollingLayer::rollingLayerWithSize(const engine::Size& size, float itemHeight, float gap) {
    auto* l = new TMRollingLayer();
    l->initWithSize(size, itemHeight, gap);
    l->autorelease();
    return l;
}

bool TMRollingLayer::initWithSize(const engine::Size& size, float itemHeight, float gap) {
    if (!TMClippingNode::initWithSize(size)) return false;
    viewHeight_ = size.height;
    itemHeight_ = itemHeight;
    gap_ = gap;
    items_.clear();
    return true;
}

void TMRollingLayer::addRollingNode(engine::Node* node) {
    if (!node) return;
    const float index = static_cast<float>(items_.size());
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The first node stands in the middle and each later one a pitch higher: at a pitch of 100 in
    // a window of 300 they lie at 150, 250 and 350.
    node->setPosition(engine::Vec2(contentSize_.width * 0.5f, viewHeight_ * 0.5f + index * getPitch()));
    addChild(node);
    items_.push_back(node);
}

void TMRollingLayer::setCallback(engine::Object* target, engine::SelCallFunc selector) {
    target_ = target;
    selector_ = selector;
}

void TMRollingLayer::rollToTag(int tag, unsigned int turns) {
    hasTarget_ = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        // The search doesn't stop at a match, so of several nodes with this tag the last is the
        // target. Without a match the column rolls until immediateStop.
        if (items_[i]->getTag() == tag) {
            targetIndex_ = static_cast<unsigned int>(i);
            hasTarget_ = true;
        }
    }
    const auto n = static_cast<float>(items_.size());
    // The speed grows with the number of nodes: 6 give 25 points a frame. With a pitch of 100 and
    // 2 turns, slowDown_ is 6 * 100 * 3 * 2 / 2000 = 1.8.
    speed_ = n * 25.f / 6.f;
    slowDown_ = n * getPitch() * 3.f * static_cast<float>(turns) / 2000.f;
    turnsLeft_ = turns;
    rolling_ = true;
    unscheduleUpdate();
    scheduleUpdate();
}

void TMRollingLayer::update(float dt) {
    if (!rolling_) return;
    const float middle = viewHeight_ * 0.5f;
    const float column = static_cast<float>(items_.size()) * getPitch();
    const float top = -(itemHeight_ * 0.5f);
    const float speed = speed_;
    // Only the frame of the last turn looks for the target.
    const bool seeking = hasTarget_ && turnsLeft_ == 0;
    bool stop = false;
    float correction = 0.f;
    for (size_t i = 0; i < items_.size(); ++i) {
        engine::Node* item = items_[i];
        // The position read once and written once: every entry moves on every frame.
        const engine::Vec2 at = item->getPosition();
        float y = at.y - speed;  // a distance per frame: dt is not applied
        // A node moves by the whole speed at once and may jump over the middle, so anything within
        // one step of it counts as a hit.
        if (seeking && !stop && i == targetIndex_ && std::fabs(y - middle) <= speed) {
            correction = middle - y;
            y = middle;
            stop = true;
        }
        if (y <= top) {
            y += column;  // left the window: back to the top of the column
            // The last node leaves the window after all the others, so its wrap marks a full turn.
            if (i + 1 == items_.size() && turnsLeft_ > 0) --turnsLeft_;
        }
        item->setPosition(engine::Vec2(at.x, y));
    }
    // The lower limit keeps the column moving until the target arrives, however long the slowing
    // lasts.
    speed_ = std::max(kMinSpeed, speed_ - slowDown_ * dt);
    if (stop) {
        // The others move by the same correction, so the spacing stays even.
        for (size_t i = 0; i < items_.size(); ++i)
            if (i != targetIndex_) items_[i]->setPositionY(items_[i]->getPositionY() + correction);
        stopped();
    }
}

void TMRollingLayer::immediateStop() {
    const float middle = viewHeight_ * 0.5f;
    // Signed, because nodes before the target lie below the middle: with target 2, node 0 gets -2
    // pitches. Without a target the first node takes the middle.
    const auto target = static_cast<long>(hasTarget_ ? targetIndex_ : 0);
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setPositionY(middle + static_cast<float>(static_cast<long>(i) - target) * getPitch());
    stopped();
}

void TMRollingLayer::stopped() {
    // The roll is ended before the callback runs, so a callback that calls rollToTag starts a new
    // roll that isn't cancelled here.
    rolling_ = false;
    unscheduleUpdate();
    // Told once the items have their final places.
    if (target_ && selector_) engine::invokeRetained(target_, selector_);
}
