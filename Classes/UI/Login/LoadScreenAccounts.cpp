// The login screen's own accounts: the device's roles and account binding, the account
// views and the sign-in, sign-up and password-change forms (whose entry stays closed:
// accountSelectEnabled is never set), and the filter of typed text.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Login/LoginReplies.h"
#include "Classes/UI/Login/MergeServers.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/HaveCloseBtnMyAlertView.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/UserDefault.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"
#include "framework/platform/AccountManager.h"
#include "framework/platform/TMServerManager.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr float kPressScale = 0.9f;
constexpr int kPopupZ = 9;

std::string savedName() { return AccountManager::shared()->getUsername(); }
std::string savedPassword() { return AccountManager::shared()->getPassword(); }

GameLayer* root() { return GameLayer::instance(); }

// Notices the tip of the first check that fails; true when all pass.
struct Check {
    bool ok;
    int tip;
};
bool passes(std::initializer_list<Check> checks) {
    for (const Check& c : checks) {
        if (c.ok) continue;
        LoadScreen::notice(c.tip);
        return false;
    }
    return true;
}

// The account service's answer to a sign-up or a password change: 0 saves the form's
// account (with the new password) and shows the account view; an answer without digits
// changes nothing.
void accountAnswer(LoadScreen* screen, int answer, bool change) {
    switch (answer) {
    case 0:
        if (screen->getNameBox() && screen->getPasswordBox())
            AccountManager::shared()->signupSuccess(screen->getNameBox()->getText(),
                                                    screen->getPasswordBox()->getText());
        screen->showLoginScreen();
        break;
    case 1: LoadScreen::notice(50290); break;
    case 3:
        if (change) LoadScreen::notice(50287);
        break;
    case 4: LoadScreen::notice(50087); break;
    default: break;
    }
}

}  // namespace

// ---- views and their parts ------------------------------------------------------------------

void LoadScreen::removeAllAccountLayer() {
    removeIfShown(accountLayer_);
    removeIfShown(signinLayer_);
    removeIfShown(signupLayer_);
    removeIfShown(changePasswordLayer_);
    removeIfShown(serverListLayer_);
    selectedServerItem_ = nullptr;
    serverScroll_ = nullptr;
    enterButton_ = nullptr;
    accountButton_ = serverButton_ = startButton_ = nullptr;
    while (engine::Node* n = getChildByTag(kBindingPictureTag)) n->removeFromParentAndCleanup(true);
    while (engine::Node* n = getChildByTag(kBindingTextTag)) n->removeFromParentAndCleanup(true);
    nameBox_ = passwordBox_ = confirmBox_ = oldPasswordBox_ = nullptr;
    // The write-back dies with its form.
    unschedule(engine::selector(&LoadScreen::updateEditBoxOnce));
    refillBox_.reset();
    refillText_.clear();
    members_ = Members();
}

namespace {

// A view's scene text, read again only after a file changed through the engine (a download
// may replace it): the views open again and again on the login road.
const std::string* viewText(const char* file) {
    struct Held {
        uint64_t changes = 0;
        std::string text;
    };
    static std::unordered_map<std::string, Held> held;
    auto* files = engine::FileUtils::shared();
    // Taken before the read: a change in between reads the file once more next time.
    const uint64_t changes = files->changeCount();
    auto it = held.find(file);
    if (it != held.end() && it->second.changes == changes) return &it->second.text;
    std::optional<std::string> text = files->getFileData(file);
    if (!text) {
        if (it != held.end()) held.erase(it);
        return nullptr;
    }
    Held& h = held[file];
    h.changes = changes;
    h.text = std::move(*text);
    return &h.text;
}

}  // namespace

engine::Node* LoadScreen::openView(const char* file) {
    // Without its scene file the view is empty and its controls stand at the origin.
    engine::Node* view = nullptr;
    if (const std::string* text = viewText(file)) {
        engine::SceneFileReader* reader = engine::SceneFileReader::create(this, this, this);
        const engine::Size design = engine::Director::shared()->getOpenGLView()->getDesignResolutionSize();
        view = reader->readNodeGraphFromText(*text, this, design, file);
    } else {
        engine::log("scene file %s: cannot be read", file);
    }
    if (!view) view = engine::Node::create();
    view->setPosition({0, 0});
    addChild(view, 1);
    return view;
}

TMButton* LoadScreen::replaceWithButton(const char* frame, engine::SelCallFuncO handler, engine::Node* placeholder) {
    TMButton* button = TMButton::buttonWithSpriteFrameName(frame, getTouchPriority(), this, handler, kPressScale);
    if (placeholder && placeholder->getParent()) TMReplaceControlWithSamePosition(button, placeholder);
    else addChild(button, 1);
    return button;
}

engine::EditBox* LoadScreen::makeBox(engine::Node* placeholder, const char* hint, bool password, bool delegated) {
    const engine::Size size = placeholder ? placeholder->getContentSize() : engine::Size{160, 30};
    engine::EditBox* box =
        engine::EditBox::create(size, engine::NineSliceSprite::createWithSpriteFrameName("xf_beixuanxiangdiwen.png"));
    box->setFont(kFont, 15);
    box->setPlaceHolder(hint ? word(hint) : std::string());
    if (password) box->setInputFlag(engine::EditBoxInputFlag::Password);
    else box->setInputMode(engine::EditBoxInputMode::EmailAddress);
    if (delegated) box->setDelegate(this);
    if (placeholder && placeholder->getParent()) TMReplaceControlWithSamePosition(box, placeholder);
    else addChild(box, 1);
    return box;
}

void LoadScreen::openAccountView() {
    removeAllAccountLayer();
    accountLayer_ = openView("ccb/account.ccbi");
    accountButton_ = replaceWithButton("xf_beixuanxiangdiwen.png", engine::selector(&LoadScreen::showSigninScreen),
                                       members_.select_account);
    serverButton_ = replaceWithButton("xf_beixuanxiangdiwen.png", engine::selector(&LoadScreen::selectServer),
                                      members_.select_server);
    startButton_ =
        replaceWithButton("zcdl_kaishiyouxi.png", engine::selector(&LoadScreen::startGame), members_.start_game);
    members_.select_account = members_.select_server = members_.start_game = nullptr;
    startButton_->setTouchEnabled(false);
    const std::string name = savedName();
    const engine::Size bs = accountButton_->getContentSize();
    engine::LabelTTF* label =
        BoFont::createStrokeAndShadow(name.empty() ? word("CREATE_ACCOUNT").c_str() : name.c_str(), kFont, 15,
                                      {255, 240, 0}, 1.0f, {0, 0, 0}, 2.0f, 30.0f);
    label->setPosition({bs.width * 0.5f, bs.height * 0.5f});
    accountButton_->addChild(label);
    if (TMServerManager::shared()->selectedServer) addServerName();
    requestMergeInfo();
    const engine::Vec2 lp = accountLayer_->getPosition();
    const engine::Size ls = accountLayer_->getContentSize();
    placeMergeButton({lp.x + ls.width * 0.84f, lp.y + ls.height * 0.6f});
}

void LoadScreen::showLoginScreen_deviceId(engine::Object*) {
    openAccountView();
    serverButton_->setTouchEnabled(false);
    engine::Node* parent = accountButton_->getParent();
    const engine::Vec2 at = accountButton_->getPosition();
    const engine::Size bs = accountButton_->getContentSize();
    engine::Sprite* dart = engine::Sprite::createWithSpriteFrameName("feibiao.png");
    dart->setPosition({at.x - bs.width * 0.77f, at.y});
    parent->addChild(dart, 2);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("zhanghaodenglu.png");
    badge->setAnchorPoint({0.5f, 0.9f});
    badge->setPosition({dart->getPositionX() + 2, dart->getPositionY() - dart->getContentSize().height * 0.5f + 5});
    parent->addChild(badge, 2);
    engine::Sprite* second = engine::Sprite::createWithSpriteFrameName("zhanghaodenglu_2.png");
    second->setAnchorPoint({0.5f, 0.9f});
    second->setPosition(badge->getPosition());
    second->setVisible(false);
    parent->addChild(second, 2);
    TMButton* badgeButton = TMButton::buttonWithSize(badge->getContentSize(), getTouchPriority(), this,
                                                     engine::selector(&LoadScreen::accountLoginBtnDown), kPressScale);
    badgeButton->setPosition(badge->getPosition());
    parent->addChild(badgeButton, 2);

    serverButton_->setPositionY(at.y - bs.height * 1.5f);
    startButton_->setPositionY(serverButton_->getPositionY() - serverButton_->getContentSize().height * 0.5f -
                               startButton_->getContentSize().height * 0.7f);
    badge->stopAllActions();
    badge->setRotation(-7.5f);
    badge->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(1.f, 15), engine::RotateBy::create(1.f, -15)})));
    accountButton_->setTouchEnabled(accountSelectEnabled_);
}

void LoadScreen::showLoginScreen(engine::Object*) { openAccountView(); }

void LoadScreen::showSigninScreen(engine::Object*) {
    removeAllAccountLayer();
    removeIfShown(mergeInfoButton_);
    signinLayer_ = openView("ccb/signin.ccbi");
    replaceWithButton("zcdl_jinruanniu.png", engine::selector(&LoadScreen::signin), members_.denglu_holder);
    replaceWithButton("zcdl_fanhuianniu.png", engine::selector(&LoadScreen::backFromSelectAccountScreen),
                      members_.back_holder);
    TMButton* fresh = replaceWithButton("zcdl_chuangjianxinzhanghao.png", engine::selector(&LoadScreen::signup),
                                        members_.new_account);
    replaceWithButton("zcdl_xiugaixinmima.png", engine::selector(&LoadScreen::changePassword),
                      members_.change_password);
    const std::string name = savedName();
    const std::string password = savedPassword();
    if (name.empty()) fresh->runAction(UIFactory::createHeartBeatAnimationAction());
    nameBox_ = makeBox(members_.signin_email, name.empty() ? "ENTER_EMAIL" : nullptr, false, true);
    if (!name.empty()) {
        nameBox_->setText(name);
        nameBox_->setPlaceHolder(name);
    }
    passwordBox_ = makeBox(members_.signin_pass, password.empty() ? "ENTER_PASSWORD" : nullptr, true, true);
    if (!password.empty()) {
        passwordBox_->setText(password);
        passwordBox_->setPlaceHolder(
            "\xe2\x97\x8f\xe2\x97\x8f\xe2\x97\x8f\xe2\x97\x8f\xe2\x97\x8f\xe2\x97\x8f\xe2\x97\x8f"
            "\xe2\x97\x8f");
    }
    members_ = Members();
}

void LoadScreen::signup(engine::Object*) {
    removeAllAccountLayer();
    signupLayer_ = openView("ccb/signup.ccbi");
    replaceWithButton("zcdl_zhuceanniu.png", engine::selector(&LoadScreen::signupSure), members_.signup_sure);
    replaceWithButton("zcdl_fanhuianniu.png", engine::selector(&LoadScreen::backFromSignupScreen),
                      members_.signup_back);
    nameBox_ = makeBox(members_.signup_email, "ENTER_EMAIL", false, true);
    passwordBox_ = makeBox(members_.signup_pass, "ENTER_PASSWORD", true, false);
    confirmBox_ = makeBox(members_.signup_pass_confirm, "ENTER_PASSWORD_AGAIN", true, false);
    members_ = Members();
}

void LoadScreen::changePassword(engine::Object*) {
    removeAllAccountLayer();
    changePasswordLayer_ = openView("ccb/changepassword.ccbi");
    replaceWithButton("zcdl_xiugaianniu.png", engine::selector(&LoadScreen::changeSure), members_.change_sure);
    replaceWithButton("zcdl_fanhuianniu.png", engine::selector(&LoadScreen::backFromSignupScreen),
                      members_.change_back);
    const std::string name = savedName();
    nameBox_ = makeBox(members_.change_email, name.empty() ? "ENTER_EMAIL" : nullptr, false, true);
    if (!name.empty()) {
        nameBox_->setText(name);
        nameBox_->setPlaceHolder(name);
        nameBox_->setEnabled(false);
    }
    oldPasswordBox_ = makeBox(members_.change_old, "ENTER_OLD_PASSWORD", true, false);
    passwordBox_ = makeBox(members_.change_pass, "ENTER_NEW_PASSWORD", true, false);
    confirmBox_ = makeBox(members_.change_pass_confirm, "ENTER_PASSWORD_AGAIN", true, false);
    members_ = Members();
}

void LoadScreen::backFromSignupScreen(engine::Object*) { showSigninScreen(); }

void LoadScreen::backFromSelectAccountScreen(engine::Object*) { showLoginScreen(); }

void LoadScreen::accountLoginBtnDown(engine::Object*) {
    // The account-login layout is the only one this build shows: nothing to switch.
}

void LoadScreen::startGame(engine::Object*) {
    if (savedName().empty()) {
        notice(50284);
        return;
    }
    onStartGame();
}

// ---- checks ---------------------------------------------------------------------------------

bool LoadScreen::validateUsername(bool fromForm) const {
    if (!fromForm) return !savedName().empty();
    if (!nameBox_) return false;
    const std::string& name = nameBox_->getText();
    return !name.empty() && name.find('@') != std::string::npos && name.find('.') != std::string::npos;
}

bool LoadScreen::validatePassword(bool fromForm) const {
    if (!fromForm) return !savedPassword().empty();
    if (!passwordBox_ || !confirmBox_) return false;
    const std::string& password = passwordBox_->getText();
    return !password.empty() && password == confirmBox_->getText();
}

bool LoadScreen::validateOldPassword() const { return oldPasswordBox_ && !oldPasswordBox_->getText().empty(); }

// ---- the forms' buttons and answers ---------------------------------------------------------

void LoadScreen::signin(engine::Object*) {
    if (!passes({{validateUsername(true), 50087}, {passwordBox_ && !passwordBox_->getText().empty(), 50285}})) return;
    pendingLoginAction_ = 3;
    _checkServerAndConnect();
}

void LoadScreen::signupSure(engine::Object*) {
    if (!passes({{validateUsername(true), 50087}, {validatePassword(true), 50288}})) return;
    const std::string url = getAccountServerIP() + "account";
    const std::string form = "_id=" + TMHttp::escape(nameBox_->getText()) +
                             "&pass=" + TMHttp::escape(passwordBox_->getText()) +
                             "&isNew=1&deviceCode=" + TMHttp::escape(TMPlatform::shared()->getUserID());
    TMHttp::shared()->http(url.c_str(), form.c_str(), this, &LoadScreen::onSignup, nullptr, false, false, kHttpTimeout);
}

void LoadScreen::onSignup(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (!isCurrent()) return;
    if (status == TMHttpStatusSuccess) accountAnswer(this, kt::login::accountAnswer(body, length), false);
}

void LoadScreen::changeSure(engine::Object*) {
    if (!passes({{validateUsername(false), 50363},
                 {validateUsername(true), 50087},
                 {validatePassword(true), 50288},
                 {validateOldPassword(), 50287}}))
        return;
    const std::string url = getAccountServerIP() + "account";
    const std::string form = "_id=" + TMHttp::escape(nameBox_->getText()) +
                             "&pass=" + TMHttp::escape(oldPasswordBox_->getText()) +
                             "&newPass=" + TMHttp::escape(passwordBox_->getText());
    TMHttp::shared()->http(url.c_str(), form.c_str(), this, &LoadScreen::onChange, nullptr, false, false, kHttpTimeout);
}

void LoadScreen::onChange(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (!isCurrent()) return;
    if (status == TMHttpStatusSuccess) accountAnswer(this, kt::login::accountAnswer(body, length), true);
}

void LoadScreen::signinSuccess(engine::Object*) {
    if (nameBox_ && passwordBox_) AccountManager::shared()->signinSuccess(nameBox_->getText(), passwordBox_->getText());
}

// ---- binding --------------------------------------------------------------------------------

void LoadScreen::deviceIdLoginNoRole(engine::Object*) {
    openAlert("deviceIdLoginNoRole", KTStatic::shared()->getTipByID(50885), true);
}

void LoadScreen::showBindingPopupLayer(engine::Object*) {
    HaveCloseBtnMyAlertView* offer = HaveCloseBtnMyAlertView::create();
    offer->initWithMessage(KTStatic::shared()->getTipByID(50882).c_str());
    root()->addChild(offer, kPopupZ);
}

void LoadScreen::selecteBindingCancel(engine::Object*) { onStartGame(); }

void LoadScreen::selecteBindingSure(engine::Object*) {
    removeAllAccountLayer();
    showBindingLayer();
    TMMessageManager::shared()->postMessage(kt::msg::kCloseRoleList);
}

void LoadScreen::showBindingLayer() {
    removeAllAccountLayer();
    removeIfShown(mergeInfoButton_);
    signupLayer_ = openView("ccb/signup.ccbi");
    TMButton* bind =
        replaceWithButton("zcdl_bangding.png", engine::selector(&LoadScreen::bindingSure), members_.signup_sure);
    TMButton* back = replaceWithButton("zcdl_fanhuianniu.png", engine::selector(&LoadScreen::showLoginScreen_deviceId),
                                       members_.signup_back);
    nameBox_ = makeBox(members_.signup_email, "ENTER_EMAIL", false, true);
    passwordBox_ = makeBox(members_.signup_pass, "ENTER_PASSWORD", true, false);
    confirmBox_ = makeBox(members_.signup_pass_confirm, "ENTER_PASSWORD_AGAIN", true, false);
    members_ = Members();
    const float y = confirmBox_->getPositionY() - bind->getContentSize().height * 1.5f;
    bind->setPositionY(y);
    back->setPositionY(y);

    const engine::Size win = root()->winSize;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("zhanghaobangding.png");
    picture->setTag(kBindingPictureTag);
    const engine::Size ps = picture->getContentSize();
    float py = ps.height * 0.5f + 15;
    if (root()->getScreenProportion() >= 1.7f) py += 15;
    picture->setPosition({win.width * 0.5f - 1, py});
    addChild(picture, 1);

    MyScrollView* text = MyScrollView::create();
    text->setTag(kBindingTextTag);
    text->setPosition({0, py - ps.height * 0.45f});
    text->setContentOffset({0, 0}, false);
    text->setContentOffSize({win.width, ps.height * 0.6f});
    text->scrollAxis = MyScrollView::kAxisVertical;
    text->layoutSign = 1;
    text->dragOutside = true;
    text->noSnap = true;
    text->setIsSwallowTouch(false);
    text->setTouchPriority(getTouchPriority());
    const float left = win.width * 0.5f - ps.width * 0.5f + 15;
    float top = ps.height * 0.6f - 18;
    float total = 18;
    for (int tip = 50886; tip <= 50890; ++tip) {
        TMComplexLabel* label = TMComplexLabel::labelTTFWithText(KTStatic::shared()->getTipByID(tip), kFont, 12,
                                                                 ps.width * 0.85f, {255, 255, 255}, "normal", 0, {});
        label->setAnchorPoint({0, 0});
        const float h = label->getContentSize().height;
        label->setPosition({left, top - h});
        text->addChild(label);
        top -= h + 30;
        total += h + 30;
    }
    text->itemTotal = 1;
    text->itemExtent = total;
    addChild(text, 1);
}

void LoadScreen::bindingSure(engine::Object*) {
    if (!passes({{validateUsername(true), 50087}, {validatePassword(true), 50288}})) return;
    pendingLoginAction_ = 1;
    _checkServerAndConnect();
}

void LoadScreen::bindingSuccess(engine::Object*) {
    if (signupLayer_ && nameBox_ && passwordBox_)
        AccountManager::shared()->signupSuccess(nameBox_->getText(), passwordBox_->getText());
    openAlert("bindingSuccess", KTStatic::shared()->getTipByID(50883), false);
}

void LoadScreen::bindingFaild(engine::Object*) {
    MyAlertView::openMyAlertView("bindingFaild", KTStatic::shared()->getTipByID(50884).c_str(), this, "sure", nullptr);
}

// ---- typed text -----------------------------------------------------------------------------

std::string LoadScreen::filterTyped(const std::string& text) {
    std::string kept;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 33 && u <= 126) kept.push_back(c);
    }
    return kept;
}

void LoadScreen::editBoxEditingDidBegin(engine::EditBox*) {}

void LoadScreen::editBoxEditingDidEnd(engine::EditBox*) {}

void LoadScreen::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    if (!box) return;
    if (text.empty()) {
        box->setPlaceHolder("");
        return;
    }
    refillText_ = filterTyped(text);
    refillBox_.reset(box);
    scheduleOnce(engine::selector(&LoadScreen::updateEditBoxOnce), 0.01f);
}

void LoadScreen::updateEditBoxOnce(float) {
    engine::RefPtr<engine::EditBox> box = std::move(refillBox_);
    if (box) box->setText(refillText_);
    refillText_.clear();
}

void LoadScreen::editBoxReturn(engine::EditBox* box) {
    if (!box || !box->getText().empty()) return;
    if (box == nameBox_) box->setPlaceHolder(word("ENTER_EMAIL"));
    else if (box == passwordBox_) box->setPlaceHolder(word("ENTER_PASSWORD"));
}
