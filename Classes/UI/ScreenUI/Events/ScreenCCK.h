// The card recycle's screen: the three levels (the higher two opened by VIP level), the
// offer rows of the level shown, the free or paid reset with the countdown to the next
// automatic refresh, the odd and even guess buttons and the result animation.
//
// A tap on a row's card face selects its offer; the guess buttons come alive when the player
// owns what the offer asks. A guess sends "ae" and keeps the screen busy until the result
// popup is taken (message 100). The level shown is the one the last "ac" or "ad" reply
// describes: a level button asks for its level, and its rows and level come together.
// Opened by the launcher on message 95; it posts 98 when it enters and 99 when it goes.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class BoFlash;
class CCKRewardItem;
class MyScrollView;

class ScreenCCK : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kPaidResetAlertTag = 111;
    static constexpr int kLevels = 3;
    // What the countdown shows once the refresh time has passed, until the reply redraws.
    static constexpr int kRefreshingSeconds = 43200;

    static ScreenCCK* create();
    ~ScreenCCK() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    // Messages 95 and 96: everything drawn again for the level the model describes.
    using KTLayer::update;
    void update(engine::Object* sender);
    // Message 97: the result animation, then the result popup.
    void rewardUpdate(engine::Object* sender = nullptr);
    // Message 100: the guess buttons may be pressed again.
    void setButtonCanClick(engine::Object* sender = nullptr);
    void updateTimer(float dt = 0);
    void updateGold();
    void updateScroll();
    void chooseOne(int row);
    // The guess buttons alive exactly when an offer is selected and the player owns what it
    // asks; false when they are not.
    bool updateDingBan();
    void popMessage();
    void popReward();
    void popRewardDelay(float dt = 0);
    CCKRewardItem* getTouchItem();

    void level0ButtDown(engine::Object* sender = nullptr);
    void level1ButtDown(engine::Object* sender = nullptr);
    void level2ButtDown(engine::Object* sender = nullptr);
    void freeResetButtDown(engine::Object* sender = nullptr);
    void paidResetButtDown(engine::Object* sender = nullptr);
    void dingButtDown(engine::Object* sender = nullptr);
    void banButtDown(engine::Object* sender = nullptr);
    void shuomingButtDown(engine::Object* sender = nullptr);

    // Whether a level is open to a VIP level (level 0 always; 1 and 2 from the
    // "cardCallBackVipLevel" entries 1 and 2).
    static bool levelOpen(int level, int vip);

    const char* typeName() const override { return "ScreenCCK"; }

    // ---- state (read by the tests) ----------------------------------------------------------
    int level = 0;
    std::vector<CCKRewardItem*> rows;
    int selectedOffer = -1;
    int pressedGuess = -1;
    bool busy = false;
    int resetCost = 0;
    engine::Vec2 touchStart;
    bool moved = false;

    TMButton* levelButtons[kLevels] = {};
    engine::LabelBMFont* levelLabels[kLevels] = {};
    BoFlash* levelMarker = nullptr;
    BoFlash* resultAnimation = nullptr;
    TMButton* rulesButton = nullptr;
    TMButton* freeResetButton = nullptr;
    TMButton* paidResetButton = nullptr;
    engine::LabelBMFont* costLabel = nullptr;
    engine::LabelTTF* timerLabel = nullptr;
    TMButton* oddButton = nullptr;
    TMButton* evenButton = nullptr;
    MyScrollView* list = nullptr;

private:
    void askLevel(int wanted);
    void guess(int which);
    void applyVipRule();
    void setGuessButtons(bool on);
    void greyLevelButtons();
};
