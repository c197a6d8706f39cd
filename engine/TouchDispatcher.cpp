/*
 * Turns finger events into delegate calls. The handle functions match each finger id to a Touch in
 * active_ and pass the batch to dispatch(), which offers the touches one by one to the targeted
 * handlers, in priority order, and then gives those not swallowed to the standard handlers as a
 * group. While a dispatch runs (depth_ above 0), the handler lists do not change: removals mark
 * handlers and are queued in pending_ together with additions. The outermost dispatch applies the
 * queue when it ends. Callbacks may therefore register, remove or start another dispatch.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {

namespace {

// Index where a new handler of this priority goes: before every handler of the same or
// a higher number, so among equals the newest comes first.
template <class H>
size_t insertionIndex(const std::vector<RefPtr<H>>& list, int priority) {
    // With priorities -1, 0, 0, 5, a new 0 goes to index 1, ahead of both older zeros.
    size_t i = 0;
    while (i < list.size() && list[i]->getPriority() < priority) ++i;
    return i;
}

}  // namespace

// ---- TouchSet -------------------------------------------------------------------------------
bool TouchSet::contains(const Touch* t) const {
    return std::find(touches_.begin(), touches_.end(), t) != touches_.end();
}
void TouchSet::add(Touch* t) {
    // Null and touches already in the set are ignored, so a single remove() is enough to end a
    // claim.
    if (t && !contains(t)) touches_.push_back(t);
}
void TouchSet::remove(const Touch* t) {
    touches_.erase(std::remove(touches_.begin(), touches_.end(), t), touches_.end());
}

// ---- handlers -------------------------------------------------------------------------------
TargetedTouchHandler::TargetedTouchHandler(TargetedTouchDelegate* delegate, int priority, bool swallows)
    : delegate_(delegate), retained_(dynamic_cast<Object*>(delegate)), priority_(priority), swallows_(swallows) {}

// The cast looks for an Object behind the delegate interface. A delegate that is not an Object
// leaves retained_ null: nothing here keeps it alive, so its owner must remove it before
// destroying it.
StandardTouchHandler::StandardTouchHandler(StandardTouchDelegate* delegate, int priority)
    : delegate_(delegate), retained_(dynamic_cast<Object*>(delegate)), priority_(priority) {}

// ---- registration ---------------------------------------------------------------------------
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows) {
    if (!d) return;
    if (depth_ > 0) {
        // A delegate added during a dispatch gets no calls from that dispatch; it joins the list
        // once the queue is applied.
        pending_.push_back({OpKind::AddTargeted, d, nullptr, priority, swallows});
        return;
    }
    doAddTargeted(d, priority, swallows);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    if (!d) return;
    if (depth_ > 0) {
        pending_.push_back({OpKind::AddStandard, nullptr, d, priority, false});
        return;
    }
    doAddStandard(d, priority);
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* d) {
    if (!d) return;
    if (depth_ > 0) {
        // The mark works at once: dispatch() walks copies of the list, but these share the handler
        // objects, so a handler removed by one callback is skipped for the rest of the pass.
        for (auto& h : targeted_)
            if (h->delegate_ == d) h->removed_ = true;
        // An add asked for earlier in this dispatch is dropped: the delegate may be gone by
        // the time the queue is applied (a screen built and replaced by one tap).
        std::erase_if(pending_, [d](const auto& op) { return op.kind == OpKind::AddTargeted && op.targeted == d; });
        // Queued even if an add was just dropped, because the handlers marked above still have to
        // be taken out of the list. "On then off" thus leaves just the removal.
        pending_.push_back({OpKind::RemoveTargeted, d, nullptr, 0, false});
        return;
    }
    doRemoveTargeted(d);
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* d) {
    if (!d) return;
    if (depth_ > 0) {
        for (auto& h : standard_)
            if (h->delegate_ == d) h->removed_ = true;
        // As for targeted delegates, an add that is still waiting must not outlive the request to
        // remove its delegate.
        std::erase_if(pending_, [d](const auto& op) { return op.kind == OpKind::AddStandard && op.standard == d; });
        pending_.push_back({OpKind::RemoveStandard, nullptr, d, 0, false});
        return;
    }
    doRemoveStandard(d);
}

void TouchDispatcher::removeAllDelegates() {
    if (depth_ > 0) {
        for (auto& h : targeted_) {
            h->removed_ = true;
            pending_.push_back({OpKind::RemoveTargeted, h->delegate_, nullptr, 0, false});
        }
        for (auto& h : standard_) {
            h->removed_ = true;
            pending_.push_back({OpKind::RemoveStandard, nullptr, h->delegate_, 0, false});
        }
        return;
    }
    // Release outside the vectors: a delegate's destructor may call back in here.
    auto t = std::move(targeted_);
    auto s = std::move(standard_);
    targeted_.clear();
    standard_.clear();
}

void TouchDispatcher::doAddTargeted(TargetedTouchDelegate* d, int priority, bool swallows) {
    // A second add for a registered delegate is ignored: its first priority and swallow setting
    // stay. To change them this way, remove the delegate first.
    for (auto& h : targeted_)
        if (h->delegate_ == d && !h->removed_) return;
    auto h = adopt(new TargetedTouchHandler(d, priority, swallows));
    targeted_.insert(targeted_.begin() + static_cast<std::ptrdiff_t>(insertionIndex(targeted_, priority)), h);
}

void TouchDispatcher::doAddStandard(StandardTouchDelegate* d, int priority) {
    for (auto& h : standard_)
        if (h->delegate_ == d && !h->removed_) return;
    auto h = adopt(new StandardTouchHandler(d, priority));
    standard_.insert(standard_.begin() + static_cast<std::ptrdiff_t>(insertionIndex(standard_, priority)), h);
}

void TouchDispatcher::doRemoveTargeted(TargetedTouchDelegate* d) {
    // Keeps the erased handlers alive until the function returns. Letting go of a handler may
    // destroy its delegate, whose destructor may call back into the dispatcher; by then the loop
    // is over and the list is consistent.
    std::vector<RefPtr<TargetedTouchHandler>> gone;
    for (auto it = targeted_.begin(); it != targeted_.end();) {
        if ((*it)->delegate_ == d) {
            gone.push_back(*it);
            it = targeted_.erase(it);
        } else {
            ++it;
        }
    }
}

void TouchDispatcher::doRemoveStandard(StandardTouchDelegate* d) {
    // Delays the release until after the loop, for the same reason as in doRemoveTargeted().
    std::vector<RefPtr<StandardTouchHandler>> gone;
    for (auto it = standard_.begin(); it != standard_.end();) {
        if ((*it)->delegate_ == d) {
            gone.push_back(*it);
            it = standard_.erase(it);
        } else {
            ++it;
        }
    }
}

void TouchDispatcher::applyPending() {
    // Operations are applied in the order they were asked for, so "off then on" inside one
    // dispatch leaves the delegate registered again.
    while (!pending_.empty()) {
        // The batch is moved out first, so an operation queued while it is being applied cannot
        // disturb the inner loop; the outer loop picks it up in the next round.
        auto ops = std::move(pending_);
        pending_.clear();
        for (const auto& op : ops) {
            switch (op.kind) {
            case OpKind::AddTargeted: doAddTargeted(op.targeted, op.priority, op.swallows); break;
            case OpKind::AddStandard: doAddStandard(op.standard, op.priority); break;
            // A removal only compares the address, so it works even if the delegate has been
            // destroyed since. An add uses the object itself, so its delegate must still exist.
            case OpKind::RemoveTargeted: doRemoveTargeted(op.targeted); break;
            case OpKind::RemoveStandard: doRemoveStandard(op.standard); break;
            }
        }
    }
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* d) const {
    // Starts from the live handlers and replays the queue in order, which gives the state after
    // the dispatch. A delegate switched off and on again in one callback goes from false to true.
    bool registered = false;
    for (auto& h : targeted_)
        if (h->delegate_ == d && !h->removed_) registered = true;
    for (const auto& op : pending_) {
        if (op.targeted != d) continue;
        if (op.kind == OpKind::AddTargeted) registered = true;
        if (op.kind == OpKind::RemoveTargeted) registered = false;
    }
    return registered;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* d) const {
    bool registered = false;
    for (auto& h : standard_)
        if (h->delegate_ == d && !h->removed_) registered = true;
    // The last queued operation for this delegate decides, as it will in applyPending().
    for (const auto& op : pending_) {
        if (op.standard != d) continue;
        if (op.kind == OpKind::AddStandard) registered = true;
        if (op.kind == OpKind::RemoveStandard) registered = false;
    }
    return registered;
}

std::vector<RefPtr<TargetedTouchHandler>> TouchDispatcher::targetedHandlers() const { return targeted_; }

TargetedTouchHandler* TouchDispatcher::findTargetedHandler(const TargetedTouchDelegate* d) const {
    // Adds still in the queue are not found here, although isRegistered() already answers true for
    // them.
    for (auto& h : targeted_)
        if (h->delegate_ == d && !h->removed_) return h.get();
    return nullptr;
}

size_t TouchDispatcher::targetedHandlerCount() const {
    // Removed handlers stop counting as soon as they are marked; queued adds count only once
    // applied.
    return static_cast<size_t>(std::count_if(targeted_.begin(), targeted_.end(), [](auto& h) { return !h->removed_; }));
}

size_t TouchDispatcher::standardHandlerCount() const {
    return static_cast<size_t>(std::count_if(standard_.begin(), standard_.end(), [](auto& h) { return !h->removed_; }));
}

// ---- dispatch -------------------------------------------------------------------------------
void TouchDispatcher::dispatch(TouchEvent::Phase phase, const std::vector<Touch*>& touches) {
    // The handle functions may pass an empty batch, for example when no finger id was known; no
    // delegate is called then.
    if (touches.empty()) return;
    ++depth_;
    auto event = adopt(new TouchEvent(phase));
    const bool finishing = phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled;
    const auto handlers = targeted_;
    std::vector<Touch*> unswallowed;
    for (Touch* touch : touches) {
        // Holds the touch while callbacks run, since one of them may drop other references to it.
        RefPtr<Touch> keep(touch);
        bool swallowed = false;
        for (const auto& h : handlers) {
            // Tested before each call rather than once, because an earlier callback in this pass
            // may have removed this handler.
            if (h->removed_) continue;
            RefPtr<Object> hold(h->retained_);  // kept while it is called
            if (phase == TouchEvent::Phase::Began) {
                // Returning true claims the touch. A handler that returns false gets none of this
                // touch's later targeted calls.
                if (!h->delegate_->ccTouchBegan(touch, event.get())) continue;
                h->claimed_.add(touch);
            } else {
                if (!h->claimed_.contains(touch)) continue;
                switch (phase) {
                case TouchEvent::Phase::Moved: h->delegate_->ccTouchMoved(touch, event.get()); break;
                case TouchEvent::Phase::Ended: h->delegate_->ccTouchEnded(touch, event.get()); break;
                default: h->delegate_->ccTouchCancelled(touch, event.get()); break;
                }
                // Dropped after the callback, so the claim still stands while the delegate handles
                // the end.
                if (finishing) h->claimed_.remove(touch);
            }
            // Only a handler that took the touch gets this far. If it swallows, the handlers after
            // it and the standard delegates miss this event; if not, the touch goes on and further
            // handlers may claim it too.
            if (h->swallows_) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    // Standard delegates have no claims and get one call per batch. With two fingers down and one
    // swallowed, the list holds just the other.
    if (!unswallowed.empty()) {
        const auto standard = standard_;
        for (const auto& h : standard) {
            if (h->removed_) continue;
            RefPtr<Object> hold(h->retained_);  // kept while it is called
            switch (phase) {
            case TouchEvent::Phase::Began: h->delegate_->ccTouchesBegan(unswallowed, event.get()); break;
            case TouchEvent::Phase::Moved: h->delegate_->ccTouchesMoved(unswallowed, event.get()); break;
            case TouchEvent::Phase::Ended: h->delegate_->ccTouchesEnded(unswallowed, event.get()); break;
            case TouchEvent::Phase::Cancelled: h->delegate_->ccTouchesCancelled(unswallowed, event.get()); break;
            }
        }
    }
    // Clears claims the loop did not reach, such as those of a handler marked removed during the
    // touch. The callers keep the touches alive until dispatch() returns, so the pointers are
    // still valid here.
    if (finishing)
        for (Touch* touch : touches)
            for (const auto& h : targeted_) h->claimed_.remove(touch);
    --depth_;
    // A nested dispatch leaves the queue alone, because the outer one is still at work on its
    // handlers.
    if (depth_ == 0) applyPending();
}

Vec2 TouchDispatcher::toWorld(Vec2 view) { return Director::shared()->convertToGL(view); }
Vec2 TouchDispatcher::toView(Vec2 world) { return Director::shared()->convertToUI(world); }

void TouchDispatcher::handleTouchesBegin(const std::vector<TouchPoint>& points) {
    if (!enabled_) return;
    std::vector<RefPtr<Touch>> began;
    for (const auto& p : points) {
        auto it = active_.find(p.id);
        if (it != active_.end()) {
            // The platform lost the end of this finger: finish it before it starts again.
            RefPtr<Touch> stale = it->second;
            // Taken out of active_ before the callbacks, which then no longer find the old touch
            // under this id; the local reference keeps it alive.
            active_.erase(it);
            dispatch(TouchEvent::Phase::Cancelled, {stale.get()});
        }
        // A finger above the limit gets no Touch, so its later moves and end find no id and are
        // ignored too.
        if (active_.size() >= kMaxTouches) continue;
        auto t = adopt(new Touch(p.id));
        t->setLocation(p.location, toWorld(p.location));
        active_[p.id] = t;
        began.push_back(t);
    }
    std::vector<Touch*> raw;
    // dispatch() takes plain pointers; the references in began keep the touches alive until it
    // returns, whatever the callbacks do to active_.
    for (auto& t : began) raw.push_back(t.get());
    dispatch(TouchEvent::Phase::Began, raw);
}

void TouchDispatcher::handleTouchesMove(const std::vector<TouchPoint>& points) {
    if (!enabled_) return;
    std::vector<RefPtr<Touch>> moved;
    for (const auto& p : points) {
        auto it = active_.find(p.id);
        // Ids without an active touch are skipped, for example fingers refused at the limit or
        // cancelled earlier.
        if (it == active_.end()) continue;
        it->second->setLocation(p.location, toWorld(p.location));
        moved.push_back(it->second);
    }
    std::vector<Touch*> raw;
    for (auto& t : moved) raw.push_back(t.get());
    dispatch(TouchEvent::Phase::Moved, raw);
}

void TouchDispatcher::handleTouchesEnd(const std::vector<TouchPoint>& points) {
    if (!enabled_) return;
    std::vector<RefPtr<Touch>> ended;
    for (const auto& p : points) {
        auto it = active_.find(p.id);
        if (it == active_.end()) continue;
        // Updated before the dispatch, so the Ended callbacks see the final point, with the one
        // before it as the previous location.
        it->second->setLocation(p.location, toWorld(p.location));
        ended.push_back(it->second);
        // Inside the callbacks the id is already free: activeTouch() returns null for it, and a
        // new touch may begin under it.
        active_.erase(it);
    }
    std::vector<Touch*> raw;
    for (auto& t : ended) raw.push_back(t.get());
    dispatch(TouchEvent::Phase::Ended, raw);
}

// Unlike the other three handle functions, this one does not test enabled_, so touches can be
// cancelled while dispatching is off.
void TouchDispatcher::handleTouchesCancel(const std::vector<TouchPoint>& points) {
    std::vector<RefPtr<Touch>> cancelled;
    for (const auto& p : points) {
        auto it = active_.find(p.id);
        if (it == active_.end()) continue;
        it->second->setLocation(p.location, toWorld(p.location));
        cancelled.push_back(it->second);
        active_.erase(it);
    }
    std::vector<Touch*> raw;
    for (auto& t : cancelled) raw.push_back(t.get());
    dispatch(TouchEvent::Phase::Cancelled, raw);
}

void TouchDispatcher::cancelAllActive() {
    // The points are collected first because handleTouchesCancel() erases from active_, which must
    // not happen while it is being walked. Each touch is cancelled at its last known location.
    std::vector<TouchPoint> points;
    for (auto& [id, t] : active_) points.push_back({id, t->getLocationInView()});
    handleTouchesCancel(points);
}

void TouchDispatcher::setDispatchEvents(bool on) {
    // Only a change from on to off cancels. It comes before the flag is cleared, so delegates hear
    // the end of the touches they claimed instead of waiting for events that are now ignored.
    if (enabled_ && !on) cancelAllActive();
    enabled_ = on;
}

// World points are turned into view points first, so injected touches take the same path as the
// platform's, conversion back to world included.
void TouchDispatcher::injectBegan(int id, Vec2 world) { handleTouchesBegin({{id, toView(world)}}); }
void TouchDispatcher::injectMoved(int id, Vec2 world) { handleTouchesMove({{id, toView(world)}}); }
void TouchDispatcher::injectEnded(int id, Vec2 world) { handleTouchesEnd({{id, toView(world)}}); }
void TouchDispatcher::injectCancelled(int id) {
    // An id without an active touch does nothing.
    if (Touch* t = activeTouch(id)) handleTouchesCancel({{id, t->getLocationInView()}});
}

// The pointer is borrowed: active_ gives up its reference when the finger ends or is cancelled, so
// a caller that keeps the touch longer must retain it.
Touch* TouchDispatcher::activeTouch(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.get();
}

}  // namespace engine
