// A one-line text input with a caret bar that a tap opens and closes: a still tap inside the
// field shows the caret and attaches the keyboard, a still tap elsewhere hides it and
// detaches. The field is its own text delegate and keeps its own copy of the text typed.
// It listens to touches without taking them from anyone (priority -122, not swallowing).
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/TextFieldTTF.h"
#include "engine/TouchDispatcher.h"

namespace engine {
class Action;
}

class CursorTextField : public engine::TextFieldTTF,
                        public engine::TextFieldDelegate,
                        public engine::TargetedTouchDelegate {
public:
    static constexpr int kTouchPriority = -122;
    static constexpr float kCaretWidth = 4;
    static constexpr float kBlinkHalfSeconds = 0.25f;

    // The placeholder may be null. The caret is as high as the whole part of the font size.
    static CursorTextField* textFieldWithPlaceHolder(const char* placeholder, const char* font, float fontSize);
    // A white bar kCaretWidth wide and `height` high at the field's left middle, blinking.
    void initCursorSprite(int height);

    void onEnter() override;
    void onExit() override;

    // The field's rectangle around its anchor point.
    engine::Rect getRect() const;
    bool isInTextField(const engine::Touch* touch) const;
    void openIME();
    void closeIME();

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deletedText, int len) override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Sprite* getCaret() const { return caret_; }
    const std::string& getOwnText() const { return text_; }
    const engine::Vec2& getTouchBeginPoint() const { return touchBegin_; }

    const char* typeName() const override { return "CursorTextField"; }

private:
    void placeCaretAtEnd();

    engine::Vec2 touchBegin_;
    engine::Sprite* caret_ = nullptr;  // a child
    engine::Action* blink_ = nullptr;  // run by the caret
    engine::Vec2 caretBase_;
    std::string text_;
};
