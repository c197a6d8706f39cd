// The in-process message bus: integer ids, observers called synchronously with the
// posted object. Main thread only.
//
// Re-entrancy: while a post runs, registrations wait until the outermost post ends, and
// an unregistered observer is skipped from that moment on (the table is changed when the
// next outermost post begins). The bus never retains, releases or reads the posted object
// (it may be a small integer carried as a pointer); targets are not retained either, so
// observers unregister before they go.
#pragma once

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "framework/KTShared.h"

struct MessageHandler {
    int msgId = 0;
    engine::Object* target = nullptr;
    engine::SelCallFuncO selector = nullptr;

    bool same(const MessageHandler& o) const {
        return msgId == o.msgId && target == o.target && selector == o.selector;
    }
};

class TMMessageManager : public engine::Object, public KTShared<TMMessageManager> {
public:
    // Made on first use (init called directly, the delayed list empty); never destroyed.
    using KTShared<TMMessageManager>::shared;
    virtual bool init();

    void registerObserver(int id, engine::Object* target, engine::SelCallFuncO selector);
    void unregisterObserver(int id, engine::Object* target, engine::SelCallFuncO selector);
    // Convenience for a handler of the target's own class.
    template <class T>
    void registerObserver(int id, T* target, void (T::*handler)(engine::Object*)) {
        registerObserver(id, static_cast<engine::Object*>(target), engine::selector(handler));
    }
    template <class T>
    void unregisterObserver(int id, T* target, void (T::*handler)(engine::Object*)) {
        unregisterObserver(id, static_cast<engine::Object*>(target), engine::selector(handler));
    }

    void postMessage(int id, engine::Object* object = nullptr);

    void postDelayMessage(int id, engine::Object* object = nullptr);
    // Posts the stored messages in order, including ones stored while it runs; empty after.
    void flushDelayedMessage();
    bool isMessageDelayed(int id) const;
    void removeDelayedMessage(int id);

    // Registered observers of the id (pending removals not yet applied included).
    size_t observerCount(int id) const;
    size_t delayedCount() const { return delayed_.size(); }

    bool _isInRemovQueue(const MessageHandler& h) const;
    void _removeObserverReal(int id, const MessageHandler& h);

private:
    friend class KTShared<TMMessageManager>;
    TMMessageManager() = default;

    std::map<int, std::vector<MessageHandler>> observers_;
    int dispatchDepth_ = 0;
    std::vector<MessageHandler> pendingAdds_;
    std::vector<MessageHandler> pendingRemoves_;
    std::deque<std::pair<int, engine::Object*>> delayed_;
};
