/*
 * Edits the parallax entries in place, by reference, so repeated shifts of one child add up in its
 * offset.
 */
#include "framework/TMParallaxNode.h"

TMParallaxNode* TMParallaxNode::node() {
    auto* n = new TMParallaxNode();
    n->init();
    return n;
}

void TMParallaxNode::incrementOffset(const engine::Vec2& delta, engine::Node* child) {
    for (Entry& e : parallaxEntries()) {
        if (e.child == child) {
            e.offset += delta;
            return;
        }
    }
}
