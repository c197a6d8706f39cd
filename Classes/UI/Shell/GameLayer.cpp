#include "Classes/UI/Shell/GameLayer.h"

#include <ctime>
#include <random>

#include "Classes/UI/Shell/KTLoginClears.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMPlatform.h"

namespace {

GameLayer* gRoot = nullptr;

// The sprite sheets every screen draws from, kept for the whole run.
constexpr const char* kCommonSheets[] = {"TP/Common.plist",  "TP/Icons01.plist", "TP/Icons02.plist",
                                         "TP/Icons03.plist", "TP/Icons04.plist", "TP/MA.plist"};

}  // namespace

GameLayer* GameLayer::instance() {
    if (!gRoot) {
        gRoot = new GameLayer();
        // Stored before init: init enters state 0, and everything it builds reaches the
        // root layer through here.
        gRoot->init();
    }
    return gRoot;
}

GameLayer* GameLayer::existing() { return gRoot; }

engine::Scene* GameLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    GameLayer* root = instance();
    if (root->getParent()) root->removeFromParentAndCleanup(false);
    s->addChild(root);
    return s;
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    if (gRoot == this) gRoot = nullptr;
}

namespace {
// Set once the first root layer has entered its login state.
bool rootMadeUp = false;
}  // namespace

bool GameLayer::init() {
    if (!TMLayer::init()) return false;
    kt::shell::open("login.platform");
    isWarsPlaying = false;
    isShowDisAlert_ = 1;
    for (const char* sheet : kCommonSheets) useForever(sheet);
    needBackToLogin = false;
    isChannelLogin = true;
    accountName.clear();
    accountPassword.clear();
    deviceID_ = TMGetDeviceIDLegally();
    winSize = engine::Director::shared()->getWinSize();
    setKeypadEnabled(true);
    disconnectAlert_.reset();
    curLocalization_ = engine::UserDefault::shared()->getIntegerForKey("curLocalization", 1);
    KTReadFile::shared()->parseStaticJson(wordTable, "metafile/word.json");
    setGameState(kStateLogin);
    rootMadeUp = true;
    return true;
}

// ---- game state -----------------------------------------------------------------------------

void GameLayer::clearLoginModels() {
    set_cover_monsterSlotId(0);
    set_cover_psychicsSlotId(0);
    set_currentSelectedKeltoSlot(0);
    kt::shell::runLoginClears();
}

void GameLayer::showLoadScreen(engine::Layer* screen) {
    loadScreen_ = screen;
    if (screen) addChild(screen);
}

void GameLayer::removeEverything() {
    removeAllChildrenWithCleanup(true);
    // The disconnect alert went with the rest; the next lost connection opens a new one.
    disconnectAlert_.reset();
}

void GameLayer::dropPendingBuild() {
    pendingBuild_ = nullptr;
    pendingPart_ = 0;
    offStage_.reset();
}

void GameLayer::setGameState(int state) {
    gameState_ = state;
    dropPendingBuild();
    switch (state) {
    case kStateLogin: {
        KTServer::shared()->disconnect();
        // The first login state follows no account: nothing to clear, and whatever a model
        // already holds (read before the first screen) is not the last account's.
        if (rootMadeUp) clearLoginModels();
        removeEverything();
        loadScreen_.reset();  // the old screen goes before the new one is made
        kt::shell::open("login.loadScreen");
        break;
    }
    case kStateNone: removeEverything(); break;
    case kStateCreateRole:
        removeEverything();
        kt::shell::open("login.createRole");
        break;
    case kStateMainGame:
        removeEverything();
        kt::shell::open("shell.enterMainGame");
        break;
    default: break;
    }
}

void GameLayer::setGameStateBuiltNextFrame(int state) {
    const char* opener = state == kStateMainGame     ? "shell.enterMainGamePart"
                         : state == kStateCreateRole ? "login.createRole"
                                                     : nullptr;
    if (!opener) {
        setGameState(state);
        return;
    }
    gameState_ = state;
    dropPendingBuild();
    removeEverything();
    pendingBuild_ = opener;
}

void GameLayer::buildPending() {
    const char* opener = pendingBuild_;
    const int part = pendingPart_++;
    // A non-zero answer: more parts come with the next drawings.
    if (opener && kt::shell::open(opener, part) != 0 && pendingBuild_ == opener) return;
    if (pendingBuild_ == opener) dropPendingBuild();
}

void GameLayer::disConnectAlert() {
    KTServer::shared()->disconnect();
    WaitForNetwork::closeAllNetwork();
    if (disconnectAlert_) {
        if (disconnectAlert_->getParent() == this && !disconnectAlert_->isClosed()) return;
        // Gone without its button (closed by other means): forget it.
        disconnectAlert_.reset();
    }
    if (kt::shell::open("tutorial.isShown") != 0) {
        setGameState(kStateLogin);
        return;
    }
    const std::string text = KTStatic::shared()->getTipByID(kDisconnectTip);
    disconnectAlert_ = MyAlertView::openMyAlertView("title", text.c_str(), this, "sure", nullptr);
}

void GameLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert) return;
    engine::log("left == %s ,%i", alert->alertTag.c_str(), alert->pressedTag);
    if (alert->alertTag == "title") {
        if (gameState_ != kStateLogin) setGameState(kStateLogin);
        disconnectAlert_.reset();
    } else if (alert->alertTag == "changeLanguage" && alert->pressedTag == 0) {
        engine::UserDefault::shared()->setIntegerForKey("curLocalization", pendingLocalization_);
        engine::UserDefault::shared()->flush();
        if (loadScreen_) kt::shell::open("login.exitGame");
    }
}

void GameLayer::setCurLocalization(int language) {
    if (language == curLocalization_) {
        MyMessageNotice::openMessageNotice("Already in This Language!", 0);
        return;
    }
    pendingLocalization_ = language;
    std::string label;
    const Json::Value& cfg = onlineConfig;
    if (cfg.isObject() && cfg.isMember("languages") && cfg["languages"].isObject()) {
        const Json::Value& entry = cfg["languages"][std::to_string(language)];
        if (entry.isObject() && entry.isMember("label") && entry["label"].isString()) label = entry["label"].asString();
    }
    const std::string text = TMSafeFormat("Are you sure to switch the language to %s", {label});
    MyAlertView::openMyAlertView("changeLanguage", text.c_str(), this, "sure", "cancel");
}

// ---- the current login ------------------------------------------------------------------------

void GameLayer::setUserID(int id) {
    // Kept as two parts that change with every call, so the id is not one plain value in
    // memory.
    std::random_device source;
    const uint32_t r = static_cast<uint32_t>(source());
    userIdAddend_ = static_cast<int32_t>(3124572u + r % 2834017u);
    userIdRest_ = static_cast<int32_t>(static_cast<uint32_t>(id) - static_cast<uint32_t>(userIdAddend_));
}

int GameLayer::getUserID() const {
    return static_cast<int32_t>(static_cast<uint32_t>(userIdRest_) + static_cast<uint32_t>(userIdAddend_));
}

float GameLayer::getScreenProportion() const { return winSize.width > 0 ? winSize.height / winSize.width : 0.f; }

bool GameLayer::loadOnLineConfigs(const std::string& text) {
    engine::JsonParseOptions options;
    options.collectComments = false;
    Json::Value parsed;
    const bool ok = engine::parseJson(text, parsed, nullptr, options);
    onlineConfig = ok ? parsed : Json::Value();
    KTReadFile::shared()->setOnlineConfig(onlineConfig);
    return ok;
}

double GameLayer::currentTimeInMS() {
    const int64_t ms = engine::Clock::wallMillis();
    const time_t seconds = static_cast<time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    set_cover_hour(static_cast<float>(local.tm_hour) + static_cast<float>(local.tm_min) / 60.f);
    const int64_t micro = (ms % 1000) * 1000;
    return static_cast<double>(static_cast<int64_t>(seconds) * 1000 + micro / 1000) / 10.0;
}

// ---- engine hooks -------------------------------------------------------------------------------

void GameLayer::visit() {
    TMLayer::visit();
    // Asked for since the last drawing of this layer: the network is read after it, so a
    // login answer's screens come on the frame after the answer.
    if (pendingBuild_) buildPending();
    if (!needBackToLogin) return;
    engine::log("visit check need change game state");
    needBackToLogin = false;
    kt::shell::open("tutorial.end");
    // The disconnect this return makes must not raise the lost-connection alert.
    set_isShowDisAlert(0);
    setGameState(kStateLogin);
}

void GameLayer::keyBackClicked() {
    // The channel asks the player; a confirmed quit comes back as the Java side's "QuitGame".
    TMPlatform::shared()->quitGame();
}

void GameLayer::keyMenuClicked() {}
