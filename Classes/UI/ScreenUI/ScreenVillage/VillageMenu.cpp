/*
 * Runs the launcher over the home screen: fixed corner buttons, two fold-out menus, count badges
 * and event buttons that come and go with the activity data. A tap either opens a window through
 * the screen hub or sends a request, and replies come back as messages that the kObserved table
 * leads to handlers which open a window or refresh a badge. Observers exist only between onEnter
 * and onExit, so onEnter reads the counts and rebuilds the optional buttons afresh. The two menus
 * share one touch catcher, the bottom bar's switch and the map of menu buttons, so opening one
 * first closes the other. A menu's state is read from two members together: a panel without the
 * open flag is still unfolding, and the flag stays set until the folding animation has ended.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardBtn.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTLevelupRewardLayer.h"
#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"
#include "Classes/UI/ScreenUI/Events/ChristmasLayer.h"
#include "Classes/UI/ScreenUI/Events/GGKPopup.h"
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ScreenCCK.h"
#include "Classes/UI/ScreenUI/Events/ScreenGrupBuy.h"
#include "Classes/UI/ScreenUI/Events/ScreenZCMLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/KTRecruitingFestivalLayer.h"
#include "Classes/UI/ScreenUI/ScreenSetting/KTSettingLayer.h"
#include "Classes/UI/ScreenUI/ScreenSetting/StrategyLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ContinueChargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/DiamondGiftLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/HandbookLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/LimitRewardLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/MonthRachargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// One for the run: its reference is never given back.
VillageMenu* gLauncher = nullptr;

// Both menus unfold this picture; they differ in anchor and final scale.
constexpr const char* kPanel = "mainMenuBg.png";
// Played when a menu is folded by its button or by a tap beside it; the direct close methods are
// silent.
constexpr const char* kMenuSound = "sound/otherSound/os_2.mp3";
// Keys that open the boxes: the box-key items.
constexpr int kBadgeCap = 99;

using Handler = void (VillageMenu::*)(engine::Object*);
// One row ties a message to a handler. onEnter registers and onExit unregisters from the same
// table, so a new row needs no other change to be paired.
struct Observed {
    int message;
    Handler handler;
};
// Registration order: a message's handlers run in this order.
const Observed kObserved[] = {
    {kt::msg::kFriendRequestArrived, &VillageMenu::updateRequestUnreadCnt},
    {kt::msg::kMailArrived, &VillageMenu::updateMessageUnreadCnt},
    {kt::msg::kMailRead, &VillageMenu::updateMessageUnreadCnt},
    {kt::msg::kFriendRequestsRead, &VillageMenu::updateRequestUnreadCnt},
    {kt::msg::kJoinApplicationsRead, &VillageMenu::updateMessageUnreadCnt},
    {kt::msg::kAllianceProposalsRead, &VillageMenu::updateMessageUnreadCnt},
    {kt::msg::kArenaInvitationsRead, &VillageMenu::updateMessageUnreadCnt},
    {kt::msg::kBoxOpened, &VillageMenu::updateBoxCount},
    {kt::msg::kItemsAdded, &VillageMenu::updateBoxCount},
    {kt::msg::kLevelUp, &VillageMenu::refreshLevelupRewardCount},
    {kt::msg::kVipLevelRose, &VillageMenu::refreshGGKRewardCount},
    {kt::msg::kLevelGiftClaimed, &VillageMenu::refreshLevelupRewardCount},
    {kt::msg::kScratchCardUsed, &VillageMenu::refreshGGKRewardCount},
    {kt::msg::kTopUpCredited, &VillageMenu::updateMonthlyRechargeCnt},
    {kt::msg::kFestivalStatusRead, &VillageMenu::onRecruitingFestivalDataSuccess},
    {kt::msg::kCardRecycleRead, &VillageMenu::onCckDataSuccess},
    {kt::msg::kCardRecycleEntered, &VillageMenu::updateCCKMode},
    {kt::msg::kCardRecycleLeft, &VillageMenu::removeCCKMode},
    {kt::msg::kLuckyCatRead, &VillageMenu::showZhaoCaiLayer},
    {kt::msg::kActivityListRead, &VillageMenu::MakeZhaocaiBtn},
    {kt::msg::kSevenDaysRead, &VillageMenu::makeSevenDays},
    {kt::msg::kCellsCultureRead, &VillageMenu::showCellsCultureLayer},
    {kt::msg::kActivityClosed, &VillageMenu::updateBtnState},
    {kt::msg::kLimitTimeRewardOpen, &VillageMenu::showLimitRewardLaye},
    {kt::msg::kMonthlyTopUpOpen, &VillageMenu::openMonthRacharge},
    {kt::msg::kMonthlyTopUpRead, &VillageMenu::updateMonthRachargeRewardCnt},
    {kt::msg::kActivityListRead, &VillageMenu::showBottleEffect},
    {kt::msg::kGroupBuyRead, &VillageMenu::grupBuyReturnSuccess},
    {kt::msg::kDailyTasksRead, &VillageMenu::achievementBtnUpdate},
    {kt::msg::kDailyTaskClaimed, &VillageMenu::achievementBtnUpdate},
    {kt::msg::kQuizRead, &VillageMenu::showAnswerLayer},
    {kt::msg::kDiamondGiftRead, &VillageMenu::showDiamondGiftLayer},
    {kt::msg::kActivityListRead, &VillageMenu::MakeChristmasBtn},
    {kt::msg::kHolidayLotteryRead, &VillageMenu::openChristmasLayer},
    {kt::msg::kContinueChargeRead, &VillageMenu::returnContinueChargeDate},
};

ReturnBaseData* record() { return ReturnBaseData::instance(); }
// The index is cast to unsigned, so pass one of the activity constants, not a negative "none"
// value.
bool activityOn(int index) { return ReturnActivityData::shared()->isActivityOn(static_cast<unsigned int>(index)); }

// Null while there is no home screen; the helpers below then drop the request quietly.
ScreenUI* hub() { return ScreenUI::existing(); }
// Opens a full window among the hub's screen children; openPopup puts its layer among the game
// layer's children instead.
void push(engine::Layer* layer) {
    if (ScreenUI* h = hub()) h->addScreenUiChild(layer);
}
void openPopup(engine::Layer* layer) {
    if (ScreenUI* h = hub()) h->addGameLayerChild(layer);
}
void setBarMenu(bool on) {
    if (ScreenUI* h = hub(); h && h->getBarMenu()) h->getBarMenu()->setEnabled(on);
}
// An open popup keeps the bottom bar off: the bar comes back on here only when the hub reports its
// game layer clear.
void enableBarUnlessPopups() {
    if (ScreenUI* h = hub(); h && h->isClearOnGamelayer()) setBarMenu(true);
}

// Floored at 0, so with 1 free card and 3 used today the answer is 0, not -2, and the other counts
// in activityTotal are not reduced.
int freeScratchCards() {
    return std::max(0, KTStatic::shared()->getConfigData("freeGuagua") - record()->getGGKTodayTimes());
}
// Reward days reached less those already received: 5 days with 2 entries in the received list
// leave 3.
int monthRewardsLeft() {
    const Json::Value& m = ReturnMonthRachargeData::shared()->rewardsJson;
    return kt::json::intAt(m, "rdays") - kt::json::size(kt::json::member(m, "receives"));
}
// Two digits are the most a badge shows: 99 stays 99 and 150 also reads 99.
std::string badgeText(int n) { return TMStringFromInteger(std::min(n, kBadgeCap)); }

// A null dot is normal: the activity menu's dots exist only while its buttons do, and callers need
// not check. At 0 or below the dot is hidden and keeps its old text until the next positive count.
void showCount(DotNumber* dot, int n) {
    if (!dot) return;
    dot->setVisible(n > 0);
    if (n > 0) dot->setString(badgeText(n));
}

// A glow turning behind the button's image, centred on it (dy points lower).
void addGlow(engine::Node* button, int tag, float dy = 0) {
    // The glow turns 50 degrees a second, a full turn in 7.2 seconds. Its tag is how callers find
    // the old glow and take it off before adding another.
    auto* glow = engine::Sprite::createWithName("buttEffect.png");
    glow->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 - dy);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 50)));
    button->addChild(glow, -1, tag);
}

// Daily tasks done but not yet claimed, by the rule the achievements window lists them.
int claimableDailyTasks() { return ReturnAchievementData::shared()->claimableDailyTasks(record()->getLevel()); }

// The point just inside the button's top right corner, in the coordinates of the button's parent,
// for a button anchored at its centre. A 100 by 60 button at (200, 100) gives (245, 122). For a
// badge that is the button's sibling, not its child.
engine::Vec2 topRight(const engine::Node* b, float down = 8) {
    const engine::Size s = b->getContentSize();
    return {b->getPositionX() + s.width / 2 - 5, b->getPositionY() + s.height / 2 - down};
}

}  // namespace

// Creates the launcher on the first call. The pointer is set before init runs, so code reached
// from init that asks for the launcher gets this one and does not start a second.
VillageMenu* VillageMenu::shared() {
    if (!gLauncher) {
        gLauncher = new VillageMenu();
        gLauncher->init();
    }
    return gLauncher;
}

// Null until shared() has been called once; for callers that must not create the launcher by
// asking for it.
VillageMenu* VillageMenu::existing() { return gLauncher; }

VillageMenu::~VillageMenu() = default;

// The image name doubles as the node name, which getButton searches by. The button comes back
// without position or parent; the caller sets both.
TMButton* VillageMenu::makeButton(const char* image, Handler handler, float pressScale) {
    TMButton* b = TMButton::buttonWithSpriteFrameName(image, 0, this, engine::selector(handler), pressScale);
    b->setName(image);
    return b;
}

// Menu buttons are searched first, then the launcher's direct children. Some pictures occur in
// both places: with the main menu open, "shangchengButt.png" gives the menu's shop button,
// otherwise the fixed one at the left edge. Null when neither has it.
TMButton* VillageMenu::getButton(const char* image) const {
    auto it = menuButtons_.find(image);
    if (it != menuButtons_.end()) return it->second;
    return dynamic_cast<TMButton*>(getChildByName(image));
}

// The position is in the coordinates of the node that receives the badge. The node owns the dot,
// so a kept pointer must be cleared when that node is removed.
DotNumber* VillageMenu::addBadge(engine::Node* on, int number, engine::Vec2 at) {
    DotNumber* dot = UIFactory::createDotNumber(number);
    dot->setPosition(at);
    on->addChild(dot, 5);
    return dot;
}

// Builds the parts that stay for the launcher's whole life. The positions form a chain, each
// button being placed from one already placed, so the order of the blocks matters.
bool VillageMenu::init() {
    if (!TMLayer::init()) return false;
    use("TP/CZ.plist");
    setTouchPriority(1);
    setIsSwallowTouch(true);
    GameLayer* root = GameLayer::instance();
    const float W = root->winSize.width;
    const float H = root->winSize.height;
    // The sprite is made just to measure the bottom bar's picture; its height lifts the main menu
    // button above the bar.
    const float B = engine::Sprite::createWithName("downUIBg.png")->getContentSize().height;

    mainMenuBtn_ = makeButton("mainMenuButt.png", &VillageMenu::mainMenuDown, 1.f);
    const engine::Size m = mainMenuBtn_->getContentSize();
    mainMenuBtn_->setPosition(W - m.width / 2, B + m.height / 2);
    addChild(mainMenuBtn_, 2);
    // The badge hangs on the launcher, not on the button: the button turns by 180 degrees when its
    // menu opens and would carry the number round with it.
    requestDot_ = addBadge(this, record()->getFriendRequestUnreadCount(), topRight(mainMenuBtn_));

    achievementBtn_ = makeButton("cj_icon.png", &VillageMenu::achievementDown);
    achievementBtn_->setPosition(achievementBtn_->getContentSize().width / 2, mainMenuBtn_->getPositionY());
    addChild(achievementBtn_);

    // Under the home screen's top bar: its bar sits under the notice bar.
    const engine::Size top = engine::Sprite::createWithName("upUIBg.png")->getContentSize();
    const float noticeH = engine::Sprite::createWithName("noticeBarBg.png")->getContentSize().height;
    // The centre height of the top bar. With a screen 960 high, a notice bar of 40 and a top bar
    // of 100 it is 870.
    const float topY = H - noticeH - top.height / 2;
    bagBtn_ = makeButton("beibaoButt.png", &VillageMenu::beibaoButtDown);
    const engine::Size bs = bagBtn_->getContentSize();
    // The centre lies 0.7 of the button's height under the bar, which leaves a gap of 0.2 of that
    // height above the button. Continuing the example, a bag 60 high sits at 870 - 50 - 42 = 778.
    bagBtn_->setPosition(0.6f * bs.width, topY - top.height / 2 - 0.7f * bs.height);
    bagBtn_->setTutorialTag(100030);
    addChild(bagBtn_);
    shopBtn_ = makeButton("shangchengButt.png", &VillageMenu::shopBtnDown);
    // The shop and message buttons each go down by their own height. Their rows are used again by
    // optionalSpot for the column at the right edge.
    shopBtn_->setPosition(bagBtn_->getPositionX(), bagBtn_->getPositionY() - shopBtn_->getContentSize().height);
    addChild(shopBtn_);
    messageBtn_ = makeButton("messageButt.png", &VillageMenu::messageButtDown);
    messageBtn_->setPosition(bagBtn_->getPositionX(), shopBtn_->getPositionY() - messageBtn_->getContentSize().height);
    addChild(messageBtn_);
    const engine::Size ms = messageBtn_->getContentSize();
    // This button does not turn, so its badge can be its child. The 0 is a placeholder that
    // onEnter replaces with the real count.
    messageDot_ = addBadge(messageBtn_, 0, {ms.width - 5, ms.height - 10});

    // Has to follow the bag button, whose height on the screen it copies.
    createActivityButt();
    // The top-up button, the welfare button and the badges come with onEnter.
    return true;
}

// The activity button at the right edge, level with the bag, its caption and its total badge.
void VillageMenu::createActivityButt() {
    const float W = GameLayer::instance()->winSize.width;
    activityBtn_ = makeButton("zjm_huodong.png", &VillageMenu::activityMenuDown, 1.f);
    activityBtn_->setPosition(W - 0.6f * activityBtn_->getContentSize().width, bagBtn_->getPositionY());
    addChild(activityBtn_, 2);
    // The caption is a separate sprite on the launcher, so it stays upright while the button under
    // it turns by 60 degrees. At equal depth it is drawn over the button because it is added
    // later.
    activityCaption_ = engine::Sprite::createWithName("zjm_huodongzi.png");
    activityCaption_->setPosition(activityBtn_->getPositionX() - 8, activityBtn_->getPositionY() - 12);
    addChild(activityCaption_, 2);
    activityDot_ = addBadge(this, 0, topRight(activityBtn_));
}

void VillageMenu::refreshTopUpButton() {
    // Read on every entry, so another account's first top-up state never shows; the button is
    // only made again when its look changes.
    const int times = record()->getRechargeTimes();
    const bool never = times < 1;
    const bool pulse = times == 0;
    // Packs the picture and the pulse into one number to compare with the last look: no top-up yet
    // gives 3, a negative count gives 2 (first top-up picture without pulse), one or more gives 0.
    const int look = (never ? 2 : 0) | (pulse ? 1 : 0);
    if (!topUpBtn_ || look != topUpLook_) {
        if (topUpBtn_) topUpBtn_->removeFromParentAndCleanup(true);
        topUpBtn_ = makeButton(never ? "shouchongButt.png" : "chongzhiButt.png", &VillageMenu::chongzhiButtDown);
        // Leaves 10 points between this button's right edge and the activity button's left edge.
        // With the activity button at 600 and 80 wide and this one 60 wide, the centre is 600 - 40
        // - 10 - 30 = 520.
        topUpBtn_->setPosition(activityBtn_->getPositionX() - activityBtn_->getContentSize().width / 2 - 10 -
                                   topUpBtn_->getContentSize().width / 2,
                               activityBtn_->getPositionY());
        addChild(topUpBtn_);
        topUpLook_ = look;
    }
    // A cleanup of the launcher stops the pulse; it starts again on the next entry.
    if (pulse && !topUpBtn_->getActionByTag(kPulseTag)) {
        // The tag marks the running pulse, so an entry that finds it does not start a second one
        // on top.
        if (engine::Action* beat = topUpBtn_->runAction(UIFactory::createHeartBeatAnimationAction()))
            beat->setTag(kPulseTag);
    }
}

void VillageMenu::onEnter() {
    TMLayer::onEnter();
    auto* bus = TMMessageManager::shared();
    // Registration is renewed on each entry and undone in onExit; without that pairing a handler
    // would run more than once for one message.
    for (const Observed& o : kObserved) bus->registerObserver(o.message, this, o.handler);
    updateMessageUnreadCnt();
    updateRequestUnreadCnt();
    // The badges of the box, the level-up rewards and the scratch cards, and the activity total
    // their handlers would each count again: counted once, the costliest of them.
    updateActivityUnusedCnt();
    // Normally there is no box dot at this point, as it exists only while the activity menu shows
    // its buttons; showCount then does nothing.
    showCount(boxDot_, record()->getKeyTotalCount());
    // If the activity menu was left open, this starts folding it and clears the pointers to its
    // badges, so the scratch card dot below is then null and skipped.
    showLevelupRewardCount();
    showCount(ggkDot_, freeScratchCards());
    // A "left" message sent while the launcher was off the stage did not reach it. Without this
    // reset the flag could stay set and onCckDataSuccess would refuse to open the screen.
    cardRecycleMode_ = false;
    refreshTopUpButton();
    updateFuliFlash();
    MakeZhaocaiBtn();
    makeSevenDays();
    showBottleEffect();
    achievementBtnUpdate();
    MakeOnlineRewardBtn();
    // No message in the table drives the noodle badge, so it is polled once a second, first after
    // one second.
    schedule(engine::selector(&VillageMenu::updateLamianCnt), 1.f, engine::kRepeatForever, 1.f);
}

void VillageMenu::onExit() {
    auto* bus = TMMessageManager::shared();
    // The message, target and handler must be the same three that onEnter registered.
    for (const Observed& o : kObserved) bus->unregisterObserver(o.message, this, o.handler);
    unschedule(engine::selector(&VillageMenu::updateLamianCnt));
    TMLayer::onExit();
}

// The flag and the layer's touch switch are changed together here. The catcher is on from the
// moment a menu starts to unfold until it starts to fold or is closed directly.
void VillageMenu::setCatching(bool on) {
    catching_ = on;
    setTouchEnabled(on);
}

// A tap that reaches the launcher folds the open menu and is swallowed. While a menu is still
// unfolding neither open flag is set, so the tap is swallowed with no other effect.
bool VillageMenu::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    if (!catching_) return false;
    if (mainMenuOpen_) mainMenuDown();
    if (activityMenuOpen_) activityMenuDown();
    return true;
}

// Only logs the answer; no launcher state depends on it.
void VillageMenu::AlertViewButtDown(MyAlertView* alert) {
    if (alert) engine::log("[LAUNCHER] alert %s button %d", alert->alertTag.c_str(), alert->pressedTag);
}

// ---- menus --------------------------------------------------------------------------------

void VillageMenu::mainMenuDown(engine::Object*) {
    // The flag is cleared by closeMainMenu at the end of the folding, so a press during the
    // folding comes here again and restarts the animation.
    if (mainMenuOpen_) {
        // In this tutorial state the menu stays open, whether the press came from the button or
        // from a tap beside the menu through ccTouchBegan.
        if (TutorialManager::shared()->getTutState() == 40) return;
        TMSound::shared()->playEffect(kMenuSound);
        mainMenuBtn_->runAction(engine::RotateTo::create(0.3f, 0));
        // The buttons and the touch catcher go at once; only the empty panel shrinks.
        removeMainMenuButtLayer();
        if (mainPanel_) {
            // Ends a folding already under way, so two sequences do not scale the panel together
            // and closeMainMenu is not called twice.
            mainPanel_->stopAllActions();
            mainPanel_->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.05f, 1.05f), engine::ScaleTo::create(0.1f, 1.f),
                 engine::ScaleTo::create(0.1f, 0.f),
                 engine::CallFunc::create(this, engine::selector(&VillageMenu::closeMainMenu))}));
        }
        return;
    }
    // A press while the menu opens changes nothing: the other menu is already closed, and
    // closing it again would switch off the touch catcher of the opening menu.
    if (mainPanel_) return;
    // Must come before the next two lines: closing switches the shared catcher off and may switch
    // the bar on. It also removes an activity panel that is still shrinking, with the callback
    // that would later turn off the catcher this menu needs.
    closeActivityMenu();
    // The bar stays off while the panel unfolds; mainMenuBuild switches it on again, or
    // closeMainMenu if the unfolding is cut short.
    setBarMenu(false);
    setCatching(true);
    mainMenuBtn_->runAction(engine::RotateTo::create(0.2f, -180));
    // A tap on the panel itself calls a handler that does nothing, so the space between the
    // buttons has no action.
    auto* panel = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(kPanel, 0, this,
                                                                             engine::selector(&TMLayer::doNothing));
    // Anchored at its bottom right corner on the button's centre, so the panel grows up and to the
    // left out of the button.
    panel->setAnchorPoint(engine::Vec2(1, 0));
    panel->setPosition(mainMenuBtn_->getPosition());
    panel->setScale(0);
    addChild(panel, 1);
    mainPanel_ = panel;
    // The buttons and the open flag come only after these 0.35 seconds, once the panel has its
    // full size.
    panel->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.f), engine::ScaleTo::create(0.05f, 1.05f), engine::ScaleTo::create(0.1f, 1.f),
         engine::CallFunc::create(this, engine::selector(&VillageMenu::mainMenuBuild))}));
}

// Places a button on a grid counted from the lower left, with 53 points between rows. From origin
// (100, 200) with a step of 80, column 2 and row 1 give (260, 253); row -1 lies below the origin.
TMButton* VillageMenu::addMenuButton(engine::Layer* layer, const char* image, Handler handler, engine::Vec2 origin,
                                     int column, int row, float columnStep) {
    TMButton* b = makeButton(image, handler);
    b->setPosition(origin.x + columnStep * static_cast<float>(column), origin.y + 53.f * static_cast<float>(row));
    layer->addChild(b);
    // A plain pointer into the button layer. It is valid only as long as that layer, which is why
    // the map is cleared whenever the layer is removed.
    menuButtons_[image] = b;
    return b;
}

void VillageMenu::mainMenuBuild() {
    setBarMenu(true);
    mainMenuOpen_ = true;
    // The buttons have their own layer instead of sitting on the panel, so they do not scale with
    // it and can be taken away before it shrinks.
    mainButtLayer_ = engine::Layer::create();
    addChild(mainButtLayer_, 3);
    const engine::Size p = mainPanel_->getContentSize();
    // The panel is anchored at its bottom right, so its left edge is x less its width. A panel at
    // 600 and 300 wide puts the first column at 360.
    const engine::Vec2 o(mainPanel_->getPositionX() - p.width + 60, mainPanel_->getPositionY() + 40);
    auto* l = mainButtLayer_;
    TMButton* friends = addMenuButton(l, "haoyouButt.png", &VillageMenu::haoyouButtDown, o, 0, 0, 80);
    const engine::Size fs = friends->getContentSize();
    // No member keeps this badge: it shows the count from the moment the menu was built and does
    // not follow later messages.
    addBadge(friends, record()->getFriendRequestUnreadCount(), {fs.width - 5, fs.height - 8})
        ->setVisible(record()->getFriendRequestUnreadCount() > 0);
    addMenuButton(l, "shangchengButt.png", &VillageMenu::shopBtnDown, o, 0, 1, 80);
    addMenuButton(l, "annButt.png", &VillageMenu::announcementBtnDown, o, 0, 2, 80);
    addMenuButton(l, "gonglueButt.png", &VillageMenu::gonglueButtDown, o, 1, 0, 80);
    // The same picture rule as the fixed top-up button: the first top-up look below one recorded
    // top-up. The name getButton needs changes with it.
    addMenuButton(l, record()->getRechargeTimes() < 1 ? "shouchongButt.png" : "chongzhiButt.png",
                  &VillageMenu::chongzhiButtDown, o, 1, 1, 80);
    addMenuButton(l, "mingwangButt.png", &VillageMenu::mingwangButtDown, o, 1, 2, 80);
    addMenuButton(l, "tujianButt.png", &VillageMenu::tujianButtDown, o, 2, 0, 80);
    addMenuButton(l, "zjm_luntan.png", &VillageMenu::_onBBSBtnClick, o, 2, 1, 80);
    addMenuButton(l, "settingsButt.png", &VillageMenu::settingsBtnDown, o, 2, 2, 80);
    // Reported last, so the tutorial moves on when the buttons are already in place.
    TutorialManager::shared()->currentStateDone();
}

// The catcher goes off even when there is no button layer. The map is cleared only together with
// this menu's own layer, so calling this for a closed main menu leaves the activity menu's entries
// alone.
void VillageMenu::removeMainMenuButtLayer() {
    setCatching(false);
    if (mainButtLayer_) {
        mainButtLayer_->removeFromParentAndCleanup(true);
        mainButtLayer_ = nullptr;
        menuButtons_.clear();
    }
}

// Closes without animation from any state and may be called again on a closed menu. It is also the
// last step of the folding animation, the point where the panel and the open flag really go.
void VillageMenu::closeMainMenu() {
    // Cut short while opening, the menu would leave the bottom bar switched off.
    if (mainPanel_ && !mainMenuOpen_) enableBarUnlessPopups();
    mainMenuOpen_ = false;
    setCatching(false);
    removeMainMenuButtLayer();
    if (mainPanel_) {
        mainPanel_->removeFromParentAndCleanup(true);
        mainPanel_ = nullptr;
    }
    if (mainMenuBtn_) {
        // A turn still running would overwrite the rotation set on the next line, so it is stopped
        // first.
        mainMenuBtn_->stopAllActions();
        mainMenuBtn_->setRotation(0);
    }
}

void VillageMenu::activityMenuDown(engine::Object*) {
    // Works like mainMenuDown, but without the tutorial check. A press during the folding restarts
    // the folding here too.
    if (activityMenuOpen_) {
        TMSound::shared()->playEffect(kMenuSound);
        activityBtn_->runAction(engine::RotateTo::create(0.3f, 0));
        removeActivityMenuButtLayer();
        // Needed here because removeActivityMenuButtLayer, unlike the main menu's counterpart,
        // leaves the catcher on.
        setCatching(false);
        if (activityPanel_) {
            activityPanel_->stopAllActions();
            activityPanel_->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.05f, 1.05f), engine::ScaleTo::create(0.1f, 1.f),
                 engine::ScaleTo::create(0.1f, 0.f),
                 engine::CallFunc::create(this, engine::selector(&VillageMenu::closeActivityMenu))}));
        }
        return;
    }
    // A panel without the open flag is still unfolding; the press is ignored so that no second
    // panel is made.
    if (activityPanel_) return;
    // Comes before the bar and catcher lines for the reason given in mainMenuDown: closing the
    // other menu would undo both.
    closeMainMenu();
    setBarMenu(false);
    setCatching(true);
    activityBtn_->runAction(engine::RotateTo::create(0.2f, 60));
    auto* panel = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(kPanel, 0, this,
                                                                             engine::selector(&TMLayer::doNothing));
    // The top right corner is fixed near the button, so this panel grows down and to the left.
    panel->setAnchorPoint(engine::Vec2(1, 1));
    panel->setPosition(activityBtn_->getPositionX() + 8, activityBtn_->getPositionY());
    panel->setScale(0);
    addChild(panel, 1);
    activityPanel_ = panel;
    // The panel ends stretched to 1.05 by 1.3 of its picture, because this menu has four rows
    // where the main menu has three.
    panel->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.05f, 1.3f), engine::ScaleTo::create(0.05f, 1.1f, 1.35f),
         engine::ScaleTo::create(0.1f, 1.05f, 1.3f),
         engine::CallFunc::create(this, engine::selector(&VillageMenu::activityMenuBuild))}));
}

// Null is accepted, since getButton may find nothing. The grey look is set when the menu is built,
// and the gated handlers check the event again on a tap.
void VillageMenu::setGrey(TMButton* button, bool grey) {
    if (button) button->setGrayScale(grey, true);
}

bool VillageMenu::isGrey(const TMButton* button) { return button && button->isGrayScale(); }

// Runs when the panel has reached its full size. Buttons are made anew on every opening, so
// pictures, badges and grey states reflect the data at that moment.
void VillageMenu::activityMenuBuild() {
    setBarMenu(true);
    activityMenuOpen_ = true;
    activityButtLayer_ = engine::Layer::create();
    addChild(activityButtLayer_, 3);
    const engine::Size p = activityPanel_->getContentSize();
    // Counted from the unstretched picture size. With a picture 200 high the origin is 160 below
    // the panel's top and row -1 is 213 below, still inside the stretched panel, which reaches
    // down 260.
    const engine::Vec2 o(activityPanel_->getPositionX() - p.width + 30, activityPanel_->getPositionY() - p.height + 40);
    auto* l = activityButtLayer_;
    // Adds a badge, hides it at once when the count is not positive, and returns it so that later
    // messages can update it through a member.
    auto badge = [this](TMButton* b, int n) {
        const engine::Size s = b->getContentSize();
        DotNumber* d = addBadge(b, n, {s.width - 5, s.height - 8});
        showCount(d, n);
        return d;
    };
    boxDot_ =
        badge(addMenuButton(l, "boxButt.png", &VillageMenu::boxButtDown, o, 0, 0, 70), record()->getKeyTotalCount());
    TMButton* festival =
        addMenuButton(l, "zjm_renzhiwuhuodong.png", &VillageMenu::recruitingFestivalButtDown, o, 0, 1, 70);
    addMenuButton(l, "zjm_weishoulaixi.png", &VillageMenu::monsterAttackButtDown, o, 0, 2, 70);
    TMButton* diamond = addMenuButton(l, "icon_xianshigou.png", &VillageMenu::diamondGiftBtnDown, o, 0, -1, 70);
    levelDot_ = badge(addMenuButton(l, "xslb_enter_btn.png", &VillageMenu::levelupRewardBtnDown, o, 1, 0, 70),
                      record()->userUngetLevelupRewards());
    TMButton* wheel = addMenuButton(l, "zjm_bigWheelButt.png", &VillageMenu::bigWheelButtDown, o, 1, 1, 70);
    ggkDot_ = badge(addMenuButton(l, "ggkButt.png", &VillageMenu::ggkBtnDown, o, 1, 2, 70), freeScratchCards());
    TMButton* continuity =
        addMenuButton(l, "lcyl_lianchongyouliicon.png", &VillageMenu::continuityBtnDown, o, 1, -1, 70);
    addMenuButton(l, "dayRewardButt.png", &VillageMenu::dayRewardButtDown, o, 2, 0, 70);
    TMButton* cells = addMenuButton(l, "zjm_peiyang.png", &VillageMenu::cellsCultureButtDown, o, 2, 1, 70);
    // The badge shows 1 while noodles can be eaten now and is hidden otherwise.
    noodleDot_ = badge(addMenuButton(l, "lamiananniu.png", &VillageMenu::lamianButtDown, o, 2, 2, 70),
                       record()->isCanEatLaMian() ? 1 : 0);
    monthDot_ = badge(addMenuButton(l, "monthchongzhiButt.png", &VillageMenu::monthRachargeBtnDown, o, 3, 0, 70),
                      monthRewardsLeft());
    TMButton* limit = addMenuButton(l, "zjm_xianshidajiang.png", &VillageMenu::limitTimeRewardBtnDown, o, 3, 1, 70);
    addMenuButton(l, "zjm_luntan.png", &VillageMenu::_onBBSBtnClick, o, 3, 2, 70);
    addMenuButton(l, "zjm_huishou.png", &VillageMenu::cardRecycleButtDown, o, 3, -1, 70);
    // An event that is off keeps its button but is shown grey. If one of three events ends while
    // the menu is open, updateBtnState greys its button.
    setGrey(festival, !activityOn(kFestival));
    setGrey(wheel, !activityOn(kBigWheel));
    setGrey(cells, !activityOn(kCellsCulture));
    setGrey(diamond, !activityOn(kDiamondGift));
    setGrey(continuity, !activityOn(kContinueCharge));
    // This event has its own status flag outside the activity list; limitTimeRewardBtnDown asks
    // the same flag.
    setGrey(limit, !ReturnLimitTimeRewardData::shared()->get_activityStatus());
    // Counts the total again, so the badge on the activity button agrees with the badges just
    // built.
    updateActivityUnusedCnt();
}

// Does not touch the catcher; both callers switch it off themselves.
void VillageMenu::removeActivityMenuButtLayer() {
    if (activityButtLayer_) {
        activityButtLayer_->removeFromParentAndCleanup(true);
        activityButtLayer_ = nullptr;
        menuButtons_.clear();
    }
    // The dots were children of the removed buttons. As null they are skipped by showCount, while
    // the old pointers would lead to nodes that are gone.
    boxDot_ = levelDot_ = ggkDot_ = noodleDot_ = monthDot_ = nullptr;
}

void VillageMenu::closeActivityMenu() {
    // A panel without the open flag means the unfolding was cut short before activityMenuBuild
    // could switch the bottom bar on again.
    if (activityPanel_ && !activityMenuOpen_) enableBarUnlessPopups();
    activityMenuOpen_ = false;
    setCatching(false);
    removeActivityMenuButtLayer();
    if (activityPanel_) {
        activityPanel_->removeFromParentAndCleanup(true);
        activityPanel_ = nullptr;
    }
    if (activityBtn_) {
        activityBtn_->stopAllActions();
        activityBtn_->setRotation(0);
    }
}

// ---- gates ----------------------------------------------------------------------------------

bool VillageMenu::eventGate(int activity) {
    // Answers whether the event is on, and tells the player when it is not. Handlers ask before
    // sending, so a closed event causes no request.
    if (activityOn(activity)) return true;
    MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50376).c_str(), 0);
    return false;
}

bool VillageMenu::levelGate(int level, int tip) {
    // The required level itself passes: with a limit of 30, level 30 goes on, and level 29 gets
    // the tip with 30 filled in.
    if (record()->getLevel() >= level) return true;
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(level)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
    return false;
}

// ---- buttons ----------------------------------------------------------------------------------

void VillageMenu::achievementDown(engine::Object*) { push(AchievementLayer::create()); }
void VillageMenu::beibaoButtDown(engine::Object*) {
    push(BagLayer::instance());
    TutorialManager::shared()->currentStateDone();
}
void VillageMenu::shopBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_getShopData(); }
void VillageMenu::messageButtDown(engine::Object*) { KTServerProtocol::sendProtocol_ml(); }
void VillageMenu::chongzhiButtDown(engine::Object*) { push(KTRechargeLayer::shared()); }
void VillageMenu::vipButtDown(engine::Object*) { push(ScreenVIP::shared()); }
void VillageMenu::monthlyRechargeButtDown(engine::Object*) {
    if (record()->getPresentTotalDays() > 0) {
        openPopup(KTMonthlyRecharge::create());
        return;
    }
    // No card runs: the top-up screen with its own monthly-card offer.
    KTRechargeLayer* screen = KTRechargeLayer::shared();
    push(screen);
    screen->onMonthlyRechargeClick();
}
void VillageMenu::haoyouButtDown(engine::Object*) {
    KTServerProtocol::sendProtocol_fl();
    // This removes the button whose tap is being handled, so it stays the last step and the sender
    // is not used after it.
    closeMainMenu();
}
void VillageMenu::announcementBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_getNotice(); }
void VillageMenu::gonglueButtDown(engine::Object*) { push(StrategyLayer::create()); }
void VillageMenu::mingwangButtDown(engine::Object*) { push(KeltoLeaderboardLayer::create()); }
void VillageMenu::tujianButtDown(engine::Object*) { push(HandbookLayer::create()); }
void VillageMenu::_onBBSBtnClick(engine::Object* sender) {
    if (ScreenUI* h = hub()) h->_onBBSBtnClick(sender);
}
void VillageMenu::settingsBtnDown(engine::Object*) { push(KTSettingLayer::create()); }
void VillageMenu::boxButtDown(engine::Object*) { push(KTBoxLayer::create()); }
void VillageMenu::recruitingFestivalButtDown(engine::Object*) {
    // The event is checked before the level and each gate returns on failure, so the player sees
    // one notice at most.
    if (!eventGate(kFestival)) return;
    if (!levelGate(kt::json::intAt(KTStatic::shared()->getConfigJson("hrHoliday"), "LevelLimit"), 50374)) return;
    KTServerProtocol::sendProtocol_recruitingFestivalStatus();
}
void VillageMenu::monsterAttackButtDown(engine::Object*) { KTBossController::shared()->joinActivity(); }
void VillageMenu::diamondGiftBtnDown(engine::Object*) {
    if (eventGate(kDiamondGift)) KTServerProtocol::sendProtocol_an();
}
void VillageMenu::levelupRewardBtnDown(engine::Object*) { push(KTLevelupRewardLayer::create()); }
void VillageMenu::bigWheelButtDown(engine::Object*) {
    if (!eventGate(kBigWheel)) return;
    if (!levelGate(ReturnBigWheelData::levelLimit(), 50374)) return;
    KTServerProtocol::sendProtocol_ah();
}
void VillageMenu::ggkBtnDown(engine::Object*) { openPopup(GGKPopup::create()); }
void VillageMenu::continuityBtnDown(engine::Object*) {
    if (eventGate(kContinueCharge)) KTServerProtocol::sendProtocol_xp();
}
void VillageMenu::dayRewardButtDown(engine::Object*) {
    EverydayRewardLayer::openDayReward();
    // The button sits in the activity menu: that is the menu that goes, catcher and all.
    closeActivityMenu();
}
void VillageMenu::cellsCultureButtDown(engine::Object*) {
    // The level comes first here, so a player below the limit reads about the level even when the
    // event is off.
    if (!levelGate(kt::json::toInt(KTStatic::shared()->getConfigJson("dswlimit")), 50664)) return;
    if (eventGate(kCellsCulture)) KTServerProtocol::sendCellsCultureData_ap();
}
void VillageMenu::cardRecycleButtDown(engine::Object*) { KTServerProtocol::sendProtocol_cckStatus(0); }
void VillageMenu::lamianButtDown(engine::Object*) { openPopup(KTLaMianPopup::create()); }
void VillageMenu::monthRachargeBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_rn(); }
void VillageMenu::limitTimeRewardBtnDown(engine::Object*) {
    if (ReturnLimitTimeRewardData::shared()->get_activityStatus()) {
        KTServerProtocol::sendProtocol_xo();
    } else {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50376).c_str(), 0);
    }
}
void VillageMenu::fuliButtDown(engine::Object*) { KTServerProtocol::sendProtocol_xa(); }
void VillageMenu::zhaocaiBtnDown(engine::Object*) {
    if (eventGate(kLuckyCat)) KTServerProtocol::sendProtocol_kt();
}
void VillageMenu::sevenButtDown(engine::Object*) {
    // Set before the request goes out, so the flag is in place whenever the reply is handled.
    ReturnSevenDaysData::shared()->set_isOpenOnReply(true);
    KTServerProtocol::sendProtocol_da();
}
void VillageMenu::christmasBtnDown(engine::Object*) {
    // There is no event check because MakeChristmasBtn makes the button only while the holiday
    // activity is on.
    if (levelGate(kt::json::intAt(KTStatic::shared()->getConfigJson("christmas"), "openlevel"), 50804))
        KTServerProtocol::sendProtocol_ar();
}

// ---- badges -----------------------------------------------------------------------------------

int VillageMenu::activityTotal() {
    ReturnBaseData* base = record();
    // Summed in 64 bits and clamped to the int range at the end, so a huge key count cannot wrap
    // round to a negative total. One free card, 2 level rewards, noodles ready, 3 keys and 4 month
    // rewards give 11.
    int64_t sum = freeScratchCards();
    sum += base->userUngetLevelupRewards();
    sum += base->isCanEatLaMian() ? 1 : 0;
    sum += base->getKeyTotalCount();
    sum += monthRewardsLeft();
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void VillageMenu::updateActivityUnusedCnt(engine::Object*) { showCount(activityDot_, activityTotal()); }

void VillageMenu::updateRequestUnreadCnt(engine::Object*) {
    showCount(requestDot_, record()->getFriendRequestUnreadCount());
}

void VillageMenu::updateMessageUnreadCnt(engine::Object*) {
    // One badge covers four sources: unread mail, alliance join applications, arena invitations
    // and country war proposals. That is why several messages in the table lead to this handler.
    int64_t total = record()->getMessageUnreadCount();
    total += kt::json::size(ReturnCoalitionData::shared()->applicationList);
    total += kt::json::size(ReturnArenaData::shared()->inviteMessages);
    total += kt::json::size(ReturnCountryWarData::shared()->allianceMessageJson);
    if (messageDot_) {
        messageDot_->setVisible(total >= 1);
        // Shown in full, without the cap of badgeText: 120 reads 120.
        if (total >= 1) messageDot_->setString(std::to_string(total));
    }
    updateRequestUnreadCnt();
}

void VillageMenu::updateBoxCount(engine::Object*) {
    updateActivityUnusedCnt();
    showCount(boxDot_, record()->getKeyTotalCount());
}

void VillageMenu::refreshLevelupRewardCount(engine::Object*) {
    updateActivityUnusedCnt();
    showLevelupRewardCount();
}

void VillageMenu::showLevelupRewardCount() {
    // Null when the menu's buttons are not there, also once folding has begun, so the call further
    // down cannot start the folding a second time.
    if (!levelDot_) return;
    showCount(levelDot_, record()->userUngetLevelupRewards());
    // A change in the level rewards folds the open menu; the next opening builds its buttons from
    // the new data.
    if (activityMenuOpen_) activityMenuDown();
}

void VillageMenu::refreshGGKRewardCount(engine::Object*) {
    updateActivityUnusedCnt();
    showCount(ggkDot_, freeScratchCards());
}

void VillageMenu::updateMonthlyRechargeCnt(engine::Object*) { updateActivityUnusedCnt(); }

void VillageMenu::updateMonthRachargeRewardCnt(engine::Object*) {
    updateActivityUnusedCnt();
    showCount(monthDot_, monthRewardsLeft());
}

// The once-a-second tick. It recounts the whole total as well, so a change that sends no message
// still shows within about a second.
void VillageMenu::updateLamianCnt(float) {
    updateActivityUnusedCnt();
    showCount(noodleDot_, record()->isCanEatLaMian() ? 1 : 0);
}

// ---- optional buttons -------------------------------------------------------------------------

engine::Vec2 VillageMenu::optionalSpot(const char* which) const {
    // The optional buttons fill a column under the activity button without gaps, in the order
    // fuli, cat, seven. Alone, each takes the shop row. With fuli and cat both on, cat takes the
    // message row and seven the place below it.
    const float x = activityBtn_->getPositionX();
    // Both conditions are read from the data and not from the buttons, so the result does not
    // depend on which button is made first.
    const bool fuli = kt::json::intAt(record()->readBaseDataJson(), "mysteryShop") != 0;
    const bool cat = activityOn(kLuckyCat);
    if (std::string(which) == "fuli") return {x, shopBtn_->getPositionY()};
    if (std::string(which) == "cat") return {x, fuli ? messageBtn_->getPositionY() : shopBtn_->getPositionY()};
    if (!fuli && !cat) return {x, shopBtn_->getPositionY()};
    if (fuli != cat) return {x, messageBtn_->getPositionY()};
    // One button height below the message row. makeSevenDays creates the button before asking for
    // its spot, so the height is known by then.
    return {x, messageBtn_->getPositionY() - (sevenBtn_ ? sevenBtn_->getContentSize().height : 0)};
}

void VillageMenu::updateFuliFlash(engine::Object*) {
    if (fuliBtn_) fuliBtn_->removeFromParentAndCleanup(true);
    // Cleared before the early return, so no pointer to the removed button is left when the button
    // is not made again.
    fuliBtn_ = nullptr;
    if (kt::json::intAt(record()->readBaseDataJson(), "mysteryShop") == 0) return;
    fuliBtn_ = makeButton("zjm_fuli.png", &VillageMenu::fuliButtDown);
    fuliBtn_->setPosition(optionalSpot("fuli"));
    addGlow(fuliBtn_, kGlowTag, 3);
    addChild(fuliBtn_, 2);
}

void VillageMenu::MakeZhaocaiBtn(engine::Object*) {
    if (zhaocaiBtn_) zhaocaiBtn_->removeFromParentAndCleanup(true);
    zhaocaiBtn_ = nullptr;
    if (!activityOn(kLuckyCat)) return;
    // Made from a sprite name and not a sprite frame name, so makeButton does not fit; the node
    // name is set by hand to let getButton find it.
    zhaocaiBtn_ =
        TMButton::buttonWithSpriteName("zhaocaibtn.png", 0, this, engine::selector(&VillageMenu::zhaocaiBtnDown), 0.9f);
    zhaocaiBtn_->setName("zhaocaibtn.png");
    zhaocaiBtn_->setPosition(optionalSpot("cat"));
    addGlow(zhaocaiBtn_, kGlowTag);
    addChild(zhaocaiBtn_);
}

void VillageMenu::makeSevenDays(engine::Object*) {
    if (sevenBtn_) sevenBtn_->removeFromParentAndCleanup(true);
    sevenBtn_ = nullptr;
    // The dot was a child of the removed button and went with it.
    sevenDot_ = nullptr;
    if (kt::json::intAt(ReturnSevenDaysData::shared()->sevenDaysJson, "disPlay") == 0) return;
    sevenBtn_ = makeButton("zjm_qitianle.png", &VillageMenu::sevenButtDown);
    sevenBtn_->setPosition(optionalSpot("seven"));
    addChild(sevenBtn_);
    const engine::Size s = sevenBtn_->getContentSize();
    const int days = ReturnSevenDaysData::shared()->getHaveDays();
    sevenDot_ = addBadge(sevenBtn_, days, {s.width - 5, 0.8f * s.height});
    sevenDot_->setVisible(days > 0);
}

void VillageMenu::MakeOnlineRewardBtn(engine::Object*) {
    // Each entry makes a new button, so the one from the last entry has to go first or they would
    // pile up.
    if (onlineBtn_) onlineBtn_->removeFromParentAndCleanup(true);
    onlineBtn_ = KTOnlineRewardBtn::create();
    onlineBtn_->setPosition(bagBtn_->getPositionX() + 1.2f * bagBtn_->getContentSize().width,
                            bagBtn_->getPositionY() - 2);
    addChild(onlineBtn_);
}

void VillageMenu::MakeChristmasBtn(engine::Object*) {
    if (christmasBtn_) christmasBtn_->removeFromParentAndCleanup(true);
    christmasBtn_ = nullptr;
    if (!activityOn(kHoliday)) return;
    christmasBtn_ = makeButton("shengdanshu.png", &VillageMenu::christmasBtnDown);
    const float W = GameLayer::instance()->winSize.width;
    // Lies to the left of the activity button, level with the bag. On a screen 640 wide a picture
    // 60 wide is centred at 640 - 96 - 5 = 539.
    christmasBtn_->setPosition(W - 1.6f * christmasBtn_->getContentSize().width - 5, bagBtn_->getPositionY());
    addChild(christmasBtn_);
}

void VillageMenu::showBottleEffect(engine::Object*) {
    if (!activityOn(kBigWheel) && !activityOn(kCellsCulture) && !activityOn(kFestival)) return;
    // The activity list can arrive many times; without this removal each arrival would lay another
    // glow over the last.
    if (engine::Node* old = activityBtn_->getChildByTag(kGlowTag)) old->removeFromParentAndCleanup(true);
    addGlow(activityBtn_, kGlowTag);
}

void VillageMenu::achievementBtnUpdate(engine::Object*) {
    if (!achievementBtn_) return;
    // Both tagged children are removed first, as this runs on every entry and after each daily
    // task message. The glow is put back in any case, the dot only when a task can be claimed.
    for (int tag : {kGlowTag, kDotTag}) {
        if (engine::Node* old = achievementBtn_->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    }
    addGlow(achievementBtn_, kGlowTag);
    const int done = claimableDailyTasks();
    if (done <= 0) return;
    const engine::Size s = achievementBtn_->getContentSize();
    auto* dot = engine::Sprite::createWithName("common_bg_dot.png");
    dot->setPosition(0.8f * s.width, 0.8f * s.height);
    auto* count = engine::LabelTTF::create(TMFormat("%d", done), "FZYHJW.ttf", 10);
    count->setColor(engine::Color3B(0, 0, 0));
    count->setPosition(dot->getContentSize().width / 2, dot->getContentSize().height / 2);
    dot->addChild(count);
    achievementBtn_->addChild(dot, 1, kDotTag);
}

// ---- event screens ----------------------------------------------------------------------------

void VillageMenu::onRecruitingFestivalDataSuccess(engine::Object*) { push(KTRecruitingFestivalLayer::create()); }
void VillageMenu::onCckDataSuccess(engine::Object*) {
    // With the card recycle screen already entered, new data must not push a second one. The flag
    // follows the "entered" and "left" messages and is reset in onEnter.
    if (!cardRecycleMode_) push(ScreenCCK::create());
}
void VillageMenu::updateCCKMode(engine::Object*) { cardRecycleMode_ = true; }
void VillageMenu::removeCCKMode(engine::Object*) { cardRecycleMode_ = false; }
void VillageMenu::showZhaoCaiLayer(engine::Object*) { push(ScreenZCMLayer::create()); }
void VillageMenu::showCellsCultureLayer(engine::Object*) {
    // One window: a second list rebuilds the one open.
    if (CellsCultureLayer* open = CellsCultureLayer::openWindow()) {
        open->makeScrollCell();
        return;
    }
    push(CellsCultureLayer::create());
}
void VillageMenu::showLimitRewardLaye(engine::Object*) { push(LimitRewardLayer::create()); }
void VillageMenu::openMonthRacharge(engine::Object*) {
    // Open already (the window's own refresh, a reply come twice): not opened again.
    ScreenUI* h = hub();
    engine::Array* popups = h ? h->getPopupStack() : nullptr;
    // A missing hub or stack ends the loop before its first step, so the window then counts as not
    // open.
    for (unsigned i = 0; popups && i < popups->count(); ++i)
        if (dynamic_cast<MonthRachargeLayer*>(popups->objectAtIndex(i))) return;
    openPopup(MonthRachargeLayer::create());
    closeActivityMenu();
}
void VillageMenu::grupBuyReturnSuccess(engine::Object*) { push(ScreenGrupBuy::create()); }
void VillageMenu::showAnswerLayer(engine::Object*) { push(AnswerLayer::create()); }
void VillageMenu::showDiamondGiftLayer(engine::Object*) { push(DiamondGiftLayer::create()); }
void VillageMenu::openChristmasLayer(engine::Object*) { push(ChristmasLayer::create()); }
void VillageMenu::returnContinueChargeDate(engine::Object*) { push(ContinueChargeLayer::create()); }

void VillageMenu::updateBtnState(engine::Object* ended) {
    auto* node = dynamic_cast<engine::Node*>(ended);
    // The message carries a node whose tag is the index of the ended activity. Null or another
    // kind of object gives -1, which the next line turns away with every activity but three.
    const int t = node ? node->getTag() : -1;
    if (t != kFestival && t != kBigWheel && t != kCellsCulture) return;
    // Done before the menu check, so a closed menu also shows the event grey when it is next
    // built.
    ReturnActivityData::shared()->disableActivity(t);
    if (!activityMenuOpen_) return;
    const char* image = t == kFestival   ? "zjm_renzhiwuhuodong.png"
                        : t == kBigWheel ? "zjm_bigWheelButt.png"
                                         : "zjm_peiyang.png";
    // While the menu is folding its open flag is still set but its buttons are gone; getButton
    // then finds nothing and setGrey ignores the null.
    setGrey(getButton(image), true);
}
