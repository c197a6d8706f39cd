/*
 * Resizes a node over time by linear interpolation: the start size and the difference are taken
 * when the action starts, and each update sets the size from them.
 */
#include "framework/TMSizeTo.h"

#include "engine/Node.h"

TMSizeTo* TMSizeTo::create(float duration, const engine::Size& size) {
    auto* a = new TMSizeTo();
    a->initWithDuration(duration, size);
    a->autorelease();
    return a;
}

bool TMSizeTo::initWithDuration(float duration, const engine::Size& size) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    target_size_ = size;
    return true;
}

TMSizeTo* TMSizeTo::clone() const { return create(duration_, target_size_); }

void TMSizeTo::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    start_size_ = target->getContentSize();
    delta_ = engine::Size(target_size_.width - start_size_.width, target_size_.height - start_size_.height);
}

// Works from the recorded start, so rounding does not add up: width 100 to 40 has a delta of -60
// and gives 70 at t = 0.5.
void TMSizeTo::update(float t) {
    if (!target_) return;
    target_->setContentSize(engine::Size(start_size_.width + delta_.width * t, start_size_.height + delta_.height * t));
}
