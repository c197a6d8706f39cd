// The chat window on the popup stack: three channel tabs (this server, world, coalition),
// the lines of the chosen channel from the chat model without blocked senders, an input
// box with a send button, and the banner switch. A tap on another player's line opens
// KTChatPopupLayer: befriend, block, visit.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/EditBox.h"

class TMComplexLabel;

class KTChatLayer : public KTPopup,
                    public MyScrollViewDelegate,
                    public engine::EditBoxDelegate,
                    public MyAlertViewDelegate {
public:
    static constexpr float kLineGap = 14.4f;

    static KTChatLayer* create();
    ~KTChatLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void needUpdate(engine::Object* sender = nullptr);
    void checkUpdate(float dt);
    void chatButtDown(engine::Object* sender);
    void updateChatTypeButt();
    void cellChatBox(engine::Object* sender = nullptr);
    void makeScrollView();
    void getNeedMessageJson();
    engine::Node* cellLabel(int index);
    void updateMessage();
    void sendMessageButtDown(engine::Object* sender = nullptr);
    void seePlayer(engine::Object* sender);
    static std::string getSeveName();
    void setShowMessageButState();
    void setShowMessageState(bool on);
    void xianshiBtnClick(engine::Object* sender = nullptr);
    void pingbiBtnClick(engine::Object* sender = nullptr);
    void changeToItem(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView*) override {}

    // The rich-text template one line is drawn from: edited in place line after line.
    static std::string& lineTemplate();

    int getCurrentTab() const { return tab_; }
    const std::vector<Json::Value>& shownLines() const { return shown_; }
    MyScrollView* getList() const { return list_; }
    engine::EditBox* getInput() const { return input_; }
    TMButton* getSendButton() const { return sendBtn_; }
    TMButton* getBannerOnButton() const { return showBtn_; }
    TMButton* getBannerOffButton() const { return hideBtn_; }
    TMTouchableSpriteWithSwitch* getTab(int i) const { return i >= 0 && i < 3 ? tabs_[i] : nullptr; }
    // The line nodes, newest first.
    engine::Array* getLineNodes() const { return lineNodes_; }
    float getTotalHeight() const { return totalHeight_; }

    const char* typeName() const override { return "KTChatLayer"; }

private:
    // A push that only added lines at the newest end (and let the oldest go) builds only the
    // added lines; false, with nothing changed on screen, for any other change of the lines.
    bool takeNewLines();
    // The shown line at `index`, or null.
    const Json::Value& lineAt(int index) const;
    // The lines from the newest up, each above the one before it, and the list's extent.
    void placeLines();

    int tab_ = 0;
    TMTouchableSpriteWithSwitch* tabs_[3] = {nullptr, nullptr, nullptr};
    engine::RefPtr<engine::Array> lineNodes_;
    // Kept in a plain vector: a push drops the oldest and adds the newest without re-keying.
    std::vector<Json::Value> shown_;
    bool refreshPending_ = false;
    bool justSent_ = false;
    float totalHeight_ = 0.f;
    TMTouchableSpriteSimple* inputBg_ = nullptr;
    engine::EditBox* input_ = nullptr;
    TMButton* sendBtn_ = nullptr;
    TMButton* showBtn_ = nullptr;
    TMButton* hideBtn_ = nullptr;
    MyScrollView* list_ = nullptr;
};

class KTChatPopupLayer : public KTPopup, public MyAlertViewDelegate {
public:
    static KTChatPopupLayer* create();
    bool init() override;
    void initWithType(int type, int senderId, const char* senderName, const char* originKey);
    void onEnter() override;
    void onExit() override;
    void onClickBg() override;

    void addfriend(engine::Object* sender = nullptr);
    void forbiddenMsg(engine::Object* sender = nullptr);
    void seeBtnDown(engine::Object* sender = nullptr);
    void sendAddFriendSuccess(engine::Object* sender = nullptr);
    void addFriendExist(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView*) override {}

    int getSenderId() const { return senderId_; }
    const char* typeName() const override { return "KTChatPopupLayer"; }

private:
    int senderId_ = 0;
    std::string originKey_;
    std::string senderName_;
};
