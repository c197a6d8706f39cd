/*
 * Interpolates from the elapsed time instead of stepping: each update adds its delta and rewrites
 * the label's text, until the duration has passed, when the exact end number is shown and updates
 * are unscheduled.
 */
#include "framework/TMCountUpLabel.h"

#include "framework/TMUtils.h"

TMCountUpLabel* TMCountUpLabel::labelWithNumberAndFont(unsigned int start, unsigned int end, const char* fntFile,
                                                       float duration) {
    auto* l = new TMCountUpLabel();
    l->initWithNumberAndFont(start, end, fntFile, duration);
    l->autorelease();
    return l;
}

bool TMCountUpLabel::initWithNumberAndFont(unsigned int start, unsigned int end, const char* fntFile, float duration) {
    if (!engine::Node::init()) return false;
    start_ = start;
    end_ = end;
    font_ = fntFile ? fntFile : "";
    duration_ = duration;
    elapsed_ = 0.f;
    label_ = engine::LabelBMFont::create(TMFormat("%u", start_), font_);
    addChild(label_);
    scheduleUpdate();
    return true;
}

const std::string& TMCountUpLabel::getString() const { return label_->getString(); }

void TMCountUpLabel::show(unsigned int value) { label_->setString(TMFormat("%u", value)); }

void TMCountUpLabel::update(float dt) {
    elapsed_ += dt;
    // A zero or negative duration ends at the first update, which keeps the division below away
    // from zero.
    if (elapsed_ > duration_ || duration_ <= 0.f) {
        show(end_);
        unscheduleUpdate();
        return;
    }
    // Signed, so an end below the start counts down instead of wrapping.
    const double span = static_cast<double>(end_) - static_cast<double>(start_);
    // From 10 to 4 in 2 s, at 1 s: 10 + 1 * -6 / 2 = 7.
    show(static_cast<unsigned int>(static_cast<double>(start_) + elapsed_ * span / duration_));
}
