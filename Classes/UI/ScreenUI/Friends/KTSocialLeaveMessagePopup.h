// The note to another player: a counter of the note's display length, a send button that
// works only between the configured lengths, "fm", and an alert when the note was
// delivered. Opened by the friend, enemy and mail menus, the friends' search and the
// coalition's member popup.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyTextFieldTTF.h"
#include "engine/IMEDispatcher.h"
#include "engine/LabelTTF.h"

class KTSocialLeaveMessagePopup : public KTPopup, public engine::IMEDelegate, public engine::TextFieldDelegate {
public:
    static KTSocialLeaveMessagePopup* createWithPlayerID(int playerId);
    bool initWithPlayerID(int playerId);
    ~KTSocialLeaveMessagePopup() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // The popup takes every touch and goes only by its close button or a delivered note.
    void ccTouchEnded(engine::Touch*, engine::TouchEvent*) override {}
    void keyboardWillHide(engine::KeyboardNotificationInfo& info) override;
    void keyboardWillShow(engine::KeyboardNotificationInfo& info) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deleted, int len) override;

    void _updateMessageLength(int length);
    void onInputMessage(engine::Object* sender = nullptr);
    void onSendMessage(engine::Object* sender = nullptr);
    void onLeaveMessageSuccess(engine::Object* sender = nullptr);
    void onLeaveMessageFailed(engine::Object* sender = nullptr);

    int targetId = 0;
    engine::LabelTTF* lengthLabel = nullptr;
    MyTextFieldTTF* textField = nullptr;
    TMTouchableSpriteSimple* inputArea = nullptr;
    TMButton* sendButton = nullptr;
    bool keyboardFlag = false;
    int maxLength = 0;
    int minLength = 0;

    const char* typeName() const override { return "KTSocialLeaveMessagePopup"; }

private:
    void releaseKeyboard();
};
