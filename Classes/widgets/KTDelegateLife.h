// Lets a widget hold a delegate that may go away before the widget does: the delegate
// interfaces of the kit carry a life token, the widget keeps a weak reference to it and
// calls nothing once the delegate has been destroyed.
#pragma once

#include <memory>

class KTDelegateLife {
public:
    KTDelegateLife() = default;
    // A copy is a different delegate with a life of its own.
    KTDelegateLife(const KTDelegateLife&) : token_(std::make_shared<int>(0)) {}
    KTDelegateLife& operator=(const KTDelegateLife&) { return *this; }
    virtual ~KTDelegateLife() = default;

    std::weak_ptr<int> lifeToken() const { return token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// A delegate pointer that reads as null once its delegate is destroyed.
template <class Delegate>
class KTWeakDelegate {
public:
    KTWeakDelegate() = default;
    KTWeakDelegate(Delegate* d) { reset(d); }  // NOLINT: implicit by design
    void reset(Delegate* d = nullptr) {
        ptr_ = d;
        life_ = d ? static_cast<const KTDelegateLife*>(d)->lifeToken() : std::weak_ptr<int>();
    }
    Delegate* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Delegate* operator->() const { return get(); }

private:
    Delegate* ptr_ = nullptr;
    std::weak_ptr<int> life_;
};
