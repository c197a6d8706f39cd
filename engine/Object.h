// Reference-counted objects, the per-frame autorelease pool, member-function callbacks
// and the engine's container objects. All of it is main-thread only.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Node;

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    void release();
    // Hands one reference to the pool; it is given back when the frame ends.
    Object* autorelease();
    unsigned int retainCount() const { return refCount_; }
    bool isSingleReference() const { return refCount_ == 1; }
    // Unique per object for the process, useful in dumps and as a stable sort key.
    unsigned int objectId() const { return id_; }
    // Objects made and not yet freed, for checks that a closed screen let go of its nodes.
    static size_t liveCount();

    // Equality hook used by containers; identity by default.
    virtual bool isEqual(const Object* other) const { return this == other; }

protected:
    // Whether an action manager or scheduler has ever held an entry for this object. Never
    // reset: an object never given one has nothing to stop, pause or resume there.
    bool everScheduled() const { return everScheduled_; }

private:
    friend class ActionManager;
    friend class Scheduler;
    unsigned int refCount_ = 1;
    unsigned int id_;
    bool everScheduled_ = false;
};

// Objects handed out "autoreleased" live until the end of the current frame.
class AutoreleasePool {
public:
    static void add(Object* obj);
    // Releases every pooled reference, including ones added while draining.
    static void drain();
    static size_t pendingCount();
};

// Owning smart pointer over the intrusive count.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Takes over the one reference an object starts with: `auto p = adopt(new T(...));` owns
// it, with no release by hand. Null stays null.
template <class T>
RefPtr<T> adopt(T* fresh) {
    RefPtr<T> owner(fresh);
    if (fresh) fresh->release();
    return owner;
}

// Creates an object with `new`, runs its init, and autoreleases it; null when init fails.
template <class T, class... A>
T* createAutoreleased(A&&... args) {
    T* obj = new T(std::forward<A>(args)...);
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// ---- member-function callbacks -------------------------------------------------------
// A callback is a (target, member pointer) pair. Member pointers of derived classes are
// converted to the base forms below with engine::selector(&Class::method).
using SelCallFunc = void (Object::*)();
using SelCallFuncO = void (Object::*)(Object*);
using SelCallFuncN = void (Object::*)(Node*);
using SelCallFuncND = void (Object::*)(Node*, void*);
using SelSchedule = void (Object::*)(float);
using SelMenuHandler = void (Object::*)(Object*);

template <class T, class R, class... A>
constexpr auto selector(R (T::*f)(A...)) -> R (Object::*)(A...) {
    static_assert(std::is_base_of_v<Object, T>, "callback targets derive from engine::Object");
    return static_cast<R (Object::*)(A...)>(f);
}

// Calls a callback while holding a reference on the target, so a target that releases
// itself inside the call is freed only after the call has returned.
template <class Sel, class... A>
void invokeRetained(Object* target, Sel sel, A&&... args) {
    if (!target || !sel) return;
    target->retain();
    (target->*sel)(std::forward<A>(args)...);
    target->release();
}

// ---- value objects ---------------------------------------------------------------------
class String : public Object {
public:
    explicit String(std::string s = {}) : value_(std::move(s)) {}
    static String* create(const std::string& s);
    static String* createWithFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static String* createWithFormatV(const char* fmt, va_list ap);

    const char* getCString() const { return value_.c_str(); }
    const std::string& str() const { return value_; }
    size_t length() const { return value_.size(); }
    void setString(std::string s) { value_ = std::move(s); }
    int compare(const char* s) const { return value_.compare(s ? s : ""); }
    int intValue() const;
    double doubleValue() const;
    bool boolValue() const;
    bool isEqual(const Object* other) const override;

private:
    std::string value_;
};

template <class V>
class Value : public Object {
public:
    explicit Value(V v = {}) : value_(v) {}
    static Value* create(V v) {
        auto* o = new Value(v);
        o->autorelease();
        return o;
    }
    V getValue() const { return value_; }
    void setValue(V v) { value_ = v; }
    bool isEqual(const Object* other) const override {
        auto* o = dynamic_cast<const Value*>(other);
        return o && o->value_ == value_;
    }

private:
    V value_;
};
using Integer = Value<int>;
using Float = Value<float>;
using Double = Value<double>;
using Bool = Value<bool>;

// Ordered array that holds a reference on each element.
class Array : public Object {
public:
    Array() = default;
    ~Array() override;
    static Array* create();
    static Array* createWithCapacity(size_t n);

    size_t count() const { return items_.size(); }
    Object* objectAtIndex(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    Object* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    void addObject(Object* obj);
    void insertObject(Object* obj, size_t index);
    void removeObjectAtIndex(size_t index);
    void removeObject(Object* obj);  // first occurrence
    void removeLastObject();
    void removeAllObjects();
    bool containsObject(const Object* obj) const;
    // SIZE_MAX when absent.
    size_t indexOfObject(const Object* obj) const;
    void exchangeObjectAtIndex(size_t a, size_t b);

    template <class T>
    T* at(size_t i) const {
        return dynamic_cast<T*>(objectAtIndex(i));
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Object*> items_;
};

// String-keyed dictionary holding a reference on each value; keys keep insertion order.
class Dictionary : public Object {
public:
    Dictionary() = default;
    ~Dictionary() override;
    static Dictionary* create();

    size_t count() const { return entries_.size(); }
    void setObject(Object* obj, const std::string& key);
    Object* objectForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;
    template <class T>
    T* get(const std::string& key) const {
        return dynamic_cast<T*>(objectForKey(key));
    }

private:
    std::vector<std::pair<std::string, Object*>> entries_;
    // Key -> position in entries_, so large trees are not quadratic to build.
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
