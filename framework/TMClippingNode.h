// A layer that draws its children only inside its own rectangle (scissored), the base of
// the scroll, paging and rolling layers.
#pragma once

#include <cstdint>

#include "engine/Types.h"
#include "framework/TMLayer.h"

class TMClippingNode : public TMLayer {
public:
    static TMClippingNode* createWithSize(const engine::Size& size);
    virtual bool initWithSize(const engine::Size& size);

    // Origin: the world position of the local point (0, 0); size: content size x the
    // node's own scale.
    void resetClippingRect();
    const engine::Rect& getClippingRect() const { return clippingRect_; }

    using engine::Node::setPosition;
    void setScaleX(float s) override;
    void setScaleY(float s) override;
    void setScale(float s) override;
    void setPosition(const engine::Vec2& p) override;
    void setAnchorPoint(const engine::Vec2& a) override;
    void setContentSize(const engine::Size& s) override;
    void onEnter() override;
    // Scissors to the rectangle while the node and its children draw, then puts back the
    // scissor state it found, so an enclosing clip holds again for later siblings.
    void visit() override;

    const char* typeName() const override { return "TMClippingNode"; }

private:
    engine::Rect clippingRect_;
    uint64_t clippedAt_ = UINT64_MAX;  // the geometry epoch the rectangle was worked out at
};
