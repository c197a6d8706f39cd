/*
 * Shows a value as a cropped bar image with an optional head and caption. Every change of value
 * ends in setProgress, which clamps it, crops the bar, moves the head and rebuilds the caption;
 * progressTo only stores a start and a difference, from which update works out a value for each
 * frame. The sprites become children of the bar, whose size is that of the background.
 */
#include "framework/TMProgressBar.h"

#include <algorithm>
#include <cinttypes>

#include "framework/TMStrokeLabel.h"
#include "framework/TMUtils.h"

TMProgressBar* TMProgressBar::progressBarWithBgAndSize(engine::Sprite* background, engine::Sprite* bar,
                                                       engine::Sprite* head, TMProgressBarStyle style,
                                                       const char* fontName, float fontSize, int maximum) {
    auto* p = new TMProgressBar();
    if (!p->initWithBgAndSize(background, bar, head, style, fontName, fontSize, maximum)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool TMProgressBar::initWithBgAndSize(engine::Sprite* background, engine::Sprite* bar, engine::Sprite* head,
                                      TMProgressBarStyle style, const char*, float, int maximum) {
    if (!background || !bar || !TMLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    size_ = background->getContentSize();
    setContentSize(size_);
    head_ = head;
    maximum_ = maximum;
    bar_ = bar;
    background_ = background;
    value_ = 0;
    const engine::Vec2 centre(size_.width * 0.5f, size_.height * 0.5f);
    background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background_->setPosition(centre);
    bar_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar_->setPosition(centre);
    // Must be taken before the first setProgress, which crops the bar; all later widths are worked
    // out from this full rectangle.
    fullRect_ = bar_->getTextureRect();
    // Anchored at its left edge, the head begins exactly where the shown part of the bar ends.
    if (head_) head_->setAnchorPoint(engine::Vec2(0, 0.5f));
    style_ = style;
    addChild(background_);
    addChild(bar_);
    if (head_) addChild(head_);
    if (style_ != kTMProgressBarStyleNone) showCaption("", engine::Color3B::white());
    setProgress(0);
    return true;
}

std::string TMProgressBar::captionFor() const {
    switch (style_) {
    case kTMProgressBarStyleValue: return TMFormat("%d/%d", value_, maximum_);
    case kTMProgressBarStylePercent: {
        // A bar without a maximum is empty: 0%.
        const int64_t percent = maximum_ > 0 ? static_cast<int64_t>(value_) * 100 / maximum_ : 0;
        return TMFormat("%" PRId64 "%%", percent);
    }
    case kTMProgressBarStyleCountdown:
        return TMStringFromSecondsClockStyle(static_cast<unsigned int>(std::max(0, maximum_ - value_)));
    case kTMProgressBarStyleNone: break;
    }
    return {};
}

void TMProgressBar::showCaption(const std::string& text, const engine::Color3B& color) {
    captionText_ = text;
    // The label is replaced, not edited. Adding the new one last keeps it above the sprites added
    // earlier.
    if (caption_) caption_->removeFromParentAndCleanup(true);
    caption_ = kt::label::stroked(text.c_str(), kCaptionFont, kCaptionFontSize, color, 1.f, engine::Color3B::black());
    caption_->setPosition(engine::Vec2(size_.width * 0.5f, size_.height * 0.5f));
    addChild(caption_);
}

void TMProgressBar::setProgress(unsigned int v) {
    const int wanted = static_cast<int>(v);
    // An unsigned value too large for int turns negative in the cast and ends as 0, not as the
    // maximum.
    value_ = std::max(0, wanted <= maximum_ ? wanted : maximum_);
    const float fullWidth = fullRect_.size.width;
    // A bar 200 wide with a maximum of 50 shows 80 at value 20. Testing the maximum first avoids a
    // division by zero.
    shown_ = maximum_ > 0 ? fullWidth * static_cast<float>(value_) / static_cast<float>(maximum_) : 0.f;
    shown_ = std::clamp(shown_, 0.f, fullWidth);

    // Only the left part of the bar image shows; the sprite keeps the full size.
    bar_->setTextureRect(engine::Rect(fullRect_.origin.x, fullRect_.origin.y, shown_, fullRect_.size.height),
                         bar_->isTextureRectRotated(), fullRect_.size);

    // The bar may be narrower than the background: 200 in 220 starts at x = 10, so with 80 shown
    // the head stands at 90 and the bar's centre at 50.
    const float headX = (size_.width - fullWidth) * 0.5f + shown_;
    if (head_) head_->setPosition(engine::Vec2(headX, size_.height * 0.54f));
    // The shown part starts where the full bar starts.
    bar_->setPosition(engine::Vec2(headX - shown_ / 2, bar_->getPositionY()));

    if (style_ != kTMProgressBarStyleNone) showCaption(captionFor(), captionColor_);
}

void TMProgressBar::setProgressMax(unsigned int maximum) {
    maximum_ = static_cast<int>(maximum);
    // Runs even when the value still fits, because the width and the caption depend on the maximum
    // too.
    setProgress(value_ > maximum_ ? static_cast<unsigned int>(std::max(0, maximum_))
                                  : static_cast<unsigned int>(value_));
}

void TMProgressBar::progressTo(unsigned int target, float duration) {
    start_ = value_;
    // Negative when the bar has to fall. A target above the maximum is not cut here; setProgress
    // holds the bar at the maximum once the count gets there.
    delta_ = static_cast<int>(target) - value_;
    elapsed_ = 0.f;
    duration_ = duration;
    unscheduleUpdate();
    scheduleUpdate();
}

void TMProgressBar::update(float dt) {
    elapsed_ += dt;
    // The last step sets the target itself, free of rounding. It also catches a duration of 0, so
    // the division below never sees one.
    if (elapsed_ >= duration_) {
        setProgress(static_cast<unsigned int>(std::max(0, start_ + delta_)));
        unscheduleUpdate();
        return;
    }
    // Worked out from the start each time, so rounding doesn't add up: 10 to 30 over 2 seconds
    // gives 15 after half a second.
    const int v = start_ + static_cast<int>(elapsed_ * static_cast<float>(delta_) / duration_);
    if (v >= 0) setProgress(static_cast<unsigned int>(v));
}

void TMProgressBar::setProgressLabelColor(const engine::Color3B& color) {
    captionColor_ = color;
    // The colour is fixed when a label is made, so the same text is built again.
    if (style_ != kTMProgressBarStyleNone) showCaption(captionText_, captionColor_);
}
