// The small action menus over a player: the shared base (the scaled panel, its close
// button in the corner, closing as soon as a friend action or a battle request is
// answered), and the menus of a friend and of an enemy on the friends screen.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class KTSocialMenuPopup : public KTPopup {
public:
    static constexpr int kTouchPriority = -1;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // A tap outside the panel leaves the menu open.
    void onClickBg() override {}

    // The buttons stand on a line at the window's centre x; y is the centre plus dy.
    TMButton* addMenuButton(const char* frame, const char* name, float dy, engine::SelCallFuncO handler);

    const char* typeName() const override { return "KTSocialMenuPopup"; }

protected:
    // The note popup for a player, on the popup stack.
    static void openLeaveMessage(int playerId);
    static std::string tipWithName(int tipId, const std::string& name);

private:
    void closeOnAnswer(engine::Object*) { onClose(); }
};

class KTSocialFriendMenu : public KTSocialMenuPopup, public MyAlertViewDelegate {
public:
    static KTSocialFriendMenu* createWithFriendIndex(int index);
    virtual bool initWithFriendIndex(int index);
    void AlertViewButtDown(MyAlertView* alert) override;

    void onLeaveMessageClick(engine::Object* sender = nullptr);
    void onSendGiftClick(engine::Object* sender = nullptr);
    void onFightClick(engine::Object* sender = nullptr);
    void onBreakUpClick(engine::Object* sender = nullptr);

    int friendIndex = 0;
    Json::Value friendData;
    TMButton* fightButton = nullptr;

    const char* typeName() const override { return "KTSocialFriendMenu"; }

private:
    int friendId() const;
};

class KTSocialEnemyMenu : public KTSocialMenuPopup, public MyAlertViewDelegate {
public:
    static KTSocialEnemyMenu* createWithEnemyIndex(int index);
    virtual bool initWithEnemyIndex(int index);
    void AlertViewButtDown(MyAlertView* alert) override;

    void onLeaveMessageClick(engine::Object* sender = nullptr);
    void onRevengeClick(engine::Object* sender = nullptr);
    void onAddFriendClick(engine::Object* sender = nullptr);
    void onBreakUpClick(engine::Object* sender = nullptr);

    int enemyIndex = 0;
    Json::Value enemyData;
    TMButton* revengeButton = nullptr;

    const char* typeName() const override { return "KTSocialEnemyMenu"; }
};
