// A node whose children move at their own rate when the node moves: each parallax child
// sits at offset + position x (ratio - 1) in the node, so on screen it follows the node's
// position times its ratio (0 stays put, 1 moves with the node).
//
// The children are laid out again during visit, and only when the node's position differs
// from the position of the last layout; offsets changed in between take effect then. The
// remembered position can be cleared to force the next visit to lay out. A child added
// with plain addChild is an ordinary child that is never laid out.
#pragma once

#include <optional>
#include <vector>

#include "engine/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    struct Entry {
        Node* child;  // held by the node's child list
        Vec2 ratio;
        Vec2 offset;
    };

    static ParallaxNode* create();

    using Node::addChild;
    // Adds a child that moves at `ratio` of the node, `offset` from the node's origin.
    virtual void addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset);

    // The parallax children in the order they were added; offsets may be changed here.
    std::vector<Entry>& parallaxEntries() { return entries_; }
    const std::vector<Entry>& parallaxEntries() const { return entries_; }
    Entry* entryFor(const Node* child);

    // Where the node was at the last layout; empty before the first one or once cleared.
    const std::optional<Vec2>& getLastPosition() const { return lastPosition_; }
    void clearLastPosition() { lastPosition_.reset(); }
    unsigned int layoutCount() const { return layouts_; }

    void visit() override;

    const char* typeName() const override { return "ParallaxNode"; }
    std::string describe() const override;

protected:
    void detachChild(Node* child, bool cleanup) override;
    void layOutChildren();

private:
    std::vector<Entry> entries_;
    std::optional<Vec2> lastPosition_;
    unsigned int layouts_ = 0;
};

}  // namespace engine
