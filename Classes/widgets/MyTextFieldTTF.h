// A one-line text input that draws a blinking caret after its text while its owner marks
// it as being edited: every 0.3 s the caret ("_" for input type 0, "|" otherwise) shows
// or hides. The caret is only shown, never part of the text typed. The owner attaches the
// keyboard itself and sets `editing`.
#pragma once

#include <string>

#include "engine/TextFieldTTF.h"

class MyTextFieldTTF : public engine::TextFieldTTF {
public:
    static constexpr float kBlinkSeconds = 0.3f;

    MyTextFieldTTF();
    // The placeholder may be null.
    static MyTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const engine::Size& box,
                                                    engine::TextHAlignment alignment, const char* font, float fontSize);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setType(int type) { type_ = type; }
    int getType() const { return type_; }
    void blick(float dt);
    // What the label shows (the text and the caret when it is on).
    const std::string& getShownText() const { return engine::LabelTTF::getString(); }

    bool editing = false;

    const char* typeName() const override { return "MyTextFieldTTF"; }

private:
    bool caretPhase_ = false;
    int type_ = 0;
};
