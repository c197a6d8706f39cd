/*
 * Turns platform operations into bridge commands, most of them sent without reading the answer.
 * The base class holds the plain commands, and the QX class adds its own start, account id,
 * version check and purchase. Results reach the game through the delegate, which may be null and
 * is tested before each use. The inited flag steers the QX start: until it is set, setAppIdAndKey
 * sends the command, and afterwards it only reports.
 */
#include "framework/platform/TMPlatformAndroid.h"

#include "engine/Log.h"
#include "framework/MLocalizationManager.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMJavaBridge.h"
#include "framework/platform/TMPlatformGame.h"

// ---- TMPlatformAndroid ------------------------------------------------------------------------

bool TMPlatformAndroid::init() {
    platformName = "Android";
    versionChecked = false;
    return true;
}

std::string TMPlatformAndroid::getUserID() { return cpCallJavaSimple("PlatformGetUserID", ""); }

// Java is not asked for a name; the player sees the localised text for "no name yet".
std::string TMPlatformAndroid::getUserNickName() { return (*MLocalizationManager::sharedInstance())["暂时没有名字"]; }

void TMPlatformAndroid::setAppIdAndKey(const std::string& appId, const std::string& appKey) {
    cpCallJavaSimple("PlatformSetAppIdAndKey", TMBridgeJoin({appId, appKey}));
    if (TMPlatformDelegate* d = getPlatformDelegate()) d->onPlatformInited();
}

void TMPlatformAndroid::setIsDebugMode(bool debug) {
    cpCallJavaSimple("PlatformSetIsDebugMode", debug ? "true" : "false");
}

void TMPlatformAndroid::login(bool) { cpCallJavaSimple("PlatformLogin", ""); }

// Every call is a blocking trip to Java, and isLogined may make two: one when the state is 1,
// otherwise a second to test for 2.
int TMPlatformAndroid::getLoginState() { return TMBridgeAnswerInt(cpCallJavaSimple("PlatformGetLoginState", "")); }

void TMPlatformAndroid::accountManagement() { cpCallJavaSimple("PlatformAccountManagement", ""); }

void TMPlatformAndroid::updateVersion() {
    cpCallJavaSimple("PlatformUpdateVersion", "");
    versionChecked = true;
}

void TMPlatformAndroid::feedback(const std::string& text) { cpCallJavaSimple("PlatformFeedback", text); }
void TMPlatformAndroid::enterAppBBS() { cpCallJavaSimple("PlatformEnterAppBBS", ""); }
void TMPlatformAndroid::enterANDBBS(const std::string& address) { cpCallJavaSimple("PlatformEnterANDBBS", address); }
void TMPlatformAndroid::quitGame() { cpCallJavaSimple("PlatformQuitGame", ""); }
std::string TMPlatformAndroid::getDeviceModelName() { return cpCallJavaSimple("GetDeviceModelName", ""); }
void TMPlatformAndroid::makeAndroidEdge() { cpCallJavaSimple("makeEdge", ""); }

// An empty answer, "0" or a text without a leading number counts as failure; any other number,
// such as "1", counts as success.
bool TMPlatformAndroid::setLoginStateToTrue() {
    const std::string answer = cpCallJavaSimple("setLoginStateToTrue", "");
    const int state = TMBridgeAnswerInt(answer);
    engine::log("[TMPlatformAndroid] set login state:%i, res:%s", state, answer.c_str());
    return state != 0;
}

void TMPlatformAndroid::setPlatformLoginName(const std::string& name) {
    cpCallJavaSimple("setPlatformLoginName", name);
}
void TMPlatformAndroid::onPlatformSpecialLogo() { cpCallJavaSimple("onPlatformSpecialLogo", ""); }

// Shared by the channels that compare versions themselves. An installed version older than the
// online one gives a negative difference and result 3; an equal or newer one gives 0. The check
// counts as done even when no delegate is there to hear it.
void TMPlatformAndroid::reportVersionAgainst(const std::string& online) {
    const std::string current = TMGetCurrentVersion();
    const int difference = TMVersionCompare(current.c_str(), online.c_str());
    const TMPlatformVersionUpdateResult result =
        difference < 0 ? TMPlatformVersionUpdateRequired : TMPlatformVersionUpToDate;
    if (TMPlatformDelegate* d = getPlatformDelegate()) d->onPlatformUpdateVersion(result);
    versionChecked = true;
}

// ---- TMPlatformAndroidQX ----------------------------------------------------------------------

TMPlatformAndroidQX* TMPlatformAndroidQX::create() {
    // There is no autorelease here, unlike in TMPlatformAndroidChannel::create: the caller keeps
    // the object, as TMPlatform::shared() does for the whole run.
    auto* p = new TMPlatformAndroidQX();
    p->init();
    return p;
}

// Must not call the bridge: cpCallJava asks TMPlatform::shared() for the platform name, and that
// function is still waiting for this object to be made.
bool TMPlatformAndroidQX::init() {
    platformName = "AndroidQX";
    setIsInited(false);
    userId_.reset();
    versionChecked = false;
    return true;
}

std::string TMPlatformAndroidQX::getUserID() { return userId_ ? userId_->str() : std::string(); }

void TMPlatformAndroidQX::setAppIdAndKey(const std::string& appId, const std::string& appKey) {
    if (getIsInited()) {
        if (TMPlatformDelegate* d = getPlatformDelegate()) d->onPlatformInited();
        return;
    }
    // The flag waits for the Java side's "PlatformInited": a start that failed
    // ("onPlatformInitFailed") comes back here and is sent again.
    cpCallJavaSimple("PlatformSetAppIdAndKey", TMBridgeJoin({appId, appKey}));
}

void TMPlatformAndroidQX::updateVersion() {
    reportVersionAgainst(TMPlatformGame::current()->onlineConfigText("curVersion"));
}

void TMPlatformAndroidQX::buyGoodWithQX(const std::string& goodsName, const std::string& orderId,
                                        const std::string& goodsId, const std::string& price,
                                        const std::string& callbackAddress, const std::string& userId,
                                        const std::string& playerName, const std::string& level,
                                        const std::string& serverName, const std::string& vipLevel) {
    // The order of the fields is the agreement with the Java side, which sees positions and no
    // names. A field left empty still holds its place.
    cpCallJavaSimple("PlatformBuyGood", TMBridgeJoin({goodsName, orderId, goodsId, price, callbackAddress, userId,
                                                      playerName, level, serverName, vipLevel}));
    // This tells only that the request was sent, not that it was paid.
    if (TMPlatformDelegate* d = getPlatformDelegate()) d->onPlatformBuyGoodSuccess("", "", "", nullptr);
}

// Account "42" gives "ANDQX_42", and a later call replaces it. An empty account id still leaves
// the bare prefix, so getUserID is then no longer empty.
void TMPlatformAndroidQX::setUserId(const std::string& accountId) {
    userId_ = engine::String::create("ANDQX_" + accountId);
}
