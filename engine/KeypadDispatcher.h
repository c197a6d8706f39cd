// The device keys: back and menu. Every registered delegate hears each key, in the order
// they registered. Delegates that are engine objects are retained while registered;
// changes made while a key is being delivered take effect after it.
#pragma once

#include <vector>

#include "engine/Object.h"

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    size_t delegateCount() const;

    // True when some delegate heard the key.
    bool dispatchBackKey();
    bool dispatchMenuKey();

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Object> retained;  // the delegate, when it is an engine object
        bool removed = false;
    };
    bool dispatch(bool back);
    void compact();

    std::vector<Entry> entries_;
    std::vector<KeypadDelegate*> pendingAdds_;
    int depth_ = 0;
};

}  // namespace engine
