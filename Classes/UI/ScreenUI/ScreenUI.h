// The hub of the main game: one layer under the root layer that frames every screen after
// login. It owns the notice bar at the top, the bottom bar with the tab menu, the main
// screen, the screen stack (full-screen layers pushed over the main screen; only the top
// one is visible) and the popup stack (popups on the root layer at z-order 2; the tab menu
// is disabled while any is open).
//
// The hub lives while the root layer holds it: it is autoreleased when made, and leaving
// the main game (the root layer removes its children) destroys it; the next entry builds a
// new one.
#pragma once

#include "Classes/widgets/MyAlertView.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class ScreenUI : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kPopupZOrder = 2;

    // The hub, made on first use.
    static ScreenUI* instance();
    // The hub when it exists, else null; makes nothing.
    static ScreenUI* existing();

    ScreenUI();
    ~ScreenUI() override;
    bool init() override;

    // Builds the bars and the tab menu (again, when the hub was built before).
    void initScreenUI();

    // ---- screen stack --------------------------------------------------------------------
    void addScreenUiChild(engine::Layer* layer);
    void removeScreenUIChild(engine::Layer* layer);
    void closeScreenChildrens();
    void showScreen(engine::Layer* layer);
    bool closeCurrentScreen();
    engine::Layer* getMainScreen() const { return mainScreen_; }
    engine::Array* getScreenStack() const { return screens_; }

    // ---- popup stack ---------------------------------------------------------------------
    void addGameLayerChild(engine::Layer* layer);
    void removeGameLayerChild(engine::Layer* layer);
    void removeAllGameLayerChildren();
    bool isClearOnGamelayer() const;
    engine::Array* getPopupStack() const { return popups_; }

    // Back to the village: every screen and popup closes, a main screen other than the
    // village too, and with `announce` message 64 tells that one was closed; then the
    // tutorial's current step is done. (Showing the village comes with the hub's menu.)
    void villageButtDown(bool announce);
    // Marks a bottom tab selected (0 village, 1 task, 2 fight, 3 beast, 4 squad, 5 union);
    // kept until the tab effect is drawn with the hub's menu.
    void buttDownEffect(int tab) { selectedTab_ = tab; }
    int getSelectedTab() const { return selectedTab_; }
    // Message 34: the player's level rose.
    void onPlayerLevelUp(engine::Object* sender = nullptr);
    // Message 49: the notices were read; the board opens unless the list is empty.
    void onGetNoticeSuccess(engine::Object* sender = nullptr);
    // The daily reward's turn after a tutorial phase; counted until the daily rewards are
    // built.
    void showEverydayReward();
    int getEverydayRewardAsks() const { return everydayRewardAsks_; }

    // Shakes the root layer: six moves of 0.05 s that add up to nothing.
    void screenShakingOn();
    // The squad screen on slot 0 with the detail of the hero on squad position 1 over it
    // (the squad screens come with their own work; this build counts the requests).
    void squadButtDownAndStrengthen() { ++strengthenRequests; }
    int strengthenRequests = 0;

    void AlertViewButtDown(MyAlertView* alert) override;
    void onEnter() override;
    void onExit() override;

    // ---- parts other screens lay themselves out against ------------------------------------
    // The tab menu: alerts and the popup stack switch it on and off, the wait overlay its
    // touch registration. Null until the bars are built.
    engine::Menu* getBarMenu() const { return barMenu_; }
    engine::Sprite* getNoticeBarBg() const { return noticeBarBg_; }
    engine::Sprite* getBarBg() const { return barBg_; }
    engine::MenuItem* getTabItem(int slot) const;

    const char* typeName() const override { return "ScreenUI"; }

private:
    void _addScreenUiChild(float dt);
    void showOnly(engine::Layer* visible);

    engine::Menu* barMenu_ = nullptr;
    engine::Sprite* barBg_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::Sprite* noticeBarBg_ = nullptr;
    engine::Layer* topLayer_ = nullptr;
    engine::Layer* bottomLayer_ = nullptr;
    engine::MenuItem* tabs_[6] = {};
    engine::RefPtr<engine::Layer> mainScreen_;
    engine::RefPtr<engine::Array> popups_;
    engine::RefPtr<engine::Array> screens_;
    engine::Layer* pendingReAdd_ = nullptr;
    int everydayRewardAsks_ = 0;
    int selectedTab_ = 0;
};
