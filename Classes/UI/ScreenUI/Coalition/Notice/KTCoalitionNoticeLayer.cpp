/*
 * Shows the coalition notice in a scrolling board and lets it be edited in a second popup with a
 * length counter. Both popups take their starting text from the "message" of the shared
 * ReturnCoalitionData. In the editor, typing and deleting pass through the text field callbacks,
 * which work out the coming length and hand it to one method that sets the counter and the send
 * button together. Sending copies the text, closes the popup, queues the copy in the model and
 * then issues the request. The shared notice itself is not changed here.
 */
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kInk(47, 17, 3);

// The cast drops any fraction, so the counter works in whole units.
int wholeLength(const std::string& s) { return static_cast<int>(TMCalcStringLength(s.c_str())); }

}  // namespace

KTCoalitionNoticeLayer* KTCoalitionNoticeLayer::create() {
    auto* popup = new KTCoalitionNoticeLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTCoalitionNoticeLayer::init() {
    if (!KTPopup::init(0)) return false;
    // The sprite frames must be loaded before the board sprite below is created from one of them
    // by name.
    use("TP/CoalitionNotice.plist");
    const engine::Size win = engine::Director::shared()->getWinSize();
    board = engine::Sprite::createWithSpriteFrameName("lj_lianjungonggaoban.png");
    board->setPosition(win.width / 2, win.height / 2);
    addChild(board);
    scroll = MyScrollView::create(engine::Size(227, 195), nullptr);
    scroll->setName("scroll");
    scroll->setContentOffset(engine::Vec2(0, 0), false);
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->layoutSign = 1;
    scroll->itemTotal = 1;
    // One item exactly as tall as the 195-high view; the cell is then placed at y 195, the view's
    // top edge, and its text hangs down from there.
    scroll->itemExtent = 195;
    scroll->delegate = this;
    scroll->setTouchPriority(0);
    scroll->setPosition(48, 80);
    board->addChild(scroll);
    engine::Node* cell = _makeNoticeCell(ReturnCoalitionData::shared()->notice);
    cell->setPosition(12, 195);
    scroll->addChild(cell);
    _drawCloseBtn();
    if (panel && closeBtn) {
        const engine::Rect r = panel->boundingBox();
        const engine::Size cs = closeBtn->getContentSize();
        closeBtn->setPosition(r.origin.x + r.size.width * 0.5f - cs.width * 0.4f,
                              r.origin.y + r.size.height * 0.5f - cs.height * 0.7f);
        panel->setVisible(false);
    }
    return true;
}

engine::Node* KTCoalitionNoticeLayer::_makeNoticeCell(const Json::Value& notice) {
    engine::Node* cell = engine::Node::create();
    cell->setName("noticeCell");
    // Plain text: the notice's braces and bars are shown, not read as colours or sizes.
    text = engine::LabelTTF::create(kt::json::stringAt(notice, "message"), kFont, 12, engine::Size(kWrapWidth, 0),
                                    engine::TextHAlignment::Left);
    text->setName("notice");
    text->setColor(kInk);
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(0, -28);
    cell->addChild(text);
    return cell;
}

KTCoalitionCreateNoticeLayer* KTCoalitionCreateNoticeLayer::create() {
    auto* popup = new KTCoalitionCreateNoticeLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

KTCoalitionCreateNoticeLayer::~KTCoalitionCreateNoticeLayer() {
    // The field holds a raw pointer to this popup, so it is cleared in case the field outlives it.
    // The test covers a popup destroyed before init has made the field.
    if (field) field->setDelegate(nullptr);
}

bool KTCoalitionCreateNoticeLayer::init() {
    KTPopup::init(0);
    keyboardFlag = false;
    maxLength = kt::json::intAt(KTStatic::shared()->getConfigJson("talk"), "newsmax");
    // With a minimum of 0 an empty notice can be sent, so clearing the text does not disable the
    // button.
    minLength = 0;
    use("TP/HY.plist");
    use("TP/CoalitionNotice.plist");
    const engine::Size win = engine::Director::shared()->getWinSize();
    const float W = win.width, H = win.height;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_gonggao2.png");
    title->setPosition(W * 0.5f, H * 0.5f + 115);
    addChild(title);
    counter = BoFont::create("", kFont, 12, kInk);
    counter->setName("counter");
    counter->setPosition(W * 0.77f, H * 0.32f);
    addChild(counter);
    textBox = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "hy_liuyankuang.png", -1, this, engine::selector(&KTCoalitionCreateNoticeLayer::onInputMessage));
    textBox->setName("textBox");
    textBox->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    textBox->setPosition(W * 0.5f, H * 0.5f);
    addChild(textBox);
    field =
        MyTextFieldTTF::textFieldWithPlaceHolder("", engine::Size(190, 143), engine::TextHAlignment::Left, kFont, 12);
    field->setName("field");
    field->setAnchorPoint(engine::Vec2(0, 1));
    field->setString(kt::json::stringAt(ReturnCoalitionData::shared()->notice, "message"));
    field->setPosition(W * 0.5f - 92, H * 0.5f + 60);
    field->setDelegate(this);
    field->setColor(kInk);
    addChild(field);
    sendButton = TMButton::buttonWithSpriteFrameName(
        "publicSureButt.png", -1, this, engine::selector(&KTCoalitionCreateNoticeLayer::onSendMessage), 0.9f);
    sendButton->setName("send");
    sendButton->setPosition(W * 0.5f, H * 0.5f - 120);
    addChild(sendButton);
    // Must come after the counter and the send button are made, as it writes to both; it counts
    // the text already placed in the field.
    _updateMessageLength(wholeLength(field->getString()));
    _drawCloseBtn();
    return true;
}

void KTCoalitionCreateNoticeLayer::_updateMessageLength(int n) {
    // 32 bytes hold the longest case: two ints of up to 11 characters, the slash and the
    // terminator make 24.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i/%i", n, maxLength);
    counter->setString(buf);
    const bool on = n >= minLength;
    sendButton->setTouchEnabled(on);
    sendButton->setGrayScale(!on, true);
}

bool KTCoalitionCreateNoticeLayer::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) {
    // The text is taken by its byte length, not up to a terminator; null or a negative length
    // counts as empty.
    const std::string typed(text ? text : "", text ? static_cast<size_t>(std::max(len, 0)) : 0);
    const int total =
        static_cast<int>(TMCalcStringLength(sender->getString().c_str()) + TMCalcStringLength(typed.c_str()));
    // Returning true refuses the whole insertion and leaves the counter alone. With a limit of 100
    // and 98 in the field, a piece of length 3 is refused entirely, while one of length 2 is taken
    // and shows 100/100.
    if (total > maxLength) return true;
    _updateMessageLength(total);
    return false;
}

bool KTCoalitionCreateNoticeLayer::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deleted,
                                                             int len) {
    const std::string gone(deleted ? deleted : "", deleted ? static_cast<size_t>(std::max(len, 0)) : 0);
    // The callback runs before the field changes, so its string still holds the deleted part,
    // which is subtracted: 10 less 1 shows 9. Returning false lets the deletion go on.
    _updateMessageLength(
        static_cast<int>(TMCalcStringLength(sender->getString().c_str()) - TMCalcStringLength(gone.c_str())));
    return false;
}

void KTCoalitionCreateNoticeLayer::releaseKeyboard() {
    field->editing = false;
    field->detachWithIME();
}

void KTCoalitionCreateNoticeLayer::onInputMessage(engine::Object*) {
    if (keyboardFlag) {
        releaseKeyboard();
    } else {
        field->editing = true;
        field->attachWithIME();
    }
    // Flipped last, so a show notification arriving during attachWithIME still finds the flag
    // false and lifts the popup.
    keyboardFlag = !keyboardFlag;
}

void KTCoalitionCreateNoticeLayer::keyboardWillShow(engine::KeyboardNotificationInfo&) {
    if (!keyboardFlag) runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, 100)));
}

void KTCoalitionCreateNoticeLayer::keyboardWillHide(engine::KeyboardNotificationInfo&) {
    // Reverses the lift of keyboardWillShow; the two distances must stay equal or the popup ends
    // up off its place. The release after it also ends editing when the keyboard was closed by
    // something other than a tap here.
    runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, -100)));
    releaseKeyboard();
}

bool KTCoalitionCreateNoticeLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    if (keyboardFlag) releaseKeyboard();
    return true;
}

void KTCoalitionCreateNoticeLayer::onSendMessage(engine::Object*) {
    // The text is taken before the popup goes: closing may free the field.
    const std::string notice = field->getString();
    releaseKeyboard();
    onClose();
    // Queued before the request goes out, so the text is already waiting when the reply comes.
    ReturnCoalitionData::shared()->keepNotice(notice);
    KTServerProtocol::sendCoalitionNotice_lb(notice.c_str());
}

// The text is taken whole, even beyond maxLength, since the limit is tested only while typing.
void KTCoalitionCreateNoticeLayer::showText(const std::string& typed) {
    field->setString(typed);
    _updateMessageLength(wholeLength(typed));
}
