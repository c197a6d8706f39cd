// The Android platform: every platform operation becomes one command of the Java bridge,
// and the channel SDK on the Java side does the work. TMPlatformAndroidQX is the channel
// this build constructs; the other channels are rows of TMPlatformAndroidChannel.
#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/platform/TMPlatform.h"

class TMPlatformAndroid : public TMPlatformImpl {
public:
    bool init() override;
    TMPlatformType getPlatformType() override { return 12; }
    std::string getUserID() override;
    int getUserBalance() override { return 0; }
    std::string getUserNickName() override;
    // Sends the SDK's start, then reports onPlatformInited at once.
    void setAppIdAndKey(const std::string& appId, const std::string& appKey) override;
    void setIsDebugMode(bool debug) override;
    // The flag is not sent; the result comes back as the Java command "PlatformLogin".
    void login(bool flag) override;
    int getLoginState() override;
    void guestRegister() override {}
    void logout() override {}
    void accountManagement() override;
    void updateVersion() override;
    void feedback(const std::string& text) override;
    void social() override {}
    void buyGoodConfirm(void*) override {}
    void enterShop() override {}
    void leaveShop() override {}
    void enterAppBBS() override;
    void enterANDBBS(const std::string& address) override;
    // The Java side answers "QuitGame" once the player confirms.
    void quitGame() override;
    std::string getDeviceModelName() override;
    void makeAndroidEdge() override;
    bool setLoginStateToTrue() override;
    void setPlatformLoginName(const std::string& name) override;
    // The Java side answers "onPlatformSpecialLogo" once the channel's logo is done.
    void onPlatformSpecialLogo() override;

protected:
    TMPlatformAndroid() = default;
    // The delegate's onPlatformUpdateVersion for the installed version against `online`.
    void reportVersionAgainst(const std::string& online);
};

class TMPlatformAndroidQX : public TMPlatformAndroid {
public:
    static TMPlatformAndroidQX* create();

    bool init() override;
    TMPlatformType getPlatformType() override { return 43; }
    // "ANDQX_" and the channel's account id; empty before the first setUserId.
    std::string getUserID() override;
    // The first call starts the SDK; once the Java side has reported "PlatformInited", a
    // call reports onPlatformInited at once. A failed start is sent again.
    void setAppIdAndKey(const std::string& appId, const std::string& appKey) override;
    // The installed version against "curVersion" of the online configuration: older
    // reports 3, otherwise 0.
    void updateVersion() override;
    void social() override { accountManagement(); }
    void buyGood(const std::string&, const std::string&, const std::string&, unsigned int, unsigned int,
                 const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
    // Sends the ten fields and reports onPlatformBuyGoodSuccess at once (the top-up screen
    // closes its wait; the credit comes from the game server).
    void buyGoodWithQX(const std::string& goodsName, const std::string& orderId, const std::string& goodsId,
                       const std::string& price, const std::string& callbackAddress, const std::string& userId,
                       const std::string& playerName, const std::string& level, const std::string& serverName,
                       const std::string& vipLevel) override;
    void setUserId(const std::string& accountId) override;

private:
    TMPlatformAndroidQX() = default;
    engine::RefPtr<engine::String> userId_;
};
