/*
 * Runs a slot machine on which the player bets gold for a win of up to five digits. A press on the
 * play button checks the tries left and the gold, then only sends a request; the round itself
 * starts when the result message arrives. One reel then visits the five digit places from the
 * units leftwards, calling back after each stop, and the coins and the win banner follow. The busy
 * flag spans the whole round: while it is set, further plays, top-ups and closing are refused, and
 * it is cleared only once the banner has left.
 */
#include "Classes/UI/ScreenUI/Events/ScreenZCMLayer.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMRollingLayer.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kDigitFont = "shihongsedazi.fnt";
constexpr int kCoinsPerDrop = 10;
const engine::Color3B kBlack(0, 0, 0);

ReturnZhaoCaiMaoData* cat() { return ReturnZhaoCaiMaoData::instance(); }

// Does nothing when the hub or its bar menu does not exist, so it can be called at any stage of
// the screen's life.
void setBottomMenu(bool on) {
    ScreenUI* hub = ScreenUI::existing();
    if (hub && hub->getBarMenu()) hub->getBarMenu()->setEnabled(on);
}

}  // namespace

// The content is built only after init has succeeded. The result is autoreleased, so a caller must
// add it to a parent or retain it to keep it.
ScreenZCMLayer* ScreenZCMLayer::create() {
    auto* s = new ScreenZCMLayer();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->initLayer();
    s->autorelease();
    return s;
}

bool ScreenZCMLayer::init() { return KTLayer::init(); }

// The table has one row per play, so the tries are its rows minus the plays made: 8 rows and 3
// plays leave 5. The clamp gives 0, not a negative count, should the plays exceed the rows.
int ScreenZCMLayer::triesLeft() {
    return std::max(0, kt::json::size(KTStatic::shared()->getMaoJson()) - cat()->timesPlayed);
}

// The count of plays made is also the zero-based row of the next one: after 3 plays, row 3 prices
// the fourth. The early return keeps that index from running past the last row.
std::string ScreenZCMLayer::priceText() {
    if (triesLeft() < 1) return "0";
    return kt::json::stringAt(kt::json::element(KTStatic::shared()->getMaoJson(), cat()->timesPlayed), "level");
}

void ScreenZCMLayer::initLayer() {
    // The sheets come first because the sprites below are looked up by frame name.
    for (const char* sheet : {"TP/ZhaoCaiMao.plist", "TP/XinShouLiBao.plist", "TP/GGK.plist", "TP/SC.plist"})
        use(sheet);
    wonAmount = 0;
    step = 0;
    busy = false;
    const Frame f = frame();
    const float W = f.w, H = f.h;
    const int priority = getTouchPriority();
    // At depth 10 the coins fall in front of the machine (3) but behind the win banner (98).
    coinLayer = KTCoinRain::create(kCoinsPerDrop);
    coinLayer->setName("coins");
    addChild(coinLayer, 10);

    auto* bg = engine::Sprite::createWithSpriteFrameName("xslb_bg.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 0));
    bg->setPosition(W / 2, 0);
    addChild(bg);
    auto* top = engine::Sprite::createWithSpriteFrameName("bgTop.png");
    top->setPosition(W / 2, 0.85f * H);
    addChild(top, 1);
    auto* icon = engine::Sprite::createWithSpriteFrameName("iconTop.png");
    icon->setPosition(W / 2, 0.87f * H);
    addChild(icon, 1);
    auto* stageCloth = engine::Sprite::createWithSpriteFrameName("cj_mubutai.png");
    stageCloth->setPosition(0.5f * top->getContentSize().width, 0.6f * top->getContentSize().height);
    // The negative depth draws the cloth behind its own parent.
    top->addChild(stageCloth, -1);

    closeBtn = TMButton::buttonWithSpriteFrameName("backButt.png", priority, this,
                                                   engine::selector(&ScreenZCMLayer::closeFromButton), 0.9f);
    closeBtn->setName("back");
    closeBtn->setAnchorPoint(engine::Vec2(1, 1));
    closeBtn->setPosition(W, f.notice.y - f.noticeH / 2);
    addChild(closeBtn, 5);

    // The picture is picked once, while the screen is built: a player without any top-up gets the
    // first-time button.
    const bool firstTopUp = ReturnBaseData::instance()->getRechargeTimes() < 1;
    rechargeButton =
        TMButton::buttonWithSpriteFrameName(firstTopUp ? "shouchongButt.png" : "sc_chongzhianniu.png", priority, this,
                                            engine::selector(&ScreenZCMLayer::rechargeClicked), 0.9f);
    rechargeButton->setName("topUp");
    rechargeButton->setPosition(0.85f * top->getContentSize().width, 0.5f * top->getContentSize().height);
    rechargeButton->runAction(UIFactory::createHeartBeatAnimationAction());
    top->addChild(rechargeButton, 2);

    // The animation is optional: if it cannot be created, the screen is built without it.
    if (BoFlash* idle = BoFlash::create("miaomiaoshen")) {
        idle->setPosition(W / 2.4f, H / 2);
        idle->setScale(1.1f);
        idle->playTo("play");
        addChild(idle, 2);
    }

    countdownLabel = engine::LabelTTF::create(TMStringFromSecondsClockStyle(cat()->secondsToEnd()), kFont, 12);
    countdownLabel->setName("countdown");
    countdownLabel->setColor(kBlack);
    countdownLabel->setPosition(W / 2, H / 2 + 125);
    addChild(countdownLabel, 3);
    schedule(engine::selector(&ScreenZCMLayer::_onTimer), 1.0f);

    // The rules.
    auto* rules = engine::Sprite::createWithSpriteFrameName("shuomingdi.png");
    const engine::Size rs = rules->getContentSize();
    rules->setPosition(0.75f * W, 0.65f * H);
    addChild(rules, 2);
    auto* rulesTitle = engine::LabelTTF::create(KTStatic::shared()->getTipByID(50425), kFont, 12);
    rulesTitle->setPosition(rs.width / 2, 0.9f * rs.height);
    rules->addChild(rulesTitle);
    std::vector<std::string> values;
    for (int v : cat()->introValues) values.push_back(std::to_string(v));
    auto* rulesText =
        engine::LabelTTF::create(TMStringFromFormat(KTStatic::shared()->getTipByID(50426), values), kFont, 12,
                                 engine::Size(rs.width / 2, 0.6f * rs.height), engine::TextHAlignment::Left);
    rulesText->setName("rules");
    rulesText->setPosition(rs.width / 2, 0.45f * rs.height);
    rules->addChild(rulesText);

    // The slot machine.
    auto* base = engine::Sprite::createWithSpriteFrameName("laohujibottom.png");
    base->setPosition(W / 1.9f, H / 2.5f);
    base->setScale(1.1f);
    addChild(base, 3);
    const engine::Size bs = base->getContentSize();
    panel = engine::Sprite::createWithSpriteFrameName("shuzidi.png");
    panel->setPosition(bs.width / 2, 0.7f * bs.height);
    base->addChild(panel, 1);
    const engine::Size ps = panel->getContentSize();
    // A seventh of the panel fits five digits with half a digit between neighbours. For a panel
    // 210 wide a digit is 30, and the centres from label 0 on lie at 195, 150, 105, 60 and 15.
    digitWidth = ps.width / 7;

    playButton = TMButton::buttonWithSpriteFrameName("shengyucishu.png", priority, this,
                                                     engine::selector(&ScreenZCMLayer::buttonDown), 0.9f);
    playButton->setName("play");
    playButton->setPosition(bs.width / 2, 0.3f * bs.height);
    playButton->runAction(UIFactory::createHeartBeatAnimationAction());
    base->addChild(playButton, 2);
    triesLabel = engine::LabelTTF::create(std::to_string(triesLeft()), kFont, 20);
    triesLabel->setName("tries");
    triesLabel->setColor(kBlack);
    triesLabel->setPosition(playButton->getContentSize().width / 2, playButton->getContentSize().height / 2);
    playButton->addChild(triesLabel, 1);

    auto* bet = engine::LabelTTF::create("Bet", kFont, 11);
    bet->setPosition(0.2f * bs.width, 0.12f * bs.height);
    base->addChild(bet, 2);
    auto* betGold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    betGold->setPosition(0.3f * bs.width, 0.12f * bs.height);
    base->addChild(betGold, 2);
    priceLabel = engine::LabelTTF::create(priceText(), kFont, 11);
    priceLabel->setName("price");
    priceLabel->setPosition(0.4f * bs.width, 0.12f * bs.height);
    base->addChild(priceLabel, 2);

    auto* owned = engine::Sprite::createWithSpriteFrameName("dangqianyongyou.png");
    owned->setPosition(0.6f * bs.width, 0.12f * bs.height);
    base->addChild(owned, 2);
    auto* ownedGold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    ownedGold->setPosition(0.72f * bs.width, 0.12f * bs.height);
    base->addChild(ownedGold, 2);
    goldLabel = engine::LabelTTF::create(std::to_string(ReturnBaseData::instance()->getGold()), kFont, 12);
    goldLabel->setName("gold");
    goldLabel->setPosition(0.82f * bs.width, 0.12f * bs.height);
    base->addChild(goldLabel, 2);

    // Five digits, label 0 the rightmost (the units).
    for (int i = 0; i < kSteps; ++i) {
        auto* digit = engine::LabelBMFont::create("9", kDigitFont);
        digit->setScale(1.5f);
        digit->setTag(i + 1);
        digit->setName("digit" + std::to_string(i));
        digit->setPosition(ps.width / 2 + 3 * digitWidth - 1.5f * digitWidth * static_cast<float>(i), ps.height / 2);
        panel->addChild(digit, 1);
        digits[i] = digit;
    }
    reel = TMRollingLayer::rollingLayerWithSize(engine::Size(digitWidth, 0.8f * ps.height), 0.8f * ps.height, 9);
    reel->setName("reel");
    reel->setVisible(false);
    // Each stop of the reel calls showResult again, which is what carries the round from one digit
    // to the next.
    reel->setCallback(this, engine::selector(&ScreenZCMLayer::showResult));
    for (int d = 0; d <= 9; ++d) {
        auto* n = engine::LabelBMFont::create(std::to_string(d), kDigitFont);
        n->setScale(1.5f);
        // The tag equals the digit shown, so showResult can pass a digit straight to rollToTag.
        n->setTag(d);
        reel->addRollingNode(n);
    }
    panel->addChild(reel, 2);
}

// Observers live from enter to exit; each registration here needs its matching removal in onExit,
// or the bus would keep a pointer to a screen that has gone.
void ScreenZCMLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kLuckyCatPlayed, this, &ScreenZCMLayer::rewardShow);
    bus->registerObserver(kt::msg::kActivityClosed, this, &ScreenZCMLayer::activityFinished);
}

void ScreenZCMLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kLuckyCatPlayed, this, &ScreenZCMLayer::rewardShow);
    bus->unregisterObserver(kt::msg::kActivityClosed, this, &ScreenZCMLayer::activityFinished);
    // The coins leave the world and the village gets its ground and gravity back.
    if (coinLayer) coinLayer->stop();
    // Leaving in the middle of a round would otherwise keep the bottom menu disabled, as resetNum
    // may not get to run.
    if (busy) setBottomMenu(true);
    KTLayer::onExit();
}

void ScreenZCMLayer::onClose() {
    // A request made during a round is dropped, not kept for later.
    if (busy) return;
    KTLayer::onClose();
}

// The time is read afresh from the event data on each tick instead of being counted down here, so
// late ticks add up to no error.
void ScreenZCMLayer::_onTimer(float) {
    countdownLabel->setString(TMStringFromSecondsClockStyle(cat()->secondsToEnd()));
}

void ScreenZCMLayer::rechargeClicked(engine::Object*) {
    if (busy) return;
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

void ScreenZCMLayer::activityFinished(engine::Object* ended) {
    auto* node = dynamic_cast<engine::Node*>(ended);
    // The message is posted for other activities too; the tag of the node sent with it tells which
    // one ended. A null or foreign object fails the cast and is ignored.
    if (!node || node->getTag() != kActivity) return;
    // Closing may release the last reference to this layer, so this one keeps it alive until the
    // method returns.
    const engine::RefPtr<ScreenZCMLayer> self(this);
    MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50651).c_str(), nullptr, "sure", nullptr);
    onClose();
}

void ScreenZCMLayer::buttonDown(engine::Object*) {
    if (busy) return;
    if (triesLeft() < 1) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50407).c_str(), 0);
        return;
    }
    // A false result means the price cannot be paid, and nothing is sent.
    if (!NotEnoughLayer::openNotEnougnNotice(3, kt::json::textToInt(Json::Value(priceText())))) return;
    KTServerProtocol::sendProtocol_ks();
}

// Starts the round. The amount and its digits are copied into members, so the reel and the banner
// work from the same result throughout. A second message during a round is ignored.
void ScreenZCMLayer::rewardShow(engine::Object*) {
    if (busy) return;
    wonAmount = cat()->wonAmount;
    bits = ReturnZhaoCaiMaoData::makeBits(wonAmount);
    // Must be set before showResult is called, which returns at once when no round is running.
    busy = true;
    stopOrder.clear();
    setBottomMenu(false);
    step = 0;
    showResult();
}

// Serves both as the start of the round and as the reel's callback, so it runs six times: steps 0
// to 4 each send the reel to a digit, and step 5 ends the round. With bits 8, 8, 3, 0, 0 the panel
// finishes as 00388.
void ScreenZCMLayer::showResult() {
    if (!busy) return;
    // On every call but the first, the digit before the current step has just stopped; a full
    // round records 0, 1, 2, 3, 4.
    if (step > 0) stopOrder.push_back(step - 1);
    if (step < kSteps) {
        const int k = step;
        digits[k]->setVisible(false);
        // The reel is about to leave the previous place, so the label there takes its final value
        // and is shown again.
        if (k > 0) {
            digits[k - 1]->setString(std::to_string(bits[k - 1]));
            digits[k - 1]->setVisible(true);
        }
        // Half the reel's size is taken off to centre it over the hidden digit.
        reel->setPosition(digits[k]->getPositionX() - reel->getContentSize().width / 2,
                          digits[k]->getPositionY() - reel->getContentSize().height / 2);
        reel->setVisible(true);
        // Advanced before the roll starts, so the callback finds the next step however soon it
        // comes.
        ++step;
        reel->rollToTag(bits[k], k == 0 ? 3 : 2);
        return;
    }
    // The last digit has no following roll to reveal it, so that is done here.
    digits[kSteps - 1]->setString(std::to_string(bits[kSteps - 1]));
    digits[kSteps - 1]->setVisible(true);
    reel->setVisible(false);
    step = 0;
    _playRewardAnimation();
}

void ScreenZCMLayer::_playRewardAnimation() {
    coinLayer->start();
    TMSound::shared()->playEffect("sound/otherSound/os_21.mp3");
    // The new balance is stored and announced only after the last digit has stopped, so it does
    // not give the result away while the reel is turning.
    ReturnBaseData::instance()->setGold(cat()->gold);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    const Frame f = frame();
    auto* sign = engine::Sprite::createWithSpriteFrameName("ggk_zhongjiang.png");
    sign->setName("banner");
    sign->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size ss = sign->getContentSize();
    auto* amount = engine::LabelTTF::create(std::to_string(wonAmount), kFont, 50);
    amount->setName("amount");
    amount->setPosition(ss.width / 1.8f, 42);
    sign->addChild(amount);
    // The anchor is the top edge, so the banner starts just above the screen. With a height of 100
    // on a screen of 480, its top goes from 580 down to 490, rests there for 3 seconds and rises
    // to 590, out of sight again.
    sign->setPosition(f.w / 2, f.h + ss.height);
    addChild(sign, 98);
    banner = sign;
    sign->runAction(engine::Sequence::create(
        {engine::EaseBounceOut(engine::MoveBy::create(0.5f, engine::Vec2(0, -(ss.height - 10)))),
         engine::DelayTime::create(3), engine::MoveBy::create(0.5f, engine::Vec2(0, ss.height)),
         engine::CallFuncN::create(this, engine::selector(&ScreenZCMLayer::bannerGone))}));
}

void ScreenZCMLayer::bannerGone(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    // The pointer is cleared along with the node, as the parent's reference was what kept the
    // banner alive.
    banner = nullptr;
    resetNum();
}

// Ends the round: the labels take the new tries, price and gold, and only then are the menu and
// the buttons released.
void ScreenZCMLayer::resetNum() {
    for (engine::LabelBMFont* d : digits) d->setString("9");
    triesLabel->setString(std::to_string(triesLeft()));
    priceLabel->setString(priceText());
    goldLabel->setString(std::to_string(cat()->gold));
    setBottomMenu(true);
    busy = false;
}
