/*
 * Holds the settings of a partly shown sprite, works out the visible part of a bar, and provides
 * actions that animate the percentage. The actions write through setPercentage, so its clamp
 * covers them too. ProgressTo reuses the interpolation of ProgressFromTo and differs in taking its
 * starting value from the target.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

namespace engine {

ProgressTimer::ProgressTimer() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->initWithSprite(sprite);
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Setting the same sprite again returns early, so a change in that sprite's size is not picked
    // up here.
    if (sprite == sprite_) return;
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& p) {
    midpoint_ = Vec2(std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    barChangeRate_ = Vec2(std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f));
}

Rect ProgressTimer::visibleBarRect() const {
    const float alpha = percentage_ / 100.f;
    // Along each axis the shown share grows from (1 - rate) to 1, centred on the midpoint
    // and pushed back inside the sprite where it would stick out.
    auto span = [&](float rate, float mid, float& lo, float& hi) {
        // A rate of 0 keeps the share at 1 whatever the percentage. A rate of 0.5 at 40% gives 0.5
        // + 0.4 * 0.5 = 0.7.
        const float share = (1.f - rate) + alpha * rate;
        lo = mid - share / 2;
        hi = mid + share / 2;
        // The overhang moves to the other end, keeping the length: share 0.5 around midpoint 0.1
        // spans -0.15 to 0.35 and becomes 0 to 0.5.
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        // The share is at most 1, so only rounding could leave lo slightly below 0 after the
        // shift.
        lo = std::max(0.f, lo);
    };
    float x0, x1, y0, y1;
    span(barChangeRate_.x, midpoint_.x, x0, x1);
    span(barChangeRate_.y, midpoint_.y, y0, y1);
    // Scales the 0 to 1 spans by the size copied in setSprite. Neither the type nor the reverse
    // flag is consulted.
    const float w = contentSize_.width, h = contentSize_.height;
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

std::string ProgressTimer::describe() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %s %g%%", type_ == ProgressTimerType::Bar ? "bar" : "radial", percentage_);
    std::string s = describeBase() + buf;
    if (sprite_ && !sprite_->getPictureName().empty()) s += " sprite=" + sprite_->getPictureName();
    return s;
}

// ---- actions ----------------------------------------------------------------------------------
ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->from_ = from;
    a->to_ = to;
    a->autorelease();
    return a;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::update(float t) {
    // A target that is not a ProgressTimer is ignored.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float to) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->to_ = to;
    a->autorelease();
    return a;
}

// Only the goal is copied, since from_ is set when the clone starts.
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Read at start and not at creation, so the movement begins from whatever the timer shows by
    // then, even after earlier actions in a sequence.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

}  // namespace engine
