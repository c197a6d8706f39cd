/*
 * Keeps an entry list beside the base class's child list and derives child positions from it.
 * addChild and layOutChildren share one formula, and visit refreshes stale positions before the
 * base class walks the children.
 */
#include "engine/ParallaxNode.h"

#include <algorithm>
#include <sstream>

namespace engine {

ParallaxNode* ParallaxNode::create() { return createAutoreleased<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) {
        Node::addChild(child, zOrder);  // reports the misuse the usual way
        return;
    }
    entries_.push_back(Entry{child, ratio, offset});
    const Vec2 pos = getPosition();
    // With position 100, ratio 0.25 and offset 10, x becomes 10 + 100 * -0.75 = -65; the node's
    // own 100 brings it to 35, the offset plus a quarter of the movement.
    child->setPosition(Vec2(offset.x + pos.x * (ratio.x - 1.f), offset.y + pos.y * (ratio.y - 1.f)));
    Node::addChild(child, zOrder, child->getTag());
}

ParallaxNode::Entry* ParallaxNode::entryFor(const Node* child) {
    for (Entry& e : entries_)
        if (e.child == child) return &e;
    return nullptr;
}

void ParallaxNode::detachChild(Node* child, bool cleanup) {
    // Entries hold plain pointers, so they go before the base class can release the child.
    std::erase_if(entries_, [&](const Entry& e) { return e.child == child; });
    Node::detachChild(child, cleanup);
}

void ParallaxNode::layOutChildren() {
    const Vec2 pos = getPosition();
    // By index: a child's position setter may add or remove children.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // A copy, because a reference would dangle if the setter resized the vector.
        const Entry e = entries_[i];
        e.child->setPosition(Vec2(e.offset.x + pos.x * (e.ratio.x - 1.f), e.offset.y + pos.y * (e.ratio.y - 1.f)));
    }
    lastPosition_ = pos;
    ++layouts_;
}

void ParallaxNode::visit() {
    if (!lastPosition_ || !(*lastPosition_ == getPosition())) layOutChildren();
    Node::visit();
}

std::string ParallaxNode::describe() const {
    std::ostringstream out;
    out << describeBase() << " parallax=" << entries_.size();
    return out.str();
}

}  // namespace engine
