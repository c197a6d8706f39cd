/*
 * Redraws a text field on a timer, adding a caret to the drawn text while editing is set. The
 * timer starts when the field enters the scene and stops when it leaves, and input_ is read but
 * not changed.
 */
#include "Classes/widgets/MyTextFieldTTF.h"

MyTextFieldTTF::MyTextFieldTTF() = default;

// The caret runs while the field is on screen; a timer from construction would keep a
// field that never shows alive.
void MyTextFieldTTF::onEnter() {
    engine::TextFieldTTF::onEnter();
    schedule(engine::selector(&MyTextFieldTTF::blick), kBlinkSeconds);
}

void MyTextFieldTTF::onExit() {
    unschedule(engine::selector(&MyTextFieldTTF::blick));
    engine::TextFieldTTF::onExit();
}

MyTextFieldTTF* MyTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const engine::Size& box,
                                                         engine::TextHAlignment alignment, const char* font,
                                                         float fontSize) {
    auto* field = new MyTextFieldTTF();
    if (!field->initWithPlaceHolder("", box, alignment, font ? font : "", fontSize)) {
        delete field;
        return nullptr;
    }
    // A null placeholder keeps the empty one given at setup.
    if (placeholder) field->setPlaceHolder(placeholder);
    field->autorelease();
    return field;
}

bool MyTextFieldTTF::init() { return engine::LabelTTF::init(); }

void MyTextFieldTTF::blick(float) {
    if (editing) {
        // Passing the caret to showText alone keeps it out of input_.
        showText(caretPhase_ ? input_ + (type_ == 0 ? "_" : "|") : input_);
        caretPhase_ = !caretPhase_;
    } else {
        showText(input_);
        // Resets the phase, so a new edit starts with a tick without the caret and shows it on the
        // next.
        caretPhase_ = false;
    }
}
