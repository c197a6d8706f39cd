// Touches and scene lookups for screen tests: taps and drags at world points through the
// engine's touch dispatcher, nodes found by tag, name or shown text, and world rectangles.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

namespace kt::test {

// One finger at world points (origin bottom left of the design area).
void touchDown(engine::Vec2 world, int id = 0);
void touchMove(engine::Vec2 world, int id = 0);
void touchUp(engine::Vec2 world, int id = 0);
void touchCancel(int id = 0);

// Down and up at the same point.
void tap(engine::Vec2 world, int id = 0);
// Down at `from`, `steps` equal moves to `to`, up at `to`.
void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5, int id = 0);
// Taps the middle of the node's world rectangle.
void tapNode(const engine::Node* node, int id = 0);
// A drag from the middle of the node's world rectangle by `by`, in six moves.
void dragNode(const engine::Node* node, engine::Vec2 by, int id = 0);

// The node's rectangle in world points, and its middle.
engine::Rect worldRect(const engine::Node* node);
engine::Vec2 worldCenter(const engine::Node* node);

// Depth first in child order, the root itself included.
engine::Node* findByTag(engine::Node* root, int tag);
engine::Node* findByTutorialTag(engine::Node* root, int tutorialTag);
engine::Node* findByName(engine::Node* root, const std::string& name);
// A label, text field, edit box or menu item label showing exactly this text.
engine::Node* findByText(engine::Node* root, const std::string& text);
std::vector<engine::Node*> findAllByText(engine::Node* root, const std::string& text);
// Sprites (and nine-slice sprites) showing this frame or file.
engine::Node* findByPicture(engine::Node* root, const std::string& pictureName);

template <class T>
std::vector<T*> findAll(engine::Node* root) {
    std::vector<T*> out;
    if (!root) return out;
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (engine::Node* c : root->getChildren()) {
        auto more = findAll<T>(c);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* findByTagAs(engine::Node* root, int tag) {
    return dynamic_cast<T*>(findByTag(root, tag));
}

// The text a node shows (labels, text fields, edit boxes, label items), else empty.
std::string textOf(const engine::Node* node);

}  // namespace kt::test
