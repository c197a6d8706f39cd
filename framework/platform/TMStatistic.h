// The front of the analytics SDK on the Java side: named events and online parameters
// (values the analytics service hands the application at run time). Only channels this
// build never constructs read the parameters. One shared instance, main thread, except
// hasUpdateCallback.
#pragma once

#include <atomic>
#include <string>

#include "engine/Object.h"

class TMStatistic {
public:
    static TMStatistic* shared();
    virtual ~TMStatistic() = default;
    virtual bool init() { return true; }

    // Records the two texts; sends nothing.
    void startWithAppKey(const std::string& appKey, const std::string& channelId);
    void logEvent(const std::string& event);
    void logEvent(const std::string& event, const std::string& label);
    // Asks the service for fresh parameters; when the Java side reports them
    // ("UpdateConfigSuccess"), the callback runs on a later frame with a null argument.
    // The target is held until the next call.
    void updateConfigParams(engine::Object* target, engine::SelCallFuncO callback);
    // The parameter's value, cut to 255 bytes; empty when the service has none. The text
    // is autoreleased (valid until the end of the frame).
    const char* getConfigParam(const std::string& name);

    // Any thread: whether updateConfigParams has recorded a callback.
    static bool hasUpdateCallback() { return gHasUpdateCallback.load(); }
    // Main thread: calls the recorded callback, if any.
    void runUpdateCallback();

    const std::string& appKey() const { return appKey_; }
    const std::string& channelId() const { return channelId_; }

private:
    TMStatistic() = default;
    static inline std::atomic<bool> gHasUpdateCallback{false};

    engine::RefPtr<engine::Object> updateTarget_;
    engine::SelCallFuncO updateCallback_ = nullptr;
    std::string appKey_;
    std::string channelId_;
};
