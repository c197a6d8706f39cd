#include "framework/TMMessageManager.h"

#include <algorithm>

bool TMMessageManager::init() {
    observers_.clear();
    pendingAdds_.clear();
    pendingRemoves_.clear();
    delayed_.clear();
    dispatchDepth_ = 0;
    return true;
}

void TMMessageManager::registerObserver(int id, engine::Object* target, engine::SelCallFuncO selector) {
    MessageHandler h{id, target, selector};
    if (dispatchDepth_ > 0) {
        pendingAdds_.push_back(h);
        return;
    }
    observers_[id].push_back(h);
}

void TMMessageManager::unregisterObserver(int id, engine::Object* target, engine::SelCallFuncO selector) {
    MessageHandler h{id, target, selector};
    if (dispatchDepth_ > 0) {
        pendingRemoves_.push_back(h);
        return;
    }
    _removeObserverReal(id, h);
}

bool TMMessageManager::_isInRemovQueue(const MessageHandler& h) const {
    return std::any_of(pendingRemoves_.begin(), pendingRemoves_.end(),
                       [&](const MessageHandler& r) { return r.same(h); });
}

void TMMessageManager::_removeObserverReal(int id, const MessageHandler& h) {
    auto it = observers_.find(id);
    if (it == observers_.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const MessageHandler& o) {
        return o.target == h.target && o.selector == h.selector;
    });
    if (found != list.end()) list.erase(found);
    if (list.empty()) observers_.erase(it);
}

void TMMessageManager::postMessage(int id, engine::Object* object) {
    ++dispatchDepth_;
    const bool outermost = dispatchDepth_ == 1;
    if (outermost) {
        std::vector<MessageHandler> removes;
        removes.swap(pendingRemoves_);
        for (const auto& r : removes) _removeObserverReal(r.msgId, r);
    }

    // The table does not change while any post runs, so the list stays valid.
    auto it = observers_.find(id);
    if (it != observers_.end()) {
        const auto& list = it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            const MessageHandler h = list[i];
            if (_isInRemovQueue(h)) continue;
            engine::invokeRetained(h.target, h.selector, object);
        }
    }

    if (outermost) {
        std::vector<MessageHandler> adds;
        adds.swap(pendingAdds_);
        for (const auto& a : adds) observers_[a.msgId].push_back(a);
    }
    --dispatchDepth_;
}

void TMMessageManager::postDelayMessage(int id, engine::Object* object) { delayed_.emplace_back(id, object); }

void TMMessageManager::flushDelayedMessage() {
    // One at a time from the front: messages stored meanwhile are posted by this flush, and
    // a nested flush or a removal during the flush posts nothing twice.
    while (!delayed_.empty()) {
        auto m = delayed_.front();
        delayed_.pop_front();
        postMessage(m.first, m.second);
    }
}

bool TMMessageManager::isMessageDelayed(int id) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& m) { return m.first == id; });
}

void TMMessageManager::removeDelayedMessage(int id) {
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [&](const auto& m) { return m.first == id; }),
                   delayed_.end());
}

size_t TMMessageManager::observerCount(int id) const {
    auto it = observers_.find(id);
    return it == observers_.end() ? 0 : it->second.size();
}
