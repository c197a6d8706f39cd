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
#include "Classes/widgets/UIFactory.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class TMInputStream;

class ScreenUI : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kPopupZOrder = 2;
    // Selection indexes of buttDownEffect (not the tabs' left-to-right order).
    enum Tab { kTabVillage = 0, kTabTask = 1, kTabFight = 2, kTabBeast = 3, kTabSquad = 4, kTabUnion = 5 };

    // The hub, made on first use.
    static ScreenUI* instance();
    // The hub when it exists, else null; makes nothing.
    static ScreenUI* existing();

    ScreenUI();
    ~ScreenUI() override;
    bool init() override;

    // Builds the bars and the tab menu (again, when the hub was built before).
    void initScreenUI();
    // The same build a part a call, for a hub off the stage: 0 the bars, 1 the home screen
    // without its map and top bar, then a part of the home screen a call, the last with the
    // rest of the hub.
    void buildPart(int part);
    // Every part built (by initScreenUI or the last buildPart).
    bool isBuilt() const { return built_; }

    // The village opener's argument: message 64 when it replaced another main screen; the
    // home screen's map and top bar left for the "hub.villageNext" opener, a part a call.
    static constexpr int kVillageAnnounce = 1;
    static constexpr int kVillageLater = 2;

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

    // ---- tab selection --------------------------------------------------------------------
    void buttDownEffect(int index);
    // Hides or shows the tab selection; shown again, the last marked tab comes back.
    void setButtEffectIsVisit(bool shown);
    int getSelectedTab() const { return selectedTab_; }
    engine::Sprite* getTabMarker() const { return marker_; }

    // ---- tabs (also the game's shortcuts to a feature) ------------------------------------
    // The home screen; with `announce`, message 64 when another main screen was replaced.
    void villageButtDown(bool announce);
    void squadButtDown();
    void taskButtDown();
    void fightButtDown();
    void monsterButtDown();
    void unionButtDown();
    void showCoalitionMainInterface();
    // The squad screen on slot 0 with the detail of the hero on squad position 1 over it.
    void squadButtDownAndStrengthen();

    // ---- HUD ------------------------------------------------------------------------------
    void touchChat(engine::Object* sender = nullptr);
    void chatButtEffect(engine::Object* sender = nullptr);
    void updateUnionChatMsgCnt(engine::Object* sender = nullptr);
    void _onBBSBtnClick(engine::Object* sender = nullptr);
    engine::MenuItem* getChatItem() const { return chatItem_; }
    DotNumber* getChatDot() const { return chatDot_; }
    TMButton* getForumButton() const { return forumButton_; }

    // ---- greeting chain and game-wide events -------------------------------------------------
    // The daily reward popups once per hub, after the seven-day state is known; later calls
    // only ask for the notices on a first login.
    void showEverydayReward();
    int getEverydayRewardAsks() const { return everydayRewardAsks_; }
    bool isRewardChainStarted() const { return rewardChainStarted_; }
    void onGetNoticeSuccess(engine::Object* sender = nullptr);
    void onPlayerLevelUp(engine::Object* sender = nullptr);

    // The reward block that ends the "uf" and "at" replies: totals into the player record,
    // toasts of the gold and silver gained, the reward display for cards, items and gems.
    void commonRewardExplain(TMInputStream* stream);

    // Shakes the root layer: six moves of 0.05 s that add up to nothing.
    void screenShakingOn();

    void AlertViewButtDown(MyAlertView* alert) override;
    void onEnter() override;
    void onExit() override;

    // ---- parts other screens lay themselves out against ------------------------------------
    // The tab menu: alerts and the popup stack switch it on and off, the wait overlay its
    // touch registration. Null until the bars are built.
    engine::Menu* getBarMenu() const { return barMenu_; }
    engine::Sprite* getNoticeBarBg() const { return noticeBarBg_; }
    // Holds the notice bar and the broadcast marquee.
    engine::Layer* getTopLayer() const { return topLayer_; }
    engine::Sprite* getBarBg() const { return barBg_; }
    engine::MenuItem* getTabItem(int slot) const;

    const char* typeName() const override { return "ScreenUI"; }

private:
    void buildBars();
    void finishBuild();
    void _addScreenUiChild(float dt);
    void showOnly(engine::Layer* visible);
    void onTab(engine::Object* sender);
    void closeLauncherMenus();
    void resumeTutorialScreen();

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
    engine::MenuItem* chatItem_ = nullptr;
    DotNumber* chatDot_ = nullptr;
    TMButton* forumButton_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    int selectedTab_ = 0;
    bool rewardChainStarted_ = false;
    int everydayRewardAsks_ = 0;
    bool built_ = false;
};
