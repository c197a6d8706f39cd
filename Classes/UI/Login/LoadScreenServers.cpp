// The login screen's server list, the connection, the login requests and the replies.
#include <cstdint>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Login/MergeServers.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/JsonParse.h"
#include "engine/MessageBox.h"
#include "engine/UserDefault.h"
#include "framework/TMTCPSocket.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr float kPressScale = 0.9f;
constexpr int kRoleListZ = 9;

// A status without a picture gives null, and _createServerItem then adds no badge sprite.
const char* badgeOf(int32_t status) {
    switch (status) {
    case TMServerStatusHot: return "xf_huobao.png";
    case TMServerStatusNew: return "xf_xinfu.png";
    case TMServerStatusMaintain: return "xf_tingfu.png";
    case TMServerStatusCloseBeta: return "xf_neice.png";
    case TMServerStatusOpenBeta: return "xf_gongce.png";
    default: return nullptr;
    }
}

void showMaintenance(const TMServerItem* server) {
    engine::MessageBox(server->message, LoadScreen::word("STOP_NOTICE"));
}

// Puts the node where the placeholder is, under the placeholder's parent (or at the origin
// of the fallback when the scene file lacks it).
void placeAt(engine::Node* node, engine::Node* placeholder, engine::Node* fallback, int z = 0) {
    // A placeholder that has no parent still gives its position, but the node then goes under the
    // fallback.
    engine::Node* parent = placeholder && placeholder->getParent() ? placeholder->getParent() : fallback;
    node->setPosition(placeholder ? placeholder->getPosition() : engine::Vec2{0, 0});
    parent->addChild(node, z);
}

void setTouchable(TMButton* button, bool on) {
    if (!button) return;
    button->setTouchEnabled(on);
    // Grey while it cannot be touched.
    const engine::Color3B tint = on ? engine::Color3B{255, 255, 255} : engine::Color3B{128, 128, 128};
    if (engine::Sprite* image = button->getInternalImg()) image->setColor(tint);
}

bool connected() { return TMTCPSocket::shared()->getIsConnected(); }

// The chosen merged role's device code (m is 1-based), empty when none.
std::string mergedRoleCode(int m) {
    // 0 means that no merged role is chosen. Otherwise the index is one higher than the array
    // position: m = 3 reads element 2 of "mergeServer".
    if (m < 1) return {};
    const Json::Value& roles = kt::json::member(ReturnBaseData::instance()->baseDataJson, "mergeServer");
    const Json::Value& code = kt::json::member(kt::json::element(roles, m - 1), "deviceCode");
    return code.isString() ? code.asString() : std::string();
}

}  // namespace

void LoadScreen::onUpdateServerList(intptr_t result) {
    // The answer arrives through a callback, possibly after this screen has been replaced, so it
    // is dropped unless the screen is still the current one.
    if (!isCurrent()) return;
    if (result == TMServerManager::kListed) {
        showServerList();
        return;
    }
    openAlert("serverList", KTStatic::shared()->getTipByID(50033), true);
}

void LoadScreen::showServerList() {
    removeAllAccountLayer();
    removeIfShown(progressBar_);
    removeIfShown(percentLabel_);
    percentSign_ = nullptr;
    removeIfShown(logo_);
    removeIfShown(mergeInfoButton_);
    if (statusLabel_) statusLabel_->setVisible(false);

    // Emptied before the view is opened, so a node that the scene file lacks reads as null below
    // instead of pointing into an earlier view.
    members_ = Members();
    serverListLayer_ = openView("ccb/xf.ccbi");

    if (members_.leftFeibiao) {
        members_.leftFeibiao->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.6f, 360)));
        members_.leftFeibiao->setZOrder(999);
    }
    if (members_.rightFeibiao) {
        members_.rightFeibiao->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.6f, -360)));
        members_.rightFeibiao->setZOrder(999);
    }

    TMServerManager* servers = TMServerManager::shared();
    // A choice made earlier is kept when the list is shown again; the default is used only when
    // nothing is selected. There may still be none afterwards, hence the second test.
    if (!servers->selectedServer) servers->selectServer(servers->getDefaultSelectedServer());
    if (servers->selectedServer) {
        selectedServerItem_ = _createServerItem(servers->selectedServer, true);
        placeAt(selectedServerItem_, members_.selectedServerTagNode, serverListLayer_);
    }

    // Made, sized and placed before the rows, because _createServerItem reads this view's
    // rectangle to limit where a row takes touches.
    serverScroll_ = MyScrollView::create();
    serverScroll_->setContentOffset({0, 0}, false);
    serverScroll_->setContentOffSize({kServerViewWidth, kServerViewHeight});
    serverScroll_->setAnchorPoint({0.5f, 0.5f});
    serverScroll_->scrollAxis = MyScrollView::kAxisVertical;
    serverScroll_->layoutSign = 1;
    serverScroll_->dragOutside = true;
    serverScroll_->noSnap = true;
    serverScroll_->itemExtent = kServerItemHeight;
    serverScroll_->setIsSwallowTouch(false);
    serverScroll_->setTouchPriority(0);
    placeAt(serverScroll_, members_.scrollTagNode, serverListLayer_);
    int i = 0;
    for (const auto& server : servers->serverList) {
        TMTouchableSpriteSimple* item = _createServerItem(server.get(), false);
        item->setAnchorPoint({0.5f, 0.5f});
        // Rows go downwards from the top of the view: the first is placed one item height below
        // it, the third three item heights below.
        item->setPosition({3, kServerViewHeight - kServerItemHeight * static_cast<float>(i + 1)});
        serverScroll_->addChild(item);
        ++i;
    }
    serverScroll_->itemTotal = i;

    enterButton_ = TMButton::buttonWithSpriteFrameName("xf_jinruanniu.png", getTouchPriority(), this,
                                                       engine::selector(&LoadScreen::onStartGame), kPressScale);
    placeAt(enterButton_, members_.enterTagNode, serverListLayer_);
    // With no server selected the button stays enabled, but a press opens no connection, as
    // _checkServerAndConnect returns early. Under maintenance it is greyed until
    // onSelectServerItem accepts another server.
    setTouchable(enterButton_, !servers->selectedServer || servers->selectedServer->status != TMServerStatusMaintain);

    requestMergeInfo();
    // The reply table is made while the player reads the list: the frame the login goes out
    // (with the handshake, when it is quick) and the answer's frame are busy enough.
    ReturnCommandData::installRoutes();
    engine::Vec2 dart = members_.rightFeibiao ? members_.rightFeibiao->getPosition() : engine::Vec2{0, 0};
    placeMergeButton(dart);
    if (mergeInfoButton_) {
        const engine::Size s = mergeInfoButton_->getContentSize();
        // Moved a second time because the shift depends on the button's own size, known only once
        // it is made. With the dart at (400, 300) and a button of 100 by 50, it ends at (450,
        // 315).
        mergeInfoButton_->setPosition({dart.x + s.width * 0.5f, dart.y + s.height * 0.3f});
    }
}

void LoadScreen::placeMergeButton(engine::Vec2 where) {
    mergeInfoButton_ =
        TMButton::buttonWithSpriteName("dl_hequshuoming.png", getTouchPriority(), this,
                                       engine::selector(&LoadScreen::mergeServersInfoButtDown), kPressScale);
    mergeInfoButton_->setAnchorPoint({0, 1});
    mergeInfoButton_->setPosition(where);
    // Starts hidden and untouchable; onMergeServerInfo turns both on once an announcement is there
    // to show.
    mergeInfoButton_->setVisible(false);
    mergeInfoButton_->setTouchEnabled(false);
    addChild(mergeInfoButton_, 2);
}

// Builds either the framed entry for the chosen server or a row of the list. The node keeps a bare
// pointer to the server as its user data, so the server object must outlive the node;
// onSelectServerItem reads the pointer back on a tap.
TMTouchableSpriteSimple* LoadScreen::_createServerItem(TMServerItem* server, bool selected) {
    TMTouchableSpriteSimple* item = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        selected ? "xf_xuanzekuangdiwen.png" : "xf_beixuanxiangdiwen.png", getTouchPriority(), this,
        engine::selector(&LoadScreen::onSelectServerItem));
    if (!selected && serverScroll_) {
        const engine::Rect r = serverScroll_->getRect();
        const float k = GameLayer::instance()->getScreenProportion() < 1.7f ? 0.5f : 0.3f;
        // The rectangle where a row takes touches is twice as wide as the view and shifted down by
        // part of its height. For a view at (100, 200) measuring 300 by 400 with k = 0.5, it
        // starts at (-200, 0) and measures 600 by 400; with k = 0.3 it starts at y = 80.
        item->setConditionalTouchRect(
            {r.origin.x - r.size.width, r.origin.y - r.size.height * k, 2 * r.size.width, r.size.height});
    }
    const engine::Size s = item->getContentSize();
    engine::LabelTTF* name =
        BoFont::createStrokeAndShadow(server->name.c_str(), kFont, 17.5f, {255, 255, 0}, 1.0f, {0, 0, 0}, 2.0f, 30.0f);
    name->setTag(kNameTag);
    name->setScale(0.8f);
    name->setPosition(selected ? engine::Vec2{s.width * 0.5f, s.height * 0.5f}
                               : engine::Vec2{s.width * 0.5f - 10, s.height * 0.5f});
    item->addChild(name);
    if (!selected) {
        if (const char* badge = badgeOf(server->status)) {
            engine::Sprite* b = engine::Sprite::createWithSpriteFrameName(badge);
            b->setPosition({s.width - b->getContentSize().width * 0.5f, s.height * 0.5f});
            item->addChild(b);
        }
    }
    if (server->status == TMServerStatusMaintain) name->setColor({255, 255, 255});
    item->setUserData(server);
    return item;
}

void LoadScreen::onSelectServerItem(engine::Object* sender) {
    // The choice is fixed while a connection is up, since the selected server would otherwise no
    // longer be the one connected to.
    if (connected()) return;
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* server = item ? static_cast<TMServerItem*>(item->getUserData()) : nullptr;
    if (!server) return;
    if (server->status == TMServerStatusMaintain) {
        showMaintenance(server);
        return;
    }
    TMServerManager::shared()->selectServer(server);
    engine::Node* placeholder = members_.selectedServerTagNode;
    // Position and parent are taken before the old entry is removed, as removal detaches it and
    // may free it.
    engine::Vec2 where = selectedServerItem_ ? selectedServerItem_->getPosition() : engine::Vec2{0, 0};
    engine::Node* parent = selectedServerItem_ ? selectedServerItem_->getParent() : serverListLayer_;
    if (selectedServerItem_) selectedServerItem_->removeFromParentAndCleanup(true);
    selectedServerItem_ = _createServerItem(server, true);
    selectedServerItem_->setPosition(placeholder ? placeholder->getPosition() : where);
    if (parent) parent->addChild(selectedServerItem_);
    // The button may be grey from a default server under maintenance; the one accepted here has
    // passed that test.
    setTouchable(enterButton_, true);
}

void LoadScreen::addServerName() {
    TMServerItem* server = TMServerManager::shared()->selectedServer;
    if (!server || !serverButton_) return;
    engine::LabelTTF* name =
        BoFont::createStrokeAndShadow(server->name.c_str(), kFont, 15, {255, 240, 0}, 1.0f, {0, 0, 0}, 2.0f, 30.0f);
    const engine::Size s = serverButton_->getContentSize();
    name->setPosition({s.width * 0.5f, s.height * 0.5f});
    serverButton_->addChild(name);
    if (startButton_) startButton_->setTouchEnabled(true);
}

void LoadScreen::selectServer(engine::Object*) { showServerList(); }

// ---- the merge announcement -----------------------------------------------------------------

void LoadScreen::requestMergeInfo() {
    const std::string url = getIndexServerIP();
    TMHttp::shared()->http(url.c_str(), "getMergeServerAnn", this, &LoadScreen::onMergeServerInfo, nullptr, false,
                           false, kHttpTimeout);
}

void LoadScreen::onMergeServerInfo(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (!isCurrent()) return;
    if (status != TMHttpStatusSuccess) return;
    // Emptied before parsing, so a missing body doesn't leave the messages of an earlier answer
    // behind. A failed request returns above and keeps them.
    mergeInfo_ = Json::Value();
    if (!body || !engine::parseJson(std::string_view(body, length), mergeInfo_)) return;
    const Json::Value& show = kt::json::member(mergeInfo_, "isShow");
    if (show.isInt() && show.asInt() != 0 && mergeInfoButton_) {
        mergeInfoButton_->setVisible(true);
        mergeInfoButton_->setTouchEnabled(true);
    }
}

void LoadScreen::mergeServersInfoButtDown(engine::Object*) {
    if (MergeServers* notices = MergeServers::create(MergeServers::kNotices, kt::json::member(mergeInfo_, "messages")))
        GameLayer::instance()->addChild(notices, kRoleListZ);
}

// ---- connecting -----------------------------------------------------------------------------

void LoadScreen::onStartGame(engine::Object*) {
    // Set before the check, because with the handshake already done _checkServerAndConnect calls
    // OnHandShakeSuccess at once, and that picks the request by this value.
    pendingLoginAction_ = 2;
    _checkServerAndConnect();
}

// The list view is built first, which also clears the account layers; the start is then the same
// as a press of the enter button.
void LoadScreen::bindingLoginGame() {
    showServerList();
    onStartGame();
}

// True means a connection is up or has been asked for, not that a login went out: with a
// connection still in its handshake nothing is sent here. False means no server is selected or it
// is under maintenance.
bool LoadScreen::_checkServerAndConnect() {
    if (connected()) {
        // A connection whose handshake is done sends nothing by itself: a login whose answer
        // never came (the wait timed out) goes out again at once, or the player stays stuck.
        if (TMTCPSocket::shared()->getIsHandShaked()) OnHandShakeSuccess(nullptr);
        return true;
    }
    TMServerManager* servers = TMServerManager::shared();
    TMServerItem* server = servers->selectedServer;
    if (!server) return false;
    if (server->status == TMServerStatusMaintain) {
        showMaintenance(server);
        return false;
    }
    servers->saveLastSelectedServer();
    ReturnBaseData::instance()->setIsFirstLogin(1);
    KTServer::shared()->connect(server->host.c_str(), server->port);
    return true;
}

void LoadScreen::OnHandShakeSuccess(engine::Object*) {
    // Made with the server list already; a login that came another way makes it here rather
    // than on the answer's frame.
    ReturnCommandData::installRoutes();
    // 1 binds an account, 2 starts the game and 3 signs in with the form. The value isn't cleared
    // after use, so a second call from _checkServerAndConnect repeats the same kind of request.
    switch (pendingLoginAction_) {
    case 1: startBindACC(); break;
    case 2: startStartGame(); break;
    case 3: startSignIn(); break;
    default: break;
    }
}

void LoadScreen::startStartGame() {
    ReturnBaseData* record = ReturnBaseData::instance();
    record->accountSignIn = false;
    const int m = record->get_mergeIndex();
    const std::string code = mergedRoleCode(m);
    GameLayer* root = GameLayer::instance();
    // A channel login identifies the player by one text: the device code of the merged role when
    // one is chosen, otherwise the platform's user id. Merge index 2 sends 1 with the code of
    // element 1; merge index 0 sends 0 with the user id.
    if (root->isChannelLogin) {
        const std::string user = TMPlatform::shared()->getUserID();
        KTServerProtocol::sendProtocol_ul(m >= 1 ? 1 : 0, m >= 1 ? code.c_str() : user.c_str());
    } else {
        KTServerProtocol::login(m >= 1 ? 1 : 0, code.c_str(), root->accountName.c_str(), root->accountPassword.c_str());
    }
    engine::UserDefault::shared()->setBoolForKey("AGREEMENT", true);
    engine::UserDefault::shared()->flush();
    // Cleared only after the request is sent, as the code was looked up by it; the next login
    // starts without a merged role unless one is chosen again.
    record->set_mergeIndex(0);
}

void LoadScreen::startSignIn() {
    // The form went before the handshake: nothing to sign in with.
    if (!nameBox_ || !passwordBox_) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->accountSignIn = true;
    const int m = record->get_mergeIndex();
    const std::string code = mergedRoleCode(m);
    KTServerProtocol::login(m >= 1 ? 1 : 0, code.c_str(), nameBox_->getText().c_str(), passwordBox_->getText().c_str());
}

void LoadScreen::startBindACC() {
    if (!nameBox_ || !passwordBox_) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    // deviceRoleIndex is used as the array position itself, without the minus one that
    // mergedRoleCode applies to its index.
    const Json::Value& role = kt::json::element(record->deviceRoleList, record->deviceRoleIndex);
    const Json::Value& code = kt::json::member(role, "deviceCode");
    KTServerProtocol::sendProtocol_ud(nameBox_->getText().c_str(), passwordBox_->getText().c_str(),
                                      code.isString() ? code.asCString() : "");
}

// ---- replies --------------------------------------------------------------------------------

void LoadScreen::signinFailed(engine::Object* statusObject) {
    // The argument is not an object: the status number travels in the pointer's bits, as
    // loginAnswer packs it, and must never be dereferenced.
    const int status = static_cast<int>(reinterpret_cast<intptr_t>(statusObject));
    int tip = 0;
    switch (status) {
    // Takes the same path as a version check that requires an update, so the player gets the
    // forced-update alert instead of a tip.
    case 9: onPlatformUpdateVersion(TMPlatformVersionUpdateRequired); return;
    case 2:
    case 3: tip = 50014; break;
    case 4: tip = 50087; break;
    case 555: tip = 50581; break;
    default: {
        // An unlisted status is shown with its number filled into the text, so this case returns
        // without a tip for notice().
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50582), std::vector<std::string>{std::to_string(status)});
        if (MyAlertView* alert = MyAlertView::openMyAlertView("", text.c_str(), nullptr, "sure", nullptr))
            alert->setTag(kNoticeTag);
        return;
    }
    }
    notice(tip);
}

void LoadScreen::mergeServerLayer(engine::Object*) {
    if (MergeServers* roles = MergeServers::create(MergeServers::kMergedRoles, Json::Value()))
        GameLayer::instance()->addChild(roles, kRoleListZ);
}

void LoadScreen::showDeviceIdLoginRole(engine::Object*) {
    if (MergeServers* roles = MergeServers::create(MergeServers::kDeviceRoles, Json::Value()))
        GameLayer::instance()->addChild(roles, kRoleListZ);
}
