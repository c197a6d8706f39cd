/*
 * Runs a popup that takes a new role name, checks it and sends the rename request. Opening needs
 * at least one rename item in the player data. Typing only recolours the confirm button; the click
 * makes the full check and sends. The popup then stays up until the kRenamed message or the cancel
 * button closes it, both by way of onClose.
 */
#include "Classes/UI/Login/ResetNameLayer.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/LabelTTF.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

constexpr int kTipNoItem = 50580;
constexpr int kTipSameName = 50584;
constexpr int kTipIllegal = 50550;
constexpr int kTipExplanation = 50633;
constexpr int kTipPlaceholder = 51267;

void toastTip(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }

// An absent or non-string nickName gives an empty name. The cast keeps the access const, and
// jsoncpp's const operator[] returns null for a missing key where the non-const one would insert
// it.
std::string currentName() {
    const Json::Value& n =
        static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson()["nickName"];
    return n.isString() ? n.asString() : std::string();
}

}  // namespace

ResetNameLayer* ResetNameLayer::creatLayerAndAddScreen() {
    if (ReturnBaseData::instance()->getItemCount(kRenameItem) < 1) {
        toastTip(kTipNoItem);
        return nullptr;
    }
    ResetNameLayer* layer = engine::createAutoreleased<ResetNameLayer>();
    if (!layer) return nullptr;
    // Without a hub the layer is returned with no parent, so the caller must add or retain it
    // before the autorelease pool drains.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(layer);
    return layer;
}

bool ResetNameLayer::init() {
    if (!KTPopup::init(5)) return false;
    use("TP/BuildLoss.plist");
    use("TP/CoalitionLook.plist");
    limits_ = kt::names::configuredLimits();
    const engine::Size win = GameLayer::instance()->winSize;

    panel_ = engine::Sprite::createWithName("sjb_di.png");
    panel_->setPosition(0.5f * win.width, 0.55f * win.height);
    addChild(panel_);
    const engine::Size p = panel_->getContentSize();
    // The text starts at 0.2 of the panel's width and wraps at 0.65 of it, so it ends at 0.85.
    engine::LabelTTF* text = engine::LabelTTF::create(KTStatic::shared()->getTipByID(kTipExplanation), "FZYHJW.ttf", 13,
                                                      engine::Size(0.65f * p.width, p.height),
                                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    text->setColor(engine::Color3B(0, 0, 0));
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(0.2f * p.width, 0.42f * p.height);
    panel_->addChild(text);

    // Text changes in this box reach editBoxTextChanged, which uses confirm_; put no text in it
    // before that button exists.
    nameBox_ = kt::names::makeNameBox(getTouchPriority(), this, kTipPlaceholder);
    nameBox_->setPosition(0.5f * p.width, 0.24f * p.height);
    panel_->addChild(nameBox_);

    confirm_ = TMButton::buttonWithSpriteName("alert_sure.png", 0, this,
                                              engine::selector(&ResetNameLayer::resetBtnCliked), 0.9f);
    confirm_->setPosition(0.5f * win.width - 60, 0.5f * win.height - 130);
    // The box starts empty, so the button starts grey until the first acceptable text.
    confirm_->setGrayScale(true, true);
    addChild(confirm_);
    cancel_ = TMButton::buttonWithSpriteName("alert_cancel.png", 0, this,
                                             engine::selector(&ResetNameLayer::closeFromButton), 0.9f);
    cancel_->setPosition(0.5f * win.width + 60, 0.5f * win.height - 130);
    addChild(cancel_);
    return true;
}

void ResetNameLayer::onEnter() {
    KTPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kRenamed, this, &ResetNameLayer::closeFromMessage);
}

void ResetNameLayer::onExit() {
    // Must name the same message, object and method as onEnter, so that a layer off the stage is
    // no longer called.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kRenamed, this, &ResetNameLayer::closeFromMessage);
    KTPopup::onExit();
}

void ResetNameLayer::onClose() {
    // Removal may drop the last reference to the layer; this one keeps it alive until the method
    // returns.
    const engine::RefPtr<ResetNameLayer> hold(this);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
    else if (getParent()) removeFromParentAndCleanup(true);
}

void ResetNameLayer::closeFromMessage(engine::Object*) { onClose(); }
void ResetNameLayer::closeFromButton(engine::Object*) { onClose(); }

void ResetNameLayer::AlertViewButtDown(MyAlertView*) {}

bool ResetNameLayer::isNameLegal(const std::string& name) const {
    return !kt::names::beginsWithMAndDigit(name) && !kt::names::tooLong(name, limits_) &&
           !kt::names::tooShort(name, limits_);
}

void ResetNameLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // A hint only: a leading "m" and digit, or half a unit above the maximum, does not turn the
    // button grey, yet isNameLegal refuses both on the click.
    confirm_->setGrayScale(kt::names::wholeLengthOutside(text, limits_) || text == currentName(), true);
}

void ResetNameLayer::resetBtnCliked(engine::Object*) {
    const std::string name = nameBox_->getText();
    if (name == currentName()) {
        toastTip(kTipSameName);
        return;
    }
    if (!isNameLegal(name)) {
        toastTip(kTipIllegal);
        return;
    }
    // The rename after a merge uses the same request, so its flag is cleared before this one is
    // sent.
    ReturnBaseData::instance()->renameAfterMerge = 0;
    KTServerProtocol::sendResetName_u0(name.c_str());
}
