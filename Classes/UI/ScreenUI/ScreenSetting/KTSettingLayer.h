// The settings page: a gift-code field with its redeem button, switches for music,
// sound effects and notifications (kept in the user defaults), the language list of the
// online configuration, and the way into the strategy guide. Laid out by "ccb/sz.ccbi".
#pragma once

#include <map>
#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/MyTextFieldTTF.h"
#include "engine/TextFieldTTF.h"
#include "framework/TMButton.h"

class KTSettingLayer : public KTLayer, public engine::TextFieldDelegate {
public:
    static constexpr int kCodeLength = 8;

    static KTSettingLayer* create();
    ~KTSettingLayer() override;
    bool init() override;
    void onClose() override;

    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::SceneFileReader* reader) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;

    void _onDuihuanTouch(engine::Object* sender = nullptr);
    void _onDuihuanBtnClick(engine::Object* sender = nullptr);
    void _onYinYueBtnClick(engine::Object* sender = nullptr);
    void _onYinXiaoBtnClick(engine::Object* sender = nullptr);
    void _onTuiSongBtnClick(engine::Object* sender = nullptr);
    void languageBtnDown(engine::Object* sender);
    void _onGongLueBtnClick(engine::Object* sender = nullptr);

    // A member of the scene file (null when the file did not name it).
    engine::Sprite* member(const std::string& name) const;
    MyTextFieldTTF* getCodeField() const { return codeField_; }
    TMButton* getRedeemButton() const { return redeemBtn_; }
    TMTouchableSpriteWithSwitch* getMusicSwitch() const { return musicSwitch_; }
    TMTouchableSpriteWithSwitch* getEffectSwitch() const { return effectSwitch_; }
    TMTouchableSpriteWithSwitch* getNotificationSwitch() const { return notificationSwitch_; }
    MyScrollView* getLanguageList() const { return languages_; }
    MyScrollView* getPage() const { return page_; }

    const char* typeName() const override { return "KTSettingLayer"; }

private:
    TMTouchableSpriteWithSwitch* replaceWithSwitch(const char* holder, const char* on, const char* off,
                                                   engine::SelCallFuncO selector, bool value);
    void removeMember(const char* name);

    std::map<std::string, engine::Sprite*> members_;
    MyScrollView* page_ = nullptr;
    MyScrollView* languages_ = nullptr;
    MyTextFieldTTF* codeField_ = nullptr;
    TMButton* redeemBtn_ = nullptr;
    TMTouchableSpriteWithSwitch* musicSwitch_ = nullptr;
    TMTouchableSpriteWithSwitch* effectSwitch_ = nullptr;
    TMTouchableSpriteWithSwitch* notificationSwitch_ = nullptr;
};
