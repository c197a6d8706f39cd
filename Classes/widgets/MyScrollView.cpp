/*
 * Moves a container node inside a clipped window, with the container's position as the one scroll
 * offset. A touch refreshes the bounce limits, its moves shift the container and record a
 * velocity, and its end schedules a glide. The glide runs each frame until it is slow or at a
 * limit, then hands over to relocateContainer, which picks the resting place, works out the page
 * and tells the delegate. The touching flag ties the two halves together: a new touch makes a
 * running glide stop at its next step.
 */
#include "Classes/widgets/MyScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/widgets/KTKitShell.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace {

// The lower limit wins when the limits cross. Content of 150 in a view of 200 with layoutSign 1
// gives limits 0 and -50, and the result is 0, so short content rests at its start.
float clampValue(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// The nearest multiple of the item size, halves going away from 0, in whole points.
float snapToGrid(float v, float extent) {
    // With an extent of 100, -130 leaves a remainder of -30 and goes to -100; 170 leaves 70 and
    // goes up by 30 to 200; -150 is a half and goes to -200.
    const long whole = static_cast<long>(v);
    const long step = static_cast<long>(extent);
    // An extent below 1 becomes 0 as a whole number, and the remainder below would divide by zero.
    if (step == 0) return v;
    const long r = whole % step;
    if (static_cast<float>(std::labs(r)) < extent / 2) return static_cast<float>(whole - r);
    const long sign = r < 0 ? -1 : 1;
    return static_cast<float>(whole + sign * (step - std::labs(r)));
}

}  // namespace

MyScrollView* MyScrollView::create() { return create(engine::Size(200, 200), nullptr); }

MyScrollView* MyScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto* view = new MyScrollView();
    // A view that fails to set up has not been autoreleased yet, so it is deleted directly.
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool MyScrollView::initWithViewSize(const engine::Size& viewSize, engine::Node* node) {
    if (!TMClippingNode::initWithSize(viewSize)) return false;
    // Set before the container is added, because addChild sends children to whatever this field
    // holds. The base class call then makes the container a child of the view itself.
    container = node ? node : engine::Layer::create();
    container->setPosition(engine::Vec2(0, 0));
    TMClippingNode::addChild(container, 0, -1);
    setContentOffSize(viewSize);
    setAnchorPoint(engine::Vec2(0, 0));
    setTouchEnabled(true);
    // These defaults overwrite earlier values, so an owner sets the delegate, item count, axis and
    // flags after creation.
    delegate = nullptr;
    bounceable = true;
    itemTotal = 0;
    scrollAxis = kAxisBoth;
    noSnap = false;
    touching = false;
    moved = false;
    return true;
}

void MyScrollView::setContentOffSize(const engine::Size& size) {
    viewSize_ = size;
    setContentSize(size);
}

void MyScrollView::addChild(engine::Node* child, int zOrder, int tag) {
    if (!child) return;
    // The container itself is the view's only own child.
    if (!container || child == container) {
        TMClippingNode::addChild(child, zOrder, tag);
        return;
    }
    // With the anchor at (0, 0) and no longer ignored, a child's position is its lower left
    // corner, which lets items sit at plain multiples of itemExtent.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(engine::Vec2(0, 0));
    container->addChild(child, zOrder, tag);
}

void MyScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // The base version is not called, as it would remove the container and leave the pointer to it
    // behind.
    if (container) container->removeAllChildrenWithCleanup(cleanup);
}

// ---- offsets ----------------------------------------------------------------------------------

engine::Vec2 MyScrollView::clampTo(const engine::Vec2& v, const engine::Vec2& lo, const engine::Vec2& hi) const {
    return engine::Vec2(clampValue(v.x, lo.x, hi.x), clampValue(v.y, lo.y, hi.y));
}

// Ten items of 100 in a view 300 wide with layoutSign 1 give an x of 1000 - 300 = 700. The limits
// are worked out afresh at each call, so a changed itemTotal or itemExtent counts at once.
engine::Vec2 MyScrollView::maxContainerOffset() const {
    const float length = contentLength();
    const float w = viewSize_.width, h = viewSize_.height;
    if (layoutSign != 1) return engine::Vec2(0, 0);
    switch (scrollAxis) {
    case kAxisHorizontal: return engine::Vec2(length - w, -h);
    case kAxisVertical: return engine::Vec2(-w, length - h);
    default: return engine::Vec2(-w, -h);
    }
}

// The mirror of maxContainerOffset: the same ten items with layoutSign -1 give an x of 300 - 1000
// = -700, and the upper limit is then 0.
engine::Vec2 MyScrollView::minContainerOffset() const {
    const float length = contentLength();
    const float w = viewSize_.width, h = viewSize_.height;
    if (layoutSign != -1) return engine::Vec2(0, 0);
    switch (scrollAxis) {
    case kAxisHorizontal: return engine::Vec2(w - length, h);
    case kAxisVertical: return engine::Vec2(w, h - length);
    default: return engine::Vec2(w, h);
    }
}

void MyScrollView::resetInset() {
    const float length = contentLength();
    // One content length of slack on both ends: limits of -700 and 0 with a length of 1000 become
    // -1700 and 1000.
    upperBounce = maxContainerOffset() + engine::Vec2(length, length);
    lowerBounce = minContainerOffset() - engine::Vec2(length, length);
    // The axis that does not scroll gets both limits at 0, so the clamp in a bouncing glide holds
    // the container at 0 on it.
    if (scrollAxis == kAxisVertical) {
        upperBounce.x = 0;
        lowerBounce.x = 0;
    } else if (scrollAxis == kAxisHorizontal) {
        upperBounce.y = 0;
        lowerBounce.y = 0;
    }
}

void MyScrollView::setContentOffset(const engine::Vec2& offset, bool animated) {
    // The animated way does not clamp, so callers pass an offset that is already where the
    // container should rest.
    if (animated) {
        setContentOffsetInDuration(offset, kSettleSeconds);
        return;
    }
    engine::Vec2 p = offset;
    if (!bounceable) p = clampTo(offset, minContainerOffset(), maxContainerOffset());
    container->setPosition(p);
}

void MyScrollView::setContentOffsetInDuration(const engine::Vec2& offset, float duration) {
    // Drops a move still running together with its closing callback, which would otherwise turn
    // touches back on in the middle of the new move.
    container->stopAllActions();
    container->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, offset),
         engine::CallFunc::create(this, engine::selector(&MyScrollView::stoppedAnimatedScroll))}));
    setTouchEnabled(false);
}

// The counterpart of the switch-off in setContentOffsetInDuration; without it the list would stay
// deaf to touches after an animated move.
void MyScrollView::stoppedAnimatedScroll() { setTouchEnabled(true); }

engine::Vec2 MyScrollView::getContentOffset() const { return container->getPosition(); }

void MyScrollView::setTouchEnabled(bool on) {
    TMClippingNode::setTouchEnabled(on);
    if (!on) {
        touching = false;
        moved = false;
    }
}

engine::Rect MyScrollView::getRect() const {
    return engine::Rect(getPositionX(), getPositionY(), getContentSize().width, getContentSize().height);
}

// ---- touches ----------------------------------------------------------------------------------

bool MyScrollView::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // Comes before the checks, so the limits are brought up to date even when the touch is then
    // refused.
    resetInset();
    if (!isVisible() || (getParent() && !getParent()->isVisible())) return false;
    if (!isTouchInside(touch)) return false;
    lastTouchPoint = engine::convertTouchToNodeSpace(this, touch);
    moved = false;
    touching = true;
    // A tap on a gliding list must not leave the old speed behind; the glide itself ends at its
    // next step, when it sees touching set.
    velocity = engine::Vec2(0, 0);
    return true;
}

void MyScrollView::ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {
    if (!isVisible() || KTKitShell::current()->tutorialShown()) return;
    const engine::Vec2 step = touch->getDelta();
    // A move of at most one point on both axes is ignored as jitter, so a slightly shaky tap does
    // not count as a drag. lastTouchPoint stays as it was, so the skipped distance is part of the
    // next move that counts.
    if (std::fabs(step.x) <= 1 && std::fabs(step.y) <= 1) return;
    if (touching) {
        moved = true;
        const engine::Vec2 point = engine::convertTouchToNodeSpace(this, touch);
        engine::Vec2 d = point - lastTouchPoint;
        lastTouchPoint = point;
        // The view as it stands on screen, whatever this view's and its parents' scales.
        const engine::Rect onScreen =
            nodeToWorldTransform().applyToRect(engine::Rect(0, 0, viewSize_.width, viewSize_.height));
        // Leaving the view ends the drag here; this move still counts.
        if (!dragOutside && !onScreen.containsPoint(touch->getLocation())) ccTouchCancelled(touch, event);
        if (scrollAxis == kAxisHorizontal) d.y = 0;
        if (scrollAxis == kAxisVertical) d.x = 0;
        const engine::Vec2 position = container->getPosition() + d;
        container->setPosition(position);
        const engine::Vec2 c = clampTo(position, lowerBounce, upperBounce);
        // Within the bounce limits c equals position, so the velocity is simply the distance of
        // this move.
        velocity = d - (c - position);
    }
    if (delegate) delegate->scrollViewDidMove(this);
}

void MyScrollView::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // Only a real drag starts a glide; a tap leaves the container where it is. Clearing moved
    // below also keeps the finger's final lift from starting a second glide after the drag ended
    // outside the view.
    if (isVisible() && moved) schedule(engine::selector(&MyScrollView::deaccelerateScrolling));
    touching = false;
    moved = false;
}

void MyScrollView::ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) { ccTouchEnded(touch, event); }

// ---- glide and settle -------------------------------------------------------------------------

bool MyScrollView::isGliding() const { return isScheduled(engine::selector(&MyScrollView::deaccelerateScrolling)); }

void MyScrollView::deaccelerateScrolling(float) {
    // The finger has taken over: the glide gives way without settling, and the end of the new drag
    // schedules it again.
    if (touching) {
        unschedule(engine::selector(&MyScrollView::deaccelerateScrolling));
        return;
    }
    const engine::Vec2 p = container->getPosition() + velocity;
    container->setPosition(p);
    const engine::Vec2 lo = bounceable ? lowerBounce : minContainerOffset();
    const engine::Vec2 hi = bounceable ? upperBounce : maxContainerOffset();
    const engine::Vec2 c = clampTo(p, lo, hi);
    velocity = velocity - (c - p);

    const engine::Vec2 minOffset = minContainerOffset(), maxOffset = maxContainerOffset();
    // An axis that does not scroll counts as inside, so it cannot trigger the strong friction.
    const bool insideX = !scrollsX() || (p.x >= minOffset.x && p.x <= maxOffset.x);
    const bool insideY = !scrollsY() || (p.y >= minOffset.y && p.y <= maxOffset.y);
    // A velocity of 20 inside the limits goes 16, 12.8 and so on, falling below 1 after 14 steps.
    // Past an end it drops to 0.02 at once, which stops the glide and lets the container spring
    // back.
    velocity = velocity * (insideX && insideY ? kFriction : kFrictionOutside);
    // Not animated on purpose: an animated move would turn touches off in every frame of the
    // glide.
    setContentOffset(c, false);

    bool stop = false;
    if (scrollAxis == kAxisHorizontal) stop = std::fabs(velocity.x) <= 1 || c.x == lo.x || c.x == hi.x;
    if (scrollAxis == kAxisVertical) stop = std::fabs(velocity.y) <= 1 || c.y == lo.y || c.y == hi.y;
    // A view scrolling both ways keeps stepping until the next touch.
    if (stop) {
        // Unscheduled before settling, or the next frame's step would work against the settling
        // move.
        unschedule(engine::selector(&MyScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void MyScrollView::relocateContainer(bool animated) {
    const engine::Vec2 now = container->getPosition();
    engine::Vec2 target = now;
    const engine::Vec2 minOffset = minContainerOffset(), maxOffset = maxContainerOffset();
    if (scrollsX()) target.x = clampValue(now.x, minOffset.x, maxOffset.x);
    if (scrollsY()) target.y = clampValue(now.y, minOffset.y, maxOffset.y);
    // Outside the limits the container only returns to the nearer limit; the grid is looked at
    // when it already lies inside them.
    if (target.x != now.x || target.y != now.y) {
        setContentOffset(target, animated);
    } else if (!noSnap) {
        target = engine::Vec2(snapToGrid(now.x, itemExtent), snapToGrid(now.y, itemExtent));
        setContentOffset(target, animated);
    }
    if (scrollAxis == kAxisHorizontal || scrollAxis == kAxisVertical) {
        const bool horizontal = scrollAxis == kAxisHorizontal;
        const float t = horizontal ? target.x : target.y;
        const float s = horizontal ? viewSize_.width : viewSize_.height;
        const long step = static_cast<long>(itemExtent);
        // The page comes from the target, not from where the container is now, so it is right
        // before an animation ends. With layoutSign -1, a target of -400, a view of 300 and items
        // of 100, the middle is -550 and the page 5.
        const long middle = static_cast<long>(t + static_cast<float>(layoutSign) * s * 0.5f);
        // An item size of 0 has no grid: the page stays 0.
        currentPage = step == 0 ? 0 : static_cast<int>((layoutSign * middle) / step);
    }
    // Called as soon as the target is known; an animated move is still running then.
    if (delegate) delegate->scrollViewDidScroll(this);
}

void MyScrollView::showChildInCenter(int index, bool animated) {
    if (index < 0 || index >= itemTotal) return;
    const bool horizontal = scrollAxis == kAxisHorizontal;
    float offset = std::trunc(static_cast<float>(index) * itemExtent * static_cast<float>(layoutSign));
    // The last item is pulled back by the rest of the view: item 9 of ten, 100 each in a view of
    // 300 with layoutSign -1, gives -900 + 200 = -700, the same as the lower limit.
    if (index == itemTotal - 1) {
        const float s = horizontal ? viewSize_.width : viewSize_.height;
        offset += (layoutSign == 1 ? -1.f : 1.f) * (s - itemExtent);
    }
    setContentOffset(horizontal ? engine::Vec2(offset, 0) : engine::Vec2(0, offset), animated);
}
