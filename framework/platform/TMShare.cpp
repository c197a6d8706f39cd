/*
 * Passes share requests to the Java side by name and relays its success report to the target of
 * the latest share. Both share calls go through remember, so a new share replaces the earlier
 * target.
 */
#include "framework/platform/TMShare.h"

#include "framework/platform/TMJavaBridge.h"

TMShare* TMShare::shared() {
    static TMShare* instance = [] {
        auto* s = new TMShare();
        s->init();
        return s;
    }();
    return instance;
}

bool TMShare::init() {
    successTarget_.reset();
    successCallback_ = nullptr;
    return true;
}

void TMShare::registerApp(const std::string& appId) { cpCallJavaSimple("TMShareRegisterApp", appId); }

void TMShare::remember(engine::Object* target, engine::SelCallFunc callback) {
    successTarget_ = target;
    successCallback_ = callback;
}

void TMShare::shareLink(const std::string& text, const std::string& link, engine::Object* target,
                        engine::SelCallFunc callback) {
    remember(target, callback);
    cpCallJavaSimple("TMShareShareLink", TMBridgeJoin({text, link}));
}

void TMShare::shareImage(const std::string& first, const std::string& second, const std::string& third,
                         engine::Object* target, engine::SelCallFunc callback) {
    remember(target, callback);
    cpCallJavaSimple("TMShareShareImage", TMBridgeJoin({first, second, third}));
}

// The target is not cleared after the call, so a repeated report reaches it again; before the
// first share there is none and nothing happens.
void TMShare::onShareSuccess() {
    if (successTarget_) engine::invokeRetained(successTarget_.get(), successCallback_);
}
