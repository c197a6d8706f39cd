#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"

#include <algorithm>
#include <map>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTBossParts.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/SpriteFrameCache.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kValueFont = "buld_daojufangjuwuqi.fnt";
constexpr const char* kEvent = "联军世界Boss";
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
constexpr float kListW = 170, kListH = 120, kRowH = 35;

ReturnCoalitionBossData* model() { return ReturnCoalitionBossData::shared(); }
int state(const char* key) { return intAt(model()->bossState, key); }

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

engine::LabelTTF* stroke(const std::string& text, float size, const engine::Color3B& fill) {
    return KTBossParts::stroke(text, size, fill);
}

const engine::Color3B& rankColour(size_t i) {
    static const engine::Color3B colours[] = {{228, 119, 255}, {119, 247, 255}, {175, 255, 90}};
    static const engine::Color3B white = engine::Color3B::white();
    return i < 3 ? colours[i] : white;
}

}  // namespace

KTCoalitionBossLayerActive* KTCoalitionBossLayerActive::create() {
    auto* layer = new KTCoalitionBossLayerActive();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

std::string KTCoalitionBossLayerActive::getFormatValue(int value) {
    const auto v = static_cast<unsigned>(value);
    return v > 999999u ? TMFormat("%uk", v / 1000u) : TMFormat("%u", v);
}

bool KTCoalitionBossLayerActive::init() {
    if (!KTLayer::init()) return false;
    use("TP/BOSS.plist");
    use("TP/ZD.plist");
    reviveSeconds = 0;
    eventSeconds = ReturnBaseData::instance()->getCountDownSeconds(state("end_time"));
    reviveAlert = nullptr;
    const Frame f = frame();
    const float W = f.w, H = f.h;

    engine::Sprite* ground = engine::Sprite::createWithSpriteFrameName("zd_beijing.png");
    ground->setAnchorPoint(engine::Vec2(0.5f, 0));
    ground->setPosition(W / 2, f.bottom.y - f.bottomH / 2);
    addChild(ground);
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("boss_shangdi.png");
    banner->setAnchorPoint(engine::Vec2(0, 0));
    banner->setPosition(0, H - banner->getContentSize().height);
    addChild(banner);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("renjiedazhan.png");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(W / 2, H - 60);
    addChild(title);

    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, engine::Color3B::white());
    gold->setPosition(W - 100, H - 65);
    addChild(gold, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, engine::Color3B::white());
    silver->setPosition(W - 100, H - 45);
    addChild(silver, 1);

    _drawCloseBtn();
    closeBtn->setPosition(W - closeBtn->getContentSize().width / 2, H - 45);

    countdownLabel = KTBossParts::countdown(this, 51326, W / 2 - 50, H, 15);
    schedule(engine::selector(&KTCoalitionBossLayerActive::updateCountDown), 1.f);
    updateCountDown(0);

    // The boss, its kind, its name plate and its value.
    const KTBossParts::Portrait portrait = KTBossParts::portrait(
        this, state("boss_index"), state("boss_index"), state("boss_type"), H * 0.57f, 65, engine::Vec2(0.5f, 0.5f));
    boss = portrait.boss;
    bossBase = portrait.rest;
    engine::Sprite* plate = portrait.plate;
    engine::LabelTTF* name = portrait.name;
    bossValueLabel = engine::LabelBMFont::create("", kValueFont);
    bossValueLabel->setName("bossValue");
    bossValueLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    bossValueLabel->setPosition(name->getPositionX() + 20, plate->getPositionY());
    addChild(bossValueLabel, 2);
    updateMonsterValue();

    // The live ranking.
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("boss_di.png");
    panel->setPosition(W - panel->getContentSize().width / 2 + 10, bossBase.y);
    addChild(panel);
    engine::Sprite* rankTitle = engine::Sprite::createWithSpriteFrameName("boss_shanghaipaiming.png");
    rankTitle->setPosition(panel->getPositionX(), panel->getPositionY() + panel->getContentSize().height / 2 -
                                                      rankTitle->getContentSize().height);
    addChild(rankTitle);
    rankList = MyScrollView::create(engine::Size(kListW, kListH), nullptr);
    rankList->setName("rankList");
    rankList->setPosition(rankTitle->getPositionX() - 80, rankTitle->getPositionY() - 130);
    rankList->setContentOffset(engine::Vec2(0, 0), false);
    rankList->scrollAxis = MyScrollView::kAxisVertical;
    rankList->layoutSign = 1;
    rankList->itemExtent = kRowH;
    rankList->dragOutside = true;
    rankList->noSnap = true;
    rankList->delegate = this;
    addChild(rankList);
    updateLeaderBoard();
    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("boss_fenge.png");
    divider->setPosition(panel->getPositionX() - 20, rankList->getPositionY() - 5);
    addChild(divider);
    engine::LabelTTF* mine = BoFont::create(tip(50714).c_str(), kFont, 12, kYellow);
    mine->setAnchorPoint(engine::Vec2(0, 1));
    mine->setPosition(divider->getPositionX() - 40, divider->getPositionY() - 5);
    addChild(mine);
    ownDamageLabel = BoFont::create(TMFormat("%d", state("mine_hurt")).c_str(), kFont, 12, kYellow);
    ownDamageLabel->setName("ownDamage");
    ownDamageLabel->setAnchorPoint(engine::Vec2(0, 1));
    ownDamageLabel->setPosition(mine->getPositionX() + mine->getContentSize().width + 10, mine->getPositionY());
    addChild(ownDamageLabel);

    // Attack and revive share one place; one of them shows.
    fightButton = TMButton::buttonWithSpriteFrameName(
        "boss_lijizhandou.png", 0, this, engine::selector(&KTCoalitionBossLayerActive::fightButtonDown), 0.9f);
    fightButton->setName("fight");
    fightButton->setPosition(W / 2, H * 0.33f);
    addChild(fightButton);
    reviveButton = TMButton::buttonWithSpriteFrameName(
        "boss_dianjifuhuo.png", 0, this, engine::selector(&KTCoalitionBossLayerActive::rebirthButtonDown), 0.9f);
    reviveButton->setName("revive");
    reviveButton->setPosition(fightButton->getPosition());
    reviveButton->setVisible(false);
    addChild(reviveButton);
    updateRebirthState();

    engine::LabelTTF* inspireTip = stroke(tip(51303), 12, kYellow);
    inspireTip->setScale(0.9f);
    inspireTip->setPosition(W / 2, fightButton->getPositionY() - 50);
    addChild(inspireTip);
    inspireValueLabel = BoFont::create(TMSafeFormat(tip(51304), {state("spiring_value")}).c_str(), kFont, 12, kYellow);
    inspireValueLabel->setName("inspireValue");
    inspireValueLabel->setScale(0.9f);
    inspireValueLabel->setPosition(W / 2, inspireTip->getPositionY() - 20);
    addChild(inspireValueLabel);
    inspireCountLabel = BoFont::create(TMSafeFormat(tip(51305), {state("spiring_times")}).c_str(), kFont, 12, kYellow);
    inspireCountLabel->setName("inspireCount");
    inspireCountLabel->setScale(0.7f);
    inspireCountLabel->setPosition(W / 2, inspireValueLabel->getPositionY() - 20);
    addChild(inspireCountLabel);

    KTBossParts::inspireButtons(
        this, fightButton->getPosition(), this, engine::selector(&KTCoalitionBossLayerActive::goldButtonDown),
        model()->silverInspirePrice, engine::selector(&KTCoalitionBossLayerActive::diamondButtonDown),
        model()->goldInspirePrice);

    scheduleMonster();
    return true;
}

void KTCoalitionBossLayerActive::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kCoalitionBossFightEnded, this, &KTCoalitionBossLayerActive::setBattleStatus);
    bus->registerObserver(kt::msg::kCoalitionBossRefreshed, this, &KTCoalitionBossLayerActive::beatMonster);
    bus->registerObserver(kt::msg::kCoalitionBossRanking, this, &KTCoalitionBossLayerActive::showRankLayer);
    bus->registerObserver(kt::msg::kCoalitionBossRevived, this, &KTCoalitionBossLayerActive::rebirthAtOnce);
    bus->registerObserver(kt::msg::kCoalitionBossInspired, this, &KTCoalitionBossLayerActive::updateBuffer);
    bus->registerObserver(kt::msg::kCoalitionBossFightEnded, this, &KTCoalitionBossLayerActive::updateRebirthState);
    bus->registerObserver(kt::msg::kCoalitionBossFightEnded, this, &KTCoalitionBossLayerActive::scheduleMonster);
}

void KTCoalitionBossLayerActive::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kCoalitionBossFightEnded, this, &KTCoalitionBossLayerActive::setBattleStatus);
    bus->unregisterObserver(kt::msg::kCoalitionBossRefreshed, this, &KTCoalitionBossLayerActive::beatMonster);
    bus->unregisterObserver(kt::msg::kCoalitionBossRanking, this, &KTCoalitionBossLayerActive::showRankLayer);
    bus->unregisterObserver(kt::msg::kCoalitionBossRevived, this, &KTCoalitionBossLayerActive::rebirthAtOnce);
    bus->unregisterObserver(kt::msg::kCoalitionBossInspired, this, &KTCoalitionBossLayerActive::updateBuffer);
    bus->unregisterObserver(kt::msg::kCoalitionBossFightEnded, this, &KTCoalitionBossLayerActive::updateRebirthState);
    bus->unregisterObserver(kt::msg::kCoalitionBossFightEnded, this, &KTCoalitionBossLayerActive::scheduleMonster);
    unschedule(engine::selector(&KTCoalitionBossLayerActive::requestBeatMonster));
    unschedule(engine::selector(&KTCoalitionBossLayerActive::updateCountDown));
    unschedule(engine::selector(&KTCoalitionBossLayerActive::updateRebirthButton));
    KTLayer::onExit();
}

// ---- countdown and refresh -------------------------------------------------------------------

void KTCoalitionBossLayerActive::updateCountDown(float) {
    eventSeconds = ReturnBaseData::instance()->getCountDownSeconds(state("end_time"));
    if (eventSeconds >= 0) {
        countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(eventSeconds)));
        return;
    }
    endOfEvent();
}

void KTCoalitionBossLayerActive::endOfEvent() {
    eventSeconds = 0;
    countdownLabel->setString("00:00");
    unschedule(engine::selector(&KTCoalitionBossLayerActive::updateCountDown));
    unschedule(engine::selector(&KTCoalitionBossLayerActive::requestBeatMonster));
    unschedule(engine::selector(&KTCoalitionBossLayerActive::updateRebirthButton));
    // A fight that plays asks for the ranking when it ends.
    if (!model()->inFight) KTServerProtocol::sendGetUnionBossRank_va();
}

void KTCoalitionBossLayerActive::scheduleMonster(engine::Object*) {
    unschedule(engine::selector(&KTCoalitionBossLayerActive::requestBeatMonster));
    schedule(engine::selector(&KTCoalitionBossLayerActive::requestBeatMonster), model()->refreshSeconds());
    requestBeatMonster();
}

void KTCoalitionBossLayerActive::requestBeatMonster(float) {
    model()->requestOrigin = ReturnCoalitionBossData::kOriginFight;
    KTServerProtocol::sendGetUnionBossInfo_vb(false);
}

void KTCoalitionBossLayerActive::send_vb(float) {
    unschedule(engine::selector(&KTCoalitionBossLayerActive::send_vb));
    requestBeatMonster();
}

// ---- attack, revive, inspires ------------------------------------------------------------

void KTCoalitionBossLayerActive::fightButtonDown(engine::Object*) {
    ReturnWarsProcessData::shared()->isReplay = false;
    GameLayer::instance()->battleMode = kBattleMode;
    KTStatic::onEvent(kEvent, {{"开始战斗", ""}});
    KTServerProtocol::sendFightUnionBoss_vc();
    scheduleOnce(engine::selector(&KTCoalitionBossLayerActive::send_vb), kRefreshAfterAttack);
}

void KTCoalitionBossLayerActive::setBattleStatus(engine::Object*) {
    model()->inFight = false;
    if (eventSeconds <= 0) {
        KTServerProtocol::sendGetUnionBossRank_va();
        reviveSeconds = 0;
    }
}

void KTCoalitionBossLayerActive::updateRebirthState(engine::Object*) {
    reviveSeconds = state("revive_time");
    unschedule(engine::selector(&KTCoalitionBossLayerActive::updateRebirthButton));
    schedule(engine::selector(&KTCoalitionBossLayerActive::updateRebirthButton), 1.f);
    updateRebirthButton(0);
}

void KTCoalitionBossLayerActive::updateRebirthButton(float) {
    if (reviveCountLabel) {
        reviveCountLabel->removeFromParent();
        reviveCountLabel = nullptr;
    }
    if (reviveSeconds <= 0) {
        unschedule(engine::selector(&KTCoalitionBossLayerActive::updateRebirthButton));
        reviveButton->setVisible(false);
        reviveButton->stopAllActions();
        fightButton->setVisible(true);
        fightButton->stopAllActions();
        fightButton->runAction(KTBossParts::buttonPulse());
    } else {
        if (!reviveButton->isVisible()) {
            fightButton->setVisible(false);
            fightButton->stopAllActions();
            reviveButton->setVisible(true);
            reviveButton->runAction(KTBossParts::buttonPulse());
        }
        reviveCountLabel = BoFont::createStroke(TMSafeFormat(tip(51307), {reviveSeconds}).c_str(), kFont, 14,
                                                engine::Color3B::white(), 1, kBlack);
        reviveCountLabel->setName("reviveCount");
        reviveCountLabel->setPosition(reviveButton->getContentSize().width / 2, 26);
        reviveButton->addChild(reviveCountLabel);
    }
    --reviveSeconds;
}

void KTCoalitionBossLayerActive::rebirthButtonDown(engine::Object*) {
    const int price = model()->revivePrice;
    if (!NotEnoughLayer::openNotEnougnNotice(3, price)) return;
    reviveAlert = MyAlertView::openMyAlertView("", tip(50716).c_str(), this, std::to_string(price).c_str(), 0, nullptr);
}

void KTCoalitionBossLayerActive::AlertViewButtDown(MyAlertView* alert) {
    if (alert == reviveAlert.get()) reviveAlert = nullptr;
    // Confirmed after the cooldown ran out, the revive button is gone: nothing to buy.
    if (alert->pressedTag != 0 || !reviveButton->isVisible()) return;
    KTStatic::onEvent(kEvent, {{"复活", ""}});
    KTServerProtocol::sendReviveUnionBoss_vd();
}

void KTCoalitionBossLayerActive::rebirthAtOnce(engine::Object*) {
    updateRebirthState();
    fightButtonDown();
}

void KTCoalitionBossLayerActive::goldButtonDown(engine::Object*) { inspire(0); }
void KTCoalitionBossLayerActive::diamondButtonDown(engine::Object*) { inspire(1); }

void KTCoalitionBossLayerActive::inspire(int currency) {
    if (state("spiring_times") < 1) {
        MyMessageNotice::openMessageNotice(tip(50371).c_str(), 0);
        return;
    }
    const bool silver = currency == 0;
    const int price = silver ? model()->silverInspirePrice : model()->goldInspirePrice;
    if (!NotEnoughLayer::openNotEnougnNotice(silver ? 2 : 3, price)) return;
    KTStatic::onEvent(kEvent, {{silver ? "金币战力提高" : "钻石战力提高", TMFormat("%%%d", price)}});
    KTServerProtocol::sendInspiringUnionBoss_ve(currency);
}

void KTCoalitionBossLayerActive::updateBuffer(engine::Object*) {
    const std::string value = std::to_string(state("spiring_value"));
    MyMessageNotice::openMessageNotice(TMStringFromFormat(tip(50370), {value}).c_str(), 0);
    TMSound::shared()->playEffect("sound/otherSound/os_7.mp3");
    inspireValueLabel->setString(TMSafeFormat(tip(51304), {state("spiring_value")}));
    inspireCountLabel->setString(TMSafeFormat(tip(51305), {state("spiring_times")}));
}

// ---- the hit and the ranking -----------------------------------------------------------------

void KTCoalitionBossLayerActive::updateMonsterValue() {
    bossValueLabel->setString(getFormatValue(state("boss_value")));
}

void KTCoalitionBossLayerActive::beatMonster(engine::Object*) {
    if (!model()->bossValueChanged) return;
    ++hits;
    ownDamageLabel->setString(getFormatValue(state("mine_hurt")));
    updateMonsterValue();
    updateLeaderBoard();

    KTBossParts::shake(boss, bossBase);

    if (hitEffect) hitEffect->removeFromParent();
    hitEffect = BoFlash::create("14C");
    hitEffect->setName("hitEffect");
    hitEffect->setPosition(bossBase.x, bossBase.y - 60);
    addChild(hitEffect);
    hitEffect->playTo("play", false);
    hitEffect->returnFunc(
        engine::CallFuncN::create(this, engine::selector(&KTCoalitionBossLayerActive::stopBeatEffect)), false);
}

void KTCoalitionBossLayerActive::stopBeatEffect(engine::Node* node) {
    if (node == hitEffect) hitEffect = nullptr;
    node->removeFromParent();
}

void KTCoalitionBossLayerActive::updateLeaderBoard() {
    rankList->removeAllChildrenWithCleanup(true);
    const std::vector<CoalitionBossRank>& live = model()->liveRanking;
    const int n = static_cast<int>(live.size());
    // What every row repeats, looked up once a list: the ranking runs to hundreds of rows.
    const std::string server = tip(51306);
    const engine::RefPtr<engine::SpriteFrame> hurtIcon =
        engine::SpriteFrameCache::shared()->spriteFrameByName("shanghai.png");
    for (int i = 0; i < n; ++i) {
        const CoalitionBossRank& e = live[static_cast<size_t>(i)];
        engine::Node* row = engine::Node::create();
        row->setName("row" + std::to_string(i));
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->setPosition(kListW * 0.2f, kListH - kRowH - kRowH * static_cast<float>(i));
        const engine::Color3B& colour = rankColour(static_cast<size_t>(i));
        engine::LabelTTF* number = engine::LabelTTF::create(std::to_string(i + 1) + ".", kFont, 12,
                                                            engine::Size(20, 12), engine::TextHAlignment::Center);
        number->setAnchorPoint(engine::Vec2(0, 0.5f));
        number->setPosition(-20, 30);
        number->setColor(colour);
        row->addChild(number);
        // Server and coalition names are plain labels, never formats.
        float x = number->getPositionX() + number->getContentSize().width;
        const auto place = [&](engine::Node* part, const engine::Color3B* c) {
            part->setAnchorPoint(engine::Vec2(0, 0.5f));
            part->setPosition(x, 30);
            if (c) part->setColor(*c);
            x += part->getContentSize().width + 2;
            row->addChild(part);
        };
        place(engine::LabelTTF::create(server, kFont, 12), nullptr);
        place(engine::LabelTTF::create(e.server, kFont, 12), nullptr);
        place(engine::LabelTTF::create(e.coalition, kFont, 12), &colour);
        place(engine::Sprite::createWithSpriteFrame(hurtIcon.get()), nullptr);
        place(engine::LabelTTF::create(std::to_string(e.hurt), kFont, 12), nullptr);
        rankList->addChild(row);
    }
    rankList->itemTotal = n;
}

// ---- the end -----------------------------------------------------------------------------

void KTCoalitionBossLayerActive::closeAlerView() {
    if (reviveAlert && !reviveAlert->isClosed()) reviveAlert->closeAlertView();
    reviveAlert = nullptr;
}

void KTCoalitionBossLayerActive::showRankLayer(engine::Object*) {
    closeAlerView();
    const engine::RefPtr<KTCoalitionBossLayerActive> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeScreenUIChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}
