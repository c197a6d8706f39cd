// The popup that closes a played battle: victory or defeat, both sides with their levels,
// names and total attack, what the fight gained or cost in its battle mode, the victory
// drop (three boxes, one holding the real drop, and a shower of coins or fragments), the
// side-by-side comparison of both line-ups, and the buttons that leave the battle, fight
// again or replay it.
//
// A singleton made by instance(); the popup stack holds its only lasting reference, so it
// goes once a leave handler has taken it off the stack, and every battle gets a new one.
#pragma once

#include <json/json.h>

#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"

class MyScrollView;

class KeltoWarsResultLayer : public engine::Layer,
                             public MyAlertViewDelegate,
                             public KTSharedScreen<KeltoWarsResultLayer> {
public:
    static constexpr int kTouchPriority = -1;
    // Tags of the drop box's children of the result panel.
    static constexpr int kRealFaceTag = 100;
    static constexpr int kOtherFaceTag = 101;
    static constexpr int kShowerPieceTag = 100;

    static KeltoWarsResultLayer* instance() { return shared(); }
    using KTSharedScreen<KeltoWarsResultLayer>::existing;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    // Builds the screen for one finished battle.
    void initKeltoWarsResultLayer(int battleMode);
    int getBattleMode() const { return battleMode_; }

    void butt01Down(engine::Object* sender = nullptr);
    void openOtherCard();

    // ---- the victory drop ----------------------------------------------------------------
    void dropBox();
    void checkCollideByDropBox();
    void turnOutNextButt();
    void _dropCoin(float dt);
    void _dropSplits(float dt);
    int randomItemIndex(int row) const;
    void removeCoin();

    // ---- leaving ---------------------------------------------------------------------------
    void closeAllOfWars(engine::Object* sender = nullptr);
    void close(engine::Object* sender = nullptr);
    void replayButtDown(engine::Object* sender = nullptr);
    void robAgainButtDown(engine::Object* sender = nullptr);
    void openBagButtDown(engine::Object* sender = nullptr);
    void bianqiangButtDown(engine::Object* sender = nullptr);
    void shareButtDown(engine::Object* sender = nullptr);

    // Whether the share button is offered: a won fight of a mode that shares, or a rank
    // battle whose rank crossed a milestone.
    static bool shareWanted(int mode, bool won, bool hasRewards, int rankBefore, int rankNow);

    // ---- the comparison ------------------------------------------------------------------
    void showContrastLayer();
    void setContrastButt(int tab);
    void petsButtDown(engine::Object* sender = nullptr);
    void heroButtDown(engine::Object* sender = nullptr);
    void buildButtDown(engine::Object* sender = nullptr);
    // The icon stage of a building level: 1 up to 3, 2 up to 6, 3 above.
    static int buildingStage(int level);

    // The screen's parts (tests and the walk read them).
    engine::Layer* resultPanel = nullptr;
    engine::Layer* contrastLayer = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* effectSprite = nullptr;
    engine::Sprite* contentBackground = nullptr;
    engine::Sprite* captionSprite = nullptr;
    engine::Sprite* nameBackground = nullptr;
    engine::MenuItemSprite* contrastToggle = nullptr;
    engine::Menu* contrastToggleMenu = nullptr;
    engine::MenuItemSprite* robAgainItem = nullptr;
    engine::MenuItemSprite* leaveItem = nullptr;
    engine::MenuItemSprite* shopItem = nullptr;
    engine::MenuItemSprite* strongerItem = nullptr;
    engine::MenuItemSprite* replayItem = nullptr;
    engine::MenuItemSprite* returnItem = nullptr;
    engine::MenuItemSprite* shareItem = nullptr;
    engine::LabelTTF* captionLabel = nullptr;
    bool rewardDrawn = false;
    int cardPicked = 0;
    int pickedIndex = 0;
    engine::MenuItemSprite* petsTab = nullptr;
    engine::MenuItemSprite* heroTab = nullptr;
    engine::MenuItemSprite* buildTab = nullptr;
    engine::Menu* contrastMenu = nullptr;
    engine::Layer* contrastPanel = nullptr;
    MyScrollView* contrastList = nullptr;
    engine::Sprite* glowSprite = nullptr;
    int replayRequested = 0;
    int dropKind = 0;
    engine::RefPtr<MyAlertView> robAgainAlert;
    engine::Vec2 lastTouch;
    int attackerLevel = 0;
    int defenderLevel = 0;
    bool buttonsShown = false;
    // Message 59 took the village's coin ground away; every exit gives it back with 58.
    bool groundAway = false;
    engine::Sprite* coinLayer = nullptr;

    const char* typeName() const override { return "KeltoWarsResultLayer"; }

private:
    friend class KTShared<KeltoWarsResultLayer, KTSharedKind::Screen>;
    KeltoWarsResultLayer() = default;
    ~KeltoWarsResultLayer() override = default;

    // The tab's list, with its rows now or on the next frame (a comparison still hidden).
    void chooseContrastTab(int tab, bool rowsNow);
    void fillContrastList(int tab);
    void fillPendingRows();
    void buildOutcomePanel(bool won, const char* title = nullptr);
    void buildModeContent(bool won);
    void buildDefeatContent(bool shop, bool stronger);
    void buildSides();
    void buildTrialTowerPanel(bool won);
    void buildTeamArenaPanel();
    void addGain(engine::Node* icon, engine::LabelTTF* label, const std::string& text, float row);
    engine::MenuItemSprite* addPanelButton(const char* picture, engine::SelMenuHandler handler, const engine::Vec2& at,
                                           bool pulse);
    engine::Vec2 contentPoint(float fx, float fy) const;
    void addRow(engine::Node* node, float row);
    // A value in `size` right of a row's picture, named "value" for the tests to read.
    void addBeside(engine::Node* picture, const std::string& text, float size);
    void fallAndGo(engine::Node* piece);
    void pieceGone(engine::Node* piece);

    int battleMode_ = 0;
    // The tab whose rows wait for the next frame, or -1.
    int pendingRowsTab_ = -1;
    bool groundBackPosted_ = false;
    engine::Sprite* expIcon_ = nullptr;
    engine::Sprite* creditIcon_ = nullptr;
    engine::Sprite* energyIcon_ = nullptr;
    engine::Sprite* silverIcon_ = nullptr;
    engine::Sprite* staminaIcon_ = nullptr;
    engine::LabelTTF* expLabel_ = nullptr;
    engine::LabelTTF* staminaLabel_ = nullptr;
    engine::LabelTTF* silverLabel_ = nullptr;
    engine::LabelTTF* creditLabel_ = nullptr;
    engine::LabelTTF* energyLabel_ = nullptr;
};
