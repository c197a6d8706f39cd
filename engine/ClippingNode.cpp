/*
 * Ties a stencil node to the lifecycle and drawing of its clipping node without making it a child.
 * The enter, exit, cleanup and visit overrides each pass the call on to the stencil, and
 * setStencil() brings a new one into step with the running state. stencilWorldBox() is the one
 * source of the clip area, for both visits and point tests.
 */
#include "engine/ClippingNode.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Director.h"
#include "engine/DrawNode.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* n = createAutoreleased<ClippingNode>();
    if (n) n->setStencil(stencil);
    return n;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not make it exit and re-enter.
    if (stencil == stencil_) return;
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
    alphaThreshold_ = std::isfinite(threshold) ? std::clamp(threshold, 0.f, 1.f) : 1.f;
}

Rect ClippingNode::stencilWorldBox() const {
    if (!stencil_) return {};
    Rect local(0, 0, stencil_->getContentSize().width, stencil_->getContentSize().height);
    // Only a draw node with neither width nor height falls back to its shapes; one positive side
    // keeps the content size.
    if (auto* draw = dynamic_cast<const DrawNode*>(stencil_.get());
        draw && local.size.width <= 0 && local.size.height <= 0)
        local = draw->shapesBoundingBox();
    // The stencil's own transform is combined with this node's world transform because
    // setStencil() gives it no parent to climb through.
    AffineTransform t = nodeToWorldTransform().concat(stencil_->nodeToParentTransform());
    return t.applyToRect(local);
}

bool ClippingNode::showsWorldPoint(const Vec2& world) const {
    if (!stencil_) return true;
    // With inversion on, a point inside the box gives true != true, so it is hidden.
    return stencilWorldBox().containsPoint(world) != inverted_;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit() {
    if (!visible_) return;
    if (!stencil_) {
        Node::visit();
        return;
    }
    // Measured once, so the begin call, the clip record and the end call agree even if a visit
    // moves something.
    const Rect box = stencilWorldBox();
    GLView* view = Director::shared()->getOpenGLView();
    view->recordGLCall("stencil begin", box);
    // Holds the stencil until this visit ends, even if setStencil() replaces it meanwhile.
    RefPtr<Node> keepStencil(stencil_);
    stencil_->visit();
    size_t drawn = 0;
    for (Node* c : getChildren())
        if (c->isVisible()) ++drawn;
    clips_.push_back(ClipRecord{box, alphaThreshold_, inverted_, drawn});
    Node::visit();
    view->recordGLCall("stencil end", box);
}

std::string ClippingNode::describe() const {
    std::ostringstream out;
    out << describeBase();
    if (stencil_) out << " stencil=" << stencil_->typeName() << " clip=" << toString(stencilWorldBox());
    else out << " stencil=none";
    if (alphaThreshold_ < 1.f) out << " alpha<=" << alphaThreshold_;
    if (inverted_) out << " inverted";
    return out.str();
}

}  // namespace engine
