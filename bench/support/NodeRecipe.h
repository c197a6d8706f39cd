// The plain form of a screen's drawing, the baseline of benches that draw a list or a panel:
// what a finished subtree holds (its sprites by picture, its labels by text, font, size and
// box, every other node as a bare node; each with its place, anchor, scale, colour, z and
// visibility), read once from the subject's own tree, then made again with bare engine
// calls. No code of the screen runs in the making, so it cannot hide the screen's slowness.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace kt::bench {

class NodeRecipe {
public:
    NodeRecipe() = default;
    explicit NodeRecipe(const engine::Node* root) { read(root); }

    // The subtree under `root`, root included; a node for which `leave(node)` is true is
    // left out with its subtree (a bench makes such a node by its own widget).
    template <class Leave>
    void read(const engine::Node* root, Leave&& leave) {
        steps_.clear();
        readInto(root, -1, leave);
    }
    void read(const engine::Node* root) {
        read(root, [](const engine::Node*) { return false; });
    }

    // The same nodes made again and given to `parent`; returns the copy of the root.
    engine::Node* makeUnder(engine::Node* parent) const {
        std::vector<engine::Node*> made(steps_.size(), nullptr);
        for (size_t i = 0; i < steps_.size(); ++i) {
            const Step& s = steps_[i];
            engine::Node* n = make(s);
            n->setAnchorPoint(s.anchor);
            n->setPosition(s.position);
            if (s.scaleX != 1.f) n->setScaleX(s.scaleX);
            if (s.scaleY != 1.f) n->setScaleY(s.scaleY);
            if (s.rotation != 0.f) n->setRotation(s.rotation);
            if (s.tinted) n->setColor(s.color);
            if (!s.visible) n->setVisible(false);
            if (s.tag != -1) n->setTag(s.tag);
            if (!s.name.empty()) n->setName(s.name);
            engine::Node* into = s.parent < 0 ? parent : made[static_cast<size_t>(s.parent)];
            if (into) into->addChild(n, s.z);
            made[i] = n;
        }
        return made.empty() ? nullptr : made[0];
    }

    size_t nodes() const { return steps_.size(); }
    size_t labels() const {
        size_t n = 0;
        for (const Step& s : steps_) n += s.kind == Kind::kLabel;
        return n;
    }

private:
    enum class Kind { kNode, kFrame, kImage, kLabel };
    struct Step {
        Kind kind = Kind::kNode;
        int parent = -1;
        std::string picture;
        std::string text, font;
        float fontSize = 0;
        engine::Size box;
        engine::TextHAlignment align = engine::TextHAlignment::Left;
        engine::Vec2 position, anchor;
        float scaleX = 1, scaleY = 1, rotation = 0;
        engine::Color3B color;
        bool tinted = false;
        bool visible = true;
        int z = 0;
        int tag = -1;
        std::string name;
    };

    static engine::Node* make(const Step& s) {
        switch (s.kind) {
        case Kind::kFrame: return engine::Sprite::createWithSpriteFrameName(s.picture);
        case Kind::kImage: return engine::Sprite::create(s.picture);
        case Kind::kLabel:
            if (s.box.width > 0 || s.box.height > 0)
                return engine::LabelTTF::create(s.text, s.font, s.fontSize, s.box, s.align);
            return engine::LabelTTF::create(s.text, s.font, s.fontSize);
        case Kind::kNode: break;
        }
        return engine::Node::create();
    }

    template <class Leave>
    void readInto(const engine::Node* n, int parent, Leave& leave) {
        if (parent >= 0 && leave(n)) return;
        Step s;
        s.parent = parent;
        if (const auto* l = dynamic_cast<const engine::LabelTTF*>(n)) {
            s.kind = Kind::kLabel;
            s.text = l->getString();
            s.font = l->getFontName();
            s.fontSize = l->getFontSize();
            s.box = l->getDimensions();
            s.align = l->getHorizontalAlignment();
        } else if (const auto* p = dynamic_cast<const engine::Sprite*>(n); p && !p->getPictureName().empty()) {
            s.kind = p->isFromFrame() ? Kind::kFrame : Kind::kImage;
            s.picture = p->getPictureName();
        } else {
            s.kind = Kind::kNode;
        }
        s.position = n->getPosition();
        s.anchor = n->getAnchorPoint();
        s.scaleX = n->getScaleX();
        s.scaleY = n->getScaleY();
        s.rotation = n->getRotation();
        s.color = n->getColor();
        s.tinted = s.color.r != 255 || s.color.g != 255 || s.color.b != 255;
        s.visible = n->isVisible();
        s.z = n->getZOrder();
        s.tag = n->getTag();
        s.name = n->getName();
        steps_.push_back(std::move(s));
        const int self = static_cast<int>(steps_.size()) - 1;
        for (const engine::Node* c : n->getChildren()) readInto(c, self, leave);
    }

    std::vector<Step> steps_;
};

}  // namespace kt::bench
