// A clipped window over a content container that the finger drags along one axis, with a
// glide after a fast swipe and a scroll bar that fades in while touched.
#pragma once

#include "engine/Sprite.h"
#include "framework/TMClippingNode.h"

class TMScrollLayer : public TMClippingNode {
public:
    static constexpr int kContainerZ = 1023;
    static constexpr int kBarZ = 1024;
    static constexpr float kClaimDistance = 20.f;  // points from where the touch began
    static constexpr float kSwipeSpeed = 500.f;    // points per second

    ~TMScrollLayer() override;

    // Left-aligned: the content starts at the left edge; otherwise its right end shows.
    static TMScrollLayer* horizontalScrollLayerWithSize(const engine::Size& size, int priority, engine::Sprite* bar,
                                                        bool leftAligned, bool barAtStart);
    // The content hangs from the top edge.
    static TMScrollLayer* verticalScrollLayerWithSize(const engine::Size& size, int priority, engine::Sprite* bar,
                                                      bool barAtStart);
    virtual bool initWithSize(bool horizontal, const engine::Size& size, int priority, engine::Sprite* bar,
                              bool leftAligned, bool barAtStart);
    using TMClippingNode::initWithSize;

    // Sizes the bar to the share of the content that the view shows.
    void calculateScrollBar();

    // A release faster than the swipe speed: glides on for a moment.
    virtual void _onSwipe(float speed);
    // A slow release, or the end of a glide.
    virtual void _onScrollFinished();

    void onEnter() override;
    // Only a touch the hit test accepts, on a layer shown with all its ancestors.
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Node* getContainer() const { return container_; }
    engine::Sprite* getScrollBar() const { return bar_; }
    bool isHorizontal() const { return horizontal_; }
    // Scroll limits of the container's position along the axis.
    float lowestPosition() const;
    float highestPosition() const;

    const char* typeName() const override { return "TMScrollLayer"; }

protected:
    float axisOf(const engine::Vec2& p) const { return horizontal_ ? p.x : p.y; }
    engine::Vec2 alongAxis(float d) const { return horizontal_ ? engine::Vec2(d, 0) : engine::Vec2(0, d); }
    float viewLength() const { return horizontal_ ? contentSize_.width : contentSize_.height; }
    float contentLength() const;
    void placeBar(float p);

    engine::Node* container_ = nullptr;
    engine::Sprite* bar_ = nullptr;
    engine::Vec2 startPosition_;
    engine::Vec2 startLocation_;
    unsigned int startTime_ = 0;
    bool leftAligned_ = true;
    bool horizontal_ = false;
    engine::Vec2 claimOrigin_;
};
