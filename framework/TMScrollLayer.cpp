/*
 * Places a container and a scroll bar inside a clipped window and turns touches into container
 * positions along one axis. A touch records where the finger and the container started; each move
 * derives a clamped position from those two and places the bar to match. The release then either
 * glides on with timed actions or finishes directly. Dragging, gliding and the bar share the
 * limits from lowestPosition and highestPosition. The bar keeps its length until
 * calculateScrollBar runs again, so a change of content size needs a new call.
 */
#include "framework/TMScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Touch.h"
#include "framework/TMUtils.h"

namespace {
constexpr float kBarFade = 1.f;
constexpr float kGlideTime = 0.5f;
}  // namespace

TMScrollLayer::~TMScrollLayer() {
    // Both pointers are still null when the base setup failed before they were created.
    if (container_) container_->removeFromParentAndCleanup(true);
    if (bar_) bar_->removeFromParentAndCleanup(true);
}

TMScrollLayer* TMScrollLayer::horizontalScrollLayerWithSize(const engine::Size& size, int priority, engine::Sprite* bar,
                                                            bool leftAligned, bool barAtStart) {
    auto* l = new TMScrollLayer();
    l->initWithSize(true, size, priority, bar, leftAligned, barAtStart);
    l->autorelease();
    return l;
}

TMScrollLayer* TMScrollLayer::verticalScrollLayerWithSize(const engine::Size& size, int priority, engine::Sprite* bar,
                                                          bool barAtStart) {
    auto* l = new TMScrollLayer();
    l->initWithSize(false, size, priority, bar, true, barAtStart);
    l->autorelease();
    return l;
}

bool TMScrollLayer::initWithSize(bool horizontal, const engine::Size& size, int priority, engine::Sprite* bar,
                                 bool leftAligned, bool barAtStart) {
    if (!TMClippingNode::initWithSize(size)) return false;
    setTouchPriority(priority);
    horizontal_ = horizontal;
    leftAligned_ = leftAligned;

    container_ = engine::Node::create();
    // The anchor is the content edge that shows at rest: the top, the left or the right one. The
    // container's position therefore says where that edge lies in the window, and the scroll
    // limits are worked out on that basis.
    if (!horizontal) {
        container_->setAnchorPoint(engine::Vec2(0, 1));
        container_->setPosition(engine::Vec2(0, size.height));
    } else if (leftAligned) {
        container_->setAnchorPoint(engine::Vec2(0, 0));
        container_->setPosition(engine::Vec2(0, 0));
    } else {
        container_->setAnchorPoint(engine::Vec2(1, 0));
        container_->setPosition(engine::Vec2(size.width, 0));
    }

    // Without a given bar an empty sprite takes its place, so the other methods can use bar_
    // without a null check.
    bar_ = bar ? bar : engine::Sprite::create();
    const engine::Size barSize = bar_->getContentSize();
    // A horizontal bar runs along the bottom at the start and along the top otherwise; a vertical
    // one runs down the left or the right side.
    if (horizontal) {
        bar_->setAnchorPoint(engine::Vec2(0, 0));
        if (!barAtStart) bar_->setPosition(engine::Vec2(0, size.height - barSize.height));
    } else {
        bar_->setAnchorPoint(engine::Vec2(0, 1));
        bar_->setPosition(barAtStart ? engine::Vec2(0, size.height)
                                     : engine::Vec2(size.width - barSize.width, size.height));
    }
    addChild(container_, kContainerZ);
    addChild(bar_, kBarZ);
    setTouchEnabled(true);
    return true;
}

float TMScrollLayer::contentLength() const {
    const engine::Size s = container_->getContentSize();
    return horizontal_ ? s.width : s.height;
}

// The limits depend on the anchored edge. With a view of 300 and content of 900, left-aligned
// content moves from -600 to 0, while vertical and right-aligned content moves from 300 to 900.
// Content shorter than the view gives two equal limits, so it cannot be dragged.
float TMScrollLayer::lowestPosition() const {
    const float view = viewLength();
    const float content = contentLength();
    if (!horizontal_) return view;
    if (leftAligned_) return std::min(0.f, view - content);
    return view;
}

float TMScrollLayer::highestPosition() const {
    const float view = viewLength();
    const float content = contentLength();
    if (!horizontal_) return std::max(view, content);
    if (leftAligned_) return 0.f;
    return view + std::max(0.f, content - view);
}

// The bar runs against the container: as p grows from the lowest to the highest limit, the bar
// goes down or to the left. Vertical example: view 300, content 900 and a bar of 100 leave room
// for 200; p = 600 is halfway, so the bar's top lies at 300 - 100 = 200.
void TMScrollLayer::placeBar(float p) {
    const float lo = lowestPosition(), hi = highestPosition();
    const engine::Size barSize = bar_->getContentSize();
    engine::Vec2 pos = bar_->getPosition();
    if (horizontal_) {
        const float room = contentSize_.width - barSize.width;
        // Content that cannot move shows the bar where the content starts.
        pos.x = hi > lo ? (hi - p) / (hi - lo) * room : (leftAligned_ ? 0.f : room);
    } else {
        const float room = contentSize_.height - barSize.height;
        pos.y = contentSize_.height - (hi > lo ? (p - lo) / (hi - lo) * room : 0.f);
    }
    bar_->setPosition(pos);
}

void TMScrollLayer::calculateScrollBar() {
    const float view = viewLength();
    const float content = contentLength();
    // Empty content keeps the old bar length, as the share would divide by zero.
    if (content > 0.f) {
        engine::Rect rect = bar_->getTextureRect();
        // The view shows view / content of the whole, and the bar takes that share of the view:
        // 300 * 300 / 900 = 100.
        const float length = view * view / content;
        if (horizontal_) rect.size.width = length;
        else rect.size.height = length;
        bar_->setTextureRect(rect, bar_->isTextureRectRotated(), rect.size);
    }
    if (engine::Texture2D* texture = bar_->getTexture()) {
        engine::TexParams params;
        // With repeat wrapping, a texture rectangle longer than the image tiles it instead of
        // smearing its last row or column.
        params.minFilter = params.magFilter = engine::TextureFilter::Linear;
        params.wrapS = params.wrapT = engine::TextureWrap::Repeat;
        texture->setTexParameters(params);
    }
}

void TMScrollLayer::onEnter() {
    TMClippingNode::onEnter();
    bar_->runAction(engine::FadeOut::create(kBarFade));
}

bool TMScrollLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // A layer under a hidden screen must not take touches from the screen above it.
    if (!isVisibleInTree() || !isTouchInside(touch)) return false;
    claimOrigin_ = touch->getLocation();
    // Stops a running glide where it is. Its sequence is dropped too, so _onScrollFinished does
    // not run for that glide.
    container_->stopAllActions();
    startLocation_ = touch->getLocation();
    startPosition_ = container_->getPosition();
    startTime_ = TMGetCurrentTimeMS();
    bar_->stopAllActions();
    bar_->runAction(engine::FadeIn::create(kBarFade));
    return true;
}

void TMScrollLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 loc = touch->getLocation();
    // The distance is checked for each axis by itself, so a move of 15 points both across and up
    // does not claim the touch yet.
    if (std::fabs(loc.x - claimOrigin_.x) > kClaimDistance || std::fabs(loc.y - claimOrigin_.y) > kClaimDistance)
        claimTouch(touch);
    // Counted from the start of the touch, not from the last move. A finger that went 50 points
    // past a limit must come back those 50 before the content follows.
    const float p = std::clamp(axisOf(startPosition_) + axisOf(loc - startLocation_), lowestPosition(),
                               std::max(lowestPosition(), highestPosition()));
    engine::Vec2 pos = container_->getPosition();
    if (horizontal_) pos.x = p;
    else pos.y = p;
    container_->setPosition(pos);
    placeBar(p);
}

void TMScrollLayer::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    const float moved = axisOf(touch->getLocation() - startLocation_);
    unsigned int elapsed = TMGetCurrentTimeMS() - startTime_;  // unsigned: survives the wrap
    // A touch that ends within the same millisecond would otherwise divide by zero.
    if (elapsed == 0) elapsed = 1;
    // Average speed over the whole touch, in points per second: 120 points in 200 ms give 600, a
    // swipe; the same distance in 400 ms gives 300, a plain release.
    const float speed = moved / static_cast<float>(elapsed) * 1000.f;
    if (std::fabs(speed) > kSwipeSpeed) {
        // A quick flick can be a swipe before it has covered the claim distance, so it is claimed
        // here as well.
        claimTouch(touch);
        _onSwipe(speed);
    } else {
        _onScrollFinished();
    }
    bar_->runAction(engine::FadeOut::create(kBarFade));
}

void TMScrollLayer::ccTouchCancelled(engine::Touch*, engine::TouchEvent*) {}

void TMScrollLayer::_onSwipe(float speed) {
    const float p = axisOf(container_->getPosition());
    const float lo = lowestPosition(), hi = std::max(lo, highestPosition());
    // The glide covers a twentieth of the speed, cut off at the limits: 600 points per second move
    // 30 points, or 20 when only 20 are left. The sign of the speed gives the direction.
    const float d = std::clamp(p + speed * 0.5f * 0.1f, lo, hi) - p;
    container_->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kGlideTime, alongAxis(d)),
         engine::CallFunc::create(this, engine::selector(&TMScrollLayer::_onScrollFinished))}));
    const float content = contentLength();
    // The same ratio as in placeBar for a bar sized by calculateScrollBar: with view 300 and
    // content 900, a glide of 30 moves the bar by -10, in step with the container.
    const float barMove = content > 0.f ? -(d / content * viewLength()) : 0.f;
    bar_->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kGlideTime, alongAxis(barMove)), engine::FadeOut::create(kBarFade)}));
}

void TMScrollLayer::_onScrollFinished() {}
