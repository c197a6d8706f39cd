// The login screen as the channel's delegate: the channel's login results, logout and
// leaving its pages, the channel tokens the auth service verifies, an own-account login
// handed over by an SDK, and the purchase results.
#include <cctype>
#include <cstdint>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/data/KTStatic.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

namespace {

// The channel's application realm of the "lenovoAuth" check: a setting of this build.
constexpr const char* kLenovoRealm = "kt.game.realm";
constexpr int kVerificationFailedTip = 50033;

GameLayer* root() { return GameLayer::instance(); }
TMPlatformImpl* platform() { return TMPlatform::shared(); }

// A member read as a text: texts as they are, integers in decimal; false when it is
// missing or anything else.
bool textOf(const Json::Value& object, const char* name, std::string& out) {
    if (!object.isObject() || !object.isMember(name)) return false;
    const Json::Value& v = object[name];
    if (v.isString()) out = v.asString();
    else if (v.isInt64()) out = std::to_string(v.asInt64());
    else if (v.isUInt64()) out = std::to_string(v.asUInt64());
    else return false;
    return true;
}

// A member read as an integer (a missing one reads 0); false when it is not one.
bool intOf(const Json::Value& object, const char* name, int64_t& out) {
    out = 0;
    if (!object.isObject() || !object.isMember(name)) return true;
    const Json::Value& v = object[name];
    if (v.isInt64()) out = v.asInt64();
    else if (v.isUInt64() || v.isDouble()) return false;
    else if (v.isString()) {
        // A decimal text (the services give some numbers as texts).
        const std::string& s = v.asString();
        const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
        if (s.size() == start || s.size() > 18) return false;
        for (size_t i = start; i < s.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = std::stoll(s);
    } else return false;
    return true;
}

bool userIdFrom(const Json::Value& reply, const char* name) {
    std::string id;
    if (!textOf(reply, name, id) || id.empty()) return false;
    platform()->setUserId(id);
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
     [](const Json::Value& r) {
         if (!userIdFrom(r, "guid")) return false;
         platform()->setPlatformId(r["guid"].isString() ? r["guid"].asString() : std::to_string(r["guid"].asInt64()));
         platform()->setLoginStateToTrue();
         return true;
     }},
    {"x7NewLoginAuth", "ecode",
     [](const Json::Value& r) {
         if (!userIdFrom(r, "guid")) return false;
         platform()->setPlatformId(r["guid"].isString() ? r["guid"].asString() : std::to_string(r["guid"].asInt64()));
         platform()->setLoginState(true);
         return true;
     }},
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
         if (!textOf(r, "sdkuserid", user) || !textOf(r, "access_token", token) || !textOf(r, "id", id) ||
             !intOf(r, "sdkid", sdk))
             return false;
         platform()->setUserId(id);
         platform()->setLoginStateToTrue();
         platform()->setPlatformLoginName(user + "|" + std::to_string(sdk) + "|" + token + "|" + id);
         return true;
     }},
    {"pipaAuthNew", "error_code",
     [](const Json::Value& r) {
         const Json::Value& data = r["data"];
         int64_t result = 0;
         std::string uid;
         if (!intOf(data, "result", result) || result == 0 || !textOf(data, "uid", uid) || uid.empty()) return false;
         platform()->setUserId(uid);
         platform()->setLoginStateToTrue();
         platform()->setPlatformLoginName(uid);
         return true;
     }},
    {"kyAuth", "code",
     [](const Json::Value& r) {
         const Json::Value& data = r["data"];
         int64_t type = 0;
         if (!intOf(data, "refer_type", type)) return false;
         if (type == 2) {
             std::string name;
             if (!textOf(data, "refer_name", name) || name.empty()) return false;
             root()->isChannelLogin = false;
             root()->accountName = name;
         } else {
             std::string guid;
             if (!textOf(data, "guid", guid) || guid.empty()) return false;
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
         if (!textOf(r, "username", name) || !userIdFrom(r, "sdkuserid")) return false;
         platform()->setPlatformLoginName(name);
         platform()->setLoginStateToTrue();
         return true;
     }},
};

std::string q(const std::string& value) { return TMHttp::escape(value); }

}  // namespace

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
    const intptr_t row = reinterpret_cast<intptr_t>(userData);
    bool ok = status == TMHttpStatusSuccess && body && length > 0 && row >= 0 &&
              row < static_cast<intptr_t>(std::size(kVerifications));
    Json::Value reply;
    if (ok) ok = engine::parseJson(std::string_view(body, length), reply) && reply.isObject();
    if (ok) {
        // A reply without its error member is no success.
        const Verification& v = kVerifications[row];
        int64_t error = 0;
        ok = reply.isMember(v.errorMember) && intOf(reply, v.errorMember, error) && error == 0 && v.store(reply);
    }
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
    if (status != TMHttpStatusSuccess) return;
    // Accepted only by a body that starts with the digits of 0.
    size_t digits = 0;
    while (body && digits < length && std::isdigit(static_cast<unsigned char>(body[digits]))) ++digits;
    const bool accepted = digits > 0 && std::string(body, digits).find_first_not_of('0') == std::string::npos;
    platform()->setLoginState(accepted);
    if (accepted) onPlatformLoginSuccess(TMPlatformLoginResultSuccess);
    else onPlatformLoginFail(TMPlatformLoginResultFail);
}

// ---- purchases ------------------------------------------------------------------------------

// The top-up wait popup is not part of this build; the purchase itself is settled by the
// top-up screens and the game server.
void LoadScreen::onPlatformBuyGoodSuccess(const std::string&, const std::string&, const std::string&, void*) {
    engine::log("purchase handed to the channel");
}

void LoadScreen::onPlatformBuyGoodFail() { engine::log("purchase not made"); }
