/*
 * Builds the loading view, fetches the online configuration and turns alert buttons into the next
 * login stage. Entering the screen subscribes it to the login messages and sends the configuration
 * request; leaving it unsubscribes. A usable configuration makes the screen the platform delegate
 * and sets the service addresses before the channel gets its id and key. A bad answer opens an
 * alert that sends the request again. Alerts are told apart by their tag text, which links
 * openAlert to AlertViewButtDown.
 */
#include "Classes/UI/Login/LoadScreen.h"

#include <cstring>
#include <utility>

#include "Classes/UI/Login/VillageMapForLogin.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMTCPSocket.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"
#include "framework/platform/TMServerManager.h"
#include "framework/platform/TMShare.h"
#include "host/ClientSettings.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr engine::Color3B kBrown{47, 17, 3};
// The share service's application id: a setting of this build.
constexpr const char* kShareAppId = "kt-share";

// Chooses between service addresses, and is worked out afresh on each call. Until a configuration
// is loaded the answer is false, so getAccountServerIP gives the account service's own address.
bool testOrPublic() {
    GameLayer* root = GameLayer::existing();
    // JsonCpp allows a lookup by name only on an object or a null value, so the type is tested
    // first. A missing key then reads as null, fails isString and gives false.
    if (!root || !root->onlineConfig.isObject()) return false;
    const Json::Value& v = root->onlineConfig["5-7-status"];
    return v.isString() && (v.asString() == "test" || v.asString() == "public");
}

using Handler = void (LoadScreen::*)(engine::Object*);

struct Observer {
    int id;
    Handler handler;
};

// onEnter and onExit both walk this table, so each registration has its matching removal. A
// message added here needs no other change to be subscribed and unsubscribed.
const Observer kObservers[] = {
    {kt::msg::kSigninSucceeded, &LoadScreen::signinSuccess},
    {kt::msg::kSigninFailed, &LoadScreen::signinFailed},
    {kt::msg::kMergedServerRoles, &LoadScreen::mergeServerLayer},
    {kt::msg::kMergedRoleSignIn, &LoadScreen::signin},
    {kt::msg::kMergedRoleStart, &LoadScreen::onStartGame},
    {kt::msg::kDeviceRoles, &LoadScreen::showDeviceIdLoginRole},
    {kt::msg::kDeviceRoleChosen, &LoadScreen::showBindingPopupLayer},
    {kt::msg::kDeviceNoRole, &LoadScreen::deviceIdLoginNoRole},
    {kt::msg::kBindingSucceeded, &LoadScreen::bindingSuccess},
    {kt::msg::kBindingFailed, &LoadScreen::bindingFaild},
    {kt::msg::kBindingOfferConfirmed, &LoadScreen::selecteBindingSure},
    {kt::msg::kBindingOfferClosed, &LoadScreen::selecteBindingCancel},
    {kt::msg::kHandshakeDone, &LoadScreen::OnHandShakeSuccess},
};

}  // namespace

LoadScreen* LoadScreen::create() { return engine::createAutoreleased<LoadScreen>(); }

// Defined here because the cast needs the full LoadScreen type. The result is null when the root
// layer holds no login screen.
LoadScreen* GameLayer::getLoadScreen() const { return dynamic_cast<LoadScreen*>(loadScreen_.get()); }

LoadScreen::LoadScreen() = default;

LoadScreen::~LoadScreen() {
    // Channel callbacks from now on find no delegate rather than a destroyed screen.
    TMPlatformImpl* platform = TMPlatform::shared();
    // A newer screen may already have taken over as delegate, so only this screen's own
    // registration is cleared.
    if (platform->getPlatformDelegate() == this) platform->setPlatformDelegate(nullptr);
}

bool LoadScreen::init() {
    if (!TMLayer::init()) return false;
    use("TP/DL.plist");
    use("TP/DL_lgql.plist");
    pendingLoginAction_ = 0;
    accountSelectEnabled_ = false;
    GameLayer* root = GameLayer::instance();
    const engine::Size win = root->winSize;

    logo_ = engine::Sprite::createWithSpriteFrameName("xf_logo.png");
    logo_->setPosition({win.width * 0.5f, win.height * 0.7f});
    addChild(logo_, 3);

    progressBar_ =
        TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("xf_loadingdi.png"),
                                                engine::Sprite::createWithSpriteFrameName("xf_loadingtiao.png"),
                                                engine::Sprite::create(), kTMProgressBarStyleNone, kFont, 12, 100);
    progressBar_->setPosition({win.width * 0.5f, kBarY});
    progressBar_->setAnchorPoint({0.5f, 0.5f});
    addChild(progressBar_, 4);
    // Both labels take their height from the bar, so the bar must be placed first. With kBarY at
    // 50 the percentage sits at y 65 and the status line at y 20.
    makePercentLabel();
    makeStatusLabel("IS_CHECKING_RESOURCES");

    // For example, version 1.2.0 with local resource version 35 shows as "v1.2.0(35)".
    const std::string version =
        TMSafeFormat("v%s(%d)", {TMGetCurrentVersion(), TMResource::shared()->getLocalVersion()});
    engine::LabelTTF* versionLine = engine::LabelTTF::create(version, kFont, 10);
    versionLine->setColor({0, 0, 0});
    // Anchored at its bottom right corner, the line grows to the left and stays on screen whatever
    // its length.
    versionLine->setAnchorPoint({1, 0});
    versionLine->setPosition({win.width, 0});
    addChild(versionLine);
    engine::LabelTTF* package = engine::LabelTTF::create(TMGetPackageName(), kFont, 12);
    package->setColor({0, 0, 0});
    package->setAnchorPoint({0, 1});
    package->setPosition({5, win.height - 5});
    addChild(package);

    auto* defaults = engine::UserDefault::shared();
    TMSound* sound = TMSound::shared();
    sound->setMusicVolume(0.8f);
    // A missing key counts as on, so only a saved "off" mutes. Nothing is unmuted here.
    if (!defaults->getBoolForKey("is_music_on", true)) sound->setIsMusicMute(true);
    if (!defaults->getBoolForKey("is_effect_on", true)) sound->setIsEffectMute(true);
    ReturnChatData::shared()->set_isMessageOn(defaults->getBoolForKey("is_message_on", true));
    return true;
}

void LoadScreen::makePercentLabel() {
    percentLabel_ = engine::LabelTTF::create("0%", kFont, 10);
    percentLabel_->setColor(kBrown);
    percentSign_ = engine::Sprite::createWithSpriteFrameName("xf_baifenbi.png");
    const engine::Size s = percentLabel_->getContentSize();
    // The sign is a child of the number and moves with it. Its offset is worked out once, from the
    // size of the text "0%".
    percentSign_->setPosition({s.width * 0.5f, s.height * 0.5f - 2});
    percentLabel_->addChild(percentSign_, -1);
    percentLabel_->setPosition({kPercentStartX, progressBar_->getPositionY() + 15});
    addChild(percentLabel_, 4);
}

void LoadScreen::makeStatusLabel(const char* key) {
    statusLabel_ = engine::LabelTTF::create("", kFont, 12);
    statusLabel_->setColor(kBrown);
    statusLabel_->setPosition({GameLayer::instance()->winSize.width * 0.5f, progressBar_->getPositionY() - 30});
    addChild(statusLabel_, 4);
    setStatus(key);
}

void LoadScreen::setStatus(const char* key) {
    // The label may be absent, in which case the call does nothing.
    if (statusLabel_) statusLabel_->setString(word(key));
}

bool LoadScreen::isCurrent() const {
    GameLayer* root = GameLayer::existing();
    return root && root->getLoadScreen() == this;
}

std::string LoadScreen::word(const char* key) {
    GameLayer* root = GameLayer::existing();
    if (root && root->wordTable.isObject()) {
        const Json::Value& v = root->wordTable[key];
        // An entry that is not text is treated like a missing one, and the key is shown.
        if (v.isString()) return v.asString();
    }
    return key;
}

void LoadScreen::addBackdrop(float) {
    // Set before the landscape is made, so a configuration answer that comes later does not ask
    // for a second one. It stays set even if no landscape results.
    backdropAdded_ = true;
    // The landscape now, its buildings on the next frame: neither half is shown alone.
    pendingBackdrop_ = VillageMapForLogin::createLandscape();
    if (pendingBackdrop_) scheduleOnce(engine::selector(&LoadScreen::showBackdrop), 0);
}

void LoadScreen::showBackdrop(float) {
    // Moving the reference out empties the member, and the local one keeps the village alive until
    // the function ends.
    engine::RefPtr<VillageMapForLogin> village = std::move(pendingBackdrop_);
    if (!village) return;
    village->addDemoBuildings();
    village->setPosition({0, 0});
    // Z-order -1 puts the village behind the logo (3), the bar (4) and the text lines.
    addChild(village.get(), -1);
}

void LoadScreen::onEnter() {
    TMLayer::onEnter();
    // The backdrop is asked for once in the screen's life, while the subscriptions, the
    // configuration request and the music are repeated on each entry.
    if (!backdropAsked_) {
        backdropAsked_ = true;
        scheduleOnce(engine::selector(&LoadScreen::addBackdrop), kBackdropLatest);
    }
    auto* bus = TMMessageManager::shared();
    for (const Observer& o : kObservers) bus->registerObserver(o.id, this, o.handler);
    getServerConfigs();
    TMSound::shared()->pushMusic("sound/state_login.mp3", 0);
}

void LoadScreen::onExit() {
    auto* bus = TMMessageManager::shared();
    for (const Observer& o : kObservers) bus->unregisterObserver(o.id, this, o.handler);
    TMLayer::onExit();
}

// Called for each named node of a scene file. True means the node was taken; false means that the
// target is not this screen or the name is not in the table. Names must match the scene file
// exactly.
bool LoadScreen::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
    struct Binding {
        const char* name;
        // A pointer to member names a field rather than an address, so one static table serves
        // every screen.
        engine::Node* Members::*member;
    };
    static const Binding kBindings[] = {
        {"selectedServerTagNode", &Members::selectedServerTagNode},
        {"scrollTagNode", &Members::scrollTagNode},
        {"enterTagNode", &Members::enterTagNode},
        {"backTagNode", &Members::backTagNode},
        {"leftFeibiao", &Members::leftFeibiao},
        {"rightFeibiao", &Members::rightFeibiao},
        {"select_account", &Members::select_account},
        {"select_server", &Members::select_server},
        {"start_game", &Members::start_game},
        {"signin_email", &Members::signin_email},
        {"signin_pass", &Members::signin_pass},
        {"denglu_holder", &Members::denglu_holder},
        {"back_holder", &Members::back_holder},
        {"new_account", &Members::new_account},
        {"change_password", &Members::change_password},
        {"signup_sure", &Members::signup_sure},
        {"signup_back", &Members::signup_back},
        {"signup_email", &Members::signup_email},
        {"signup_pass", &Members::signup_pass},
        {"signup_pass_confirm", &Members::signup_pass_confirm},
        {"change_sure", &Members::change_sure},
        {"change_back", &Members::change_back},
        {"change_email", &Members::change_email},
        {"change_old", &Members::change_old},
        {"change_pass", &Members::change_pass},
        {"change_pass_confirm", &Members::change_pass_confirm},
    };
    if (target != this || !memberName) return false;
    for (const Binding& b : kBindings) {
        if (std::strcmp(b.name, memberName) == 0) {
            // Only a plain pointer is stored. It does not keep the node alive, so it is good only
            // while the view that owns the node exists.
            members_.*b.member = node;
            return true;
        }
    }
    return false;
}

// ---- online configuration -----------------------------------------------------------------

void LoadScreen::getServerConfigs() {
    const std::string url = host::clientSettings().onlineConfigUrl;
    TMHttp::shared()->http(url.c_str(), nullptr, this, &LoadScreen::onGetServerConfigs, nullptr, false, false,
                           kHttpTimeout);
}

void LoadScreen::onGetServerConfigs(TMHttpStatus status, const char* body, unsigned long length, void*) {
    // This comes before anything else, so a late answer to a replaced screen neither schedules a
    // backdrop nor opens an alert.
    if (!isCurrent()) return;
    // Any answer, good or bad, brings the backdrop forward. One after 0.1 s cancels the 0.25 s
    // timer and adds the landscape on the next frame; one after 0.4 s finds the flag set and
    // leaves it alone.
    if (!backdropAdded_) {
        unschedule(engine::selector(&LoadScreen::addBackdrop));
        scheduleOnce(engine::selector(&LoadScreen::addBackdrop), 0);
    }
    // A body that is not a configuration is as good as none: the player retries.
    const bool ok = status == TMHttpStatusSuccess && body &&
                    GameLayer::instance()->loadOnLineConfigs(std::string(body, length)) &&
                    GameLayer::instance()->onlineConfig.isObject();
    if (!ok) {
        // Only "sure" is offered, and its tag leads back to getServerConfigs, so the player can
        // retry any number of times.
        openAlert("getOnlineConfigFailed", "Error communicating with server. Please retry", false);
        return;
    }
    onUpdateConfigParams();
}

void LoadScreen::onUpdateConfigParams() {
    TMPlatformImpl* platform = TMPlatform::shared();
    // The delegate and the addresses are set before setAppIdAndKey, so they are in place when the
    // channel starts to call back.
    platform->setPlatformDelegate(this);
    TMShare::shared()->registerApp(kShareAppId);
    // For any other status the resource address keeps the value it had; the server list address
    // below is set in every case.
    if (testOrPublic()) TMResource::shared()->baseAddress = host::clientSettings().resourceBase;
    TMServerManager::shared()->baseAddress = host::clientSettings().serverListBase;
    platform->setAppIdAndKey("no-need", "no-need");
}

std::string LoadScreen::getIndexServerIP() const { return host::clientSettings().authBase; }

std::string LoadScreen::getAccountServerIP() const {
    return testOrPublic() ? host::clientSettings().authBase : host::clientSettings().accountBase;
}

void LoadScreen::openAlert(const char* tag, const std::string& text, bool withCancel) {
    // The tag must be spelled exactly as in one of AlertViewButtDown's branches, or pressing a
    // button has no effect there.
    MyAlertView::openMyAlertView(tag, text.c_str(), this, "sure", withCancel ? "cancel" : nullptr);
}

MyAlertView* LoadScreen::notice(int tip) {
    const std::string text = KTStatic::shared()->getTipByID(tip);
    // No delegate is passed, so closing a notice starts no stage of the login. The result may be
    // null.
    MyAlertView* alert = MyAlertView::openMyAlertView("", text.c_str(), nullptr, "sure", nullptr);
    if (alert) alert->setTag(kNoticeTag);
    return alert;
}

void LoadScreen::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->getTag() == kNoticeTag) return;
    const std::string& tag = alert->alertTag;
    // 0 is the "sure" button and 1 is "cancel". Any other value matches neither, and no branch
    // acts on it.
    const bool confirm = alert->pressedTag == 0;
    const bool cancel = alert->pressedTag == 1;
    if (tag == "getOnlineConfigFailed") {
        if (confirm) getServerConfigs();
    } else if (tag == "forceUpdate") {
        if (confirm) {
            // Confirming opens the download page and starts no further stage. An entry that is not
            // text must not reach asCString, which raises an error on objects and arrays.
            const Json::Value& url = GameLayer::instance()->onlineConfig["andDownloadUrl"];
            TMOpenUrl(url.isString() ? url.asCString() : "");
        } else if (cancel) {
            exitGame();
        }
    } else if (tag == "updateResource") {
        if (confirm) {
            // The status changes before the download starts, so the player sees it from the
            // beginning. Progress and completion then come in through the two handlers.
            setStatus("IS_UPDATING_RESOURCES");
            TMResource::shared()->startUpdate(this, &LoadScreen::onUpdateResourceProgress,
                                              &LoadScreen::onUpdateResource);
        } else if (cancel) {
            exitGame();
        }
    } else if (tag == "restart") {
        // This goes back to the resource check rather than straight to the download, so what needs
        // updating is worked out again.
        if (confirm) TMResource::shared()->checkUpdate(this, &LoadScreen::onCheckResource);
        else if (cancel) exitGame();
    } else if (tag == "serverList") {
        if (confirm) TMServerManager::shared()->startUpdate(this, &LoadScreen::onUpdateServerList);
        else if (cancel) exitGame();
    } else if (tag == "getID") {
        // Confirming takes the same path as a failed channel login, so both cases are handled in
        // one place.
        if (confirm) onPlatformLoginFail(TMPlatformLoginResultFail);
        else if (cancel) exitGame();
    } else if (tag == "deviceIdLoginNoRole") {
        if (confirm) {
            // The merge button is taken off first, and its pointer cleared, before the device
            // login view is built.
            removeIfShown(mergeInfoButton_);
            showLoginScreen_deviceId();
        }
    } else if (tag == "bindingSuccess") {
        if (confirm) {
            // The flag is flushed to storage before the login goes on, so the binding is
            // remembered even if the game ends during the connection.
            engine::UserDefault::shared()->setBoolForKey("is_binding", true);
            engine::UserDefault::shared()->flush();
            bindingLoginGame();
        }
    }
}

// Network work is stopped before the engine is ended, and each client is stopped only if it is
// running.
void LoadScreen::exitGame() {
    if (TMTCPSocket::shared()->getIsRunning()) TMTCPSocket::shared()->stop();
    if (TMHttp::shared()->getIsRunning()) TMHttp::shared()->stop();
    engine::Director::shared()->end();
}
