// The share service: registers the application with the share SDK on the Java side,
// starts a share of a text with a link (or of a picture), and relays the Java side's
// success report to whoever started the last share. One shared instance, main thread.
#pragma once

#include <string>

#include "engine/Object.h"

class TMShare {
public:
    static TMShare* shared();
    virtual ~TMShare() = default;
    // Forgets the success target.
    virtual bool init();

    void registerApp(const std::string& appId);
    // The target (retained until the next share) hears the callback on each success.
    void shareLink(const std::string& text, const std::string& link, engine::Object* target,
                   engine::SelCallFunc callback);
    void shareImage(const std::string& first, const std::string& second, const std::string& third,
                    engine::Object* target, engine::SelCallFunc callback);
    // The Java side's "TMShareShareSuccess": calls the last share's target, if any.
    void onShareSuccess();

private:
    TMShare() = default;
    void remember(engine::Object* target, engine::SelCallFunc callback);

    engine::RefPtr<engine::Object> successTarget_;
    engine::SelCallFunc successCallback_ = nullptr;
};
