// The platform object: the one entry to the distribution channel's SDK (channel login,
// version check, payment, forum and account pages), and the delegate that hears the
// results arriving later. The build's channel object is made by TMPlatform::shared() and
// lives for the run; every operation runs on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"

// The channel type: 12 for the Android base, 13-43 for the channel classes.
using TMPlatformType = int32_t;

// Passed to onPlatformLoginSuccess and onPlatformLoginFail.
enum TMPlatformLoginResult : int32_t {
    TMPlatformLoginResultLoggedIn = 0,  // nothing sends it; read as 2
    TMPlatformLoginResultSuccess = 2,
    TMPlatformLoginResultFail = 3,
    TMPlatformLoginResultFailOther = 4,  // nothing sends it; read as 3
    // A cancel, although it arrives through onPlatformLoginSuccess.
    TMPlatformLoginResultCancel = 5,
};

// Passed to onPlatformUpdateVersion.
enum TMPlatformVersionUpdateResult : int32_t {
    TMPlatformVersionUpToDate = 0,
    TMPlatformVersionUpToDateOther = 1,        // nothing sends it; read as 0
    TMPlatformVersionUpdateRequiredOther = 2,  // nothing sends it; read as 3
    TMPlatformVersionUpdateRequired = 3,
};

// The listener of the channel's results; the login screen is the only one. A delegate
// that goes away unregisters itself first (setPlatformDelegate(nullptr)): the platform
// object keeps a plain pointer.
class TMPlatformDelegate {
public:
    virtual void onPlatformInited() = 0;
    virtual void onPlatformGotAuthCode(const std::string& code) = 0;
    virtual void onPlatformSendSid(const std::string& sessionId) = 0;
    virtual void onPlatformSendYKSession(const std::string& session) = 0;
    virtual void onSendTWCode(const std::string& code) = 0;
    virtual void onPlatformSendLxST(const std::string& token) = 0;
    virtual void onPlatformSendQOVAuth(const std::string& authorisation) = 0;
    virtual void onPlatformSendPIPAInfo(const std::string& info) = 0;
    virtual void onPlatformSendKYToken(const std::string& token) = 0;
    virtual void onPlatformSendPPToken(const std::string& token) = 0;
    virtual void onPlatformSendX7Token(const std::string& token) = 0;
    virtual void onPlatformSendAndX7Token(const std::string& token, int kind) = 0;
    virtual void onPlatformUserLogOut() = 0;
    virtual void onPlatformLoginSuccess(TMPlatformLoginResult result) = 0;
    virtual void onPlatformLoginFail(TMPlatformLoginResult result) = 0;
    virtual void onPlatformLeavePlatform() = 0;
    virtual void onPlatformSessionInvalid() = 0;
    virtual void onPlatformUpdateVersion(TMPlatformVersionUpdateResult result) = 0;
    // All empty in this build; the credit itself comes from the game server.
    virtual void onPlatformBuyGoodSuccess(const std::string& first, const std::string& second, const std::string& third,
                                          void* context) = 0;
    virtual void onPlatformBuyGoodFail() = 0;
    virtual void onSDKOriginLogin(const std::string& userName, const std::string& password) = 0;

protected:
    // Never deleted through this interface.
    ~TMPlatformDelegate() = default;
};

class TMPlatformImpl : public engine::Object {
public:
    void setPlatformDelegate(TMPlatformDelegate* delegate) { delegate_ = delegate; }
    TMPlatformDelegate* getPlatformDelegate() const { return delegate_; }
    // Login state 1 or 2.
    bool isLogined();

    // ---- every channel implements these ----------------------------------------------
    virtual bool init() = 0;
    virtual TMPlatformType getPlatformType() = 0;
    virtual std::string getUserID() = 0;
    virtual int getUserBalance() = 0;
    virtual std::string getUserNickName() = 0;
    virtual void setAppIdAndKey(const std::string& appId, const std::string& appKey) = 0;
    virtual void setIsDebugMode(bool debug) = 0;
    virtual void login(bool flag) = 0;
    // The Java side's answer as a number: 1 and 2 mean logged in; 0 when it gives none.
    virtual int getLoginState() = 0;
    virtual void guestRegister() = 0;
    virtual void logout() = 0;
    virtual void accountManagement() = 0;
    // Answers through the delegate's onPlatformUpdateVersion and sets versionChecked.
    virtual void updateVersion() = 0;
    virtual void feedback(const std::string& text) = 0;
    virtual void social() = 0;
    virtual void buyGood(const std::string& name, const std::string& id, const std::string& info, unsigned int count,
                         unsigned int price, const std::string& a, const std::string& b, const std::string& c,
                         const std::string& d, const std::string& e) = 0;

    // ---- the rest have a base behaviour -----------------------------------------------
    virtual void buyGoodWithMessengerPay(const std::string&, const std::string&, unsigned int, unsigned int,
                                         const std::string&, const std::string&, int, const std::string&) {}
    virtual void buyGoodWithWalletPay(const std::string&) {}
    // The ten fields of the top-up screen (see TMPlatformAndroidQX).
    virtual void buyGoodWithQX(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&) {}
    virtual void buyGoodWithElevenFields(const std::array<std::string, 11>&) {}
    virtual void buyGoodConfirm(void* context) = 0;
    virtual void enterShop() = 0;
    virtual void leaveShop() = 0;
    virtual void enterAppBBS() = 0;
    virtual void enterANDBBS(const std::string&) {}
    virtual void onEnterForeground() {}
    virtual void setUserId(const std::string&) {}
    virtual void quitGame() {}
    virtual std::string getDeviceModelName() { return {}; }
    virtual void makeAndroidEdge() {}
    virtual bool setLoginStateToTrue() { return true; }
    virtual void setLoginState(bool) {}
    virtual void setPlatformLoginName(const std::string&) {}
    virtual void setOriginLoginState(const std::string&, bool) {}
    virtual std::string getSDKId() { return {}; }
    virtual void setRoleInfo(const std::string&, const std::string&, const std::string&, const std::string&, int, int,
                             int) {}
    virtual void onPlatformSpecialLogo() {}
    virtual void setPlatformId(const std::string& id) { platformId_ = id; }
    virtual std::string getPlatformId() { return platformId_; }
    virtual bool getIsInited() const { return isInited_; }
    virtual void setIsInited(bool inited) { isInited_ = inited; }

    // Set by updateVersion; a later login screen of the same run skips the check.
    bool versionChecked = false;
    // Set by each channel's init; sent as the third text of every bridge call.
    const char* platformName = "";

protected:
    TMPlatformImpl() = default;

private:
    TMPlatformDelegate* delegate_ = nullptr;
    std::string platformId_;
    bool isInited_ = false;
};

class TMPlatform {
public:
    // The build's channel object, made and initialised on the first call; never replaced.
    static TMPlatformImpl* shared();
};
