/*
 * Shows an opaque full-screen form with an explanation, a name box and a confirm button, and
 * carries a rename from typing to a new login. Typing only recolours the button; the tap applies
 * the name rules and either shows a tip or sends the request. The server's confirmation arrives as
 * a message, which opens an alert, and pressing that alert's button moves the game to the login
 * state.
 */
#include "Classes/UI/Login/MergeSeverResetNameLayer.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {
constexpr int kTipExplanation = 50683;
constexpr int kTipPlaceholder = 51267;
constexpr int kTipSameName = 50584;
constexpr int kTipIllegal = 50550;
constexpr int kTipRenamed = 50684;

// Read from the player record on each call, so the comparison follows the name currently stored
// there.
std::string currentName() { return kt::json::stringAt(ReturnBaseData::instance()->baseDataJson, "nickName"); }
}  // namespace

MergeSeverResetNameLayer* MergeSeverResetNameLayer::create() {
    return engine::createAutoreleased<MergeSeverResetNameLayer>();
}

bool MergeSeverResetNameLayer::init() {
    if (!KTLayer::init()) return false;
    // The sheets are loaded first because the sprites below are created by frame name.
    for (const char* sheet : {"TP/BuildLoss.plist", "TP/CoalitionLook.plist", "TP/mergeSeverResetName.plist"})
        use(sheet);
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    // The limits are read once here; the live check and the tap both use this copy, so they agree
    // on length.
    limits_ = kt::names::configuredLimits();
    const engine::Size win = GameLayer::instance()->winSize;

    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("mergeSeverResetNameGuang.png");
    glow->setPosition(win.width * 0.5f, win.height * 0.55f);
    addChild(glow);
    panel_ = engine::Sprite::createWithSpriteFrameName("sjb_di.png");
    panel_->setPosition(win.width * 0.5f, win.height * 0.55f);
    addChild(panel_);
    const engine::Size p = panel_->getContentSize();

    const std::string explanation = KTStatic::shared()->getTipByID(kTipExplanation);
    engine::LabelTTF* text =
        engine::LabelTTF::create(explanation, "FZYHJW.ttf", 13, engine::Size(p.width * 0.65f, p.height),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    text->setColor(engine::Color3B(0, 0, 0));
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(p.width * 0.2f, p.height * 0.42f);
    panel_->addChild(text);

    nameBox_ = kt::names::makeNameBox(getTouchPriority(), this, kTipPlaceholder);
    nameBox_->setPosition(p.width * 0.5f, p.height * 0.24f);
    panel_->addChild(nameBox_);

    confirm_ = TMButton::buttonWithSpriteName("alert_sure.png", 0, this,
                                              engine::selector(&MergeSeverResetNameLayer::resetBtnCliked), 0.9f);
    confirm_->setPosition(win.width * 0.5f, win.height * 0.5f - 130);
    // The button starts grey since the box is still empty, but this is only its look.
    confirm_->setGrayScale(true, true);
    addChild(confirm_);
    return true;
}

void MergeSeverResetNameLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kMergeRenamed, this,
                                                 &MergeSeverResetNameLayer::resetNameSuceess);
}

void MergeSeverResetNameLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kMergeRenamed, this,
                                                   &MergeSeverResetNameLayer::resetNameSuceess);
    KTLayer::onExit();
}

// All three rules must pass. "m1abc" fails the first one whatever its length, while "mabc" passes
// it and is then judged on length alone.
bool MergeSeverResetNameLayer::isNameLegal(const std::string& name) const {
    return !kt::names::beginsWithMAndDigit(name) && !kt::names::tooLong(name, limits_) &&
           !kt::names::tooShort(name, limits_);
}

void MergeSeverResetNameLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // Only the look changes: the rules of the confirm button decide.
    const bool grey = kt::names::wholeLengthOutside(text, limits_) || text == currentName();
    confirm_->setGrayScale(grey, true);
}

void MergeSeverResetNameLayer::resetBtnCliked(engine::Object*) {
    const std::string name = nameBox_->getText();
    int refusal = 0;
    // Tested before the legality rules, so an unchanged name gets its own tip even when it would
    // also break one of them. A refusal of 0 means that the name may be sent.
    if (name == currentName()) {
        refusal = kTipSameName;
    } else if (!isNameLegal(name)) {
        refusal = kTipIllegal;
    }
    if (refusal != 0) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(refusal).c_str(), 0);
        return;
    }
    // Set before the request leaves, so the mark is already on the record when the reply is
    // handled.
    ReturnBaseData::instance()->renameAfterMerge = 1;
    KTServerProtocol::sendResetName_u0(name.c_str());
}

void MergeSeverResetNameLayer::resetNameSuceess(engine::Object*) {
    const std::string text = KTStatic::shared()->getTipByID(kTipRenamed);
    // The first argument is the tag by which AlertViewButtDown recognises this alert; the two
    // strings must stay equal, or the press would no longer lead to the login.
    MyAlertView::openMyAlertView("50684", text.c_str(), this, "sure", nullptr);
}

void MergeSeverResetNameLayer::AlertViewButtDown(MyAlertView* alert) {
    // The alert has a single button, "sure", whose index is 0. Alerts with another tag are
    // ignored.
    if (alert && alert->alertTag == "50684" && alert->pressedTag == 0) {
        GameLayer::instance()->setGameState(GameLayer::kStateLogin);
    }
}
