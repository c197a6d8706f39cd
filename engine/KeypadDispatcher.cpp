/*
 * Delivers the back and menu keys to delegates in registration order and lets handlers register or
 * unregister during delivery. While depth_ is above zero, additions wait in pendingAdds_ and
 * removals only mark their entry; when the outermost dispatch ends, compact applies both.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

KeypadDispatcher::~KeypadDispatcher() = default;

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (!d || isRegistered(d)) return;
    if (depth_ > 0) {
        pendingAdds_.push_back(d);
        return;
    }
    // The cast gives null for a delegate that is not an Object; nothing retains it, so it must be
    // removed before it is destroyed.
    entries_.push_back({d, dynamic_cast<Object*>(d)});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    pendingAdds_.erase(std::remove(pendingAdds_.begin(), pendingAdds_.end(), d), pendingAdds_.end());
    // Marked, not erased, because a running dispatch walks entries_ by index.
    for (auto& e : entries_)
        if (e.delegate == d) e.removed = true;
    if (depth_ == 0) compact();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* d) const {
    for (const auto& e : entries_)
        if (e.delegate == d && !e.removed) return true;
    return std::find(pendingAdds_.begin(), pendingAdds_.end(), d) != pendingAdds_.end();
}

size_t KeypadDispatcher::delegateCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void KeypadDispatcher::compact() {
    // Released last, after the pending adds: a release may free a delegate.
    std::vector<RefPtr<Object>> toRelease;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->removed) {
            toRelease.push_back(std::move(it->retained));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    auto adds = std::move(pendingAdds_);
    pendingAdds_.clear();
    // depth_ is 0 here, so these go straight into entries_ and are not queued again.
    for (KeypadDelegate* d : adds) addDelegate(d);
}

bool KeypadDispatcher::dispatch(bool back) {
    ++depth_;
    bool heard = false;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        KeypadDelegate* d = entries_[i].delegate;
        const RefPtr<Object> hold = entries_[i].retained;  // the delegate may unregister itself
        // Counts as heard even when the delegate keeps the empty default handler.
        heard = true;
        if (back) d->keyBackClicked();
        else d->keyMenuClicked();
    }
    --depth_;
    if (depth_ == 0) compact();
    return heard;
}

bool KeypadDispatcher::dispatchBackKey() { return dispatch(true); }
bool KeypadDispatcher::dispatchMenuKey() { return dispatch(false); }

}  // namespace engine
