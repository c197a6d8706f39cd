/*
 * A text field with a blinking caret that opens the keyboard on a tap inside it and closes it on a
 * tap elsewhere. On entering the scene it registers for touches and becomes its own text-field
 * delegate, so the engine's insert and delete events come back to the callbacks here. Those change
 * the field's own text first, then the shown string, and last the caret, which is placed by the
 * label's new width.
 */
#include "Classes/widgets/CursorTextField.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"

namespace {
engine::TouchDispatcher* touches() { return engine::Director::shared()->getTouchDispatcher(); }
}  // namespace

CursorTextField* CursorTextField::textFieldWithPlaceHolder(const char* placeholder, const char* font, float fontSize) {
    auto* field = new CursorTextField();
    if (!field->initWithPlaceHolder("", engine::Size(), engine::TextHAlignment::Left, font ? font : "", fontSize)) {
        delete field;
        return nullptr;
    }
    if (placeholder) field->setPlaceHolder(placeholder);
    // Comes after the label is set up, because the caret takes its height above the baseline of
    // the node from the content size at this moment.
    field->initCursorSprite(static_cast<int>(fontSize));
    field->autorelease();
    return field;
}

void CursorTextField::initCursorSprite(int height) {
    const float h = static_cast<float>(height > 0 ? height : 0);
    // The caret's size comes from the rectangle, not from the one-pixel texture. A negative height
    // is taken as 0.
    caret_ = engine::Sprite::createWithTexture(engine::Texture2D::createWithPixelSize(1, 1),
                                               engine::Rect(0, 0, kCaretWidth, h));
    caret_->setName("caret");
    // Later moves change x alone, so the caret keeps this y.
    caretBase_ = engine::Vec2(0, getContentSize().height * 0.5f);
    caret_->setPosition(caretBase_);
    addChild(caret_);
    // One blink lasts twice kBlinkHalfSeconds. Opening and closing the keyboard switch the caret's
    // visibility and leave this action in place.
    blink_ = engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeOut::create(kBlinkHalfSeconds), engine::FadeIn::create(kBlinkHalfSeconds)}));
    caret_->runAction(blink_);
    text_.clear();
}

void CursorTextField::onEnter() {
    engine::TextFieldTTF::onEnter();
    touches()->addTargetedDelegate(this, kTouchPriority, false);
    setDelegate(this);
}

void CursorTextField::onExit() {
    engine::TextFieldTTF::onExit();
    // The field has several base classes, and the cast selects the touch delegate that onEnter
    // registered.
    touches()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
}

// ---- the tap rule -----------------------------------------------------------------------------

engine::Rect CursorTextField::getRect() const {
    const engine::Size s = getContentSize();
    // Centred on the origin because the touch is converted relative to the anchor point, which
    // fits an anchor in the middle. A field of 200 by 40 covers -100 to 100 across and -20 to 20
    // up.
    return engine::Rect(-s.width * 0.5f, -s.height * 0.5f, s.width, s.height);
}

bool CursorTextField::isInTextField(const engine::Touch* touch) const {
    return getRect().containsPoint(engine::convertTouchToNodeSpaceAR(this, touch));
}

bool CursorTextField::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchBegin_ = touch->getLocation();
    // Touches outside the field are claimed too, since a tap there has to reach ccTouchEnded to
    // close the keyboard.
    return true;
}

void CursorTextField::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    // The casts below cut toward zero: a move of 0.9 or -0.9 counts as 0 and is a tap, a move of 1
    // is a drag.
    const engine::Vec2 end = touch->getLocation();
    // A tap moved less than one whole point either way; a drag only forgets its start.
    if (static_cast<int>(end.x - touchBegin_.x) != 0 || static_cast<int>(end.y - touchBegin_.y) != 0) {
        touchBegin_ = engine::Vec2(-1, -1);
        return;
    }
    if (isInTextField(touch)) {
        openIME();
    } else {
        closeIME();
    }
}

void CursorTextField::openIME() {
    if (caret_) caret_->setVisible(true);
    attachWithIME();
}

void CursorTextField::closeIME() {
    if (caret_) caret_->setVisible(false);
    detachWithIME();
}

// ---- its own text -----------------------------------------------------------------------------

void CursorTextField::placeCaretAtEnd() {
    // With no text the label's width may be that of the placeholder, so the caret goes to the left
    // edge instead.
    if (caret_) caret_->setPositionX(text_.empty() ? 0 : getContentSize().width);
}

bool CursorTextField::onTextFieldAttachWithIME(engine::TextFieldTTF*) {
    if (!text_.empty() && caret_) caret_->setPositionX(getContentSize().width);
    return false;
}

bool CursorTextField::onTextFieldDetachWithIME(engine::TextFieldTTF*) { return false; }

// The text is the field's own: the engine adds nothing itself (a line feed too is text).
bool CursorTextField::onTextFieldInsertText(engine::TextFieldTTF*, const char* text, int len) {
    if (text && len > 0) text_.append(text, static_cast<size_t>(len));
    setString(text_);
    if (caret_) caret_->setPositionX(getContentSize().width);
    return true;
}

// The engine deletes its copy after this; only what is shown is set here.
bool CursorTextField::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, int len) {
    const size_t n = len > 0 ? static_cast<size_t>(len) : 0;
    // The length counts bytes: 7 bytes less 3 leaves 4. Removing more than there is leaves an
    // empty text, where the unsigned subtraction would wrap round.
    text_.resize(text_.size() > n ? text_.size() - n : 0);
    // Sets the label's string past the text field's own setString, so the engine's copy is not
    // shortened twice.
    engine::LabelTTF::setString(text_);
    placeCaretAtEnd();
    return false;
}
