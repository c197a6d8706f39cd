// A parallax node whose children's offsets can be shifted after they were added (the
// village map's layers).
#pragma once

#include "engine/ParallaxNode.h"

class TMParallaxNode : public engine::ParallaxNode {
public:
    // A new node holding one reference for the caller: not autoreleased.
    static TMParallaxNode* node();

    // Adds the delta to the parallax offset of the first entry holding the child; the
    // new offset shows at the next layout. A node that is no parallax child changes
    // nothing.
    void incrementOffset(const engine::Vec2& delta, engine::Node* child);

    const char* typeName() const override { return "TMParallaxNode"; }
};
