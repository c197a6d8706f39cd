// The scene-graph node: children ordered by z then arrival, transforms, life cycle,
// colour and opacity, actions and timers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Action;

class Node : public Object, public Scheduler::Updatable {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;
    static Node* create();
    virtual bool init() { return true; }

    // ---- children -----------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getParent() const { return parent_; }
    // Children in visiting order (z, then arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    // Depth first in child order; a child's tutorial tag is checked before its subtree.
    Node* getChildByTagRecursively(int tutorialTag) const;
    Node* getChildByName(const std::string& name) const;
    bool isAncestorOf(const Node* other) const;

    // Every removal goes through the child's own removeFromParentAndCleanup, so classes
    // that override it see being removed by a parent too.
    virtual void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);

    // ---- identity -------------------------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getTutorialTag() const { return tutorialTag_; }
    void setTutorialTag(int tag) { tutorialTag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Object* getUserObject() const { return userObject_; }
    void setUserObject(Object* obj);

    // ---- geometry -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
    void setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float deg);
    float getRotation() const { return rotation_; }
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    int getZOrder() const { return zOrder_; }
    // Changes the z-order through the parent, so the order stays right.
    void setZOrder(int z);

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // Changes whenever any node anywhere moves, turns, scales, changes size or anchor, or
    // joins or leaves a parent: what is worked out from world transforms and kept under it
    // is still right while it has not changed.
    static uint64_t geometryEpoch() { return gGeometryEpoch; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same, with the local origin at the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The node's rectangle in its parent's space.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    // ---- colour and opacity -----------------------------------------------------------
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // Stands for drawing with the grey-scale shader.
    void setGrayScale(bool grey, bool includeChildren = false);
    bool isGrayScale() const { return grey_; }

    // ---- life cycle ---------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    virtual void visit();
    virtual void draw() {}
    void update(float dt) override {}

    // ---- actions ------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // ---- timers -------------------------------------------------------------------------
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SelSchedule sel, float interval = 0.f, unsigned int repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(SelSchedule sel, float delay) { schedule(sel, 0.f, 0, delay); }
    void unschedule(SelSchedule sel);
    void unscheduleAllSelectors();
    bool isScheduled(SelSchedule sel) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- debugging ----------------------------------------------------------------------
    virtual const char* typeName() const { return "Node"; }
    // One line: the type and the properties a reader needs to recognise the node.
    virtual std::string describe() const;
    // The subtree, one line per node, indented by depth.
    std::string dump(int maxDepth = 64) const;

protected:
    void setRunningState(bool running) { running_ = running; }
    virtual void detachChild(Node* child, bool cleanup);
    void sortChildren() const;
    std::string describeBase() const;
    void insertChild(Node* child, int z);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    int tutorialTag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Object> userObject_;
    Color3B realColor_;
    Color3B displayedColor_;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    bool grey_ = false;
    bool running_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;

    static void geometryChanged() { ++gGeometryEpoch; }

private:
    static inline uint64_t gGeometryEpoch = 0;
};

}  // namespace engine
