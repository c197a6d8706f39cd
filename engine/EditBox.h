// A one-line text box over a nine-slice background. On the device a tap opens the
// system's input dialog; headless the text comes from a test as if typed:
//   typeText("abc")  ->  editBoxEditingDidBegin, editBoxTextChanged(box, text),
//                        editBoxEditingDidEnd, editBoxReturn
// Typed text is appended and cut at the maximum length (in characters; 0 or less: no
// limit); setText sets the text as given and tells the delegate nothing.
#pragma once

#include <string>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/NineSliceSprite.h"

namespace engine {

enum class EditBoxInputMode {
    Any = 0,
    EmailAddress = 1,
    Numeric = 2,
    PhoneNumber = 3,
    Url = 4,
    Decimal = 5,
    SingleLine = 6
};
enum class EditBoxInputFlag {
    Password = 0,
    Sensitive = 1,
    InitialCapsWord = 2,
    InitialCapsSentence = 3,
    InitialCapsAllCharacters = 4,
    None = 5,
};
enum class KeyboardReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    virtual void editBoxReturn(EditBox* box) {}
};

class EditBox : public Layer {
public:
    EditBox();
    static EditBox* create(const Size& size, NineSliceSprite* normalBackground,
                           NineSliceSprite* pressedBackground = nullptr, NineSliceSprite* disabledBackground = nullptr);
    virtual bool initWithSizeAndBackground(const Size& size, NineSliceSprite* normalBackground,
                                           NineSliceSprite* pressedBackground, NineSliceSprite* disabledBackground);

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const Color3B& c);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Color3B& c);
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }

    void setInputMode(EditBoxInputMode m) { inputMode_ = m; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag f);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setMaxLength(int n) { maxLength_ = n; }
    int getMaxLength() const { return maxLength_; }

    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Off: no touch opens it and typing is ignored.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // ---- editing (what the input dialog does) ---------------------------------------
    bool isEditing() const { return editing_; }
    void beginEditing();
    void insertText(const std::string& text);
    void deleteBackward();
    void endEditing(bool pressedReturn = true);
    // Test hook: begin, append the text, end with return.
    void typeText(const std::string& text);

    NineSliceSprite* getBackground() const { return background_; }
    // The label showing the text (or the placeholder, or the masked password).
    LabelTTF* getShownLabel() const { return label_; }
    bool isShowingPlaceHolder() const { return text_.empty(); }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, TouchEvent* event) override;
    void ccTouchEnded(Touch* touch, TouchEvent* event) override;
    void ccTouchCancelled(Touch* touch, TouchEvent* event) override;

    const char* typeName() const override { return "EditBox"; }
    std::string describe() const override;

private:
    void refreshLabel();
    void showPressed(bool pressed);
    bool containsTouch(const Touch* touch) const;

    NineSliceSprite* background_ = nullptr;
    NineSliceSprite* pressedBackground_ = nullptr;
    NineSliceSprite* disabledBackground_ = nullptr;
    LabelTTF* label_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Color3B fontColor_ = Color3B::white();
    std::string placeholderFontName_;
    float placeholderFontSize_ = 12.f;
    Color3B placeholderColor_ = Color3B(166, 166, 166);
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::None;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    int maxLength_ = 0;
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    bool editing_ = false;
};

}  // namespace engine
