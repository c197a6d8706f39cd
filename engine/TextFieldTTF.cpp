/*
 * Keeps the typed text in input_ and derives from it what the label shows. Keyboard input arrives
 * through insertText and deleteBackward, is offered to the delegate and, unless refused, changes
 * input_; refreshShown then passes the placeholder, the stars or the text to the label. Code that
 * changes input_, placeholder_ or secure_ has to call refreshShown, or the label goes stale.
 */
#include "engine/TextFieldTTF.h"

#include "engine/TextLayout.h"

namespace engine {

namespace {
// The field and its delegate stay alive while the delegate decides.
struct Hold {
    // A delegate that is not an Object casts to null and is not held, so its owner has to keep it
    // alive.
    Hold(Object* field, TextFieldDelegate* d) : field(field), delegate(dynamic_cast<Object*>(d)) {}
    RefPtr<Object> field;
    RefPtr<Object> delegate;  // released first
};
}  // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* f = new TextFieldTTF();
    f->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
    f->autorelease();
    return f;
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                       const std::string& fontName, float fontSize) {
    initWithString("", fontName, fontSize, dimensions, alignment, TextVAlignment::Top);
    placeholder_ = placeholder;
    refreshShown();
    return true;
}

bool TextFieldTTF::attachWithIME() { return IMEDelegate::attachWithIME(); }
bool TextFieldTTF::detachWithIME() { return IMEDelegate::detachWithIME(); }

// The delegate is not asked here, and a line feed in the text is kept.
void TextFieldTTF::setString(const std::string& text) {
    input_ = text;
    refreshShown();
}

size_t TextFieldTTF::getCharCount() const { return utf8CharCount(input_); }

void TextFieldTTF::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshShown();
}

void TextFieldTTF::setSecureTextEntry(bool on) {
    secure_ = on;
    refreshShown();
}

void TextFieldTTF::refreshShown() {
    // Emptiness is tested first so that a secure field shows its placeholder readable. Stars count
    // characters, not bytes: "né" is three bytes and shows two stars.
    if (input_.empty()) showText(placeholder_);
    else if (secure_) showText(std::string(getCharCount(), '*'));
    else showText(input_);
}

bool TextFieldTTF::canAttachWithIME() {
    if (!delegate_) return true;
    Hold hold(this, delegate_);
    // The delegate answers true to refuse, hence the negation.
    return !delegate_->onTextFieldAttachWithIME(this);
}

bool TextFieldTTF::canDetachWithIME() {
    if (!delegate_) return true;
    Hold hold(this, delegate_);
    return !delegate_->onTextFieldDetachWithIME(this);
}

// Given "ab\ncd", the delegate is offered "ab", then "\n", and never sees "cd". Refusing the first
// part does not stop the line feed from being offered. delegate_ is read again for the second call
// because the first may have changed it.
void TextFieldTTF::insertText(const char* text, int len) {
    if (!text || len <= 0) return;
    Hold hold(this, delegate_);
    const std::string all(text, static_cast<size_t>(len));
    const size_t nl = all.find('\n');
    const std::string before = nl == std::string::npos ? all : all.substr(0, nl);
    if (!before.empty()) {
        const bool refused =
            delegate_ && delegate_->onTextFieldInsertText(this, before.c_str(), static_cast<int>(before.size()));
        if (!refused) {
            input_ += before;
            refreshShown();
        }
    }
    if (nl == std::string::npos) return;
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (input_.empty()) return;
    Hold hold(this, delegate_);
    // A whole character goes, not a byte: with "aé" n is 2 and "a" remains.
    const size_t n = utf8LastCharLength(input_);
    const std::string deleted = input_.substr(input_.size() - n);
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(n))) return;
    input_.resize(input_.size() - n);
    refreshShown();
}

std::string TextFieldTTF::describe() const {
    std::string s = LabelTTF::describe();
    if (input_.empty()) s += " placeholder";
    if (isAttachedWithIME()) s += " attached";
    return s;
}

}  // namespace engine
