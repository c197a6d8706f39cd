/*
 * Lets the player pick one offer of a level, guess odd or even on it and see the result, all drawn
 * from the shared model. init builds the fixed widgets once; update then resets selection, timer
 * and buttons and rebuilds the rows for every read or reset message. selectedOffer, an offer id or
 * -1, ties the parts together: row taps and chooseOne set it, updateDingBan turns it into live or
 * dead guess buttons, and guess sends it. The outcome runs through rewardUpdate, popReward and
 * popRewardDelay in that order, while busy blocks a second guess until setButtonCanClick or update
 * clears it.
 */
#include "Classes/UI/ScreenUI/Events/ScreenCCK.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/Events/CCKReward.h"
#include "Classes/UI/ScreenUI/Events/CCKRewardItem.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipNotOwned = 50352;
constexpr int kTipPaidReset = 50356;
constexpr float kRowHeight = 75;
// Compared on each axis with the step between two touch events, not with the whole distance from
// where the touch began.
constexpr float kDragSlop = 2;
// Static hero ids end below this; items begin here.
constexpr int kFirstItemId = 20001;
const char* const kLevelPictures[ScreenCCK::kLevels] = {"hs_rumen.png", "hs_chuxue.png", "hs_shengshou.png"};
// Fractions of the frame's width, in the same order as the pictures above.
const float kLevelX[ScreenCCK::kLevels] = {0.5f, 0.7f, 0.9f};

ReturnCCKData* model() { return ReturnCCKData::shared(); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("cardCallBack"); }
// Reads one level's entry from a config array that is indexed by level, so callers pass a level
// already inside 0 to kLevels - 1.
int perLevel(const char* key, int level) { return kt::json::toInt(element(member(config(), key), level)); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

void post(int id) { TMMessageManager::shared()->postMessage(id); }

}  // namespace

// The screen comes back autoreleased, so the caller must add it to a parent or retain it; a failed
// init gives null.
ScreenCCK* ScreenCCK::create() {
    auto* s = new ScreenCCK();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScreenCCK::~ScreenCCK() = default;

bool ScreenCCK::levelOpen(int level, int vip) {
    if (level <= 0) return true;
    const Json::Value& needed = member(config(), "cardCallBackVipLevel");
    // A level past the last one is judged by the last entry: level 5 reads entry 2.
    return vip >= kt::json::toInt(element(needed, std::min(level, kLevels - 1)));
}

bool ScreenCCK::init() {
    if (!KTLayer::init()) return false;
    // The sprites and buttons below look their frames up by name, so the sheets are taken up
    // first.
    for (const char* sheet : {"TP/CCK.plist", "TP/VIP.plist", "TP/HardTraining.plist", "TP/DL.plist"}) use(sheet);
    _drawGrayBg();
    setTouchPriority(0);
    const Frame f = frame();
    const float W = f.w, H = f.h;
    const int priority = getTouchPriority();
    level = 0;
    rows.clear();

    // The grey background brings the floor, the bar's base, the stage and its curtain.
    auto* stageBack = engine::Sprite::createWithSpriteFrameName("hs_donghuadi.png");
    stageBack->setPosition(W / 2, 0.5f * H + 30);
    addChild(stageBack, 0);
    auto* gift = engine::Sprite::createWithSpriteFrameName("vip_liwu.png");
    gift->setAnchorPoint({0.5f, 1});
    gift->setPosition(W / 2, f.notice.y - f.noticeH / 2);
    addChild(gift, 1);

    using Handler = void (ScreenCCK::*)(engine::Object*);
    // A button selector carries no level number, so each level has its own handler, kept in index
    // order for the loop.
    const Handler levelHandlers[kLevels] = {&ScreenCCK::level0ButtDown, &ScreenCCK::level1ButtDown,
                                            &ScreenCCK::level2ButtDown};
    for (int i = 0; i < kLevels; ++i) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(kLevelPictures[i], priority, this,
                                                          engine::selector(levelHandlers[i]), 0.9f);
        b->setName("level" + std::to_string(i));
        b->setPosition(kLevelX[i] * W, 0.8f * H + b->getContentSize().height / 2);
        addChild(b, 3);
        levelButtons[i] = b;
        // The higher levels start grey and dead, with the VIP level they need written over them;
        // the update call at the end of init opens those the player has earned.
        if (i > 0) {
            b->setGrayScale(true, true);
            b->setTouchEnabled(false);
            levelLabels[i] = engine::LabelBMFont::create(TMFormat("VIP:%d", perLevel("cardCallBackVipLevel", i)),
                                                         "buld_huangsezi.fnt");
            levelLabels[i]->setName("vip" + std::to_string(i));
            levelLabels[i]->setPosition(b->getPosition());
            addChild(levelLabels[i], 4);
        }
    }
    levelMarker = BoFlash::create("skill_button_shaizi");
    levelMarker->setName("marker");
    levelMarker->playTo("play");
    addChild(levelMarker, 4);

    rulesButton = TMButton::buttonWithSpriteFrameName("hs_shuoming.png", priority, this,
                                                      engine::selector(&ScreenCCK::shuomingButtDown), 0.9f);
    rulesButton->setName("rules");
    rulesButton->setAnchorPoint({0.5f, 1});
    rulesButton->setPosition(0.8f * W, 0.75f * H + 15);
    addChild(rulesButton, 3);

    resultAnimation = BoFlash::create("huishou");
    resultAnimation->setName("result");
    resultAnimation->setPosition(W / 3, 0.6f * H - 10);
    resultAnimation->playTo("stay1");
    addChild(resultAnimation, 2);

    paidResetButton = TMButton::buttonWithSpriteFrameName("hs_zuanshichongzhi.png", priority, this,
                                                          engine::selector(&ScreenCCK::paidResetButtDown), 0.9f);
    paidResetButton->setName("paidReset");
    freeResetButton = TMButton::buttonWithSpriteFrameName("hs_mianfeichongzhi.png", priority, this,
                                                          engine::selector(&ScreenCCK::freeResetButtDown), 0.9f);
    freeResetButton->setName("freeReset");
    // Both reset buttons share one spot, and update shows one of them at a time; the cost label
    // placed there later belongs to the paid one.
    for (TMButton* b : {paidResetButton, freeResetButton}) {
        b->setPosition(0.2f * W, 0.75f * H);
        addChild(b, 3);
    }
    BoFlash* glow = BoFlash::create("skill_button_220X74");
    glow->playTo("play");
    glow->setPosition(0.2f * W, 0.75f * H);
    addChild(glow, 4);

    oddButton = TMButton::buttonWithSpriteFrameName("hs_ding.png", priority, this,
                                                    engine::selector(&ScreenCCK::dingButtDown), 0.9f);
    oddButton->setName("odd");
    oddButton->setPosition(W - oddButton->getContentSize().width, 0.6f * H);
    addChild(oddButton, 3);
    evenButton = TMButton::buttonWithSpriteFrameName("hs_ban.png", priority, this,
                                                     engine::selector(&ScreenCCK::banButtDown), 0.9f);
    evenButton->setName("even");
    evenButton->setPosition(W - evenButton->getContentSize().width, 0.6f * H - evenButton->getContentSize().height);
    addChild(evenButton, 3);

    // The countdown sits 10 above the reset button's top edge: with a button 40 high centred at
    // 720, that is 720 + 20 + 10 = 750.
    const float timerY = freeResetButton->getPositionY() + freeResetButton->getContentSize().height / 2 + 10;
    auto* timerBack = engine::Sprite::createWithSpriteFrameName("dl_touxiangdi.png");
    timerBack->setScale(0.3f);
    timerBack->setPosition(0.2f * W, timerY);
    addChild(timerBack, 3);
    timerLabel = engine::LabelTTF::create("--:--:--", "FZYHJW.ttf", 15);
    timerLabel->setName("timer");
    timerLabel->setPosition(0.2f * W, timerY);
    addChild(timerLabel, 4);
    costLabel = engine::LabelBMFont::create("20", "buld_daojufangjuwuqi.fnt");
    costLabel->setName("cost");
    costLabel->setPosition(0.2f * W + paidResetButton->getContentSize().width / 6 + 2, 0.75f * H);
    costLabel->setVisible(false);
    addChild(costLabel, 4);

    // Must stay last: update touches the buttons, labels and marker made above, and the list's
    // height is taken from the result animation's position.
    update(nullptr);
    return true;
}

void ScreenCCK::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Read and reset replies share one handler, since either one replaces the level's whole state.
    bus->registerObserver(kt::msg::kCardRecycleRead, this, &ScreenCCK::update);
    bus->registerObserver(kt::msg::kCardRecycleReset, this, &ScreenCCK::update);
    bus->registerObserver(kt::msg::kCardRecycleGuessed, this, &ScreenCCK::rewardUpdate);
    bus->registerObserver(kt::msg::kCardRecycleGuessFree, this, &ScreenCCK::setButtonCanClick);
    // Posted once the observers are in place, so that an answer given at once still reaches this
    // screen.
    post(kt::msg::kCardRecycleEntered);
}

// Undoes onEnter pair by pair; an observer added there needs its removal here.
void ScreenCCK::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kCardRecycleRead, this, &ScreenCCK::update);
    bus->unregisterObserver(kt::msg::kCardRecycleReset, this, &ScreenCCK::update);
    bus->unregisterObserver(kt::msg::kCardRecycleGuessed, this, &ScreenCCK::rewardUpdate);
    bus->unregisterObserver(kt::msg::kCardRecycleGuessFree, this, &ScreenCCK::setButtonCanClick);
    post(kt::msg::kCardRecycleLeft);
    KTLayer::onExit();
}

void ScreenCCK::onClose() {
    // Holds a reference through the close, because the base class may drop the last one and the
    // code after it still runs in this object.
    const engine::RefPtr<ScreenCCK> self(this);
    KTLayer::onClose();
    // onExit posts the same message, so its listeners may hear it twice for one close.
    post(kt::msg::kCardRecycleLeft);
}

void ScreenCCK::registerWithTouchDispatcher() {
    // Both settings are made before the base class registers the layer, so they are in place when
    // it does.
    setTouchPriority(0);
    setIsSwallowTouch(true);
    KTLayer::registerWithTouchDispatcher();
}

// ---- drawing ------------------------------------------------------------------------------------

void ScreenCCK::update(engine::Object*) {
    // The level indexes arrays of kLevels entries, so a value from the model is forced into range:
    // 7 becomes 2, -1 becomes 0.
    level = std::clamp(model()->level, 0, kLevels - 1);
    // updateTimer unschedules itself when the time runs out, so each redraw starts it afresh;
    // removing it first keeps a single timer.
    unschedule(engine::selector(&ScreenCCK::updateTimer));
    schedule(engine::selector(&ScreenCCK::updateTimer), 1.0f);
    // Forgetting the pressed guess also means that a result animation still running ends without a
    // popup.
    pressedGuess = -1;
    selectedOffer = -1;
    busy = false;
    // With freeTimes at 3, counts 0, 1 and 2 are free and count 3 is the first paid one.
    const bool free = model()->resetCount < intAt(config(), "freeTimes");
    freeResetButton->setVisible(free);
    freeResetButton->setTouchEnabled(free);
    paidResetButton->setVisible(!free);
    paidResetButton->setTouchEnabled(!free);
    costLabel->setVisible(!free);
    if (!free) updateGold();
    applyVipRule();
    setGuessButtons(false);
    const engine::Vec2 at = levelButtons[level]->getPosition();
    levelMarker->setPosition(at.x - 28, at.y - 18);
    // The rows must exist before the first is chosen, because chooseOne indexes them; with no rows
    // it clears the selection and leaves the guess buttons off.
    updateScroll();
    chooseOne(0);
}

void ScreenCCK::updateGold() {
    // Kept in a field because the same figure serves the label, the check of the player's means
    // and the alert.
    resetCost = ReturnCCKData::resetCost(model()->resetCount, intAt(config(), "freeTimes"));
    costLabel->setString(std::to_string(resetCost));
}

void ScreenCCK::applyVipRule() {
    const int vip = ReturnBaseData::instance()->getvip_level();
    // Level 0 needs no VIP level and has no label, which is why the loop starts at 1.
    levelButtons[0]->setTouchEnabled(true);
    for (int i = 1; i < kLevels; ++i) {
        const bool open = levelOpen(i, vip);
        levelButtons[i]->setGrayScale(!open, true);
        levelButtons[i]->setTouchEnabled(open);
        levelLabels[i]->setVisible(!open);
    }
}

// Used when a guess starts, so that no level button can ask for another level meanwhile;
// applyVipRule gives touch back to the open ones.
void ScreenCCK::greyLevelButtons() {
    for (TMButton* b : levelButtons) {
        b->setGrayScale(true, true);
        b->setTouchEnabled(false);
    }
}

void ScreenCCK::setGuessButtons(bool on) {
    for (TMButton* b : {oddButton, evenButton}) {
        // The old heartbeat is stopped and the scale put back to 1 first; otherwise repeated calls
        // would stack animations, or leave a dead button frozen in mid-beat.
        b->stopAllActions();
        b->setScale(1);
        b->setTouchEnabled(on);
        b->setGrayScale(!on, true);
        if (on) b->runAction(UIFactory::createHeartBeatAnimationAction());
    }
}

void ScreenCCK::updateScroll() {
    // The rows are children of the list, so these bare pointers are dropped before the list that
    // holds them goes.
    rows.clear();
    if (list) list->removeFromParentAndCleanup(true);
    const Frame f = frame();
    const float y = f.bottom.y + f.bottomH / 2;
    // The list fills the space from the bottom bar up to 110 below the result animation, never
    // less than zero: with the animation at 566 and the bar's top at 100, it is 566 - 100 - 110 =
    // 356.
    const float height = std::max(0.f, resultAnimation->getPositionY() - y - 110);
    list = MyScrollView::create(engine::Size(f.w, height), nullptr);
    list->setName("offers");
    list->setPosition(f.w / 16, y);
    list->setContentOffset({0, 0}, false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    // Touches must pass through the list, since the layer's own touch methods are what select a
    // row.
    list->setSwallowsTouches(false);
    list->itemExtent = kRowHeight;
    // Rows past the offers the server sent would have nothing to show.
    const int shown = std::max(0, std::min(perLevel("teamNumber", level), kt::json::size(model()->offerList)));
    list->itemTotal = shown;
    addChild(list, 2);
    for (int i = 0; i < shown; ++i) {
        CCKRewardItem* row = CCKRewardItem::create(kt::json::toInt(element(model()->offerList, i)), this);
        // A row that cannot be made is skipped, so rows may be shorter than shown and an index
        // into it need not match the offer's place in the model.
        if (!row) continue;
        row->setName("row" + std::to_string(i));
        // Rows are stacked downwards from the top: with a height of 356, row 0 stands at 291 and
        // row 1 at 216.
        row->setPosition(0, height + 10 - kRowHeight * static_cast<float>(i + 1));
        list->addChild(row, 0, i);
        rows.push_back(row);
    }
}

// Takes an index into rows, not an offer id. An index out of range clears the selection and turns
// the guess buttons off.
void ScreenCCK::chooseOne(int i) {
    if (i < 0 || i >= static_cast<int>(rows.size())) {
        selectedOffer = -1;
        updateDingBan();
        return;
    }
    // All the frames are hidden before one is shown, so a single row is marked at a time; a row
    // may lack a card, and a card its frame.
    for (CCKRewardItem* row : rows) {
        if (PageOfCard* card = row->getCard(); card && card->selectionFrame) card->selectionFrame->setVisible(false);
    }
    CCKRewardItem* row = rows[static_cast<size_t>(i)];
    if (PageOfCard* card = row->getCard(); card && card->selectionFrame) card->selectionFrame->setVisible(true);
    selectedOffer = row->getOfferId();
    updateDingBan();
}

bool ScreenCCK::updateDingBan() {
    if (selectedOffer == -1) {
        setGuessButtons(false);
        return false;
    }
    // The offer's items entry starts with the thing's id, followed by the count asked.
    const Json::Value& asked = member(ReturnCCKData::offer(selectedOffer), "items");
    const int id = kt::json::toInt(element(asked, 0));
    const int wanted = kt::json::toInt(element(asked, 1));
    ReturnBaseData* record = ReturnBaseData::instance();
    int owned = 0;
    if (!asked.isNull())
        owned = id < kFirstItemId ? record->getCardLevelCount(id, 1) : record->getItemLevelCount(id, 1);
    // Owning exactly the count is enough: 3 asked and 3 owned turns the buttons on, 2 owned turns
    // them off.
    if (owned < wanted) {
        setGuessButtons(false);
        return false;
    }
    setGuessButtons(true);
    return true;
}

void ScreenCCK::popMessage() {
    // The odd button's touch state stands for the last updateDingBan result, as both guess buttons
    // are switched together; so call this after updateDingBan.
    if (!oddButton->isTouchEnabled()) MyMessageNotice::openMessageNotice(tip(kTipNotOwned).c_str(), 0);
}

// Finds the row by offer id, which outlives a rebuild of the rows. An offer no longer listed falls
// back to the first row; null means there are no rows.
CCKRewardItem* ScreenCCK::getTouchItem() {
    if (rows.empty()) return nullptr;
    for (CCKRewardItem* row : rows) {
        if (row->getOfferId() == selectedOffer) return row;
    }
    return rows.front();
}

// ---- taps on the rows ---------------------------------------------------------------------------

bool ScreenCCK::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The start point is kept because ccTouchEnded tests the cards against it, not against where
    // the finger lifts.
    touchStart = touch->getLocation();
    moved = false;
    // Claiming the touch is what brings the moved and ended calls that follow.
    return true;
}

void ScreenCCK::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
    if (std::fabs(step.x) > kDragSlop || std::fabs(step.y) > kDragSlop) moved = true;
}

void ScreenCCK::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag scrolls the list and leaves the selection as it was.
    if (moved) return;
    // Cleared before the search, so a tap that hits no card deselects the offer and turns the
    // guess buttons off.
    selectedOffer = -1;
    for (CCKRewardItem* row : rows) {
        PageOfCard* card = row->getCard();
        if (!card) continue;
        if (card->selectionFrame) card->selectionFrame->setVisible(false);
        const engine::Size s = card->getContentSize();
        // The card's position is in its parent's space and is turned into world space to match the
        // touch. The box is centred on it: a 60 by 60 card at (100, 200) covers 70 to 130 across
        // and 170 to 230 up.
        const engine::Vec2 at = card->getParent()->convertToWorldSpace(card->getPosition());
        const engine::Rect box(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height);
        if (!box.containsPoint(touchStart)) continue;
        if (card->selectionFrame) card->selectionFrame->setVisible(true);
        selectedOffer = row->getOfferId();
    }
    updateDingBan();
    // The notice is for a chosen offer the player cannot pay for; a tap beside the cards stays
    // silent.
    if (selectedOffer != -1) popMessage();
}

// ---- buttons ------------------------------------------------------------------------------------

void ScreenCCK::askLevel(int wanted) {
    // The field level is not changed here; update sets it from the model, so rows and level never
    // disagree while the request is under way.
    if (wanted == level) return;
    KTServerProtocol::sendProtocol_cckStatus(wanted);
}

void ScreenCCK::level0ButtDown(engine::Object*) { askLevel(0); }
void ScreenCCK::level1ButtDown(engine::Object*) { askLevel(1); }
void ScreenCCK::level2ButtDown(engine::Object*) { askLevel(2); }

// The free and the paid reset send the same request; the paid one differs in the checks and the
// alert before it.
void ScreenCCK::freeResetButtDown(engine::Object*) { KTServerProtocol::sendProtocol_cckRefresh(level); }

void ScreenCCK::paidResetButtDown(engine::Object*) {
    if (model()->resetCount < intAt(config(), "freeTimes")) return;
    // The price is worked out again at the press, so the check and the alert use the figure for
    // the current reset count.
    updateGold();
    if (!NotEnoughLayer::openNotEnougnNotice(3, resetCost)) return;
    MyAlertView* alert = MyAlertView::openMyAlertView("", tip(kTipPaidReset).c_str(), this,
                                                      std::to_string(resetCost).c_str(), 0, nullptr);
    // The tag is how AlertViewButtDown knows this alert; without it a confirmed reset would be
    // ignored.
    if (alert) alert->setTag(kPaidResetAlertTag);
}

void ScreenCCK::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->pressedTag == 0 && alert->getTag() == kPaidResetAlertTag)
        KTServerProtocol::sendProtocol_cckRefresh(level);
}

// The odd button sends guess 0 and the even button guess 1.
void ScreenCCK::dingButtDown(engine::Object*) { guess(0); }
void ScreenCCK::banButtDown(engine::Object*) { guess(1); }

void ScreenCCK::guess(int which) {
    if (busy) return;
    greyLevelButtons();
    // Ownership is counted again at the press, since it may have changed after the row was
    // selected.
    if (!updateDingBan()) {
        popMessage();
        return;
    }
    // The guess is remembered for popRewardDelay, and busy is set before sending, so that a second
    // press cannot send another.
    pressedGuess = which;
    busy = true;
    KTServerProtocol::sendProtocol_cckGuess(level, selectedOffer, which);
}

void ScreenCCK::shuomingButtDown(engine::Object*) {
    if (busy) return;
    ScreenUI* hub = ScreenUI::existing();
    // The popup is a child of the hub, so without a hub nothing opens.
    if (!hub) return;
    if (CCKFilePopup* rules = CCKFilePopup::create()) hub->addGameLayerChild(rules);
}

void ScreenCCK::setButtonCanClick(engine::Object*) { busy = false; }

// ---- the result ---------------------------------------------------------------------------------

void ScreenCCK::rewardUpdate(engine::Object*) {
    // The model's face picks the clip: face 3 plays "play3" here and rests on "stay3" in
    // popRewardDelay.
    resultAnimation->playTo(TMFormat("play%i", model()->resultFace).c_str(), false);
    resultAnimation->returnFunc(engine::CallFunc::create(this, engine::selector(&ScreenCCK::popReward)), false);
}

// Leaves half a second between the end of the animation and the popup.
void ScreenCCK::popReward() { scheduleOnce(engine::selector(&ScreenCCK::popRewardDelay), 0.5f); }

void ScreenCCK::popRewardDelay(float) {
    applyVipRule();
    resultAnimation->playTo(TMFormat("stay%i", model()->resultFace).c_str());
    // No guess is on record, as after a redraw by update, so there is no reward to show.
    if (pressedGuess == -1) return;
    // Stored before the popup is created, so that the value is there when it reads the model.
    model()->popupValues["buttonId"] = pressedGuess;
    ScreenUI* hub = ScreenUI::existing();
    if (CCKReward* reward = CCKReward::create(); reward && hub) hub->addGameLayerChild(reward);
    const int keep = selectedOffer;
    // Rebuilding destroys the old row objects, so the selection is carried over by offer id.
    updateScroll();
    selectedOffer = keep;
    CCKRewardItem* row = getTouchItem();
    // chooseOne wants an index, so the row is looked up again: offer 12 among 11, 12, 13 gives 1.
    // Choosing it also counts anew what the player owns.
    for (size_t i = 0; row && i < rows.size(); ++i) {
        if (rows[i] == row) chooseOne(static_cast<int>(i));
    }
}

void ScreenCCK::updateTimer(float) {
    // refurbishTime is divided from milliseconds to seconds: 7200000 adds 7200 to refreshTime. The
    // sum is made in 64 bits and then clamped, so it cannot overflow the int that the countdown
    // call takes.
    const long long due = static_cast<long long>(model()->refreshTime) + perLevel("refurbishTime", level) / 1000;
    const int left =
        ReturnBaseData::instance()->getCountDownSeconds(static_cast<int>(std::clamp<long long>(due, INT_MIN, INT_MAX)));
    // Zero is still shown on the clock; the refresh is asked for when the time left turns
    // negative.
    if (left >= 0) {
        timerLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(left)));
        return;
    }
    // Stopped before asking, so the request goes out once and not every second; update starts the
    // timer again when the reply comes.
    unschedule(engine::selector(&ScreenCCK::updateTimer));
    KTServerProtocol::sendProtocol_cckStatus(level);
    timerLabel->setString(TMStringFromSecondsClockStyle(kRefreshingSeconds));
}
