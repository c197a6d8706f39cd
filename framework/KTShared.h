// The one accessor of the reply models and feature singletons: shared() creates the
// instance on first use and hands out that same instance from then on.
//
//   class ReturnTaskData : public KTShared<ReturnTaskData> {
//   public:
//       bool init() override;          // any virtual or plain init returning bool
//       Json::Value taskJson;          // members start empty by their own initialisers
//   };
//   ReturnTaskData::shared()->taskJson ...
//
// Creation: construct (base, then members in their empty state), store the instance,
// then call init, whose result is ignored. Storing before init lets init, and everything
// it calls, reach the instance through shared() instead of making a second one.
//
// Models live for the whole run. A screen singleton (an engine node kept by its parent
// while shown) uses KTSharedScreen: it is autoreleased after init, and when the engine
// destroys it the instance is forgotten, so the next shared() builds a fresh screen.
// Main thread only.
#pragma once

enum class KTSharedKind { Model, Screen };

template <class T, KTSharedKind Kind = KTSharedKind::Model>
class KTShared {
public:
    static T* shared() {
        if (instance_) return instance_;
        T* created = new T();
        instance_ = created;
        self_ = created;
        created->init();
        if constexpr (Kind == KTSharedKind::Screen) created->autorelease();
        return instance_;
    }
    // The instance if it exists; never creates one.
    static T* existing() { return instance_; }

protected:
    KTShared() = default;
    ~KTShared() {
        // The base's own address is compared: T is already gone when this runs.
        if (self_ == this) {
            instance_ = nullptr;
            self_ = nullptr;
        }
    }
    KTShared(const KTShared&) = delete;
    KTShared& operator=(const KTShared&) = delete;

private:
    static inline T* instance_ = nullptr;
    static inline KTShared* self_ = nullptr;
};

template <class T>
using KTSharedScreen = KTShared<T, KTSharedKind::Screen>;
