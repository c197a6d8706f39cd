/*
 * Draws a prize wheel, sends single or ten-fold shots and plays out their results. A button sends
 * "af"; the model reads the reply, and the message bus then calls startReceiveOk, which opens the
 * ten-shot result or starts a spin. During a spin the timer moves the model's wheel index one cell
 * per step until the target is lit, then the prize flies to the centre and backToIdle gives
 * buttons, tabs and ticker back. Cell nodes, positions and rewards share one index, so they have
 * to be built together and in the same order.
 */
#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Events/BigWheelRank.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kCountFont = "buld_huangsezi.fnt";
constexpr int kTipPrice = 51274;
constexpr int kTipActivityClosed = 50651;
// The ticker's font size 12 times 1.3, a product the fit test in updatePushInfor spells out again,
// so change both together. In a view 50 high, 3 lines (46.8) fit and 4 lines (62.4) scroll.
constexpr float kLineHeight = 15.6f;
// Marks the pop action of a cell, so highlight can stop that one action and leave others on the
// cell running.
constexpr int kPopTag = 0x5750;
const engine::Color3B kBrown(47, 17, 3);
const engine::Color3B kWhite(255, 255, 255);

// The screen in the scene (one at a time: a second entry reply redraws it).
ScreenBigWheel* gOpen = nullptr;

ReturnBigWheelData* wheel() { return ReturnBigWheelData::shared(); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("bigWheel"); }
engine::Size win() { return GameLayer::instance()->winSize; }

void setBarMenu(bool on) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub || !hub->getBarMenu()) return;
    // The tabs stay off while a popup is open.
    hub->getBarMenu()->setEnabled(on && hub->isClearOnGamelayer());
}

// Prizes for which buildCells adds no details button.
bool isCurrency(int id) {
    return id == ReturnBigWheelData::kSilverThing || id == ReturnBigWheelData::kGoldThing ||
           id == ReturnBigWheelData::kJackpotThing;
}

// A static thing's small face, without level and selection.
PageOfCard* faceOf(int id) {
    return PageOfCard::create(KTStatic::getCardType(id), PageOfCard::kSmallCard, Json::Value(), false, id, false, 0,
                              PageOfCard::kNoGroup, false, false, -1, 0);
}

}  // namespace

// A count of 1 or less gives no text, and the callers then make no label. 9999 gives "x9999";
// above that the thousands are cut, not rounded, so 12999 gives "x12k".
std::string ScreenBigWheel::countText(int count) {
    if (count <= 1) return std::string();
    return count > 9999 ? TMFormat("x%ik", count / 1000) : TMFormat("x%i", count);
}

ScreenBigWheel* ScreenBigWheel::create() {
    auto* s = new ScreenBigWheel();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// The parent test matters: a screen that was created but not yet added, or was removed and is
// still held by someone, does not count as open.
ScreenBigWheel* ScreenBigWheel::openScreen() { return gOpen && gOpen->getParent() ? gOpen : nullptr; }

ScreenBigWheel::~ScreenBigWheel() {
    // A newer screen may have put itself into gOpen before this one is destroyed; its entry must
    // survive.
    if (gOpen == this) gOpen = nullptr;
}

// Lays the screen out from the top down, each part placed from the size and position of one before
// it, so the blocks cannot be swapped freely. buildCells needs wheelLayer and centrePicture, the
// first highlight needs the cells, and updatePushInfor needs the ticker's background and holder.
bool ScreenBigWheel::init() {
    if (!KTLayer::init()) return false;
    gOpen = this;
    use("TP/BW.plist");
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    _drawCurtain(false);
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w;
    const int priority = getTouchPriority();
    // Read once here; the price label and the gold checks of both shot buttons use this same
    // value.
    pricePerShot = intAt(config(), "everyTimesPrice");

    // The top: title, countdown frame, the player's gold.
    const float top = f.notice.y - f.noticeH / 2;
    auto* title = engine::Sprite::createWithSpriteFrameName("dzp_mingzi.png");
    title->setPosition(W / 2, top - title->getContentSize().height / 2);
    addChild(title, 3);
    auto* countdownFrame = engine::Sprite::createWithSpriteFrameName("dzp_daojishi.png");
    const engine::Size cf = countdownFrame->getContentSize();
    countdownFrame->setPosition(W / 2, title->getPositionY() - title->getContentSize().height / 2 - cf.height / 2);
    addChild(countdownFrame, 3);
    if (KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kBrown)) {
        gold->setName("gold");
        gold->setPosition(W / 2 - 30, countdownFrame->getPositionY() - cf.height);
        addChild(gold, 3);
    }

    // The wheel.
    wheelLayer = engine::Layer::create();
    wheelLayer->setName("wheel");
    addChild(wheelLayer, 1);
    auto* base = engine::Sprite::createWithSpriteFrameName("dzp_zhuanpandi.png");
    const engine::Size bs = base->getContentSize();
    const float topBarEdge = topBar ? topBar->getPositionY() - topBar->getContentSize().height / 2 : top;
    // The y axis points up, so the smaller value is the lower edge. The wheel hangs below the top
    // bar or below the point one frame height under the countdown, whichever is lower.
    base->setPosition(W / 2, std::min(topBarEdge, countdownFrame->getPositionY() - cf.height) - bs.height / 2);
    wheelLayer->addChild(base, 0);
    centrePicture = engine::Sprite::createWithSpriteFrameName("dzp_dajiang1.png");
    centrePicture->setPosition(base->getPosition());
    wheelLayer->addChild(centrePicture, 1);
    auto* poolFrame = engine::Sprite::createWithSpriteFrameName("dzp_damo.png");
    const engine::Size pf = poolFrame->getContentSize();
    poolFrame->setPosition(base->getPositionX(), base->getPositionY() + pf.height / 5);
    wheelLayer->addChild(poolFrame, 2);
    poolLabel =
        engine::LabelBMFont::create(TMFormat("%i", intAt(wheel()->intoWheelJson, "pool_gold")), "buld_lansezi.fnt");
    poolLabel->setName("pool");
    poolLabel->setPosition(pf.width / 2, pf.height / 2);
    poolLabel->runAction(UIFactory::createHeartBeatAnimationAction());
    poolFrame->addChild(poolLabel);
    auto* banner = engine::Sprite::createWithSpriteFrameName("dzp_chaojidajiang.png");
    banner->setPosition(poolFrame->getPositionX(),
                        poolFrame->getPositionY() + pf.height / 2 + banner->getContentSize().height / 2);
    wheelLayer->addChild(banner, 2);
    priceLabel = BoFont::createStroke(TMSafeFormat(KTStatic::shared()->getTipByID(kTipPrice), {pricePerShot}).c_str(),
                                      kFont, 10, kWhite, 1, engine::Color3B(0, 0, 0));
    priceLabel->setName("price");
    priceLabel->setPosition(poolFrame->getPositionX(), poolFrame->getPositionY() - pf.height / 2 - 8);
    wheelLayer->addChild(priceLabel, 2);
    oneShotButton = TMButton::buttonWithSpriteFrameName("dzp_kaishianniu.png", priority, this,
                                                        engine::selector(&ScreenBigWheel::startButtDown), 0.9f);
    oneShotButton->setName("oneShot");
    tenShotButton = TMButton::buttonWithSpriteFrameName("dzp_shilianfaanniu.png", priority, this,
                                                        engine::selector(&ScreenBigWheel::shilianfaButtDown), 0.9f);
    tenShotButton->setName("tenShots");
    const float buttonsY = base->getPositionY() - bs.height / 2 - oneShotButton->getContentSize().height / 2;
    oneShotButton->setPosition(W / 2 - oneShotButton->getContentSize().width / 2 - 5, buttonsY);
    tenShotButton->setPosition(W / 2 + tenShotButton->getContentSize().width / 2 + 5, buttonsY);
    wheelLayer->addChild(oneShotButton, 3);
    wheelLayer->addChild(tenShotButton, 3);

    // The ticker over the hub's bottom bar, the details button at its right end.
    tickerBackground = engine::Sprite::createWithSpriteFrameName("dzp_diwen.png");
    const engine::Size tb = tickerBackground->getContentSize();
    tickerBackground->setPosition(W / 2, f.bottom.y + f.bottomH / 2 + tb.height / 2);
    addChild(tickerBackground, 1);
    tickerHolder = engine::Layer::create();
    tickerHolder->setName("ticker");
    addChild(tickerHolder, 2);
    detailsButton = TMButton::buttonWithSpriteFrameName("dzp_chakanxiangqing.png", priority, this,
                                                        engine::selector(&ScreenBigWheel::rankButtDown), 0.9f);
    detailsButton->setName("details");
    detailsButton->setPosition(tickerBackground->getPositionX() + tb.width / 2, tickerBackground->getPositionY());
    detailsButton->runAction(UIFactory::createUpDownAnimationAction(0.5f));
    addChild(detailsButton, 3);

    buildCells();
    // A short screen draws the wheel smaller, a little higher.
    if (GameLayer::instance()->getScreenProportion() < 1.7f) {
        // The cells are children of wheelLayer and shrink with it, while flyLayer keeps its full
        // size. Positions in the two layers therefore differ, and getRewardIconFly has to convert
        // them.
        wheelLayer->setScale(0.8f);
        wheelLayer->setPositionY(wheelLayer->getPositionY() + 0.05f * wheelLayer->getContentSize().height);
    }

    flyLayer = engine::Layer::create();
    flyLayer->setName("fly");
    addChild(flyLayer, 3);
    // Lights the cell where the last spin stopped, without the pop. It has to follow buildCells,
    // which fills the cells and brings the index into their range.
    highlight(wheel()->get_wheelIndex(), false);
    updatePushInfor();

    countdownLabel = engine::LabelTTF::create("", kFont, 18);
    countdownLabel->setName("countdown");
    countdownLabel->setPosition(countdownFrame->getPosition());
    addChild(countdownLabel, 3);
    // Called directly as well, because the timer's first call comes a second later and the label
    // would stay empty until then.
    updateCountDownTime();
    schedule(engine::selector(&ScreenBigWheel::updateCountDownTime), 1.0f);
    return true;
}

// Pairs reward k with position k and stops at the end of the shorter list, so a surplus reward or
// position is not drawn. The faces go to cells in that order, which is what lets targetCell and
// the wheel index address all of them alike.
void ScreenBigWheel::buildCells() {
    cells.clear();
    cellPositions = getWheelCellPosJson();
    const Json::Value& shown = member(config(), "bigWheelShowReward");
    cellRewards = shown.isArray() ? shown : Json::Value(Json::arrayValue);
    const int n = std::min(kt::json::size(cellRewards), kt::json::size(cellPositions));
    for (int k = 0; k < n; ++k) {
        const Json::Value& reward = element(cellRewards, k);
        const int id = kt::json::toInt(element(reward, 0));
        const int count = kt::json::toInt(element(reward, 1));
        const engine::Vec2 at(static_cast<float>(kt::json::toDouble(element(element(cellPositions, k), 0))),
                              static_cast<float>(kt::json::toDouble(element(element(cellPositions, k), 1))));
        PageOfCard* face = faceOf(id);
        // A thing without a face still gets an empty card: skipping it would shift the later cells
        // against their rewards, and the light would stop on the wrong prize.
        if (!face) face = PageOfCard::createEmptyCard(4);
        face->setPosition(at);
        face->setTag(k);
        wheelLayer->addChild(face, 4);
        cells.push_back(face);
        const engine::Size s = face->getContentSize();
        if (!isCurrency(id)) {
            // A button without a picture, laid over the face to take the tap. Its tag is the thing
            // id, which itemClicked hands to the detail screen; the face below is tagged with the
            // cell number instead.
            TMButton* info = TMButton::buttonWithSize(s, getTouchPriority(), this,
                                                      engine::selector(&ScreenBigWheel::itemClicked), 0.9f);
            info->setName("info" + std::to_string(k));
            info->setTag(id);
            info->setPosition(at);
            wheelLayer->addChild(info, 5);
        }
        const std::string text = countText(count);
        if (!text.empty()) {
            auto* label = engine::LabelBMFont::create(text, kCountFont);
            label->setName("count" + std::to_string(k));
            label->setPosition(at.x, at.y - 0.35f * s.height);
            wheelLayer->addChild(label, 6);
        }
    }
    // A position the wheel kept from a longer table starts again at the first cell.
    if (wheel()->get_wheelIndex() < 0 || wheel()->get_wheelIndex() >= cellCount()) wheel()->set_wheelIndex(0);
}

Json::Value ScreenBigWheel::getWheelCellPosJson() const {
    const engine::Size card = engine::Sprite::sizeOfName("cardBgSmall.png");
    const engine::Size c = centrePicture ? centrePicture->getContentSize() : engine::Size();
    const float yc = centrePicture ? centrePicture->getPositionY() : 0;
    Json::Value out(Json::arrayValue);
    for (const Json::Value& place : KTStatic::shared()->getGameBaseJson("bigWheelCell")) {
        const double column = kt::json::toDouble(element(place, 0));
        const double row = kt::json::toDouble(element(place, 1));
        Json::Value at(Json::arrayValue);
        at.append(column * 1.3 * card.width - 0.1 * c.width);
        at.append(yc + 0.2 * c.height + row * 1.25 * card.height);
        out.append(at);
    }
    return out;
}

// Each registration here has its counterpart in onExit; a new observer needs both. The ticker's
// one is also taken off by startButtDown and put back by backToIdle.
void ScreenBigWheel::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kWheelShotRead, this, &ScreenBigWheel::startReceiveOk);
    bus->registerObserver(kt::msg::kWheelPoolChanged, this, &ScreenBigWheel::updatePoolGold);
    bus->registerObserver(kt::msg::kWheelTickerChanged, this, &ScreenBigWheel::updatePushInfor);
    bus->registerObserver(kt::msg::kActivityClosed, this, &ScreenBigWheel::activityFinished);
}

void ScreenBigWheel::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kWheelShotRead, this, &ScreenBigWheel::startReceiveOk);
    bus->unregisterObserver(kt::msg::kWheelPoolChanged, this, &ScreenBigWheel::updatePoolGold);
    bus->unregisterObserver(kt::msg::kWheelTickerChanged, this, &ScreenBigWheel::updatePushInfor);
    TMSound::shared()->stopAllEffects();
    bus->unregisterObserver(kt::msg::kActivityClosed, this, &ScreenBigWheel::activityFinished);
    // Closed in the middle of a spin: the hub's tabs would otherwise stay off for the run.
    if (spinning) {
        spinning = false;
        unschedule(engine::selector(&ScreenBigWheel::wheelRunning));
        setBarMenu(true);
    }
    KTLayer::onExit();
}

void ScreenBigWheel::scrollViewDidScroll(MyScrollView*) { engine::log("ScreenBigWheel: the ticker scrolled"); }

// ---- shots ------------------------------------------------------------------------------------

void ScreenBigWheel::startButtDown(engine::Object*) {
    if (eventOver()) {
        MyMessageNotice::openMessageNotice("活动结束!", 0);
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(3, pricePerShot)) return;
    // The ticker stands still while the wheel spins.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kWheelTickerChanged, this,
                                                   &ScreenBigWheel::updatePushInfor);
    KTStatic::onEvent("大转盘单次开始", {{"单次开始", ""}});
    KTServerProtocol::sendProtocol_af(0);
}

void ScreenBigWheel::shilianfaButtDown(engine::Object*) {
    if (eventOver()) {
        MyMessageNotice::openMessageNotice("活动结束", 0);
        return;
    }
    // The check covers the full ten shots: at a price of 50 it asks for 500. The clamped product
    // keeps a huge table price from overflowing into a small or negative sum.
    if (!NotEnoughLayer::openNotEnougnNotice(3, kt::clamped::mul(10, pricePerShot))) return;
    KTStatic::onEvent("大转盘十连发开始", {{"十连发开始", ""}});
    KTServerProtocol::sendProtocol_af(1);
}

void ScreenBigWheel::rankButtDown(engine::Object*) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    if (BigWheelRank* rank = BigWheelRank::create()) hub->addGameLayerChild(rank);
}

void ScreenBigWheel::itemClicked(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    ScreenUI* hub = ScreenUI::existing();
    if (!node || !hub) return;
    const int id = node->getTag();
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(id), id);
    hub->addScreenUiChild(detail);
}

// Handles the reply to either kind of shot. A non-zero shot_state means ten shots: their rewards
// go to a result screen, and the wheel, its index and the buttons stay as they are. Zero means a
// single shot, which locks buttons and tabs and spins to the won cell.
void ScreenBigWheel::startReceiveOk(engine::Object*) {
    ReturnBigWheelData* model = wheel();
    if (intAt(model->intoWheelJson, "shot_state") != 0) {
        tenShotRewards = model->getTenShotRewards();
        ScreenUI* hub = ScreenUI::existing();
        if (tenShotRewards.empty() || !hub) return;
        ScreenGunKingTenShotResult* result = ScreenGunKingTenShotResult::create();
        if (!result) return;
        hub->addGameLayerChild(result);
        result->initWithJson(tenShotRewards);
        return;
    }
    setButtonsOn(false);
    setBarMenu(false);
    spinning = true;
    targetCell = model->getRewardWheelCellIndex();
    // A copy, because the ticks move the model's index while the number of steps depends on where
    // the spin began.
    startCell = model->get_wheelIndex();
    // Without a matching cell there is nothing to spin to. backToIdle at once undoes the lock set
    // just above; otherwise the buttons would stay off, as no tick would ever reach the end.
    if (targetCell < 0 || targetCell >= cellCount()) {
        targetCell = -1;
        backToIdle();
        return;
    }
    stepsToRun = getNeedStepsToNext(startCell, targetCell);
    stepsDone = 0;
    tickInterval = 0.6f / kFactor;
    schedule(engine::selector(&ScreenBigWheel::wheelRunning), tickInterval);
}

// Counts the forward steps from one cell to another with three full laps added, so the spin ends
// exactly on the target. With 12 cells, 2 to 5 takes 3 + 36 = 39 steps, and 5 to 2 takes -3 + 48 =
// 45, which is 9 forward plus three laps. The same cell takes 36.
int ScreenBigWheel::getNeedStepsToNext(int from, int to, int n) {
    const int laps = kt::clamped::mul(3, n);
    if (from < to) return kt::clamped::add(to - from, laps);
    if (to < from) return kt::clamped::add(kt::clamped::sub(to, from), kt::clamped::mul(4, n));
    return laps;
}

void ScreenBigWheel::rescheduleSpin(float interval) {
    tickInterval = interval;
    unschedule(engine::selector(&ScreenBigWheel::wheelRunning));
    schedule(engine::selector(&ScreenBigWheel::wheelRunning), tickInterval);
}

// One tick moves the light one cell; the step number sets the pace. In a run of 39 steps the
// interval, before division by kFactor, is 0.6 at the start, 0.4 from tick 3, 0.08 from tick 6,
// 0.4 again from tick 35 and 0.6 from tick 38. Tick 39 makes the last move and ends the timer.
void ScreenBigWheel::wheelRunning(float) {
    const int n = ++stepsDone;
    if (n == 3) {
        rescheduleSpin(0.4f / kFactor);
    } else if (n == 6) {
        rescheduleSpin(static_cast<float>(0.08 / static_cast<double>(kFactor)));
    } else if (n == stepsToRun - 4) {
        rescheduleSpin(0.4f / kFactor);
    } else if (n == stepsToRun - 1) {
        rescheduleSpin(0.6f / kFactor);
    } else if (n >= stepsToRun) {
        updatePoolGold();
        // The short pause lets the last cell's pop play before the prize takes off. This chain is
        // what leads to backToIdle after a spin, so cutting it would leave the buttons locked.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f),
             engine::CallFunc::create(this, engine::selector(&ScreenBigWheel::getRewardIconFly))}));
        unschedule(engine::selector(&ScreenBigWheel::wheelRunning));
    }
    // An earlier branch can take the last step: with stepsToRun 3, tick 3 only changes the pace
    // and the end is noticed on tick 4. That extra tick must not move the light past the target.
    if (n > stepsToRun) return;
    const int next = wheel()->get_wheelIndex() + 1;
    // The index lives in the model, so the next spin, or a screen opened later, goes on from the
    // cell reached here. On a wheel of 12, cell 11 is followed by 0.
    wheel()->set_wheelIndex(next >= cellCount() ? 0 : next);
    highlight(wheel()->get_wheelIndex(), true);
}

void ScreenBigWheel::highlight(int cell, bool pop) {
    // Only the cell lit before and the one lit now change: a step costs the same on any wheel.
    if (shownCell >= 0 && shownCell < cellCount() && shownCell != cell) {
        PageOfCard* before = cells[static_cast<size_t>(shownCell)];
        if (before->selectionFrame) before->selectionFrame->setVisible(false);
    }
    // Cleared before the range check, so a cell outside the wheel leaves none marked as lit.
    shownCell = -1;
    if (cell < 0 || cell >= cellCount()) return;
    shownCell = cell;
    PageOfCard* face = cells[static_cast<size_t>(cell)];
    if (face->selectionFrame) face->selectionFrame->setVisible(true);
    if (!pop) return;
    // If the light returns to a cell within the 0.3 seconds of its last pop, two scalings would
    // work on the same face; the old one ends first.
    face->stopActionByTag(kPopTag);
    engine::Action* popIn =
        engine::Sequence::create({engine::ScaleTo::create(0, 1.2f), engine::ScaleTo::create(0.3f, 1.0f)});
    popIn->setTag(kPopTag);
    face->runAction(popIn);
}

// Flies a copy of the won card from its cell to the centre of the wheel; the cell itself stays in
// place. The copy of the previous shot, hidden but still a child, is removed first. Every way out
// leads to showOneShotResult, at once when there is no cell or face to fly, because that call
// unlocks the screen.
void ScreenBigWheel::getRewardIconFly() {
    flyLayer->removeAllChildrenWithCleanup(true);
    if (targetCell < 0 || targetCell >= cellCount()) {
        showOneShotResult();
        return;
    }
    const Json::Value& reward = element(cellRewards, targetCell);
    const int id = kt::json::toInt(element(reward, 0));
    PageOfCard* face = faceOf(id);
    if (!face) {
        showOneShotResult();
        return;
    }
    face->setName("flying");
    PageOfCard* cell = cells[static_cast<size_t>(targetCell)];
    face->setPosition(flyLayer->convertToNodeSpace(wheelLayer->convertToWorldSpace(cell->getPosition())));
    const std::string text = countText(kt::json::toInt(element(reward, 1)));
    if (!text.empty()) {
        auto* label = engine::LabelBMFont::create(text, kCountFont);
        label->setName("count");
        label->setPosition(0, -0.35f * face->getContentSize().height);
        face->addChild(label, 5);
    }
    flyLayer->addChild(face);
    const engine::Vec2 centre =
        flyLayer->convertToNodeSpace(wheelLayer->convertToWorldSpace(centrePicture->getPosition()));
    // The card turns four full times (1440 degrees) on its way and so arrives upright. The steps
    // add up to 0.32 + 0.12 + 0.19 + 0.2 + 0.4 = 1.23 seconds, and the buttons come back after
    // that.
    face->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.32f, centre), engine::RotateBy::create(0.32f, -1440)}),
         engine::ScaleTo::create(0.12f, 1.25f), engine::ScaleTo::create(0.19f, 1.0f), engine::DelayTime::create(0.2f),
         engine::Hide::create(), engine::DelayTime::create(0.4f),
         engine::CallFunc::create(this, engine::selector(&ScreenBigWheel::showOneShotResult))}));
}

void ScreenBigWheel::showOneShotResult() { backToIdle(); }

void ScreenBigWheel::backToIdle() {
    spinning = false;
    setButtonsOn(true);
    setBarMenu(true);
    // Pushes that came while the ticker was detached were not drawn, so it is rebuilt from the
    // model's current lines.
    updatePushInfor();
    // The ticker follows the pushes again, once: a shot not started by the button never
    // stopped it, and a screen off the stage must leave no observer behind.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kWheelTickerChanged, this, &ScreenBigWheel::updatePushInfor);
    if (isRunning()) bus->registerObserver(kt::msg::kWheelTickerChanged, this, &ScreenBigWheel::updatePushInfor);
}

void ScreenBigWheel::setButtonsOn(bool on) {
    for (TMButton* b : {oneShotButton, tenShotButton, detailsButton}) {
        b->setGrayScale(!on, true);
        b->setTouchEnabled(on);
    }
}

// ---- what the screen shows --------------------------------------------------------------------

void ScreenBigWheel::updatePoolGold(engine::Object*) {
    if (poolLabel) poolLabel->setString(TMFormat("%i", intAt(wheel()->intoWheelJson, "pool_gold")));
}

void ScreenBigWheel::updateCountDownTime(float) {
    // Worked out anew from the end time at each call instead of counted down, so late or missed
    // ticks do not add up to an error.
    secondsLeft = ReturnBaseData::instance()->getCountDownSeconds(intAt(wheel()->intoWheelJson, "end"));
    if (!countdownLabel) return;
    countdownLabel->setString(eventOver() ? "活动结束"
                                          : TMStringFromSecondsClockStyle(static_cast<unsigned int>(secondsLeft)));
}

// Renews the two labels alone; cells, light and ticker are left as they are.
void ScreenBigWheel::refreshState() {
    updateCountDownTime();
    updatePoolGold();
}

// Throws the old scroll view away and builds a new one from the model's lines, so the scroll
// position starts over with each call. tickerLines is a copy taken before the loop, since pushCell
// looks its line up there by index.
void ScreenBigWheel::updatePushInfor(engine::Object*) {
    if (!tickerHolder) return;
    tickerHolder->removeAllChildrenWithCleanup(true);
    // The holder owned the view, so the pointer is dead after the removal and must not be kept.
    tickerView = nullptr;
    const Json::Value& lines = wheel()->pushLines;
    tickerLines = lines.isArray() ? lines : Json::Value(Json::arrayValue);
    const engine::Size bg = tickerBackground->getContentSize();
    const int count = kt::json::size(tickerLines);
    tickerView = MyScrollView::create(engine::Size(win().width, bg.height / 2), nullptr);
    tickerView->setName("tickerView");
    tickerView->setContentOffset({0, 0}, false);
    tickerView->setPosition(0, tickerBackground->getPositionY() - bg.height / 4);
    tickerView->scrollAxis = MyScrollView::kAxisVertical;
    tickerView->layoutSign = 1;
    tickerView->setSwallowsTouches(false);
    tickerView->itemExtent = kLineHeight;
    tickerView->itemTotal = count;
    tickerView->delegate = this;
    // All lines fit: nothing to scroll.
    if (static_cast<float>(count) * 12 * 1.3f < bg.height / 2) tickerView->setTouchEnabled(false);
    for (int j = count - 1; j >= 0; --j) {
        engine::Node* line = pushCell(j);
        line->setPosition(45, static_cast<float>(count - j - 1) * kLineHeight);
        tickerView->addChild(line, 0, j);
    }
    tickerHolder->addChild(tickerView);
}

// The first text is the parent of the second, so the caller places one node per line. The second
// starts at a fixed 120 from the left, which keeps that column straight whatever the length of the
// first.
engine::Node* ScreenBigWheel::pushCell(int j) {
    const Json::Value& line = element(tickerLines, j);
    engine::LabelTTF* tag = BoFont::create(kt::json::toString(element(line, 0)).c_str(), kFont, 12, kWhite);
    tag->setName("line" + std::to_string(j));
    tag->setAnchorPoint({0, 0.5f});
    engine::LabelTTF* text = BoFont::create(kt::json::toString(element(line, 1)).c_str(), kFont, 12, kWhite);
    text->setName("text");
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(120, tag->getContentSize().height / 2);
    tag->addChild(text);
    return tag;
}

void ScreenBigWheel::activityFinished(engine::Object* ended) {
    auto* node = dynamic_cast<engine::Node*>(ended);
    // The message goes out for any activity and carries its id as the node's tag; the others must
    // not close this screen.
    if (!node || node->getTag() != ReturnBigWheelData::kActivity) return;
    // onClose may take the screen off its parent and with it the last reference; this one keeps
    // the object alive until the method returns.
    const engine::RefPtr<ScreenBigWheel> self(this);
    MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(kTipActivityClosed).c_str(), nullptr, "sure",
                                 nullptr);
    onClose();
}
