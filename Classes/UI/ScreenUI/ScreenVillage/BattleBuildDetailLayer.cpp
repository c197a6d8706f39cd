/*
 * Draws one battle building's detail screen from the player's record and the building's level row,
 * and sells its four bonus modes. Everything that changes with the bonus hangs under one content
 * node, which is emptied and rebuilt on each redraw. A tapped mode button stores a price and opens
 * an alert; confirming it checks the price and sends the request. The reply message, or the end of
 * the countdown, leads back to the redraw, which reads the record afresh. The screen listens for
 * replies only between onEnter and onExit.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/BattleBuildDetailLayer.h"

#include <json/json.h>

#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildDetailTopBar.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// Button centres as fractions of the effect background's size, indexed by mode minus 1. They climb
// in a zigzag: mode 1 sits right at 0.2 of the height, mode 2 left at 0.4.
constexpr float kXFactors[4] = {0.66f, 0.33f, 0.66f, 0.33f};
constexpr float kYFactors[4] = {0.2f, 0.4f, 0.6f, 0.8f};

int effectAt(const Json::Value& row, int i) {
    return kt::json::toInt(kt::json::element(kt::json::member(row, "effect"), i));
}
// The "rate" array mixes two things here: entries 0, 2, 4 and 6 are the prices of modes 1 to 4,
// and entry 1 is the bonus duration in milliseconds.
int rateAt(const Json::Value& row, int i) {
    return kt::json::toInt(kt::json::element(kt::json::member(row, "rate"), i));
}

}  // namespace

BattleBuildDetailLayer* BattleBuildDetailLayer::create() {
    return engine::createAutoreleased<BattleBuildDetailLayer>();
}

bool BattleBuildDetailLayer::init() { return engine::Layer::init(); }

int BattleBuildDetailLayer::getBuffByMode(int mode) {
    switch (mode) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 125;
    case 4: return 150;
    default: return 0;
    }
}

// A type without its own case gets the general tip 50242, so a new battle building needs a case
// here to have its own wording.
int BattleBuildDetailLayer::offerTip(int type) {
    switch (type) {
    case 92201: return 50243;
    case 92202: return 50244;
    case 92203: return 50818;
    case 92210: return 50245;
    case 92211: return 50246;
    case 92212: return 50247;
    default: return 50242;
    }
}

// The base is the first non-zero entry among "effect" 0 to 3; its sign is dropped, so a reduction
// also reads as a positive percent. Base -20 in mode 3 gives 125 * 20 = 2500 hundredths, shown as
// "25%"; base 5 in mode 1 gives 250, shown as "2.5%". All four zero gives "0%".
std::string BattleBuildDetailLayer::offerPercent(const Json::Value& row, int mode) {
    long long base = effectAt(row, 0);
    if (base == 0) base = effectAt(row, 1);
    if (base == 0) base = effectAt(row, 2);
    if (base == 0) base = effectAt(row, 3);
    const long long hundredths = static_cast<long long>(getBuffByMode(mode)) * std::llabs(base);
    return TMFormat("%g%%", static_cast<double>(hundredths) / 100.0);
}

void BattleBuildDetailLayer::initWithPosition(int position) {
    // Both sheets are requested before any sprite below is made from a frame name.
    use("TP/BattleDetail.plist");
    use("TP/ANM.plist");
    position_ = position;
    setTouchEnabled(true);
    const Json::Value& building = ReturnBaseData::instance()->getBuildingValueByPosition(position_);
    const int type = kt::json::intAt(building, "build_index");
    level_ = kt::json::intAt(building, "build_level");
    // init() runs only the engine layer's part, so KTLayer's own set-up happens here, before the
    // backdrop is drawn.
    KTLayer::init();
    _drawBg(BG_STYLE_2);
    _drawCurtain(false);
    BuildDetailTopBar::addTo(this, level_, TMFormat("battle_name_%d.png", type));
    // Separate from the backdrop and top bar, so refreshUI can empty it without touching them. It
    // must exist before the first refreshUI.
    content_ = engine::Node::create();
    addChild(content_);
    refreshUI();
}

void BattleBuildDetailLayer::refreshUI() {
    content_->removeAllChildrenWithCleanup(true);
    // The label was just removed with the content and is made again only while a bonus runs; left
    // set, it would point at a removed node when SysTimeChange uses it.
    countdownLabel_ = nullptr;
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& building = record->getBuildingValueByPosition(position_);
    const int id = kt::json::intAt(building, "build_id");
    const int type = kt::json::intAt(building, "build_index");
    const Json::Value& row = VillageMapBuild::levelRow(type, kt::json::intAt(building, "build_level"));
    countdown_ = record->getCountDownSecondsForBizBuildEffectOrBattleEffect(id);
    const engine::Size win = GameLayer::instance()->winSize;
    effectBg_ = engine::Sprite::createWithSpriteFrameName("battle_effect_bg.png");
    effectBg_->setPosition(win.width / 3, win.height * 0.4f);
    content_->addChild(effectBg_);
    const float right = win.width * 23 / 30;
    const engine::Color3B white(255, 255, 255);
    // No bonus is running: show a still hourglass and how long a purchase would last.
    if (countdown_ < 1) {
        engine::Sprite* glass = engine::Sprite::createWithSpriteFrameName("zzxl_shaliu.png");
        glass->setPosition(right, win.height * 0.6f);
        content_->addChild(glass);
        // Whole hours pick the picture: 7200000 ms gives 2. The division drops any remainder, so
        // each duration in the table needs a frame of its hour count.
        engine::Sprite* lasts = engine::Sprite::createWithSpriteFrameName(
            TMFormat("zzxl_chixu%dxiaoshi.png", static_cast<int>(rateAt(row, 1) / 3600000)));
        lasts->setName("duration");
        lasts->setPosition(right, win.height * 0.5f);
        content_->addChild(lasts);
    } else {
        BoFlash* sand = BoFlash::create("skill_shalou");
        sand->setPosition(right, win.height * 0.6f);
        content_->addChild(sand);
        sand->playTo("play");
        engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("zdxl_daojishi.png");
        caption->setPosition(right, win.height * 0.52f);
        content_->addChild(caption);
        // Starts empty; SysTimeChange writes the clock text into it.
        countdownLabel_ = engine::LabelTTF::create("", "FZYHJW.ttf", 21);
        countdownLabel_->setPosition(right, win.height * 0.46f);
        content_->addChild(countdownLabel_);
        SysTimeHelper* timer = SysTimeHelper::create();
        // As a child of the content, the timer goes with the next redraw, so a redraw in
        // mid-countdown does not leave a second one running.
        content_->addChild(timer);
        timer->initWithDelegateTime(0, this, static_cast<float>(countdown_), SysTimeHelperTypeDown, 1.f);
    }
    // For a battle building this shared field holds the bought mode, 0 when there is none. It must
    // be read before the buttons are built, as they light up by it.
    activeMode_ = kt::json::intAt(building, "build_last_tax_time_or_mode");
    // This type has two effect pictures, one above and one below the percent at 0.3 of the height;
    // the others have only the upper one.
    if (type == 92212) {
        engine::Sprite* above = engine::Sprite::createWithSpriteFrameName(TMFormat("zzxl_effect_%d_1.png", type));
        above->setPosition(right, win.height * 0.36f);
        content_->addChild(above);
        engine::Sprite* below = engine::Sprite::createWithSpriteFrameName(TMFormat("zzxl_effect_%d_2.png", type));
        below->setPosition(right, win.height * 0.24f);
        content_->addChild(below);
    } else {
        engine::Sprite* above = engine::Sprite::createWithSpriteFrameName(TMFormat("zzxl_effect_%d.png", type));
        above->setPosition(right, win.height * 0.36f);
        content_->addChild(above);
    }
    bonusLabel_ = BoFont::create(TMFormat("%g%%", static_cast<double>(record->calculateBuildBuff(id))).c_str(),
                                 "FZYHJW.ttf", 21, white);
    bonusLabel_->setPosition(right, win.height * 0.3f);
    content_->addChild(bonusLabel_);
    // Comes last because each button needs effectBg_, activeMode_ and countdown_ from this pass.
    for (int i = 0; i < 4; ++i) getBtnForMode(i);
}

TMButton* BattleBuildDetailLayer::getBtnForMode(int index) {
    const int mode = index + 1;
    TMButton* button = TMButton::buttonWithSpriteFrameName(
        "battle_btn.png", 0, this, engine::selector(&BattleBuildDetailLayer::upgradeEffect), 0.9f);
    // The tag carries the mode, 1 to 4, to upgradeEffect.
    button->setTag(mode);
    const engine::Size es = effectBg_->getContentSize();
    // The background's lower left corner, worked back from its centre, so the factors can be
    // applied from there.
    const engine::Vec2 origin = effectBg_->getPosition() - engine::Vec2(es.width / 2, es.height / 2);
    button->setPosition(origin + engine::Vec2(kXFactors[index] * es.width, kYFactors[index] * es.height));
    content_->addChild(button);
    // Lights every mode up to the active one: with mode 3 running, buttons 1, 2 and 3 are lit and
    // 4 is not. Once the countdown is over none is, even if the record still names a mode.
    const bool lit = index < activeMode_ && countdown_ > 0;
    engine::Sprite* label =
        engine::Sprite::createWithSpriteFrameName(TMFormat("jzxl_btn_%d%s.png", mode, lit ? "_active" : ""));
    label->setName("label");
    const engine::Size bs = button->getContentSize();
    label->setPosition(bs.width / 2, bs.height / 2);
    button->addChild(label);
    // Unlike the lit label, the marker goes on the active mode's button alone.
    if (mode == activeMode_ && countdown_ > 0) {
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("jzxl_feibiao.png");
        marker->setName("marker");
        marker->setPosition(bs.width / 2, bs.height);
        button->addChild(marker);
        useAnimation("zdxl_shandian%01u.png", 1, 2, 0.1f, "ANM", false, true);
        // The marker stays without its spark if the cache has no such animation.
        if (engine::Animation* flash = engine::AnimationCache::shared()->animationByName("ANM")) {
            engine::Sprite* spark = engine::Sprite::create();
            spark->setName("flash");
            spark->setPosition(33, 21);
            marker->addChild(spark);
            spark->runAction(engine::RepeatForever::create(engine::Animate::create(flash)));
        }
    }
    // The buttons pulse only while the record holds no mode at all.
    if (activeMode_ == 0) {
        engine::Action* pulse = UIFactory::createHeartBeatAnimationAction();
        if (pulse) {
            pulse->setTag(kPulseTag);
            button->runAction(pulse);
        }
    }
    return button;
}

void BattleBuildDetailLayer::upgradeEffect(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int mode = button->getTag();
    const Json::Value& building = ReturnBaseData::instance()->getBuildingValueByPosition(position_);
    const int type = kt::json::intAt(building, "build_index");
    const Json::Value& row = VillageMapBuild::levelRow(type, kt::json::intAt(building, "build_level"));
    // Prices sit at every second entry: mode 1 reads entry 0, mode 3 reads entry 4. The price is
    // kept in the member because the alert's answer checks against it later.
    price_ = rateAt(row, 2 * (mode - 1));
    const std::string percent = offerPercent(row, mode);
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(offerTip(type)), {percent, percent});
    // The mode travels as the alert's tag text and comes back in AlertViewButtDown. Modes 1 and 2
    // pass a different price kind from modes 3 and 4, and the check there must keep the same
    // split.
    offer_ = MyAlertView::openMyAlertView(TMFormat("%d", mode).c_str(), text.c_str(), this,
                                          TMFormat("%d", price_).c_str(), mode <= 2 ? 1 : 0, nullptr);
}

void BattleBuildDetailLayer::AlertViewButtDown(MyAlertView* alert) {
    engine::log("left == %s ,%i", alert->alertTag.c_str(), alert->pressedTag);
    if (alert->pressedTag != 0) return;
    // atoi gives 0 for text that is no number, which the range test then rejects along with every
    // mode outside 1 to 4.
    const int mode = std::atoi(alert->alertTag.c_str());
    if (mode < 1 || mode > 4) return;
    // Nothing is sent when this returns false. The bonus display is not changed here either; it
    // waits for the reply.
    if (!NotEnoughLayer::openNotEnougnNotice(mode <= 2 ? 2 : 3, price_)) return;
    KTServerProtocol::sendProtocol_bg(position_, mode);
    TMSound::shared()->playEffect("sound/otherSound/os_15.mp3");
}

void BattleBuildDetailLayer::SysTimeChange(SysTimeHelper* helper) {
    if (countdownLabel_) {
        countdownLabel_->setString(
            BizBuildDetailLayer::clockText(helper->getHour(), helper->getMinute(), helper->getSecond()));
    }
}

// The timer that ends is a child of the content the redraw empties: redrawn a frame later.
void BattleBuildDetailLayer::SysTimeClean(SysTimeHelper*) {
    scheduleOnce(engine::selector(&BattleBuildDetailLayer::refreshLater), 0);
}

void BattleBuildDetailLayer::refreshLater(float) { refreshUI(); }

// The message's argument is not used: the redraw takes the new mode and countdown from the record.
void BattleBuildDetailLayer::getIncomeResult(engine::Object*) { refreshUI(); }

void BattleBuildDetailLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kIncomeCollected, this,
                                                 &BattleBuildDetailLayer::getIncomeResult);
}

void BattleBuildDetailLayer::onExit() {
    // Must name the same message and method as in onEnter, so that no reply reaches a layer that
    // has left the stage.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kIncomeCollected, this,
                                                   &BattleBuildDetailLayer::getIncomeResult);
    KTLayer::onExit();
}
