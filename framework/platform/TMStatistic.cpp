/*
 * Forwards analytics events and configuration requests to the Java side, and holds the one target
 * to call when runUpdateCallback runs.
 */
#include "framework/platform/TMStatistic.h"

#include "framework/TMUtils.h"
#include "framework/platform/TMJavaBridge.h"

TMStatistic* TMStatistic::shared() {
    static TMStatistic* instance = [] {
        auto* s = new TMStatistic();
        s->init();
        return s;
    }();
    return instance;
}

void TMStatistic::startWithAppKey(const std::string& appKey, const std::string& channelId) {
    appKey_ = appKey;
    channelId_ = channelId;
}

void TMStatistic::logEvent(const std::string& event) { cpCallJavaSimple("AnalyticsLog", event); }

void TMStatistic::logEvent(const std::string& event, const std::string& label) {
    cpCallJavaSimple("AnalyticsLog", TMBridgeJoin({event, label}));
}

void TMStatistic::updateConfigParams(engine::Object* target, engine::SelCallFuncO callback) {
    updateTarget_ = target;
    updateCallback_ = callback;
    // Stored before the Java call, so the flag already matches the new target and callback when
    // the update is requested.
    gHasUpdateCallback.store(target && callback);
    cpCallJavaSimple("AnalyticsUpdateConfig", "");
}

const char* TMStatistic::getConfigParam(const std::string& name) {
    const std::string answer = cpCallJavaSimple("AnalyticsGetConfigParam", name);
    // The answer is a local string that dies on return, so its own c_str() cannot be handed out;
    // appending an empty text leaves the content unchanged.
    return TMStringByAppending(answer.c_str(), "");
}

void TMStatistic::runUpdateCallback() {
    if (updateTarget_ && updateCallback_) engine::invokeRetained(updateTarget_.get(), updateCallback_, nullptr);
}
