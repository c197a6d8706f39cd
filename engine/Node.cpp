#include "engine/Node.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {
uint64_t gArrivalCounter = 0;
Scheduler* scheduler() { return Director::shared()->getScheduler(); }
ActionManager* actions() { return Director::shared()->getActionManager(); }

// The children as they were, each held while a pass over them runs (a child may remove
// itself or a sibling). Most nodes have a handful: those are held without an allocation.
class HeldChildren {
public:
    explicit HeldChildren(const std::vector<Node*>& children) : count_(children.size()) {
        if (count_ > kInline) spill_.assign(children.begin(), children.end());
        else std::copy(children.begin(), children.end(), inline_);
        for (Node* c : *this) c->retain();
    }
    // Let go first to last, as a list does: the order the children may be freed in.
    ~HeldChildren() {
        for (Node* c : *this) c->release();
    }
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;
    Node* const* begin() const { return count_ > kInline ? spill_.data() : inline_; }
    Node* const* end() const { return begin() + count_; }

private:
    static constexpr size_t kInline = 16;
    size_t count_;
    Node* inline_[kInline];  // only the first count_ are set
    std::vector<Node*> spill_;
};
// From the back: the newest child, and the next one a clearing takes.
std::vector<Node*>::iterator findFromBack(std::vector<Node*>& children, Node* child) {
    auto r = std::find(children.rbegin(), children.rend(), child);
    return r == children.rend() ? children.end() : std::prev(r.base());
}
// Clears the children of `order` from `from` on that are still among `children`, all held
// first: only those are sure to be alive, since one that left may have been freed.
void removeRestHeld(Node* parent, const std::vector<Node*>& children, const std::vector<Node*>& order, size_t from,
                    bool cleanup) {
    std::vector<Node*> present(children);
    std::sort(present.begin(), present.end());
    std::vector<Node*> rest;
    for (size_t i = from; i < order.size(); ++i)
        if (std::binary_search(present.begin(), present.end(), order[i])) rest.push_back(order[i]);
    HeldChildren held(rest);
    for (auto& c : held)
        if (c->getParent() == parent) c->removeFromParentAndCleanup(cleanup);
}
}  // namespace

std::string toString(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y);
    return buf;
}
std::string toString(Size s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%gx%g", s.width, s.height);
    return buf;
}
std::string toString(const Rect& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "[%g, %g, %g, %g]", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return buf;
}

Node::Node() = default;

Node::~Node() {
    userObject_.reset();  // before the children, which it may point at
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    geometryChanged();
    children_.clear();
}

Node* Node::create() { return createAutoreleased<Node>(); }

// ---- children ---------------------------------------------------------------------------
void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_) {
        logAssert(false, "child already added; it can't be added again");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    geometryChanged();
    child->zOrder_ = z;
    child->orderOfArrival_ = ++gArrivalCounter;
    // Children in order stay so when the newest comes last at no lower z (the usual case):
    // no sort on the next visit.
    const bool staysInOrder = !childrenDirty_ && (children_.empty() || children_.back()->zOrder_ <= z);
    children_.push_back(child);
    if (!staysInOrder) childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByTagRecursively(int tutorialTag) const {
    for (Node* c : getChildren()) {
        if (c->tutorialTag_ == tutorialTag) return c;
        if (Node* found = c->getChildByTagRecursively(tutorialTag)) return found;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
        if (Node* found = c->getChildByName(name)) return found;
    }
    return nullptr;
}

bool Node::isAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->detachChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) child->removeFromParentAndCleanup(cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (children_.empty()) return;
    // Whatever a leaving child does to this node's owner, the node lasts until it is done
    // (not while it is being destroyed: then nothing can free it again).
    const bool holdSelf = retainCount() > 0;
    if (holdSelf) retain();
    const std::vector<Node*> order(children_);
    // Turned round, each child leaves from the back, where erasing it moves nothing (from the
    // front, clearing a long list moved the rest once per child). Marked for sorting, so a
    // read of the list meanwhile still gets visiting order.
    std::reverse(children_.begin(), children_.end());
    childrenDirty_ = true;
    // A few children at a time are held, told they leave and let go, while they are still in
    // the cache: holding all first and letting all go after walked a long list three times.
    // Held only while the next ones are still where they were put, so still alive (this node
    // holds them); once a leaving child has changed the list, the rest are held at once.
    constexpr size_t kStep = 64;
    size_t at = 0;
    while (at < order.size()) {
        const size_t n = std::min(kStep, order.size() - at);
        bool inPlace = children_.size() >= n;
        for (size_t j = 0; inPlace && j < n; ++j) inPlace = children_[children_.size() - 1 - j] == order[at + j];
        if (!inPlace) {
            removeRestHeld(this, children_, order, at, cleanup);
            break;
        }
        for (size_t j = at; j < at + n; ++j) order[j]->retain();
        for (size_t j = at; j < at + n; ++j)
            if (order[j]->parent_ == this) order[j]->removeFromParentAndCleanup(cleanup);
        for (size_t j = at; j < at + n; ++j) order[j]->release();
        at += n;
    }
    if (holdSelf) release();
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = findFromBack(children_, child);
    if (it == children_.end()) return;
    // Keep the child alive through its exit and clean-up.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    it = findFromBack(children_, child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        geometryChanged();
        child->release();
    }
    child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++gArrivalCounter;
    childrenDirty_ = true;
}

void Node::setZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

void Node::setUserObject(Object* obj) { userObject_ = obj; }

// ---- geometry ---------------------------------------------------------------------------
void Node::setPosition(const Vec2& p) {
    position_ = p;
    geometryChanged();
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    geometryChanged();
}
Vec2 Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    geometryChanged();
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    geometryChanged();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    geometryChanged();
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    geometryChanged();
}
void Node::setRotation(float deg) {
    rotation_ = deg;
    geometryChanged();
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    geometryChanged();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 pos = getPosition();
    const Vec2 ap = getAnchorPointInPoints();
    float x = pos.x, y = pos.y;
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Rotation is clockwise in degrees; the maths below is counter-clockwise.
    const float rad = -degreesToRadians(rotation_);
    const float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- colour and opacity -------------------------------------------------------------------
void Node::setColor(const Color3B& c) {
    realColor_ = c;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    displayedColor_.r = static_cast<uint8_t>(realColor_.r * parent.r / 255);
    displayedColor_.g = static_cast<uint8_t>(realColor_.g * parent.g / 255);
    displayedColor_.b = static_cast<uint8_t>(realColor_.b * parent.b / 255);
    if (cascadeColor_)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setOpacity(uint8_t o) {
    realOpacity_ = o;
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parent) {
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parent / 255);
    if (cascadeOpacity_)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (Node* c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    for (Node* c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setGrayScale(bool grey, bool includeChildren) {
    grey_ = grey;
    if (includeChildren)
        for (Node* c : children_) c->setGrayScale(grey, true);
}

// ---- life cycle ---------------------------------------------------------------------------
void Node::onEnter() {
    running_ = true;
    HeldChildren snapshot(children_);
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
    if (everScheduled()) resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    HeldChildren snapshot(children_);
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    HeldChildren snapshot(children_);
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    if (everScheduled()) pauseSchedulerAndActions();
    running_ = false;
    HeldChildren snapshot(children_);
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    // Most nodes never ran an action or a timer: their clean-up looks nothing up.
    if (everScheduled()) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    HeldChildren snapshot(children_);
    for (auto& c : snapshot) c->cleanup();
}

void Node::visit() {
    if (!visible_) return;
    sortChildren();
    // Index loops: a child may remove itself or a sibling while being visited.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
    draw();
    for (; i < children_.size(); ++i) children_[i]->visit();
}

// ---- actions ------------------------------------------------------------------------------
Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions()->addAction(action, this, !running_);
    return action;
}
void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, const_cast<Node*>(this)); }
size_t Node::numberOfRunningActions() const {
    return actions()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- timers -------------------------------------------------------------------------------
void Node::scheduleUpdateWithPriority(int priority) { scheduler()->scheduleUpdate(this, priority, !running_); }
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }
void Node::schedule(SelSchedule sel, float interval, unsigned int repeat, float delay) {
    scheduler()->schedule(sel, this, interval, repeat, delay, !running_);
}
void Node::unschedule(SelSchedule sel) { scheduler()->unschedule(sel, this); }
void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(SelSchedule sel) const { return scheduler()->isScheduled(sel, const_cast<Node*>(this)); }
void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}
void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// ---- debugging ----------------------------------------------------------------------------
std::string Node::describeBase() const {
    std::ostringstream out;
    out << typeName();
    if (tag_ != kInvalidTag) out << " tag=" << tag_;
    if (tutorialTag_ != kInvalidTag) out << " tutorial=" << tutorialTag_;
    if (!name_.empty()) out << " name=" << name_;
    out << " pos=" << toString(getPosition()) << " size=" << toString(contentSize_);
    if (scaleX_ != 1.f || scaleY_ != 1.f) {
        if (scaleX_ == scaleY_) out << " scale=" << scaleX_;
        else out << " scale=(" << scaleX_ << ", " << scaleY_ << ")";
    }
    if (rotation_ != 0.f) out << " rot=" << rotation_;
    if (realOpacity_ != 255) out << " opacity=" << int(realOpacity_);
    if (!(realColor_ == Color3B::white()))
        out << " color=(" << int(realColor_.r) << "," << int(realColor_.g) << "," << int(realColor_.b) << ")";
    if (grey_) out << " grey";
    if (!visible_) out << " hidden";
    return out.str();
}

std::string Node::describe() const { return describeBase(); }

std::string Node::dump(int maxDepth) const {
    std::string out;
    struct Walker {
        static void walk(const Node* n, int depth, int maxDepth, std::string& out) {
            out.append(static_cast<size_t>(depth) * 2, ' ');
            out += n->describe();
            out += '\n';
            if (depth >= maxDepth) return;
            for (const Node* c : n->getChildren()) walk(c, depth + 1, maxDepth, out);
        }
    };
    Walker::walk(this, 0, maxDepth, out);
    return out;
}

}  // namespace engine
