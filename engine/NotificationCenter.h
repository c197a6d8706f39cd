// The engine's named notices (for example "event_come_to_foreground").
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter* shared();
    // A sender filter of null receives the notice whatever object comes with it. Adding
    // the same target and member function for a notice again changes nothing.
    void addObserver(Object* target, SelCallFuncO sel, const std::string& name, Object* sender = nullptr);
    // Every registration of the target for the notice.
    void removeObserver(Object* target, const std::string& name);
    void removeAllObservers(Object* target);
    // Observers added during a post do not get that post; removed ones no longer do.
    void postNotification(const std::string& name, Object* object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Object* target;
        SelCallFuncO sel;
        std::string name;
        Object* sender;
        bool removed = false;
    };
    std::vector<Observer*> observers_;
    int posting_ = 0;
    void compact();
};

}  // namespace engine
