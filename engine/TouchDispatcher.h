// Routes touches to handlers.
//
// Targeted handlers (one touch at a time):
//  - are asked in ascending priority; among equal priorities the one registered last is
//    asked first;
//  - a handler whose ccTouchBegan returns true puts the touch in its claimed set; if it
//    swallows, no later handler sees the touch;
//  - moves, ends and cancels go only to handlers whose claimed set holds the touch, in the
//    same order; a swallowing claimer hides them from later handlers; after an end or a
//    cancel the touch leaves every set;
//  - claimed sets are open (targetedHandlers()) and may change while a dispatch runs:
//    membership is tested when the dispatch reaches each handler;
//  - handlers added during a dispatch are asked from the next event on; a handler removed
//    during a dispatch is asked nothing more and leaves the list when the dispatch ends.
// Standard handlers get, after the targeted ones, every touch no targeted handler
// swallowed, in every phase, in the same priority order.
//
// A delegate that is an engine object is retained while it is registered (and so during
// every callback); it must unregister to be freed (layers do so on exit).
#pragma once

#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // True claims the touch.
    virtual bool ccTouchBegan(Touch* touch, TouchEvent* event) { return false; }
    virtual void ccTouchMoved(Touch* touch, TouchEvent* event) {}
    virtual void ccTouchEnded(Touch* touch, TouchEvent* event) {}
    // The event may be null (a cancel sent by another handler's claim).
    virtual void ccTouchCancelled(Touch* touch, TouchEvent* event) {}
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(const std::vector<Touch*>& touches, TouchEvent* event) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>& touches, TouchEvent* event) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>& touches, TouchEvent* event) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>& touches, TouchEvent* event) {}
};

// The touches one handler holds.
class TouchSet {
public:
    bool contains(const Touch* t) const;
    void add(Touch* t);
    void remove(const Touch* t);
    void clear() { touches_.clear(); }
    size_t size() const { return touches_.size(); }
    bool empty() const { return touches_.empty(); }
    const std::vector<Touch*>& touches() const { return touches_; }

private:
    std::vector<Touch*> touches_;
};

class TargetedTouchHandler : public Object {
public:
    TargetedTouchHandler(TargetedTouchDelegate* delegate, int priority, bool swallows);

    TargetedTouchDelegate* getDelegate() const { return delegate_; }
    int getPriority() const { return priority_; }
    bool isSwallowingTouches() const { return swallows_; }
    TouchSet& claimedTouches() { return claimed_; }
    const TouchSet& claimedTouches() const { return claimed_; }
    // Unregistered during the running dispatch; it leaves the list when that ends.
    bool isRemoved() const { return removed_; }

private:
    friend class TouchDispatcher;
    TargetedTouchDelegate* delegate_;
    RefPtr<Object> retained_;  // the delegate, when it is an engine object
    int priority_;
    bool swallows_;
    bool removed_ = false;
    TouchSet claimed_;
};

class StandardTouchHandler : public Object {
public:
    StandardTouchHandler(StandardTouchDelegate* delegate, int priority);
    StandardTouchDelegate* getDelegate() const { return delegate_; }
    int getPriority() const { return priority_; }
    bool isRemoved() const { return removed_; }

private:
    friend class TouchDispatcher;
    StandardTouchDelegate* delegate_;
    RefPtr<Object> retained_;  // the delegate, when it is an engine object
    int priority_;
    bool removed_ = false;
};

struct TouchPoint {
    int id;
    Vec2 location;  // view points (origin top left)
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is already registered changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    // As it will be once the running dispatch (if any) ends.
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    // Targeted handlers in dispatch order (a snapshot that keeps them alive). Handlers
    // removed during the running dispatch are included and say so.
    std::vector<RefPtr<TargetedTouchHandler>> targetedHandlers() const;
    TargetedTouchHandler* findTargetedHandler(const TargetedTouchDelegate* delegate) const;
    size_t targetedHandlerCount() const;
    size_t standardHandlerCount() const;
    bool isDispatching() const { return depth_ > 0; }

    // Off: touches are dropped (the touches in progress are cancelled).
    void setDispatchEvents(bool on);
    bool isDispatchEvents() const { return enabled_; }

    // Entries from the view: locations in view points. Unknown ids in move/end/cancel
    // are ignored; a begin for an id still down first cancels the old touch.
    void handleTouchesBegin(const std::vector<TouchPoint>& points);
    void handleTouchesMove(const std::vector<TouchPoint>& points);
    void handleTouchesEnd(const std::vector<TouchPoint>& points);
    void handleTouchesCancel(const std::vector<TouchPoint>& points);

    // Test entries at a world point (the view point is derived from the window).
    void injectBegan(int id, Vec2 world);
    void injectMoved(int id, Vec2 world);
    void injectEnded(int id, Vec2 world);
    // At the touch's current location.
    void injectCancelled(int id);

    Touch* activeTouch(int id) const;
    size_t activeTouchCount() const { return active_.size(); }

    static constexpr size_t kMaxTouches = 10;

private:
    enum class OpKind { AddTargeted, AddStandard, RemoveTargeted, RemoveStandard };
    struct PendingOp {
        OpKind kind;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallows = false;
    };

    void dispatch(TouchEvent::Phase phase, const std::vector<Touch*>& touches);
    void applyPending();
    void doAddTargeted(TargetedTouchDelegate* d, int priority, bool swallows);
    void doAddStandard(StandardTouchDelegate* d, int priority);
    void doRemoveTargeted(TargetedTouchDelegate* d);
    void doRemoveStandard(StandardTouchDelegate* d);
    void cancelAllActive();
    static Vec2 toWorld(Vec2 view);
    static Vec2 toView(Vec2 world);

    std::vector<RefPtr<TargetedTouchHandler>> targeted_;
    std::vector<RefPtr<StandardTouchHandler>> standard_;
    std::vector<PendingOp> pending_;
    std::map<int, RefPtr<Touch>> active_;
    int depth_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
