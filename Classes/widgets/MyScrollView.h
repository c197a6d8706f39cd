// The game's scrolling list: a clipped view over a container that the finger drags along
// one axis (or both), that glides on after release, may run past its ends by one content
// length and then settles, snapping to the item grid unless told not to.
//
// It works on a uniform grid: the owner sets itemExtent (the size of one item along the
// axis) and itemTotal, and the scroll limits, the snap and currentPage (the item in the
// middle of the view after settling) follow from them. Everything added to the view goes
// into the container, with anchor (0, 0) honoured for positioning.
//
// Offsets are the container's position. With layoutSign 1 they run from 0 up to
// (content length - view size), with -1 from (view size - content length) up to 0; any
// other sign pins both limits to 0. The glide step works on the container position and
// two points only, so it allocates nothing. Main thread only.
#pragma once

#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/Types.h"
#include "framework/TMClippingNode.h"

class MyScrollView : public TMClippingNode {
public:
    enum Axis { kAxisHorizontal = 1, kAxisVertical = 2, kAxisBoth = 3 };
    static constexpr float kSettleSeconds = 0.15f;
    static constexpr float kFriction = 0.8f;
    static constexpr float kFrictionOutside = 0.001f;

    // A 200 x 200 view over a new empty layer.
    static MyScrollView* create();
    // Null container: a new empty layer.
    static MyScrollView* create(const engine::Size& viewSize, engine::Node* container);
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    // The visible window's size; also the view's content size.
    void setContentOffSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewSize_; }

    // Children go into the container with anchor (0, 0), no longer ignored.
    using TMClippingNode::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    // Empties the container (the container itself stays).
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Animated: a 0.15 s move. Otherwise clamped to the scroll limits unless bounceable.
    void setContentOffset(const engine::Vec2& offset, bool animated);
    // Moves the container in the duration with touches off meanwhile.
    void setContentOffsetInDuration(const engine::Vec2& offset, float duration);
    engine::Vec2 getContentOffset() const;
    // Off also forgets a touch in progress.
    void setTouchEnabled(bool on) override;

    engine::Vec2 maxContainerOffset() const;
    engine::Vec2 minContainerOffset() const;
    // The limits of dragging and gliding past the ends.
    void resetInset();
    // Springs back inside the limits, or snaps to the grid; then currentPage and the
    // delegate's scrollViewDidScroll.
    void relocateContainer(bool animated);
    // One glide step (scheduled every frame after a drag).
    void deaccelerateScrolling(float dt);
    // Scrolls so the item comes into view (the last item ends at the far edge); an index
    // outside the items does nothing. Neither currentPage nor the delegate hears of it.
    void showChildInCenter(int index, bool animated);
    // (x, y, width, height) in the parent's space.
    engine::Rect getRect() const;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Node* getContainer() const { return container; }
    bool isGliding() const;
    const char* typeName() const override { return "MyScrollView"; }

    // ---- set by owners right after creation ---------------------------------------------
    int currentPage = 0;
    float itemExtent = 0.f;
    int itemTotal = 0;
    bool dragOutside = false;
    bool noSnap = false;
    MyScrollViewDelegate* delegate = nullptr;  // the owner; not retained
    int layoutSign = 0;
    int scrollAxis = kAxisBoth;
    bool touching = false;
    engine::Node* container = nullptr;  // a child of the view
    bool moved = false;
    engine::Vec2 upperBounce;
    engine::Vec2 lowerBounce;
    bool bounceable = true;
    engine::Vec2 velocity;
    engine::Vec2 lastTouchPoint;

private:
    void stoppedAnimatedScroll();
    float contentLength() const { return static_cast<float>(itemTotal) * itemExtent; }
    engine::Vec2 clampTo(const engine::Vec2& v, const engine::Vec2& lo, const engine::Vec2& hi) const;
    bool scrollsX() const { return scrollAxis != kAxisVertical; }
    bool scrollsY() const { return scrollAxis != kAxisHorizontal; }

    engine::Size viewSize_;
};
