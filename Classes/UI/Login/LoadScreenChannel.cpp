// The login screen as the channel's delegate: the channel's login results, logout and
// leaving its pages, the channel tokens the auth service verifies, an own-account login
// handed over by an SDK, and the purchase results.
#include <cctype>
#include <cstdint>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Login/LoginReplies.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLoadingLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

namespace {

// The channel's application realm of the "lenovoAuth" check: a setting of this build.
constexpr const char* kLenovoRealm = "kt.game.realm";
constexpr int kVerificationFailedTip = 50033;

GameLayer* root() { return GameLayer::instance(); }
TMPlatformImpl* platform() { return TMPlatform::shared(); }

using kt::login::intMember;
using kt::login::objectMember;
using kt::login::textMember;

// Stores the member as the channel's user id; its text is kept in `id` as well.
bool userIdFrom(const Json::Value& reply, const char* name, std::string& id) {
    if (!textMember(reply, name, id) || id.empty()) return false;
    platform()->setUserId(id);
    return true;
}

bool userIdFrom(const Json::Value& reply, const char* name) {
    std::string id;
    return userIdFrom(reply, name, id);
}

// The x7 checks keep the guid as the platform id too, as text: a guid past the int64
// range is still an id.
bool storeX7(const Json::Value& reply) {
    std::string guid;
    if (!userIdFrom(reply, "guid", guid)) return false;
    platform()->setPlatformId(guid);
    return true;
}

struct Verification {
    const char* path;
    const char* errorMember;
    // Stores what a successful reply gives; false when the reply lacks it.
    bool (*store)(const Json::Value& reply);
};

enum Row { kAuthCode, kAndX7, kX7, kSid, kYK, kLx, kQOV, kPIPA, kKY, kPP, kTW };

const Verification kVerifications[] = {
    {"new360Auth", "error_code",
     [](const Json::Value& r) { return userIdFrom(r, "id") && (platform()->setLoginStateToTrue(), true); }},
    {"x7NewLoginAuth", "ecode",
     [](const Json::Value& r) { return storeX7(r) && (platform()->setLoginStateToTrue(), true); }},
    {"x7NewLoginAuth", "ecode",
     [](const Json::Value& r) { return storeX7(r) && (platform()->setLoginState(true), true); }},
    {"ucauth", "error_code",
     [](const Json::Value& r) { return userIdFrom(r, "ucid") && (platform()->setLoginStateToTrue(), true); }},
    {"youkuAuth", "error_code",
     [](const Json::Value& r) { return userIdFrom(r, "uid") && (platform()->setPlatformLoginName("nothing"), true); }},
    {"lenovoAuth", "error_code",
     [](const Json::Value& r) { return userIdFrom(r, "accountId") && (platform()->setLoginStateToTrue(), true); }},
    {"qovAuth", "error_code",
     [](const Json::Value& r) {
         std::string user, token, id;
         int64_t sdk = 0;
         if (!textMember(r, "sdkuserid", user) || !textMember(r, "access_token", token) || !textMember(r, "id", id) ||
             !intMember(r, "sdkid", sdk))
             return false;
         platform()->setUserId(id);
         platform()->setLoginStateToTrue();
         platform()->setPlatformLoginName(user + "|" + std::to_string(sdk) + "|" + token + "|" + id);
         return true;
     }},
    {"pipaAuthNew", "error_code",
     [](const Json::Value& r) {
         const Json::Value& data = objectMember(r, "data");
         int64_t result = 0;
         std::string uid;
         if (!intMember(data, "result", result) || result == 0 || !textMember(data, "uid", uid) || uid.empty())
             return false;
         platform()->setUserId(uid);
         platform()->setLoginStateToTrue();
         platform()->setPlatformLoginName(uid);
         return true;
     }},
    {"kyAuth", "code",
     [](const Json::Value& r) {
         const Json::Value& data = objectMember(r, "data");
         int64_t type = 0;
         if (!intMember(data, "refer_type", type)) return false;
         if (type == 2) {
             std::string name;
             if (!textMember(data, "refer_name", name) || name.empty()) return false;
             root()->isChannelLogin = false;
             root()->accountName = name;
         } else {
             std::string guid;
             if (!textMember(data, "guid", guid) || guid.empty()) return false;
             platform()->setUserId(guid);
             root()->isChannelLogin = true;
         }
         platform()->setLoginState(true);
         return true;
     }},
    {"IOSPPAuth", "error_code", [](const Json::Value& r) { return userIdFrom(r, "userid"); }},
    {"andZhuoYueAuth", "error_code",
     [](const Json::Value& r) {
         std::string name;
         if (!textMember(r, "username", name) || !userIdFrom(r, "sdkuserid")) return false;
         platform()->setPlatformLoginName(name);
         platform()->setLoginStateToTrue();
         return true;
     }},
};

std::string q(const std::string& value) { return TMHttp::escape(value); }

}  // namespace

namespace kt::login {

int verificationCount() { return static_cast<int>(std::size(kVerifications)); }

bool acceptVerification(int row, const char* body, size_t length) {
    if (row < 0 || row >= verificationCount()) return false;
    Json::Value reply;
    // A reply without its error member is no success.
    return verificationAccepted(body, length, kVerifications[row].errorMember, reply) &&
           kVerifications[row].store(reply);
}

}  // namespace kt::login

// ---- the channel's own results ------------------------------------------------------------

void LoadScreen::onPlatformLoginSuccess(TMPlatformLoginResult result) {
    const int state = root()->getGameState();
    if (result == TMPlatformLoginResultLoggedIn || result == TMPlatformLoginResultSuccess) {
        if (state == GameLayer::kStateCreateRole || state == GameLayer::kStateMainGame) {
            root()->needBackToLogin = true;
            return;
        }
        setStatus("LOGIN_GAME");
        TMServerManager::shared()->startUpdate(this, &LoadScreen::onUpdateServerList);
    } else if (result == TMPlatformLoginResultCancel) {
        if (state == GameLayer::kStateMainGame) return;
        if (!platform()->isLogined()) platform()->login(false);
    }
}

void LoadScreen::onPlatformLoginFail(TMPlatformLoginResult result) {
    if (result == TMPlatformLoginResultFail || result == TMPlatformLoginResultFailOther) root()->needBackToLogin = true;
}

void LoadScreen::onPlatformUserLogOut() { root()->needBackToLogin = true; }

void LoadScreen::onPlatformSessionInvalid() { root()->needBackToLogin = true; }

void LoadScreen::onPlatformLeavePlatform() {
    if (platform()->isLogined()) return;
    const int state = root()->getGameState();
    if (state == GameLayer::kStateCreateRole || state == GameLayer::kStateMainGame) root()->needBackToLogin = true;
    else platform()->login(false);
}

// ---- token verification -------------------------------------------------------------------

void LoadScreen::verify(int row, const std::string& query, const std::string& form) {
    const std::string base = getIndexServerIP() + kVerifications[row].path;
    const std::string url = form.empty() ? base + "?" + query : base;
    if (url.size() > 511) {
        openAlert("getID", KTStatic::shared()->getTipByID(kVerificationFailedTip), true);
        return;
    }
    TMHttp::shared()->http(url.c_str(), form.empty() ? nullptr : form.c_str(), this, &LoadScreen::onVerification,
                           reinterpret_cast<void*>(static_cast<intptr_t>(row)), false, false, kHttpTimeout);
}

void LoadScreen::onVerification(TMHttpStatus status, const char* body, unsigned long length, void* userData) {
    if (!isCurrent()) return;
    const intptr_t row = reinterpret_cast<intptr_t>(userData);
    const bool ok = status == TMHttpStatusSuccess && row >= 0 && row < kt::login::verificationCount() &&
                    kt::login::acceptVerification(static_cast<int>(row), body, length);
    if (!ok) {
        openAlert("getID", KTStatic::shared()->getTipByID(kVerificationFailedTip), true);
        return;
    }
    onPlatformLoginSuccess(TMPlatformLoginResultSuccess);
}

void LoadScreen::onPlatformGotAuthCode(const std::string& code) { verify(kAuthCode, "token=" + q(code), ""); }

void LoadScreen::onPlatformSendAndX7Token(const std::string& token, int flag) {
    verify(kAndX7, "token=" + q(token) + "&isAnd=" + std::to_string(flag), "");
}

void LoadScreen::onPlatformSendX7Token(const std::string& token) { verify(kX7, "token=" + q(token) + "&isAnd=0", ""); }

void LoadScreen::onPlatformSendSid(const std::string& sid) { verify(kSid, "", "code=" + q(sid) + "&debug=0"); }

void LoadScreen::onPlatformSendYKSession(const std::string& session) { verify(kYK, "sessionid=" + q(session), ""); }

void LoadScreen::onPlatformSendLxST(const std::string& token) {
    verify(kLx, "lpsust=" + q(token) + "&realm=" + q(kLenovoRealm), "");
}

void LoadScreen::onPlatformSendQOVAuth(const std::string& code) { verify(kQOV, "code=" + q(code), ""); }

void LoadScreen::onPlatformSendPIPAInfo(const std::string& info) {
    // The session id, the user name, the time; fewer fields cannot be verified.
    const std::vector<std::string> fields = TMSplit(info, "|");
    if (fields.size() < 3) {
        openAlert("getID", KTStatic::shared()->getTipByID(kVerificationFailedTip), true);
        return;
    }
    verify(kPIPA, "username=" + q(fields[1]) + "&sid=" + q(fields[0]) + "&time=" + q(fields[2]), "");
}

void LoadScreen::onPlatformSendKYToken(const std::string& token) {
    root()->accountPassword = token;
    verify(kKY, "tokenKey=" + q(token), "");
}

void LoadScreen::onPlatformSendPPToken(const std::string& token) { verify(kPP, "token=" + q(token), ""); }

void LoadScreen::onSendTWCode(const std::string& code) { verify(kTW, "", "code=" + q(code)); }

// ---- an own account handed over by the SDK --------------------------------------------------

void LoadScreen::onSDKOriginLogin(const std::string& name, const std::string& password) {
    GameLayer* layer = root();
    layer->isChannelLogin = false;
    layer->accountName = name;
    layer->accountPassword = password;
    const std::string url = getIndexServerIP() + "account";
    const std::string form = "_id=" + q(name) + "&pass=" + q(password);
    TMHttp::shared()->http(url.c_str(), form.c_str(), this, &LoadScreen::onVerifyLoginInfo, nullptr, false, false,
                           kHttpTimeout);
}

void LoadScreen::onVerifyLoginInfo(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (!isCurrent()) return;
    if (status != TMHttpStatusSuccess) return;
    // A body without digits is a refusal.
    const bool accepted = kt::login::accountAnswer(body, length) == 0;
    platform()->setLoginState(accepted);
    if (accepted) onPlatformLoginSuccess(TMPlatformLoginResultSuccess);
    else onPlatformLoginFail(TMPlatformLoginResultFail);
}

// ---- purchases ------------------------------------------------------------------------------

// The top-up wait popup is not part of this build; the purchase itself is settled by the
// top-up screens and the game server.
void LoadScreen::onPlatformBuyGoodSuccess(const std::string&, const std::string&, const std::string&, void*) {
    engine::log("purchase handed to the channel");
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepDone);
}

void LoadScreen::onPlatformBuyGoodFail() {
    engine::log("purchase not made");
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepDone);
}
