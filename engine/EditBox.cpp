/*
 * Keeps the typed text, mirrors it in a label and reports editing to a delegate. Setters that
 * affect the label store their value and call refreshLabel, which alone decides what is shown. A
 * touch released inside the box starts editing, insertText and deleteBackward change the text, and
 * endEditing closes the session. State is changed before the delegate hears of it, so a callback
 * sees the new state.
 */
#include "engine/EditBox.h"

#include <sstream>

#include "engine/Director.h"
#include "engine/TextLayout.h"

namespace engine {

namespace {
// Keeps the box and its delegate alive while the delegate runs (it may close the screen).
struct HoldDuringCallback {
    // The cast yields null for a delegate that is not also an Object; then only the box is held,
    // and the delegate's owner must keep it alive through the call.
    HoldDuringCallback(EditBox* box, EditBoxDelegate* d) : box(box), delegate(dynamic_cast<Object*>(d)) {}
    RefPtr<EditBox> box;
    RefPtr<Object> delegate;  // released first
};
}  // namespace

EditBox::EditBox() {
    ignoreAnchor_ = false;
    swallowsTouches_ = true;
}

EditBox* EditBox::create(const Size& size, NineSliceSprite* normal, NineSliceSprite* pressed,
                         NineSliceSprite* disabled) {
    auto* b = new EditBox();
    b->initWithSizeAndBackground(size, normal, pressed, disabled);
    b->autorelease();
    return b;
}

bool EditBox::initWithSizeAndBackground(const Size& size, NineSliceSprite* normal, NineSliceSprite* pressed,
                                        NineSliceSprite* disabled) {
    Layer::init();
    setContentSize(size);
    NineSliceSprite* slots[3] = {normal, pressed, disabled};
    for (NineSliceSprite* bg : slots) {
        if (!bg) continue;
        bg->setPreferredSize(size);
        bg->setPosition(Vec2(size.width / 2, size.height / 2));
        addChild(bg, -1);
    }
    background_ = normal;
    pressedBackground_ = pressed;
    disabledBackground_ = disabled;
    if (pressed) pressed->setVisible(false);
    if (disabled) disabled->setVisible(false);
    label_ = LabelTTF::create("", "", fontSize_);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    // The text starts 5 points from the left edge at half height: a 200 by 40 box puts it at (5,
    // 20).
    label_->setPosition(Vec2(5, size.height / 2));
    addChild(label_);
    setTouchEnabled(true);
    // Applies what was set before the label existed, since refreshLabel does nothing without one.
    refreshLabel();
    return true;
}

void EditBox::refreshLabel() {
    if (!label_) return;
    if (text_.empty()) {
        // Without a font name of its own the placeholder borrows the text's, but its size and
        // colour stay separate.
        label_->setFontName(placeholderFontName_.empty() ? fontName_ : placeholderFontName_);
        label_->setFontSize(placeholderFontSize_);
        label_->setColor(placeholderColor_);
        label_->setString(placeholder_);
    } else {
        label_->setFontName(fontName_);
        label_->setFontSize(fontSize_);
        label_->setColor(fontColor_);
        if (inputFlag_ == EditBoxInputFlag::Password) label_->setString(std::string(utf8CharCount(text_), '*'));
        else label_->setString(text_);
    }
}

void EditBox::setText(const std::string& text) {
    text_ = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    // Until the placeholder has its own font name, its size follows the one set here; setFontSize
    // leaves it alone.
    if (placeholderFontName_.empty()) placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name) {
    fontName_ = name;
    refreshLabel();
}

void EditBox::setFontSize(float size) {
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& c) {
    fontColor_ = c;
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontName(const std::string& name) {
    placeholderFontName_ = name;
    refreshLabel();
}

void EditBox::setPlaceholderFontSize(float size) {
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& c) {
    placeholderColor_ = c;
    refreshLabel();
}

void EditBox::setInputFlag(EditBoxInputFlag f) {
    inputFlag_ = f;
    refreshLabel();
}

void EditBox::setEnabled(bool on) {
    enabled_ = on;
    if (disabledBackground_) {
        disabledBackground_->setVisible(!on);
        if (background_) background_->setVisible(on);
    }
    // The delegate hears editBoxEditingDidEnd but not editBoxReturn. enabled_ is already off, so
    // text it tries to insert then is ignored.
    if (!on && editing_) endEditing(false);
}

void EditBox::beginEditing() {
    if (!enabled_ || editing_) return;
    editing_ = true;
    if (delegate_) {
        HoldDuringCallback hold(this, delegate_);
        delegate_->editBoxEditingDidBegin(this);
    }
}

void EditBox::insertText(const std::string& text) {
    if (!enabled_) return;
    if (!editing_) beginEditing();
    std::string next = text_ + text;
    // The limit applies to the joined text: with a limit of 5, "abcd" plus "xyz" becomes "abcdx".
    // Adding "z" to that changes nothing, so the delegate is not told.
    if (maxLength_ > 0 && utf8CharCount(next) > static_cast<size_t>(maxLength_))
        next = utf8Prefix(next, static_cast<size_t>(maxLength_));
    if (next == text_) return;
    text_ = next;
    refreshLabel();
    if (delegate_) {
        HoldDuringCallback hold(this, delegate_);
        // The argument is a reference to text_ itself, so a delegate that calls setText here sees
        // its argument change too.
        delegate_->editBoxTextChanged(this, text_);
    }
}

void EditBox::deleteBackward() {
    // An empty box returns before beginEditing, so deleting in it does not start an edit.
    if (!enabled_ || text_.empty()) return;
    if (!editing_) beginEditing();
    text_.resize(text_.size() - utf8LastCharLength(text_));
    refreshLabel();
    if (delegate_) {
        HoldDuringCallback hold(this, delegate_);
        delegate_->editBoxTextChanged(this, text_);
    }
}

void EditBox::endEditing(bool pressedReturn) {
    if (!editing_) return;
    editing_ = false;
    if (!delegate_) return;
    HoldDuringCallback hold(this, delegate_);
    delegate_->editBoxEditingDidEnd(this);
    // delegate_ is read again because editBoxEditingDidEnd may have replaced or cleared it.
    if (pressedReturn && delegate_) delegate_->editBoxReturn(this);
}

void EditBox::typeText(const std::string& text) {
    if (!enabled_) return;
    // The hold in each callback ends with that call, so this one keeps the box alive between the
    // three steps.
    RefPtr<EditBox> self(this);
    beginEditing();
    insertText(text);
    endEditing(true);
}

void EditBox::registerWithTouchDispatcher() {
    Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

bool EditBox::containsTouch(const Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool EditBox::ccTouchBegan(Touch* touch, TouchEvent*) {
    if (!enabled_ || !isVisibleInTree() || !containsTouch(touch)) return false;
    showPressed(true);
    return true;
}

void EditBox::showPressed(bool pressed) {
    if (!pressedBackground_) return;
    pressedBackground_->setVisible(pressed);
    if (background_) background_->setVisible(!pressed);
}

void EditBox::ccTouchCancelled(Touch*, TouchEvent*) { showPressed(false); }

void EditBox::ccTouchEnded(Touch* touch, TouchEvent*) {
    showPressed(false);
    // A finger that slid out of the box before lifting only restores the normal look.
    if (containsTouch(touch)) beginEditing();
}

std::string EditBox::describe() const {
    std::ostringstream out;
    // The password is masked here as well, so the description gives away its length but not its
    // characters.
    out << Layer::describe() << " text=\""
        << (inputFlag_ == EditBoxInputFlag::Password ? std::string(utf8CharCount(text_), '*') : text_) << "\"";
    if (text_.empty() && !placeholder_.empty()) out << " placeholder=\"" << placeholder_ << "\"";
    out << " mode=" << static_cast<int>(inputMode_);
    if (!enabled_) out << " disabled";
    if (editing_) out << " editing";
    return out.str();
}

}  // namespace engine
