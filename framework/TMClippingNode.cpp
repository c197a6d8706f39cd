#include "framework/TMClippingNode.h"

#include "engine/Director.h"
#include "engine/GLView.h"

TMClippingNode* TMClippingNode::createWithSize(const engine::Size& size) {
    auto* n = new TMClippingNode();
    n->initWithSize(size);
    n->autorelease();
    return n;
}

bool TMClippingNode::initWithSize(const engine::Size& size) {
    if (!TMLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setContentSize(size);
    return true;
}

void TMClippingNode::resetClippingRect() {
    clippedAt_ = geometryEpoch();
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0, 0));
    clippingRect_ = engine::Rect(origin.x, origin.y, contentSize_.width * scaleX_, contentSize_.height * scaleY_);
}

void TMClippingNode::setScaleX(float s) {
    TMLayer::setScaleX(s);
    resetClippingRect();
}

void TMClippingNode::setScaleY(float s) {
    TMLayer::setScaleY(s);
    resetClippingRect();
}

void TMClippingNode::setScale(float s) {
    TMLayer::setScale(s);
    resetClippingRect();
}

void TMClippingNode::setPosition(const engine::Vec2& p) {
    TMLayer::setPosition(p);
    resetClippingRect();
}

void TMClippingNode::setAnchorPoint(const engine::Vec2& a) {
    TMLayer::setAnchorPoint(a);
    resetClippingRect();
}

void TMClippingNode::setContentSize(const engine::Size& s) {
    TMLayer::setContentSize(s);
    resetClippingRect();
}

void TMClippingNode::onEnter() {
    TMLayer::onEnter();
    resetClippingRect();
}

void TMClippingNode::visit() {
    if (!isVisible()) return;
    // The rectangle follows every ancestor; while nothing anywhere has moved it still holds.
    if (clippedAt_ != geometryEpoch()) resetClippingRect();
    engine::GLView* view = engine::Director::shared()->getOpenGLView();
    const bool wasOn = view->isScissorEnabled();
    const engine::Rect outer = view->getScissorRect();
    view->recordGLCall("pushMatrix");
    view->setScissorEnabled(true);
    view->setScissorInPoints(clippingRect_.origin.x, clippingRect_.origin.y, clippingRect_.size.width,
                             clippingRect_.size.height);
    TMLayer::visit();
    if (wasOn) {
        view->setScissorInPoints(outer.origin.x, outer.origin.y, outer.size.width, outer.size.height);
    } else {
        view->setScissorEnabled(false);
    }
    view->recordGLCall("popMatrix");
}
