/*
 * Turns frame time into progress for interval actions, and wraps such an action to loop it or
 * change its rate. An interval's step adds dt to its elapsed time and hands update the fraction of
 * the duration reached. The wrappers forward start, step and stop to the inner action they hold.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;
}

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }
void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = d < 0.f ? 0.f : d;
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1.f;
    // A zero duration skips the division and goes straight to 1, and a sum within the tolerance of
    // the end also gives exactly 1.
    if (duration_ > 0.f && elapsed_ + kTimeEpsilon < duration_)
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

// ---- RepeatForever ---------------------------------------------------------------------------
RepeatForever* RepeatForever::create(ActionInterval* inner) {
    auto* a = new RepeatForever();
    a->inner_ = inner;
    a->autorelease();
    return a;
}

// The inner action is cloned too, so the copy doesn't share its elapsed time.
RepeatForever* RepeatForever::clone() const { return create(inner_ ? inner_->clone() : nullptr); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    // Going on would restart the inner action on a null target.
    if (!target_) return;  // stopped from inside the step
    if (inner_->isDone()) {
        // Taken before the restart, which zeroes the elapsed time: with a duration of 0.5 and 0.52
        // elapsed, the next round begins at 0.02.
        double overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (overshoot > 0) inner_->step(static_cast<float>(overshoot));
    }
}

// ---- Speed ----------------------------------------------------------------------------------
Speed* Speed::create(ActionInterval* inner, float speed) {
    auto* a = new Speed();
    a->inner_ = inner;
    a->speed_ = speed;
    a->autorelease();
    return a;
}

Speed* Speed::clone() const { return create(inner_ ? inner_->clone() : nullptr, speed_); }
bool Speed::isDone() const { return !inner_ || inner_->isDone(); }
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}
void Speed::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}
void Speed::step(float dt) {
    // At speed 2 an inner action of 1 second ends after 0.5 seconds of frame time.
    if (inner_) inner_->step(dt * speed_);
}

}  // namespace engine
