// The coalition notice: a read-only board for members, and an editor with a counter for
// masters and vice masters that stores a new notice with "lb". The notice is another
// player's text, so the board shows it as plain wrapped text, never as markup.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyScrollViewDelegate.h"
#include "Classes/widgets/MyTextFieldTTF.h"
#include "engine/IMEDispatcher.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class KTCoalitionNoticeLayer : public KTPopup, public MyScrollViewDelegate {
public:
    static constexpr float kWrapWidth = 192.95f;
    static KTCoalitionNoticeLayer* create();
    bool init() override;
    void onClickBg() override { onClose(); }
    void scrollViewDidScroll(MyScrollView*) override {}
    engine::Node* _makeNoticeCell(const Json::Value& notice);

    engine::Sprite* board = nullptr;
    MyScrollView* scroll = nullptr;
    engine::LabelTTF* text = nullptr;

    const char* typeName() const override { return "KTCoalitionNoticeLayer"; }
};

class KTCoalitionCreateNoticeLayer : public KTPopup, public engine::TextFieldDelegate, public engine::IMEDelegate {
public:
    static KTCoalitionCreateNoticeLayer* create();
    bool init() override;
    ~KTCoalitionCreateNoticeLayer() override;

    void onInputMessage(engine::Object* sender = nullptr);
    void onSendMessage(engine::Object* sender = nullptr);
    void _updateMessageLength(int length);
    // The field holds `text` (a refused notice brought back) and the counter follows.
    void showText(const std::string& text);

    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deleted, int len) override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch*, engine::TouchEvent*) override {}
    void keyboardWillShow(engine::KeyboardNotificationInfo& info) override;
    void keyboardWillHide(engine::KeyboardNotificationInfo& info) override;

    engine::LabelTTF* counter = nullptr;
    MyTextFieldTTF* field = nullptr;
    TMTouchableSpriteSimple* textBox = nullptr;
    TMButton* sendButton = nullptr;
    bool keyboardFlag = false;
    int maxLength = 0;
    int minLength = 0;

    const char* typeName() const override { return "KTCoalitionCreateNoticeLayer"; }

private:
    void releaseKeyboard();
};
