/*
 * Lets the player write a note to one other player and sends it to the server. The text field
 * reports every insertion and deletion to the popup, which works out the length the text is about
 * to have, refuses what would exceed the maximum and updates the counter and the send button.
 * Sending does not close the popup: it waits for the server's answer, which arrives as a message
 * while the popup is on stage. A delivered note closes it, a refused one leaves it open.
 */
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"

#include <algorithm>
#include <string>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kInk(47, 17, 3);

int socialConfig(const char* key) { return kt::json::intAt(KTStatic::shared()->getConfigJson("social"), key); }

// Display lengths add as floats; the sum is cut to a whole number.
float exactLength(const std::string& s) { return TMCalcStringLength(s.c_str()); }

}  // namespace

// A failed init deletes the popup and gives null. Otherwise it comes back autoreleased, so the
// caller must add it to a parent soon or it is freed.
KTSocialLeaveMessagePopup* KTSocialLeaveMessagePopup::createWithPlayerID(int playerId) {
    auto* popup = new KTSocialLeaveMessagePopup();
    if (!popup->initWithPlayerID(playerId)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// The field may outlive the popup if something else still holds it, so its pointer back is
// cleared. It is null when init failed before creating it.
KTSocialLeaveMessagePopup::~KTSocialLeaveMessagePopup() {
    if (textField) textField->setDelegate(nullptr);
}

bool KTSocialLeaveMessagePopup::initWithPlayerID(int playerId) {
    if (!KTPopup::init(0)) return false;
    targetId = playerId;
    keyboardFlag = false;
    // Both limits must be known before the counter is first drawn at the end of this method.
    maxLength = socialConfig("messageLengthMax");
    minLength = socialConfig("messageLengthMin");
    use("TP/HY.plist");
    const engine::Size win = engine::Director::shared()->getWinSize();
    const float W = win.width, H = win.height;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("hy_liuyan2.png");
    title->setName("title");
    title->setPosition(W / 2, H / 2 + 115);
    addChild(title);
    lengthLabel = BoFont::create("", kFont, 12, kInk);
    lengthLabel->setName("length");
    lengthLabel->setPosition(title->getPositionX() + 67, title->getPositionY() - 3);
    addChild(lengthLabel);
    inputArea = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "hy_liuyankuang.png", -1, this, engine::selector(&KTSocialLeaveMessagePopup::onInputMessage));
    inputArea->setName("inputArea");
    inputArea->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    inputArea->setPosition(W / 2, H / 2);
    addChild(inputArea);
    // Anchored at its top left corner, so the text begins at a fixed point of the frame and runs
    // down from there.
    textField =
        MyTextFieldTTF::textFieldWithPlaceHolder("", engine::Size(190, 143), engine::TextHAlignment::Left, kFont, 12);
    textField->setName("note");
    textField->setColor(kInk);
    textField->setAnchorPoint(engine::Vec2(0, 1));
    textField->setPosition(W / 2 - 92, H / 2 + 60);
    textField->setDelegate(this);
    addChild(textField);
    sendButton = TMButton::buttonWithSpriteFrameName("hy_fasong.png", -1, this,
                                                     engine::selector(&KTSocialLeaveMessagePopup::onSendMessage), 0.9f);
    sendButton->setName("send");
    sendButton->setPosition(W / 2, H / 2 - 110);
    addChild(sendButton);
    // Has to follow the creation of the label and the send button, because it writes to both. The
    // counter starts at 0, and sending is off unless the configured minimum is 0 or less.
    _updateMessageLength(0);
    _drawCloseBtn();
    return true;
}

// Takes the length the text will have, not the one the field holds now. Just the minimum is tested
// here, as the insert handler keeps the maximum: with limits 5 and 100, a length of 4 shows
// "4/100" and greys the button.
void KTSocialLeaveMessagePopup::_updateMessageLength(int n) {
    char buf[32];
    // Two ints of at most 11 characters, the slash and the ending zero need 24 bytes, so the
    // buffer is large enough.
    std::snprintf(buf, sizeof buf, "%i/%i", n, maxLength);
    lengthLabel->setString(buf);
    const bool on = n >= minLength;
    sendButton->setTouchEnabled(on);
    sendButton->setGrayScale(!on, true);
}

// Runs before the text goes in; returning true refuses it and leaves the counter alone. The sum is
// cut after adding, so with a maximum of 10, lengths 9.5 and 1 make 10.5, count as 10 and are
// accepted.
bool KTSocialLeaveMessagePopup::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) {
    // Takes exactly len bytes; a null text or a negative length becomes an empty string.
    const std::string typed(text ? text : "", text ? static_cast<size_t>(std::max(len, 0)) : 0);
    const int total = static_cast<int>(exactLength(sender->getString()) + exactLength(typed));
    if (total > maxLength) return true;
    _updateMessageLength(total);
    return false;
}

// The field still holds the deleted part at this point, so its length is subtracted. A deletion is
// never refused.
bool KTSocialLeaveMessagePopup::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deleted, int len) {
    const std::string gone(deleted ? deleted : "", deleted ? static_cast<size_t>(std::max(len, 0)) : 0);
    _updateMessageLength(static_cast<int>(exactLength(sender->getString()) - exactLength(gone)));
    return false;
}

void KTSocialLeaveMessagePopup::releaseKeyboard() {
    textField->editing = false;
    textField->detachWithIME();
}

void KTSocialLeaveMessagePopup::onInputMessage(engine::Object*) {
    if (keyboardFlag) {
        releaseKeyboard();
    } else {
        textField->editing = true;
        textField->attachWithIME();
    }
    // The flag flips after the field is attached, so a show notice that arrives during the attach
    // finds it false and lifts the popup, while one that arrives later does not lift it.
    keyboardFlag = !keyboardFlag;
}

void KTSocialLeaveMessagePopup::keyboardWillShow(engine::KeyboardNotificationInfo&) {
    if (!keyboardFlag) runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, 100)));
}

void KTSocialLeaveMessagePopup::keyboardWillHide(engine::KeyboardNotificationInfo&) {
    runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, -100)));
    releaseKeyboard();
}

bool KTSocialLeaveMessagePopup::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    if (keyboardFlag) releaseKeyboard();
    return true;
}

// The length is not tested again here; the button's touch state stands for that check.
void KTSocialLeaveMessagePopup::onSendMessage(engine::Object*) {
    KTServerProtocol::sendProtocol_fm(targetId, textField->getString().c_str());
}

void KTSocialLeaveMessagePopup::onEnter() {
    KTPopup::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kNoteLeft, this, &KTSocialLeaveMessagePopup::onLeaveMessageSuccess);
    m->registerObserver(kt::msg::kNoteRefused, this, &KTSocialLeaveMessagePopup::onLeaveMessageFailed);
}

void KTSocialLeaveMessagePopup::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kNoteLeft, this, &KTSocialLeaveMessagePopup::onLeaveMessageSuccess);
    m->unregisterObserver(kt::msg::kNoteRefused, this, &KTSocialLeaveMessagePopup::onLeaveMessageFailed);
    // Done before the base class leaves the stage, while the field is still part of the scene.
    if (keyboardFlag) releaseKeyboard();
    KTPopup::onExit();
}

// The alert gets no delegate, as the popup is about to go and nothing waits for its button.
void KTSocialLeaveMessagePopup::onLeaveMessageSuccess(engine::Object*) {
    MyAlertView::openMyAlertView("alert", KTStatic::shared()->getTipByID(50015).c_str(), nullptr, "", "");
    setIsMute(true);
    onClose();
}

// The popup and its text stay, so the player can change the note and send it again.
void KTSocialLeaveMessagePopup::onLeaveMessageFailed(engine::Object*) { ReturnCommandData::toastTip(50401); }
