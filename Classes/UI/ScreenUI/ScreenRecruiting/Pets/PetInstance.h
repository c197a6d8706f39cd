// The one-at-a-time popups and pages of the pet screens: each keeps its live instance
// (made anew on every opening; forgotten when it goes) and is made by one create that
// runs its init and autoreleases it, or gives null.
#pragma once

#include <utility>

template <class T>
class PetInstance {
public:
    // The instance now alive, else null.
    static T* existing() { return current_; }

    template <class... Args>
    static T* make(Args&&... args) {
        auto* t = new T();
        current_ = t;
        if (!t->init(std::forward<Args>(args)...)) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }

protected:
    PetInstance() = default;
    ~PetInstance() {
        if (current_ && static_cast<PetInstance*>(current_) == this) current_ = nullptr;
    }

private:
    static inline T* current_ = nullptr;
};
