/*
 * Drives the engine's touch dispatcher and searches node trees for screen tests. Touches go
 * straight to the director's dispatcher without running a frame, so a test steps frames itself if
 * it needs them between or after touches. The single-node lookups share one depth-first search and
 * differ only in their match test; node taps and drags turn a node into a world point through its
 * bounding box.
 */
#include "tests/support/TouchHelpers.h"

#include <functional>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Menu.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/TouchDispatcher.h"

namespace kt::test {

namespace {
engine::TouchDispatcher* dispatcher() { return engine::Director::shared()->getTouchDispatcher(); }

// Tests a node before its children and stops at the first match, so a matching parent wins over a
// matching child, and an earlier child's whole subtree comes before the next child. Null when
// nothing matches or the root is null.
engine::Node* findFirst(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (engine::Node* c : root->getChildren())
        if (engine::Node* n = findFirst(c, match)) return n;
    return nullptr;
}

// Goes on below a node that matched, so nested matches are listed too, the parent first.
void findEvery(engine::Node* root, const std::function<bool(engine::Node*)>& match, std::vector<engine::Node*>& out) {
    if (!root) return;
    if (match(root)) out.push_back(root);
    for (engine::Node* c : root->getChildren()) findEvery(c, match, out);
}
}  // namespace

void touchDown(engine::Vec2 world, int id) { dispatcher()->injectBegan(id, world); }
void touchMove(engine::Vec2 world, int id) { dispatcher()->injectMoved(id, world); }
void touchUp(engine::Vec2 world, int id) { dispatcher()->injectEnded(id, world); }
void touchCancel(int id) { dispatcher()->injectCancelled(id); }

void tap(engine::Vec2 world, int id) {
    touchDown(world, id);
    touchUp(world, id);
}

void drag(engine::Vec2 from, engine::Vec2 to, int steps, int id) {
    touchDown(from, id);
    // Without this, a count of zero or less would send no move at all between down and up.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1, since the down already covered `from`. From x 0 to x 10 in 5 steps, t runs
        // 0.2 to 1 and the moves land on 2, 4, 6, 8 and 10.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t, id);
    }
    touchUp(to, id);
}

void tapNode(const engine::Node* node, int id) { tap(worldCenter(node), id); }

void dragNode(const engine::Node* node, engine::Vec2 by, int id) {
    // Read once before the touch, so the path stays fixed even if the node follows the finger.
    const engine::Vec2 from = worldCenter(node);
    drag(from, from + by, 6, id);
}

// A null node gives a default rectangle, which lets worldCenter go without its own check.
engine::Rect worldRect(const engine::Node* node) { return node ? node->worldBoundingBox() : engine::Rect(); }

engine::Vec2 worldCenter(const engine::Node* node) {
    const engine::Rect r = worldRect(node);
    return {r.getMidX(), r.getMidY()};
}

engine::Node* findByTag(engine::Node* root, int tag) {
    return findFirst(root, [tag](engine::Node* n) { return n->getTag() == tag; });
}

engine::Node* findByTutorialTag(engine::Node* root, int tutorialTag) {
    return findFirst(root, [tutorialTag](engine::Node* n) { return n->getTutorialTag() == tutorialTag; });
}

engine::Node* findByName(engine::Node* root, const std::string& name) {
    return findFirst(root, [&](engine::Node* n) { return n->getName() == name; });
}

std::string textOf(const engine::Node* node) {
    if (auto* t = dynamic_cast<const engine::LabelText*>(node)) return t->getString();
    if (auto* e = dynamic_cast<const engine::EditBox*>(node)) return e->getText();
    // A menu item has its label's text. If the label is null, the casts in the nested call all
    // fail and the result is empty.
    if (auto* m = dynamic_cast<const engine::MenuItemLabel*>(node)) return textOf(m->getLabel());
    return {};
}

engine::Node* findByText(engine::Node* root, const std::string& text) {
    return findFirst(root, [&](engine::Node* n) {
        // textOf is empty for nodes that show no text, so without the type test a search for empty
        // text would match them. The result is the text node itself, not a menu item around it.
        return dynamic_cast<engine::LabelText*>(n) || dynamic_cast<engine::EditBox*>(n) ? textOf(n) == text : false;
    });
}

std::vector<engine::Node*> findAllByText(engine::Node* root, const std::string& text) {
    std::vector<engine::Node*> out;
    findEvery(
        root,
        [&](engine::Node* n) {
            return dynamic_cast<engine::LabelText*>(n) || dynamic_cast<engine::EditBox*>(n) ? textOf(n) == text : false;
        },
        out);
    return out;
}

engine::Node* findByPicture(engine::Node* root, const std::string& pictureName) {
    return findFirst(root, [&](engine::Node* n) {
        // A node that is a Sprite is decided here, whether or not the name matches; the second
        // cast is reached only by other nodes.
        if (auto* s = dynamic_cast<engine::Sprite*>(n)) return s->getPictureName() == pictureName;
        if (auto* s = dynamic_cast<engine::NineSliceSprite*>(n)) return s->getPictureName() == pictureName;
        return false;
    });
}

}  // namespace kt::test
