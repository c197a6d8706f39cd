/*
 * Builds the team arena screen, where three tabs share one content node: the opponent list, the
 * score exchange and the rank rewards. Taps send requests through KTServerProtocol; the handlers
 * registered in onEnter pick up the notices, adjust ReturnArenaData and ReturnBaseData where
 * needed, and mostly end in makeConten, which rebuilds the current tab. Row buttons carry just a
 * row number or an item id as their tag, and the tap handlers look the rest up again in the shared
 * data. What a later step needs, such as targetIndex, visitIndex or pendingExchangeCost, is stored
 * in a member before the request or alert goes out.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaMainLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/CreateTeamMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// The resource kind passed to openNotEnougnNotice, together with an amount of 1: the same single
// point that updateBattleOver takes off per challenge.
constexpr int kStaminaKind = 1;
// Where the countdown starts after a refresh. It has to stay a single digit, since lockText writes
// a fixed zero in front of it.
constexpr int kRefreshLock = 3;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

ReturnArenaData* arena() { return ReturnArenaData::shared(); }
ReturnBaseData* player() { return ReturnBaseData::instance(); }
const Json::Value& shopRows() { return KTStatic::shared()->table("warTeamShop"); }
// Each row is a pair: element 0 is the rank range, element 1 the item lists. makeRewardCell takes
// both apart.
const Json::Value& rewardRows() { return KTStatic::shared()->table("arenathing"); }
// Reads a number from the record of the player's own team; opponents are read from battleList
// instead.
int teamInt(const char* key) { return kt::json::intAt(arena()->teamInfo, key); }

// Seconds left of an exchange row's cooldown; 0 when it never ran or has run out.
int coolingSeconds(int row) {
    // The same row number is used for exchangeTimes and for the warTeamShop table, so both must
    // keep the same order: the last exchange comes from the first, the cooldown length from the
    // second.
    const int last = kt::json::intAt(kt::json::element(arena()->exchangeTimes, row), "lasttime");
    // Zero stands for "not exchanged yet". Without this early return the sum below would be the
    // bare cooldown length, taken as a point in time.
    if (last == 0) return 0;
    const int cd = kt::json::intAt(kt::json::element(shopRows(), row), "cd");
    // With lasttime 1000 and cd 600 the row is free again at 1600. Once that moment has passed,
    // the clamp keeps a negative rest from reaching the callers.
    return std::max(0, player()->getCountDownSeconds(last + cd));
}

// Gives 00:03 for 3. A value of 10 would come out as 00:010.
std::string lockText(int seconds) { return TMFormat("00:0%d", seconds); }

}  // namespace

// The fixed parts are made here once and hung on the layer itself; the part that changes with the
// tab is left to makeConten. That is why the first tab is opened at the very end.
bool KTArenaMainLayer::init() {
    if (!KTLayer::init()) return false;
    exchangeButtons.clear();
    use("TP/Arena.plist");
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    updateUpUI();
    const Frame f = frame();
    // The tabs and the team button share the top bar's height; without a top bar they sit 40 below
    // the upper edge.
    const float barY = topBar ? topBar->getPositionY() : f.h - 40;
    float x = f.w * kt::arena::kTabRowStart;
    struct Tab {
        TMButton** button;
        const char* frame;
        int tag;
    };
    // The order of this list is the order on screen, while the tag is the value that currentTab
    // takes. The two differ: rank rewards stand second but have tag 2, the exchange stands third
    // with tag 1.
    for (const Tab& t : {Tab{&challengeTab, "jjc_tiaozhan.png", 0}, Tab{&rankRewardTab, "paiminganniu.png", 2},
                         Tab{&exchangeTab, "jic_zhujiemianduihuan_1.png", 1}}) {
        *t.button = TMButton::buttonWithSpriteFrameName(t.frame, getTouchPriority(), this,
                                                        engine::selector(&KTArenaMainLayer::onTabClick), 0.9f);
        (*t.button)->setTag(t.tag);
        // x is the left edge of the next tab, whereas a button is placed by its centre. With x at
        // 50 and a width of 100 the centre is 100, and the next tab starts at 154.
        const float w = (*t.button)->getContentSize().width;
        (*t.button)->setPosition(x + w / 2, barY);
        x += w + 4;
        addChild(*t.button, 6);
    }
    teamButton = TMButton::buttonWithSpriteFrameName("jjc_zhanduixinxi.png", getTouchPriority(), this,
                                                     engine::selector(&KTArenaMainLayer::teamManageBtnDown), 0.9f);
    teamButton->setName("team");
    // At the row's right end, short of the back button.
    const float right = closeBtn ? closeBtn->getPositionX() - closeBtn->getContentSize().width / 2 : f.w;
    teamButton->setPosition(right - teamButton->getContentSize().width / 2 - 6, barY);
    addChild(teamButton, 6);
    rulesButton = TMButton::buttonWithSpriteName("fight_exchangeMark.png", getTouchPriority(), this,
                                                 engine::selector(&KTArenaMainLayer::showDetail), 0.9f);
    rulesButton->setName("rules");
    rulesButton->setPosition(rulesButton->getContentSize().width, f.h - 1.5f * rulesButton->getContentSize().height);
    addChild(rulesButton, 20);
    // Button and countdown are children of the layer, not of contentNode, so they survive each
    // rebuild and a running lock carries on across tab changes. makeConten merely shows or hides
    // them.
    refreshButton = TMButton::buttonWithSpriteName("publicUpdateButt.png", getTouchPriority(), this,
                                                   engine::selector(&KTArenaMainLayer::refreshBtnDown), 0.9f);
    refreshButton->setName("refresh");
    const float refreshH = refreshButton->getContentSize().height;
    refreshButton->setPosition(f.w * 0.85f, f.bottom.y + f.bottomH / 2 + refreshH);
    addChild(refreshButton, 20);
    countdownLabel = BoFont::create("", kt::arena::kFont, 12, kBlack);
    countdownLabel->setName("countdown");
    // Placed relative to the refresh button, so moving the button takes the countdown along.
    countdownLabel->setPosition(refreshButton->getPositionX(), refreshButton->getPositionY() - refreshH * 0.7f);
    countdownLabel->setVisible(false);
    addChild(countdownLabel, 20);
    // Goes through the same path as a tap. It must come after the refresh button and the countdown
    // label exist, because makeConten uses both without a null check.
    onTabClick(challengeTab);
    return true;
}

void KTArenaMainLayer::onEnter() {
    KTLayer::onEnter();
    // Stays set while the layer is on stage; onExit clears it.
    arena()->set_inArenaLayer(true);
    // The same request that the refresh button sends, here without starting the lock.
    KTServerProtocol::sendProtocol_yg();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kArenaMembersRead, this, &KTArenaMainLayer::showArenaManagerLayer);
    m->registerObserver(kt::msg::kArenaExchangeDone, this, &KTArenaMainLayer::exchangeItemDone);
    m->registerObserver(kt::msg::kArenaOpponentsRead, this, &KTArenaMainLayer::updateEnermyList);
    m->registerObserver(kt::msg::kTeamChallengeRead, this, &KTArenaMainLayer::updateBattleOver);
    m->registerObserver(kt::msg::kBagChanged, this, &KTArenaMainLayer::updateUpUI);
    // The end of a challenge runs the refresh button's own handler, so it also asks for opponents
    // again and locks the button for a while.
    m->registerObserver(kt::msg::kTeamChallengeDone, this, &KTArenaMainLayer::refreshBtnDown);
    m->registerObserver(kt::msg::kArenaExchangeRowsRead, this, &KTArenaMainLayer::getExchangeTimeSuccess);
}

void KTArenaMainLayer::onExit() {
    arena()->set_inArenaLayer(false);
    TMMessageManager* m = TMMessageManager::shared();
    // Mirrors the list in onEnter pair by pair. An observer added there needs its counterpart
    // here, or a notice could still call into the layer after it has left the stage.
    m->unregisterObserver(kt::msg::kArenaMembersRead, this, &KTArenaMainLayer::showArenaManagerLayer);
    m->unregisterObserver(kt::msg::kArenaExchangeDone, this, &KTArenaMainLayer::exchangeItemDone);
    m->unregisterObserver(kt::msg::kArenaOpponentsRead, this, &KTArenaMainLayer::updateEnermyList);
    m->unregisterObserver(kt::msg::kTeamChallengeRead, this, &KTArenaMainLayer::updateBattleOver);
    m->unregisterObserver(kt::msg::kBagChanged, this, &KTArenaMainLayer::updateUpUI);
    m->unregisterObserver(kt::msg::kTeamChallengeDone, this, &KTArenaMainLayer::refreshBtnDown);
    m->unregisterObserver(kt::msg::kArenaExchangeRowsRead, this, &KTArenaMainLayer::getExchangeTimeSuccess);
    KTLayer::onExit();
}

void KTArenaMainLayer::updateUpUI(engine::Object*) {
    // Runs in init, on each bag change and after a battle. The old node goes first, since
    // otherwise each call would stack another banner and number on top.
    if (staminaNode && staminaNode->getParent()) staminaNode->removeFromParentAndCleanup(true);
    const Frame f = frame();
    staminaNode = engine::Node::create();
    staminaNode->setName("stamina");
    addChild(staminaNode, 5);
    auto* banner = engine::Sprite::createWithSpriteFrameName("jjc_bishua.png");
    banner->setPosition(f.w / 2, f.notice.y - f.noticeH / 2 - banner->getContentSize().height / 2);
    staminaNode->addChild(banner);
    auto* icon = engine::Sprite::create("tilizhiIcon.png");
    icon->setPosition(banner->getPosition());
    staminaNode->addChild(icon);
    MyMoneyNumLabel* value = MyMoneyNumLabel::create(player()->getStamina(), kt::arena::kFont, 12);
    value->setName("staminaValue");
    // Anchored at its left middle, so the number grows to the right, away from the icon, when it
    // gains digits.
    value->setAnchorPoint(engine::Vec2(0, 0.5f));
    value->setPosition(icon->getPositionX() + icon->getContentSize().width / 2 + 2, icon->getPositionY());
    staminaNode->addChild(value);
}

void KTArenaMainLayer::onTabClick(engine::Object* sender) {
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab) return;
    // The exchange tab opens when its rows arrive.
    if (tab->getTag() == 1) {
        // currentTab is left alone here, so the old tab stays lit and its content stays in place
        // until getExchangeTimeSuccess switches over. Drawing at once would show rows without
        // fresh exchange times.
        KTServerProtocol::sendProtocol_yr();
        return;
    }
    currentTab = tab->getTag();
    makeConten();
}

void KTArenaMainLayer::getExchangeTimeSuccess(engine::Object*) {
    // This is the one place that sets tab 1; onTabClick sets the other two.
    currentTab = 1;
    makeConten();
}

// Rebuilds whichever tab is open; the opponents themselves are read on tab 0 alone.
void KTArenaMainLayer::updateEnermyList(engine::Object*) { makeConten(); }

// Throws the old content away and builds the current tab from the shared data. Handlers therefore
// change the data first and call this afterwards. Tabs 0 and 1 return early, and the code after
// them is the rank reward tab.
void KTArenaMainLayer::makeConten() {
    kt::arena::tintTab(challengeTab, currentTab == 0);
    kt::arena::tintTab(exchangeTab, currentTab == 1);
    kt::arena::tintTab(rankRewardTab, currentTab == 2);
    if (contentNode && contentNode->getParent()) contentNode->removeFromParentAndCleanup(true);
    contentNode = engine::Node::create();
    contentNode->setContentSize(getContentSize());
    addChild(contentNode, 3);
    // The old label was a child of the node just removed. Clearing the pointer lets
    // exchangeItemDone see that there is no score line to update.
    personalScoreLabel = nullptr;
    const Frame f = frame();
    auto* bar = engine::Sprite::create("publicStarBar.png");
    const float barH = bar->getContentSize().height;
    bar->setName("bar");
    bar->setPosition(f.w / 2, f.bottom.y + f.bottomH / 2 + barH / 2);
    contentNode->addChild(bar);
    auto* picture = engine::Sprite::create("publicUpUI_2.png");
    // The picture hangs under the top bar and the strip called bar sits at the bottom. The list
    // gets the space between the lower edge of the one and the upper edge of the other.
    const float top = topBar ? topBar->getPositionY() - topBar->getContentSize().height / 2 : f.h * 0.8f;
    picture->setPosition(f.w / 2, top - picture->getContentSize().height / 2);
    contentNode->addChild(picture);
    const float listTop = picture->getPositionY() - picture->getContentSize().height / 2;
    const float listBottom = bar->getPositionY() + barH / 2;
    const engine::Size bs = bar->getContentSize();
    if (currentTab == 0) {
        refreshButton->setVisible(true);
        // countDown leaves the counter at -1 when the lock ends, so 0 or more means it is still
        // running. Coming back to this tab in the middle of a lock shows the countdown again.
        countdownLabel->setVisible(refreshCountdown >= 0);
        engine::LabelTTF* name = BoFont::createStroke(kt::json::stringAt(arena()->teamInfo, "teamName").c_str(),
                                                      kt::arena::kFont, 16.8f, kWhite, 1, kBlack);
        name->setName("teamName");
        name->setPosition(bs.width * 0.25f, bs.height * 0.7f);
        bar->addChild(name);
        kt::arena::addText(bar, kt::raids::tipWith(51361, {teamInt("teamLeftFreeBattleTimes")}), 14.4f, kWhite,
                           bs.width * 0.6f, bs.height * 0.7f)
            ->setName("freeTimes");
        kt::arena::addText(bar, kt::raids::tipWith(51362, {teamInt("teamScore")}), 13.2f, kBlack, bs.width * 0.1f,
                           bs.height * 0.2f)
            ->setName("teamScore");
        kt::arena::addText(bar, kt::raids::tipWith(51363, {teamInt("teamRank")}), 13.2f, kBlack, bs.width * 0.6f,
                           bs.height * 0.2f)
            ->setName("teamRank");
        const Json::Value rows = arena()->battleList;
        list = kt::arena::makeList(contentNode, listBottom, listTop, kt::arena::kRowHeight, kt::json::size(rows));
        // Must be set before the rows are built, on each tab: makeItemCell takes the touch area of
        // its buttons from listRect.
        listRect = list->getRect();
        for (int i = 0; i < kt::json::size(rows); ++i) makeEnermyCell(i, kt::json::element(rows, i));
        return;
    }
    refreshButton->setVisible(false);
    countdownLabel->setVisible(false);
    if (currentTab == 1) {
        // The buttons in here went with the old content. On the other tabs the vector keeps its
        // stale entries, and the currentTab check in updateExchangeBtn is what keeps them from
        // being touched.
        exchangeButtons.clear();
        personalScoreLabel =
            BoFont::create(TMFormat("当前个人积分：%d", player()->arenaScore).c_str(), kt::arena::kFont, 16.8f, kBlack);
        personalScoreLabel->setName("personalScore");
        personalScoreLabel->setPosition(f.w / 2, bar->getPositionY() - barH);
        contentNode->addChild(personalScoreLabel, 2);
        const int rows = kt::json::size(arena()->exchangeTimes);
        list = kt::arena::makeList(contentNode, listBottom, listTop, kt::arena::kRowHeight, rows);
        listRect = list->getRect();
        for (int i = 0; i < rows; ++i) makeExchangeCell(i);
        // Puts the right picture and clock on the fresh buttons now; the timer would first do so a
        // second later.
        updateExchangeBtn();
        // The flag keeps one timer per layer however often the tab is opened. On other tabs the
        // tick returns at once, so it can go on running.
        if (!exchangeRunning_) {
            exchangeRunning_ = true;
            schedule(engine::selector(&KTArenaMainLayer::updateExchangeBtn), 1.0f);
        }
        return;
    }
    const int rows = kt::json::size(rewardRows());
    list = kt::arena::makeList(contentNode, listBottom, listTop, kt::arena::kRowHeight, rows);
    listRect = list->getRect();
    for (int i = 0; i < rows; ++i) makeRewardCell(i);
    kt::arena::addText(picture, kt::raids::tipWith(51364, {teamInt("teamRank")}), 16.8f, kBlack,
                       picture->getContentSize().width / 2, picture->getContentSize().height / 2, 0.5f)
        ->setName("ownRank");
}

// The row keeps no copy of its entry. Both buttons carry i as tag, and the handlers use it to find
// the opponent in battleList when tapped, so i must be the entry's position there.
void KTArenaMainLayer::makeEnermyCell(int i, const Json::Value& entry) {
    engine::Sprite* bg = kt::arena::addRow(list, i, "common_bg_cell01.png", kt::arena::kRowHeight, 12);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    kt::arena::addText(bg,
                       TMFormat("[%s] %s", kt::json::stringAt(entry, "zoneName").c_str(),
                                kt::json::stringAt(entry, "teamName").c_str()),
                       14.4f, kBlack, 10, bs.height * 0.78f)
        ->setName("name");
    kt::arena::addText(bg, TMFormat("Rank：%d", kt::json::intAt(entry, "teamRank")), 14.4f, kBlack, bs.width * 0.65f,
                       bs.height * 0.78f)
        ->setName("rank");
    TMButton* look = TMButton::buttonWithSpriteFrameName("jjc_chakananniu.png", getTouchPriority(), this,
                                                         engine::selector(&KTArenaMainLayer::lookBtnDown), 0.9f);
    look->setName("look");
    look->setTag(i);
    look->setPosition(bs.width * 0.27f, bs.height * 0.35f);
    kt::arena::clipToList(look, list);
    bg->addChild(look, 2);
    TMButton* fight = TMButton::buttonWithSpriteFrameName("jjc_tiaozhananniu.png", getTouchPriority(), this,
                                                          engine::selector(&KTArenaMainLayer::battleBtnDown), 0.9f);
    fight->setName("challenge");
    fight->setTag(i);
    fight->setPosition(bs.width * 0.71f, bs.height * 0.35f);
    kt::arena::clipToList(fight, list);
    bg->addChild(fight, 2);
}

void KTArenaMainLayer::makeExchangeCell(int i) {
    const Json::Value& e = kt::json::element(arena()->exchangeTimes, i);
    const int index = kt::json::intAt(e, "index");
    engine::Sprite* bg = kt::arena::addRow(list, i, "common_bg_cell01.png", kt::arena::kRowHeight, 12);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    // Stands in for the card's size when no card can be made, so that the texts and the look
    // button below still get a sensible place and extent.
    engine::Size fs(60, 60);
    if (PageOfCard* face = PageOfCard::create(KTStatic::getCardType(index), 2, Json::Value(), true, index, false, 0,
                                              PageOfCard::kNoGroup, false, false, -1, 0)) {
        fs = face->getContentSize();
        face->setPosition(10 + fs.width / 2, bs.height / 2);
        bg->addChild(face);
    }
    const std::string name = KTStatic::shared()->getIndexName(index);
    kt::arena::addText(bg, TMFormat("%s x%d", name.c_str(), kt::json::intAt(e, "count")), 18, kBlack, 20 + fs.width,
                       bs.height * 0.65f)
        ->setName("thing");
    kt::arena::addText(bg, kt::raids::tipWith(51273, {kt::json::intAt(e, "cost")}), 13.2f, engine::Color3B(255, 0, 0),
                       20 + fs.width, bs.height * 0.3f)
        ->setName("price");
    TMButton* button = TMButton::buttonWithSpriteName("exchangeButt.png", getTouchPriority(), this,
                                                      engine::selector(&KTArenaMainLayer::exchangeBtnDown), 0.9f);
    button->setName("exchange");
    // Two kinds of tag live in this row: the exchange button holds the row number, which
    // exchangeBtnDown sends on, while the look button holds the item's index, which showReward
    // needs.
    button->setTag(i);
    button->setPosition(bs.width - button->getContentSize().width / 2 - 8, bs.height / 2);
    kt::arena::clipToList(button, list);
    bg->addChild(button, 2);
    // The position in this vector has to equal the row number, because updateExchangeBtn uses it
    // to look up the cooldown. Rows must be built in order, with no row left out.
    exchangeButtons.push_back(button);
    // A button without a picture, as large as the card and laid over it, so that tapping the card
    // opens the item's details.
    TMButton* look =
        TMButton::buttonWithSize(fs, getTouchPriority(), this, engine::selector(&KTArenaMainLayer::showReward), 0.9f);
    look->setTag(index);
    look->setPosition(10 + fs.width / 2, bs.height / 2);
    kt::arena::clipToList(look, list);
    bg->addChild(look, 3);
}

// One reward row: the rank range as text above, the items in a strip that scrolls sideways below.
void KTArenaMainLayer::makeRewardCell(int i) {
    const Json::Value& r = kt::json::element(rewardRows(), i);
    const Json::Value& range = kt::json::element(r, 0);
    engine::Sprite* bg = kt::arena::addRow(list, i, "common_bg_cell01.png", kt::arena::kRowHeight, 12);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    const int first = kt::json::toInt(kt::json::element(range, 0));
    const int last = kt::json::toInt(kt::json::element(range, 1));
    std::string text;
    // Three shapes of range: [1] is a single rank, [101, -1] is open at the end, and [2, 5] runs
    // from 2 to 5. The length is tested first, as a range with one element has no last value to
    // judge.
    if (kt::json::size(range) < 2) {
        text = kt::raids::tipWith(51321, {first});
    } else if (last == -1) {
        text = kt::raids::tipWith(51322, {first});
    } else {
        text = kt::raids::tipWith(51323, {first, last});
    }
    engine::LabelTTF* label =
        BoFont::createStroke(text.c_str(), kt::arena::kFont, 12, engine::Color3B(255, 127, 0), 1, kBlack);
    label->setName("range");
    label->setScale(0.8f);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(10, bs.height * 0.85f);
    bg->addChild(label);
    // The reward items, in one strip: the lists of elements 2, 3 and 4.
    const Json::Value& lists = kt::json::element(r, 1);
    // Flattens the three lists into one, keeping their order. Each pair of id and amount becomes
    // an object with the keys that makeItemCell reads: [1001, 5] turns into index 1001, num 5.
    std::vector<Json::Value> items;
    for (int k = 2; k <= 4; ++k) {
        const Json::Value& pairs = kt::json::element(lists, k);
        for (int j = 0; j < kt::json::size(pairs); ++j) {
            const Json::Value& pair = kt::json::element(pairs, j);
            Json::Value item(Json::objectValue);
            item["index"] = kt::json::toInt(kt::json::element(pair, 0));
            item["num"] = kt::json::toInt(kt::json::element(pair, 1));
            items.push_back(std::move(item));
        }
    }
    // For a row 400 wide a slot is 85 and the strip 360. Four items take 340 and fit; five take
    // 425 and need scrolling.
    const float slot = bs.width / 4 * 0.85f;
    const float stripH = bs.height * 0.75f;
    MyScrollView* strip = MyScrollView::create(engine::Size(bs.width * 0.9f, stripH), nullptr);
    strip->setName("rewards");
    strip->setPosition(bs.width * 0.05f, 0);
    strip->scrollAxis = MyScrollView::kAxisHorizontal;
    strip->noSnap = true;
    // Leaves touches on the strip open to others as well, so a drag that begins here can still
    // move the list around it.
    strip->setIsSwallowTouch(false);
    strip->itemExtent = slot;
    strip->itemTotal = static_cast<int>(items.size());
    // Four items fill the row; more scroll leftwards from the first.
    strip->layoutSign = items.size() > 4 ? -1 : 0;
    bg->addChild(strip, 1);
    for (size_t n = 0; n < items.size(); ++n) {
        engine::Node* face = makeItemCell(items[n]);
        // The slot number goes on counting, so an item without a card leaves a gap and the later
        // ones keep their places.
        if (!face) continue;
        // The strip lays its children by their lower left corner: centre the scaled face.
        const float w = face->getContentSize().width * face->getScale();
        const float h = face->getContentSize().height * face->getScale();
        // With slots of 85 and a scaled face 51 wide, item 1 has its middle at 127.5 and its left
        // edge at 102. The width must be the scaled one, since makeItemCell shrinks the face.
        face->setPosition(slot * (static_cast<float>(n) + 0.5f) - w / 2, (stripH - h) / 2 + 6);
        strip->addChild(face);
    }
}

// Makes the card with its amount in the upper right corner and its name plate below. Returns null
// when no card can be made, which the caller must check. listRect has to belong to the current
// list by then.
engine::Node* KTArenaMainLayer::makeItemCell(const Json::Value& item) {
    const int id = kt::json::intAt(item, "index");
    PageOfCard* face = PageOfCard::create(KTStatic::getCardType(id), 2, Json::Value(), true, id, false, 0,
                                          PageOfCard::kNoGroup, false, false, -1, 0);
    if (!face) return nullptr;
    face->setName("item");
    face->setTag(id);
    const engine::Size fs = face->getContentSize();
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("common_jiaobiao.png");
    badge->setName("badge");
    badge->setPosition(fs.width - 6, fs.height - 6);
    face->addChild(badge, 2);
    engine::LabelTTF* count = BoFont::createStroke(std::to_string(kt::json::intAt(item, "num")).c_str(),
                                                   kt::arena::kFont, 10, kWhite, 1, kBlack);
    count->setName("count");
    count->setPosition(badge->getPosition());
    face->addChild(count, 3);
    if (engine::Sprite* plate = UIFactory::createFlagName(KTStatic::shared()->getIndexName(id).c_str())) {
        plate->setName("plate");
        // The plate's upper edge meets the card's lower edge, so it hangs outside the card's own
        // size. Callers that centre the face by its content size don't count it.
        plate->setPosition(fs.width / 2, -plate->getContentSize().height / 2);
        face->addChild(plate, 1);
    }
    TMButton* look = TMButton::buttonWithSize(fs, getTouchPriority(), this,
                                              engine::selector(&KTArenaMainLayer::showItemDetail), 0.9f);
    look->setName("detail");
    look->setTag(id);
    look->setPosition(fs.width / 2, fs.height / 2);
    look->setIsSwallowTouch(false);
    // Clear of the list's edges, where a half-shown row scrolls under the frame.
    look->setConditionalTouchRect(engine::Rect(listRect.origin.x + 25, listRect.origin.y + 25,
                                               std::max(0.f, listRect.size.width - 50),
                                               std::max(0.f, listRect.size.height - 50)));
    face->addChild(look, 4);
    // Done last and on the whole face, so badge, amount, plate and button shrink with it; the
    // positions above are in unscaled measure.
    face->setScale(0.85f);
    return face;
}

// The sender's tag must be an item id, not a row number; the card type is derived from it. Used by
// the exchange rows directly and by the reward items through showItemDetail.
void KTArenaMainLayer::showReward(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(node->getTag()), node->getTag());
    if (ScreenUI* hud = ScreenUI::existing()) hud->addScreenUiChild(detail);
}

void KTArenaMainLayer::showItemDetail(engine::Object* sender) { showReward(sender); }

void KTArenaMainLayer::showDetail(engine::Object*) {
    if (ScreenUI* hud = ScreenUI::existing()) hud->addGameLayerChild(FightTeamDetailPopup::create());
}

// ---- the opponent list's refresh lock ------------------------------------------------------------

void KTArenaMainLayer::setRefreshLocked(bool locked) {
    // Look and touch change together, so a grey button is also one that can't be tapped.
    refreshButton->setGrayScale(locked, true);
    refreshButton->setTouchEnabled(!locked);
}

void KTArenaMainLayer::refreshBtnDown(engine::Object*) {
    // A finished challenge can call this while a lock is still counting. Stopping the old timer
    // first starts the new lock with a full second instead of the rest of the old tick.
    unschedule(engine::selector(&KTArenaMainLayer::countDown));
    KTServerProtocol::sendProtocol_yg();
    refreshCountdown = kRefreshLock;
    setRefreshLocked(true);
    countdownLabel->setString(lockText(refreshCountdown));
    // The lock also starts when another tab is open, for instance through the notice of a finished
    // challenge. The text then stays hidden until makeConten shows it on tab 0.
    countdownLabel->setVisible(currentTab == 0);
    schedule(engine::selector(&KTArenaMainLayer::countDown), 1.0f);
}

// Runs once a second and shows 00:02, 00:01 and 00:00 after the starting 00:03. The fourth tick
// brings the counter to -1 and opens the button again.
void KTArenaMainLayer::countDown(float) {
    --refreshCountdown;
    if (refreshCountdown < 0) {
        countdownLabel->setVisible(false);
        setRefreshLocked(false);
        unschedule(engine::selector(&KTArenaMainLayer::countDown));
        return;
    }
    countdownLabel->setString(lockText(refreshCountdown));
}

// ---- a challenge ---------------------------------------------------------------------------------

void KTArenaMainLayer::battleBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int limit = kt::arena::arenaConfig("scorelimit");
    // Warns once when the personal score is within 10 of the limit: with a limit of 1000, from 990
    // on. This tap ends with the notice; the flag is then down, so the next tap goes through to
    // the challenge.
    if (arena()->scoreWarningPending && player()->arenaScore >= limit - 10) {
        arena()->scoreWarningPending = false;
        MyAlertView::openMyAlertView("", kt::raids::tip(50770).c_str(), nullptr, "sure", nullptr);
        return;
    }
    // Kept in a member because a paid challenge goes on in goldBattle, after the alert, when the
    // tapped button is no longer at hand.
    targetIndex = button->getTag();
    ReturnWarsProcessData::shared()->isReplay = false;
    GameLayer::instance()->battleMode = kTeamArenaMode;
    if (!NotEnoughLayer::openNotEnougnNotice(kStaminaKind, 1)) return;
    if (teamInt("teamLeftFreeBattleTimes") < 1) {
        const std::string cost = std::to_string(kt::arena::arenaConfig("refreshcost"));
        // The tag buyTimes and this as delegate bring the answer to AlertViewButtDown. Nothing is
        // sent or paid until then.
        MyAlertView::openMyAlertView("buyTimes", TMStringFromFormat(kt::raids::tip(50742), {cost}).c_str(), this,
                                     "sure", "cancel");
        return;
    }
    // Marks the challenge as free for updateBattleOver, which would otherwise go by the value an
    // earlier paid one left behind.
    useGold = 0;
    const Json::Value& o = kt::json::element(arena()->battleList, targetIndex);
    // The second argument is 0 for a free challenge and 1 in goldBattle. The key severName is
    // spelled this way wherever this code reads it and must match the data.
    KTServerProtocol::sendProtocol_yh(kt::json::intAt(o, "teamId"), 0, kt::json::stringAt(o, "severName").c_str(),
                                      kt::json::stringAt(o, "zoneName").c_str(),
                                      kt::json::stringAt(o, "teamName").c_str());
}

void KTArenaMainLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only a press with tag 0 on the buyTimes alert goes on to pay; other alerts and the other
    // button end here.
    if (!alert || alert->alertTag != "buyTimes" || alert->pressedTag != 0) return;
    // The gold is merely checked at this point. It is taken off in updateBattleOver, once the
    // challenge notice has come in.
    if (player()->getGold() >= kt::arena::arenaConfig("refreshcost")) {
        useGold = 1;
        goldBattle();
    } else if (ScreenUI* hud = ScreenUI::existing()) {
        hud->addScreenUiChild(KTRechargeLayer::shared());
    }
}

void KTArenaMainLayer::goldBattle() {
    const Json::Value& o = kt::json::element(arena()->battleList, targetIndex);
    KTServerProtocol::sendProtocol_yh(kt::json::intAt(o, "teamId"), 1, kt::json::stringAt(o, "severName").c_str(),
                                      kt::json::stringAt(o, "zoneName").c_str(),
                                      kt::json::stringAt(o, "teamName").c_str());
}

// Brings the local numbers into line after a challenge: stamina, score limits, free attempts and
// gold. The two redraws stand last because they read the values changed above them.
void KTArenaMainLayer::updateBattleOver(engine::Object*) {
    ReturnBaseData* p = player();
    p->setStamina(p->getStamina() - 1);
    const int limit = kt::arena::arenaConfig("scorelimit");
    // Just caps the personal score; no points are added here. With a limit of 1000, a score of
    // 1005 becomes 1000.
    if (p->arenaScore > limit) p->arenaScore = limit;
    if (teamInt("teamScore") < 1) arena()->setTeamInfoByValue("teamScore", 0);
    const int free = teamInt("teamLeftFreeBattleTimes");
    // With one free attempt left, this challenge brings it to 0, and the next tap is offered for
    // gold. A paid one starts at 0, so the count stays there and doesn't turn negative.
    if (free > 0) arena()->setTeamInfoByValue("teamLeftFreeBattleTimes", free - 1);
    if (useGold == 1) p->setGold(std::max(0, p->getGold() - kt::arena::arenaConfig("refreshcost")));
    makeConten();
    updateUpUI();
}

// ---- the score exchange --------------------------------------------------------------------------

void KTArenaMainLayer::updateExchangeBtn(float) {
    // The timer keeps ticking on the other tabs, where exchangeButtons may point to buttons that
    // were removed with their content.
    if (currentTab != 1) return;
    for (size_t i = 0; i < exchangeButtons.size(); ++i) {
        TMButton* button = exchangeButtons[i];
        const int left = coolingSeconds(static_cast<int>(i));
        if (engine::Sprite* old = button->getInternalImg()) old->removeFromParentAndCleanup(true);
        // The clock is made anew on each tick. If the old one stayed, a label would be added every
        // second and the digits would overlap.
        if (engine::Node* old = button->getChildByName("clock")) old->removeFromParentAndCleanup(true);
        button->setInternalImg(engine::Sprite::create(left > 0 ? "exchangeButt2.png" : "exchangeButt.png"));
        if (left > 0) {
            engine::LabelTTF* clock = BoFont::create(TMStringFromSecondsClockStyle(static_cast<unsigned>(left)),
                                                     kt::arena::kFont, 12, kWhite);
            clock->setName("clock");
            clock->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(clock, 5);
        }
    }
}

void KTArenaMainLayer::exchangeBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int m = button->getTag();
    const int cost = kt::json::intAt(kt::json::element(arena()->exchangeTimes, m), "cost");
    // The score is tested before the cooldown, so a row that is both too dear and still cooling
    // gives the message about the score.
    if (player()->arenaScore < cost) {
        kt::raids::toastTip(50743);
        return;
    }
    // A cooling button changes its picture but can still be tapped, so the wait has to be tested
    // here too.
    if (coolingSeconds(m) > 0) {
        kt::raids::toastTip(50579);
        return;
    }
    // The notice handler takes the price from here instead of looking the row up again. Both
    // members must be set before the request goes out.
    pendingExchangeCost = cost;
    arena()->exchangeIndex = m;
    KTServerProtocol::sendProtocol_yk(m);
}

void KTArenaMainLayer::exchangeItemDone(engine::Object*) {
    player()->arenaScore -= pendingExchangeCost;
    // Back to zero, so a further notice without a new exchange takes nothing off the score.
    pendingExchangeCost = 0;
    // The label exists on the exchange tab alone; if the player has moved on, only the number
    // changes, and the next makeConten shows it.
    if (currentTab == 1 && personalScoreLabel)
        personalScoreLabel->setString(kt::raids::tipWith(51365, {player()->arenaScore}));
    updateExchangeBtn();
}

// ---- the team and the rosters --------------------------------------------------------------------

void KTArenaMainLayer::teamManageBtnDown(engine::Object*) {
    // Own team and opponent use the same request and the same notice. The mode set before sending,
    // 0 here and 1 in lookBtnDown, tells showArenaManagerLayer which screen to open.
    arena()->teamViewMode = 0;
    KTServerProtocol::sendProtocol_ym(arena()->teamId(), kt::arena::selectedServerId().c_str());
}

void KTArenaMainLayer::lookBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    arena()->teamViewMode = 1;
    // Remembered for the title, which showArenaManagerLayer builds from the same battleList row
    // when the members have arrived.
    visitIndex = button->getTag();
    const Json::Value& o = kt::json::element(arena()->battleList, visitIndex);
    KTServerProtocol::sendProtocol_ym(kt::json::intAt(o, "teamId"), kt::json::stringAt(o, "severName").c_str());
}

void KTArenaMainLayer::showArenaManagerLayer(engine::Object*) {
    ScreenUI* hud = ScreenUI::existing();
    if (!hud) return;
    ReturnArenaData* a = arena();
    if (a->teamViewMode == 1) {
        const Json::Value& o = kt::json::element(a->battleList, visitIndex);
        // Set before the layer is created, so the title is already in the shared data while that
        // layer builds itself.
        a->visitTitle =
            TMFormat("[%s] %s", kt::json::stringAt(o, "zoneName").c_str(), kt::json::stringAt(o, "teamName").c_str());
        hud->addScreenUiChild(VisitTeamLayer::create());
    } else if (a->teamViewMode == 0) {
        hud->addScreenUiChild(KTArenaManageLayer::create());
    }
}
