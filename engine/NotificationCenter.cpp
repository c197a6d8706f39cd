/*
 * Delivers named notices to member-function callbacks from one process-wide list of registrations.
 * Removing a registration only marks its entry; compact frees marked entries once no post is
 * running. Callbacks can therefore add or remove registrations, or post again, while the list is
 * being walked.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::shared() {
    static NotificationCenter* c = new NotificationCenter();
    return c;
}

void NotificationCenter::addObserver(Object* target, SelCallFuncO sel, const std::string& name, Object* sender) {
    // A registration is its target and member function: one target may answer a notice
    // with two of its functions, but the same function is registered once.
    for (Observer* o : observers_)
        if (!o->removed && o->target == target && o->sel == sel && o->name == name) return;
    // The target is kept as a bare pointer with no retain, so it must be unregistered before it is
    // freed.
    observers_.push_back(new Observer{target, sel, name, sender});
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    for (Observer* o : observers_)
        if (o->target == target && o->name == name) o->removed = true;
    compact();
}

void NotificationCenter::removeAllObservers(Object* target) {
    for (Observer* o : observers_)
        if (o->target == target) o->removed = true;
    compact();
}

void NotificationCenter::compact() {
    // Nested posts raise the counter to 2 or more, and entries are freed only after the outermost
    // brings it back to 0.
    if (posting_) return;
    auto it = std::remove_if(observers_.begin(), observers_.end(), [](Observer* o) {
        if (!o->removed) return false;
        delete o;
        return true;
    });
    observers_.erase(it, observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    ++posting_;
    // Fixing the count first leaves entries appended by a callback for the next post. Indexing
    // also stays valid when such an append reallocates the vector.
    const size_t n = observers_.size();
    for (size_t i = 0; i < n; ++i) {
        Observer* o = observers_[i];
        if (o->removed || o->name != name) continue;
        if (o->sender && o->sender != object) continue;
        invokeRetained(o->target, o->sel, object);
    }
    --posting_;
    compact();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](Observer* o) { return !o->removed && o->name == name; }));
}

}  // namespace engine
