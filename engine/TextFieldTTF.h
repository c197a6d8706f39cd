// A TrueType label that takes text from the keyboard (the IME).
//
// getString() is the text typed so far; the label shows it, or the placeholder while it
// is empty. LabelTTF::setString (called qualified) changes only what is shown, so a
// subclass can draw a caret after the text without it becoming part of the text.
//
// The delegate may refuse each step by returning true: attaching, detaching, inserting a
// text, deleting backward. A line feed is never inserted: it is offered to the delegate
// as "\n" and, unless refused, closes the keyboard (text after it is dropped).
#pragma once

#include <string>

#include "engine/IMEDispatcher.h"
#include "engine/LabelTTF.h"

namespace engine {

class TextFieldTTF;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, int len) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deletedText, int len) { return false; }
};

class TextFieldTTF : public LabelTTF, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    virtual bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                     const std::string& fontName, float fontSize);

    bool attachWithIME() override;
    bool detachWithIME() override;

    // The typed text (not what is shown).
    void setString(const std::string& text) override;
    const std::string& getString() const override { return input_; }
    size_t getCharCount() const;

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& c) { placeholderColor_ = c; }
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
    bool isShowingPlaceHolder() const { return input_.empty(); }
    // Shows one "*" per character instead of the text.
    void setSecureTextEntry(bool on);
    bool isSecureTextEntry() const { return secure_; }

    void setDelegate(TextFieldDelegate* d) { delegate_ = d; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // What the dispatcher asks.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    std::string getContentText() override { return input_; }

    const char* typeName() const override { return "TextFieldTTF"; }
    std::string describe() const override;

protected:
    void refreshShown();

    std::string input_;
    std::string placeholder_;
    Color3B placeholderColor_ = Color3B(127, 127, 127);
    bool secure_ = false;
    TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace engine
