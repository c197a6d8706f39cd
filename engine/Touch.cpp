/*
 * Keeps a finger's start, previous and current points in both coordinate systems, and maps its
 * world point into a node's space.
 */
#include "engine/Touch.h"

#include "engine/Node.h"

namespace engine {

void Touch::setLocation(Vec2 view, Vec2 world) {
    if (!started_) {
        started_ = true;
        // All three points start out equal, so getDelta() is zero until the second call.
        startViewLocation_ = previousViewLocation_ = viewLocation_ = view;
        startLocation_ = previousLocation_ = location_ = world;
        return;
    }
    previousViewLocation_ = viewLocation_;
    previousLocation_ = location_;
    viewLocation_ = view;
    location_ = world;
}

Vec2 convertTouchToNodeSpace(const Node* node, const Touch* touch) {
    if (!node || !touch) return {};
    return node->convertToNodeSpace(touch->getLocation());
}

Vec2 convertTouchToNodeSpaceAR(const Node* node, const Touch* touch) {
    if (!node || !touch) return {};
    return node->convertToNodeSpaceAR(touch->getLocation());
}

}  // namespace engine
