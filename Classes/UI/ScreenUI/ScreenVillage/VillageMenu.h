// The feature launcher laid over the home screen: fixed buttons along the edges, the main
// menu (nine buttons) and the activity menu (fourteen) that pop out of their buttons,
// badges, optional event buttons, and the observers that open event screens when their
// data arrive. One launcher for the whole run, moved into each new home screen.
#pragma once

#include <map>

#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTOnlineRewardBtn;

class VillageMenu : public TMLayer, public MyAlertViewDelegate {
public:
    // Activity indexes of the launcher's events.
    enum Activity {
        kFestival = 0,
        kBigWheel = 2,
        kLuckyCat = 4,
        kCellsCulture = 12,
        kDiamondGift = 18,
        kHoliday = 23,
        kContinueCharge = 24
    };
    static constexpr int kGlowTag = 100;
    static constexpr int kDotTag = 101;

    // The launcher, made on first use; never destroyed.
    static VillageMenu* shared();
    static VillageMenu* existing();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    // ---- menus ------------------------------------------------------------------------------
    void mainMenuDown(engine::Object* sender = nullptr);
    void activityMenuDown(engine::Object* sender = nullptr);
    void mainMenuBuild();
    void activityMenuBuild();
    // The activity button, its caption and its total badge (once, while the launcher builds).
    void createActivityButt();
    void closeMainMenu();
    void closeActivityMenu();
    void removeMainMenuButtLayer();
    void removeActivityMenuButtLayer();

    // ---- buttons ----------------------------------------------------------------------------
    void achievementDown(engine::Object* = nullptr);
    void beibaoButtDown(engine::Object* = nullptr);
    void shopBtnDown(engine::Object* = nullptr);
    void messageButtDown(engine::Object* = nullptr);
    void chongzhiButtDown(engine::Object* = nullptr);
    void vipButtDown(engine::Object* = nullptr);
    void monthlyRechargeButtDown(engine::Object* = nullptr);
    void haoyouButtDown(engine::Object* = nullptr);
    void announcementBtnDown(engine::Object* = nullptr);
    void gonglueButtDown(engine::Object* = nullptr);
    void mingwangButtDown(engine::Object* = nullptr);
    void tujianButtDown(engine::Object* = nullptr);
    void _onBBSBtnClick(engine::Object* = nullptr);
    void settingsBtnDown(engine::Object* = nullptr);
    void boxButtDown(engine::Object* = nullptr);
    void recruitingFestivalButtDown(engine::Object* = nullptr);
    void monsterAttackButtDown(engine::Object* = nullptr);
    void diamondGiftBtnDown(engine::Object* = nullptr);
    void levelupRewardBtnDown(engine::Object* = nullptr);
    void bigWheelButtDown(engine::Object* = nullptr);
    void ggkBtnDown(engine::Object* = nullptr);
    void continuityBtnDown(engine::Object* = nullptr);
    void dayRewardButtDown(engine::Object* = nullptr);
    void cellsCultureButtDown(engine::Object* = nullptr);
    // The card recycle's entry: its first level's state ("ac"); message 95 opens the screen.
    void cardRecycleButtDown(engine::Object* = nullptr);
    void lamianButtDown(engine::Object* = nullptr);
    void monthRachargeBtnDown(engine::Object* = nullptr);
    void limitTimeRewardBtnDown(engine::Object* = nullptr);
    void fuliButtDown(engine::Object* = nullptr);
    void zhaocaiBtnDown(engine::Object* = nullptr);
    void sevenButtDown(engine::Object* = nullptr);
    void christmasBtnDown(engine::Object* = nullptr);

    // ---- badges and optional buttons ----------------------------------------------------------
    void updateRequestUnreadCnt(engine::Object* = nullptr);
    void updateMessageUnreadCnt(engine::Object* = nullptr);
    void updateActivityUnusedCnt(engine::Object* = nullptr);
    void updateBoxCount(engine::Object* = nullptr);
    void refreshLevelupRewardCount(engine::Object* = nullptr);
    void refreshGGKRewardCount(engine::Object* = nullptr);
    void updateMonthlyRechargeCnt(engine::Object* = nullptr);
    void updateMonthRachargeRewardCnt(engine::Object* = nullptr);
    void updateLamianCnt(float dt = 0);
    void updateFuliFlash(engine::Object* = nullptr);
    void MakeZhaocaiBtn(engine::Object* = nullptr);
    void makeSevenDays(engine::Object* = nullptr);
    void MakeChristmasBtn(engine::Object* = nullptr);
    void showBottleEffect(engine::Object* = nullptr);
    void achievementBtnUpdate(engine::Object* = nullptr);
    void MakeOnlineRewardBtn(engine::Object* = nullptr);
    // The activity total of the badge: scratch cards left, level gifts, a noodle meal, box
    // keys and monthly top-up rewards.
    static int activityTotal();

    // ---- event screens opened on their data ---------------------------------------------------
    void onRecruitingFestivalDataSuccess(engine::Object* = nullptr);
    void onCckDataSuccess(engine::Object* = nullptr);
    void updateCCKMode(engine::Object* = nullptr);
    void removeCCKMode(engine::Object* = nullptr);
    void showZhaoCaiLayer(engine::Object* = nullptr);
    void showCellsCultureLayer(engine::Object* = nullptr);
    void updateBtnState(engine::Object* ended);
    void showLimitRewardLaye(engine::Object* = nullptr);
    void openMonthRacharge(engine::Object* = nullptr);
    void grupBuyReturnSuccess(engine::Object* = nullptr);
    void showAnswerLayer(engine::Object* = nullptr);
    void showDiamondGiftLayer(engine::Object* = nullptr);
    void openChristmasLayer(engine::Object* = nullptr);
    void returnContinueChargeDate(engine::Object* = nullptr);

    // ---- state, for the hub and the tests -----------------------------------------------------
    bool isMainMenuOpen() const { return mainMenuOpen_; }
    bool isActivityMenuOpen() const { return activityMenuOpen_; }
    engine::Node* getMainPanel() const { return mainPanel_; }
    engine::Node* getActivityPanel() const { return activityPanel_; }
    engine::Layer* getMainButtLayer() const { return mainButtLayer_; }
    engine::Layer* getActivityButtLayer() const { return activityButtLayer_; }
    bool isCatchingTouches() const { return catching_; }
    bool isCardRecycleMode() const { return cardRecycleMode_; }
    TMButton* getButton(const char* image) const;
    DotNumber* getActivityDot() const { return activityDot_; }
    DotNumber* getMessageDot() const { return messageDot_; }
    DotNumber* getRequestDot() const { return requestDot_; }
    TMButton* getChristmasButton() const { return christmasBtn_; }
    TMButton* getTopUpButton() const { return topUpBtn_; }
    TMButton* getSevenDaysButton() const { return sevenBtn_; }
    DotNumber* getSevenDaysDot() const { return sevenDot_; }
    TMButton* getAchievementButton() const { return achievementBtn_; }
    KTOnlineRewardBtn* getOnlineRewardButton() const { return onlineBtn_; }
    // A button of the open activity menu drawn in grey (its event is not running).
    static bool isGrey(const TMButton* button);

    const char* typeName() const override { return "VillageMenu"; }

private:
    // The level-up rewards' own badge (its handler also counts the activity total).
    void showLevelupRewardCount();
    VillageMenu() = default;
    ~VillageMenu() override;
    TMButton* makeButton(const char* image, void (VillageMenu::*handler)(engine::Object*), float pressScale = 0.9f);
    TMButton* addMenuButton(engine::Layer* layer, const char* image, void (VillageMenu::*handler)(engine::Object*),
                            engine::Vec2 origin, int column, int row, float columnStep);
    void setCatching(bool on);
    DotNumber* addBadge(engine::Node* on, int number, engine::Vec2 at);
    void setGrey(TMButton* button, bool grey);
    static bool eventGate(int activity);
    static bool levelGate(int level, int tip);
    engine::Vec2 optionalSpot(const char* which) const;
    void refreshTopUpButton();

    TMButton* mainMenuBtn_ = nullptr;
    TMButton* achievementBtn_ = nullptr;
    TMButton* activityBtn_ = nullptr;
    engine::Sprite* activityCaption_ = nullptr;
    TMButton* messageBtn_ = nullptr;
    TMButton* shopBtn_ = nullptr;
    TMButton* bagBtn_ = nullptr;
    TMButton* topUpBtn_ = nullptr;
    int topUpLook_ = -1;  // the top-up button's image and pulse, as last made
    static constexpr int kPulseTag = 0x70b;
    TMButton* fuliBtn_ = nullptr;
    TMButton* zhaocaiBtn_ = nullptr;
    TMButton* sevenBtn_ = nullptr;
    TMButton* christmasBtn_ = nullptr;
    KTOnlineRewardBtn* onlineBtn_ = nullptr;
    std::map<std::string, TMButton*> menuButtons_;
    bool activityMenuOpen_ = false;
    engine::Node* activityPanel_ = nullptr;
    engine::Layer* activityButtLayer_ = nullptr;
    bool mainMenuOpen_ = false;
    engine::Node* mainPanel_ = nullptr;
    engine::Layer* mainButtLayer_ = nullptr;
    DotNumber* requestDot_ = nullptr;
    DotNumber* messageDot_ = nullptr;
    DotNumber* activityDot_ = nullptr;
    DotNumber* boxDot_ = nullptr;
    DotNumber* levelDot_ = nullptr;
    DotNumber* ggkDot_ = nullptr;
    DotNumber* noodleDot_ = nullptr;
    DotNumber* monthDot_ = nullptr;
    DotNumber* sevenDot_ = nullptr;
    bool cardRecycleMode_ = false;
    bool catching_ = false;
};
