/*
 * Draws the boss screens, the exchange cells and the result popups from the model, and passes the
 * player's choices to the controller. Nothing changes on a tap alone: a request goes out, the
 * controller reads the reply into the model, and then calls back methods such as beatMonster,
 * updateBuffer or finishExchange to redraw. Each screen's init runs the base init first, which
 * stores the model and controller and sets the boss's rest position that later layout uses. The
 * fight screen polls in a chain, each answered poll arming the next one.
 */
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTBossParts.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kValueFont = "buld_daojufangjuwuqi.fnt";
constexpr const char* kEvent = "世界Boss";
// Used both as the game layer's battle mode and in the battle command; the two have to agree.
constexpr int kWorldBossMode = 101;
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

engine::LabelTTF* stroke(const std::string& text, float size, const engine::Color3B& fill) {
    return KTBossParts::stroke(text, size, fill);
}

engine::Sprite* frameAt(engine::Node* parent, const char* name, engine::Vec2 at, int z = 0) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

// Scale to 1.1 and back, wait, for ever.
engine::Action* pulse(float rest) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f), engine::DelayTime::create(rest)}));
}

// Shared set-up for the scroll lists. The item count is left to the caller, who sets itemTotal
// once the number of rows is known.
MyScrollView* list(const engine::Size& view, int axis, float item, int sign, MyScrollViewDelegate* delegate) {
    MyScrollView* v = MyScrollView::create(view, nullptr);
    v->setContentOffset(engine::Vec2(0, 0), false);
    v->scrollAxis = axis;
    v->itemExtent = item;
    v->layoutSign = sign;
    v->delegate = delegate;
    return v;
}

}  // namespace

// ---- the common header ---------------------------------------------------------------

bool KTBossLayer::init(KTBossController* controller, KTBossModel* model) {
    if (!KTLayer::init()) return false;
    // Stored before anything is drawn, because updateMonsterValue at the end of this method reads
    // the model.
    controller_ = controller;
    model_ = model;
    use("TP/BOSS.plist");
    use("TP/ZD.plist");
    const Frame f = frame();
    const float W = f.w, H = f.h;

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("zd_beijing.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size bs = bg->getContentSize();
    // Each axis is scaled on its own, so the picture fills the frame and may be stretched: 480 by
    // 320 in a frame of 960 by 480 gets 2 and 1.5. An empty size is left unscaled to avoid
    // dividing by zero.
    if (bs.width > 0 && bs.height > 0) {
        bg->setScaleX(W / bs.width);
        bg->setScaleY(H / bs.height);
    }
    addChild(bg);
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("boss_shangdi.png");
    strip->setAnchorPoint(engine::Vec2(0, 0));
    strip->setPosition(0, H - strip->getContentSize().height);
    addChild(strip);
    engine::Sprite* title = frameAt(this, "boss_weishoulaixi.png", engine::Vec2(W / 2, strip->getPositionY() + 20), 2);
    title->setAnchorPoint(engine::Vec2(0.5f, 0));

    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(W - 60, H - 65);
    addChild(gold, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(W - 60, H - 45);
    addChild(silver, 1);

    const int picture = ReturnWarsProcessData::shared()->getPetBossIndex(model->bossHeroId);
    const KTBossParts::Portrait p =
        KTBossParts::portrait(this, picture, model->bossHeroId, model->bossType, H * 0.6f, 75, engine::Vec2(0, 0.5f));
    bossSprite = p.boss;
    // Kept for the fight screen, whose shakes and hit effects start from this point, and for both
    // screens' right-hand panels, which take their height from it.
    bossRestPosition = p.rest;
    plate_ = p.plate;
    // Made empty; updateMonsterValue below puts in the first figure through the same path as later
    // updates.
    hpLabel = engine::LabelBMFont::create("", kValueFont);
    hpLabel->setName("hp");
    hpLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    hpLabel->setPosition(plate_->getPositionX() + plate_->getContentSize().width / 2, plate_->getPositionY());
    addChild(hpLabel, 2);
    updateMonsterValue();
    return true;
}

void KTBossLayer::updateMonsterValue() { hpLabel->setString(hpText(model_->bossHp)); }

// Whatever takes a screen off ends here, so the controller lets go of it as well. The local
// reference keeps the object alive for the comparison after the parent has dropped it. When
// releaseBossWindow itself started the removal, its fields are already empty, the test fails and
// the call does not loop.
void KTBossLayer::removeFromParentAndCleanup(bool cleanup) {
    engine::RefPtr<KTBossLayer> keep(this);
    KTLayer::removeFromParentAndCleanup(cleanup);
    KTBossController* c = KTBossController::existing();
    if (c && (c->activeLayer() == this || static_cast<KTBossLayer*>(c->exchangeLayer()) == this))
        c->releaseBossWindow();
}

// Up to 999999 the figure is shown in full; from a million on it is cut to whole thousands, so
// 1234567 gives "1234k". The number is read as unsigned, so -1 would show as "4294967k" rather
// than with a minus sign.
std::string KTBossLayer::hpText(int hp) {
    const auto v = static_cast<unsigned>(hp);
    return v > 999999u ? TMFormat("%uk", v / 1000u) : TMFormat("%u", v);
}

// ---- fight screen ----------------------------------------------------------------------

bool KTBossLayerActive::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossLayer::init(controller, model)) return false;
    const Frame f = frame();
    const float W = f.w, H = f.h;
    countdownLabel = KTBossParts::countdown(this, 51352, W / 2 - 40, H, 20);
    // The timer is set before the direct call, because updateCountDown may stop it: the other way
    // round, an event already over would keep ticking. The direct call fills the clock without
    // waiting a second.
    schedule(engine::selector(&KTBossLayerActive::updateCountDown), 1.f);
    updateCountDown(0);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("boss_di.png");
    panel->setPosition(W - panel->getContentSize().width / 2 + 10, bossRestPosition.y - 10);
    addChild(panel);
    engine::Sprite* heading =
        frameAt(this, "boss_shanghaipaiming.png",
                engine::Vec2(panel->getPositionX(), panel->getPositionY() + panel->getContentSize().height / 2));
    // The window of 120 shows six rows of 20. The row positions in updateLeaderBoard are worked
    // out for this height, so change them together.
    leaderList = list(engine::Size(170, 120), MyScrollView::kAxisVertical, 20, 1, this);
    leaderList->setName("leaderList");
    leaderList->setPosition(heading->getPositionX() - 80, heading->getPositionY() - 130);
    addChild(leaderList);
    // Needs leaderList in place, since it starts by emptying it.
    updateLeaderBoard();
    engine::Sprite* divider =
        frameAt(this, "boss_fenge.png", engine::Vec2(panel->getPositionX(), leaderList->getPositionY() - 5));
    engine::LabelTTF* mine = BoFont::create(tip(50394).c_str(), kFont, 12, kYellow);
    mine->setAnchorPoint(engine::Vec2(0, 1));
    mine->setPosition(divider->getPositionX() - 50, divider->getPositionY() - 5);
    addChild(mine);
    damageLabel = BoFont::create(hpText(model->myDamage).c_str(), kFont, 12, kYellow);
    damageLabel->setName("myDamage");
    damageLabel->setAnchorPoint(engine::Vec2(0, 1));
    damageLabel->setPosition(mine->getPositionX() + 80, mine->getPositionY());
    addChild(damageLabel);

    fightButton = TMButton::buttonWithSpriteFrameName("boss_lijizhandou.png", 0, this,
                                                      engine::selector(&KTBossLayerActive::fightButtonDown), 0.9f);
    reviveButton = TMButton::buttonWithSpriteFrameName("boss_dianjifuhuo.png", 0, this,
                                                       engine::selector(&KTBossLayerActive::rebirthButtonDown), 0.9f);
    // Both buttons share one place, and updateRebirthButton shows one of them at a time. They
    // start hidden because that method takes a visible revive button as a sign that the switch and
    // its pulse are already done.
    for (TMButton* b : {fightButton, reviveButton}) {
        b->setVisible(false);
        b->setPosition(W / 2, H * 0.33f);
        addChild(b);
    }
    fightButton->setName("fight");
    reviveButton->setName("revive");
    // Has to follow the making of damageLabel and both buttons, as it writes to all three.
    updateRebirthState();

    engine::LabelTTF* inspireTip = stroke(tip(51303), 12, kYellow);
    inspireTip->setScale(0.9f);
    inspireTip->setPosition(W / 2, fightButton->getPositionY() - 50);
    addChild(inspireTip);
    buffLabel = BoFont::create(TMSafeFormat(tip(51304), {model->buffPercent}).c_str(), kFont, 12, kYellow);
    buffLabel->setName("buff");
    buffLabel->setScale(0.9f);
    buffLabel->setPosition(W / 2, inspireTip->getPositionY() - 20);
    addChild(buffLabel);
    // Shows the boosts still to be had: with a maximum of 10 and 3 used, the text gets 7.
    buffTimesLabel =
        BoFont::create(TMSafeFormat(tip(51305), {model->buffMaxTime - model->buffTimes}).c_str(), kFont, 12, kYellow);
    buffTimesLabel->setName("buffTimes");
    buffTimesLabel->setScale(0.7f);
    buffTimesLabel->setPosition(W / 2, buffLabel->getPositionY() - 20);
    addChild(buffTimesLabel);

    KTBossParts::inspireButtons(this, fightButton->getPosition(), this,
                                engine::selector(&KTBossLayerActive::goldButtonDown), model->silverBuffPrice,
                                engine::selector(&KTBossLayerActive::diamondButtonDown), model->goldBuffPrice);

    // Arms the first poll. The flag is set along with the timer, so a beatMonster call before it
    // fires does not add a second one.
    pollPending_ = true;
    scheduleOnce(engine::selector(&KTBossLayerActive::requestBeatMonster), kPollSeconds);
    return true;
}

// Zero is still shown as time left; only a negative value, once the end has passed, stops the
// timer. That also keeps negative numbers out of the unsigned cast. The screen stays open
// afterwards, as nothing here asks for the result.
void KTBossLayerActive::updateCountDown(float) {
    const int s = ReturnBaseData::instance()->getCountDownSeconds(model_->endTime);
    if (s < 0) {
        countdownLabel->setString(TMStringFromSecondsClockStyle(0));
        unschedule(engine::selector(&KTBossLayerActive::updateCountDown));
        return;
    }
    countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(s)));
}

// Called for an "ak" reply and for an "er". The next poll is armed before the health test, so
// polling goes on when the boss took no damage. The flag lets just one poll wait at a time, even
// if both calls come close together.
void KTBossLayerActive::beatMonster() {
    if (!pollPending_) {
        pollPending_ = true;
        scheduleOnce(engine::selector(&KTBossLayerActive::requestBeatMonster), kPollSeconds);
    }
    if (!model_->bossHpChanged) return;
    updateMonsterValue();
    ++shakes;
    KTBossParts::shake(bossSprite, bossRestPosition);

    // A hit that lands while the last effect still plays replaces it, so effects do not pile up on
    // the boss.
    if (hitEffect) hitEffect->removeFromParent();
    hitEffect = BoFlash::create("14C");
    hitEffect->setName("hitEffect");
    hitEffect->setPosition(bossRestPosition.x, bossRestPosition.y - 60);
    addChild(hitEffect);
    hitEffect->playTo("play", false);
    hitEffect->returnFunc(engine::CallFuncN::create(this, engine::selector(&KTBossLayerActive::stopBeatEffect)), false);
}

// The field is cleared only if the finished effect is still the current one; otherwise a newer
// effect would drop out of sight of beatMonster and could not be replaced. It is cleared before
// the removal, which may free the node.
void KTBossLayerActive::stopBeatEffect(engine::Node* node) {
    if (node == hitEffect) hitEffect = nullptr;
    node->removeFromParent();
}

void KTBossLayerActive::requestBeatMonster(float) {
    // Cleared as the timer fires, so the reply can arm the next poll. If it stayed set,
    // beatMonster would schedule nothing and polling would end after the first request.
    pollPending_ = false;
    controller_->sendRequestBeatMonster();
}

// Rebuilds the list from the model instead of matching old rows to new ones, so rows that moved or
// vanished need no care. An empty board leaves an empty list with a total of 0.
void KTBossLayerActive::updateLeaderBoard() {
    leaderList->removeAllChildrenWithCleanup(true);
    const auto& rows = model_->getLeaderBoardItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first row is centred at 103 and the sixth at 3; a seventh falls at -17, below the
        // window, and is reached by scrolling.
        const float y = 103.f - 20.f * static_cast<float>(i);
        // A player's name is a plain label, never a format.
        auto* name = engine::LabelTTF::create(std::to_string(i + 1) + "." + rows[i].name, kFont, 12);
        name->setPosition(engine::Vec2(20, y));
        auto* damage = engine::LabelTTF::create(hpText(rows[i].damage), kFont, 12);
        damage->setPosition(engine::Vec2(110, y));
        leaderList->addChild(name);
        leaderList->addChild(damage);
    }
    // The scroll length comes from this count times the item extent, so it has to follow the rows
    // just added.
    leaderList->itemTotal = static_cast<int>(rows.size());
}

// Runs after the "aw" reply has been read, so the percentage and the count are already the new
// ones. The two labels use the same tips and arguments as in init; a change to one place belongs
// in the other.
void KTBossLayerActive::updateBuffer() {
    MyMessageNotice::openMessageNotice(TMStringFromFormat(tip(50370), {std::to_string(model_->buffPercent)}).c_str(),
                                       0);
    TMSound::shared()->playEffect("sound/otherSound/os_7.mp3");
    buffLabel->setString(TMSafeFormat(tip(51304), {model_->buffPercent}));
    buffTimesLabel->setString(TMSafeFormat(tip(51305), {model_->buffMaxTime - model_->buffTimes}));
}

// Follows a paid revival: the buttons are brought in line with the new revive time, then a battle
// is started without another tap.
void KTBossLayerActive::rebirthAtOnce() {
    updateRebirthState();
    fightButtonDown();
}

void KTBossLayerActive::updateRebirthState() {
    // Stopped before it is started again, because this runs at init, after each battle reply and
    // after a revival. As with the countdown, the direct call comes after the schedule so that it
    // can stop the timer when there is no wait.
    unschedule(engine::selector(&KTBossLayerActive::updateRebirthButton));
    schedule(engine::selector(&KTBossLayerActive::updateRebirthButton), 1.f);
    updateRebirthButton(0);
    damageLabel->setString(hpText(model_->myDamage));
}

// Runs each second while the player waits to revive. The seconds label is thrown away and made
// anew each time; at 3 seconds left it reads "(in 3 seconds)", and at 0 the fight button takes
// over.
void KTBossLayerActive::updateRebirthButton(float) {
    if (reviveCountLabel) {
        reviveCountLabel->removeFromParent();
        reviveCountLabel = nullptr;
    }
    const int s = ReturnBaseData::instance()->getCountDownSeconds(model_->reviveTime);
    if (s > 0) {
        // The switch is made once per wait. Doing it on each tick would start a further pulse on
        // the button every second.
        if (!reviveButton->isVisible()) {
            fightButton->setVisible(false);
            fightButton->stopAllActions();
            reviveButton->setVisible(true);
            reviveButton->runAction(KTBossParts::buttonPulse());
        }
        reviveCountLabel = BoFont::createStroke(TMFormat("(in %lu seconds)", static_cast<unsigned long>(s)).c_str(),
                                                kFont, 14, kWhite, 1, kBlack);
        reviveCountLabel->setName("reviveCount");
        reviveCountLabel->setPosition(reviveButton->getContentSize().width / 2, 26);
        reviveButton->addChild(reviveCountLabel);
        return;
    }
    // Reached at zero or below, so a revive time in the past shows the fight button at once. Old
    // actions are stopped before the pulse starts, since this can run again while the button is
    // already pulsing.
    unschedule(engine::selector(&KTBossLayerActive::updateRebirthButton));
    reviveButton->setVisible(false);
    reviveButton->stopAllActions();
    fightButton->setVisible(true);
    fightButton->stopAllActions();
    fightButton->runAction(KTBossParts::buttonPulse());
}

void KTBossLayerActive::fightButtonDown(engine::Object*) {
    // The mode is set before the command goes out, so it is in place when the battle reply
    // arrives.
    GameLayer::instance()->battleMode = kWorldBossMode;
    KTStatic::onEvent(kEvent, {{"开始战斗", ""}});
    KeltoWarsProcessLayer::sendCommand(false, kWorldBossMode, 0, 0, 0, -1);
}

void KTBossLayerActive::rebirthButtonDown(engine::Object*) {
    // A false return means the price cannot be paid, and no question is asked then. The request
    // itself waits for the answer in AlertViewButtDown.
    if (!NotEnoughLayer::openNotEnougnNotice(3, model_->revivePrice)) return;
    MyAlertView::openMyAlertView("", tip(50385).c_str(), this, std::to_string(model_->revivePrice).c_str(), 0, nullptr);
}

void KTBossLayerActive::AlertViewButtDown(MyAlertView* alert) {
    // Confirmed after the wait ran out, the revive button is gone: nothing to buy.
    if (alert->pressedTag != 0 || !reviveButton->isVisible()) return;
    // The screen does not change here; that happens when the "aj" reply leads to rebirthAtOnce.
    KTStatic::onEvent(kEvent, {{"复活", ""}});
    controller_->sendRequestRebirth();
}

// The method names and the model's words differ: goldButtonDown sends currency 0, which pays
// silverBuffPrice, and diamondButtonDown sends 1, which pays goldBuffPrice.
void KTBossLayerActive::goldButtonDown(engine::Object*) { inspire(0); }
void KTBossLayerActive::diamondButtonDown(engine::Object*) { inspire(1); }

void KTBossLayerActive::inspire(int currency) {
    // The ceiling is checked before the money, so a player with all boosts used is told so and not
    // sent to get more money. With a maximum of 10, the tenth boost passes and the eleventh try
    // stops here.
    if (model_->buffTimes >= model_->buffMaxTime) {
        MyMessageNotice::openMessageNotice(tip(50371).c_str(), 0);
        return;
    }
    const bool silver = currency == 0;
    if (!NotEnoughLayer::openNotEnougnNotice(silver ? 2 : 3, silver ? model_->silverBuffPrice : model_->goldBuffPrice))
        return;
    // The doubled percent sign prints one, so a boost of 15 is logged as "%15", using the value
    // before this purchase.
    KTStatic::onEvent(kEvent, {{silver ? "金币战力提高" : "钻石战力提高", TMFormat("%%%d", model_->buffPercent)}});
    controller_->sendRequestInspiring(currency);
}

// ---- exchange cells ----------------------------------------------------------------------

KTBossExchangeItem* KTBossExchangeItem::create(int index, int price, int count, const engine::Rect& clip,
                                               KTBossLayerExchange* owner) {
    auto* cell = new KTBossExchangeItem();
    cell->owner = owner;
    cell->init(index, price, count, clip);
    cell->autorelease();
    return cell;
}

// Lays the cell out around the icon: count badge at its upper left, name plate and price below it,
// exchange button at its upper right corner. The button's enabled state is not set here; the owner
// calls updateExchangeButt once the cell is made.
bool KTBossExchangeItem::init(int index, int price, int count, const engine::Rect& clip) {
    if (!engine::Node::init()) return false;
    itemIndex = index;
    itemCredit = price;
    itemCount = count;
    const int kind = KTStatic::getCardType(index);
    itemName = KTStatic::shared()->getCardJsonByString(kind, index, "name");

    PageOfCard* face =
        PageOfCard::create(kind, 2, Json::Value(), false, index, false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
    // Without a card face the cell falls back to 64 by 64, so the icon can still be tapped and the
    // parts placed around it keep their positions.
    const engine::Size fs = face ? face->getContentSize() : engine::Size(64, 64);
    TMTouchableSpriteSimple* icon =
        TMTouchableSpriteSimple::touchableLayerWithSize(fs, 0, this, engine::selector(&KTBossExchangeItem::clickIcon));
    icon->setName("icon");
    // Taps on the part of the list scrolled out of view are not this cell's.
    icon->setConditionalTouchRect(clip);
    icon->setPosition(fs.width / 2, 65);
    if (face) {
        face->setName("face");
        face->setPosition(fs.width / 2, fs.height / 2);
        icon->addChild(face);
    }
    addChild(icon);
    const engine::Vec2 at = icon->getPosition();

    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    badge->setPosition(at.x - 18, at.y + 20);
    addChild(badge);
    engine::LabelTTF* countLabel = engine::LabelTTF::create(std::to_string(count), kFont, 10);
    countLabel->setName("count");
    countLabel->setPosition(badge->getPosition() + engine::Vec2(0, 2));
    addChild(countLabel);

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setScale(1.1f);
    // The content size leaves out the scale, so it is applied by hand. A plate 20 high counts as
    // 22; under an icon 64 high, centred at 65, its centre lands at 65 - 32 - 11 - 2 = 20.
    const float plateH = plate->getContentSize().height * 1.1f;
    plate->setPosition(at.x + 4, at.y - fs.height / 2 - plateH / 2 - 2);
    addChild(plate);
    engine::LabelTTF* name = stroke(itemName, 12, kWhite);
    name->setName("name");
    name->setPosition(plate->getPosition());
    const float plateW = plate->getContentSize().width * 1.1f;
    // Long names are shrunk to the plate: 120 wide on a plate of 90 gives a scale of 0.75. Shorter
    // names keep their size, and a plate without width is passed over, as it would scale the name
    // to nothing.
    if (name->getContentSize().width > plateW && plateW > 0) name->setScale(plateW / name->getContentSize().width);
    addChild(name);
    engine::LabelTTF* cost = stroke(TMSafeFormat(tip(51409), {price}), 12, kWhite);
    cost->setName("price");
    cost->setPosition(at.x, plate->getPositionY() - plateH / 2 - cost->getContentSize().height / 2);
    addChild(cost);

    exchangeButton = TMButton::buttonWithSpriteFrameName(
        "boss_duihuan1.png", 0, this, engine::selector(&KTBossExchangeItem::exchangeButtonDown), 0.9f);
    exchangeButton->setName("exchange");
    exchangeButton->setPosition(at.x + fs.width / 2, at.y + fs.height / 2);
    addChild(exchangeButton);
    return true;
}

void KTBossExchangeItem::exchangeButtonDown(engine::Object*) {
    if (owner) owner->exchangeItem(this);
}

void KTBossExchangeItem::clickIcon(engine::Object*) {
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(itemIndex), itemIndex);
    ScreenUI::instance()->addScreenUiChild(detail);
}

// Credit equal to the price is enough: for a price of 50, 50 enables the button and 49 greys it
// out. Running actions are stopped first because this is called again after each exchange, and the
// pulses would otherwise stack.
void KTBossExchangeItem::updateExchangeButt(int credit) {
    const bool short_ = credit < itemCredit;
    exchangeButton->setGrayScale(short_, true);
    exchangeButton->setTouchEnabled(!short_);
    exchangeButton->stopAllActions();
    if (!short_) exchangeButton->runAction(pulse(2.f));
}

// ---- waiting and exchange screen ---------------------------------------------------------

bool KTBossLayerExchange::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossLayer::init(controller, model)) return false;
    const Frame f = frame();
    const float W = f.w, H = f.h;
    countdownLabel = KTBossParts::countdown(this, 51353, W / 2 + 5, H, 20);
    schedule(engine::selector(&KTBossLayerExchange::updateCountDown), 1.f);
    updateCountDown(0);

    // The credit panel: a heading, the win and lose columns, and the table.
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("boss_di.png");
    panel->setPosition(W - panel->getContentSize().width / 2 + 10, bossRestPosition.y - 10);
    addChild(panel);
    // The heading and the two column titles share this height, and each is placed from the right
    // edge of the one before it.
    const float top = panel->getPositionY() + panel->getContentSize().height / 2;
    engine::Sprite* heading = frameAt(this, "boss_mingwangshuoming.png", engine::Vec2(panel->getPositionX() - 40, top));
    engine::Sprite* win = engine::Sprite::createWithSpriteFrameName("boss_shengli.png");
    win->setPosition(
        heading->getPositionX() + heading->getContentSize().width / 2 + 20 + win->getContentSize().width / 2, top);
    addChild(win);
    engine::Sprite* lose = engine::Sprite::createWithSpriteFrameName("boss_shibai.png");
    lose->setPosition(win->getPositionX() + win->getContentSize().width / 2 + 20 + lose->getContentSize().width / 2,
                      top);
    addChild(lose);

    creditTable = list(engine::Size(170, 120), MyScrollView::kAxisVertical, 20, 1, this);
    creditTable->setName("creditTable");
    // Five result rows and eight damage ranks, filled in below. At 20 each they take 260 in a
    // window of 120, so a change in either loop has to change this number too.
    creditTable->itemTotal = 13;
    creditTable->setPosition(heading->getPositionX() - 50, heading->getPositionY() - 130);
    addChild(creditTable);
    // The column entry is not the figure itself; getCreditValue turns it into the credit to show.
    const auto credit = [&](const std::vector<int>& column, size_t i) {
        // A rank without a reward row shows 0.
        return std::to_string(i < column.size() ? model->getCreditValue(column[i]) : 0);
    };
    // An anchor of 0 lines names up on the left, and 1 lines figures up on the right, so their
    // last digits stand under each other.
    const auto cell = [&](const std::string& text, float x, float y, float anchorX, const engine::Color3B& c) {
        auto* label = engine::LabelTTF::create(text, kFont, 12);
        label->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
        label->setPosition(engine::Vec2(x, y));
        label->setColor(c);
        creditTable->addChild(label);
        return label;
    };
    const Json::Value& gear =
        kt::json::element(kt::json::member(KTStatic::shared()->getConfigJson("worldBoss"), "gear"), 0);
    for (size_t r = 0; r < 5; ++r) {
        std::string name;
        if (r < 2) {
            name = tip(r == 0 ? 50396 : 50397);
        } else {
            // Rows 2 to 4 take the first three gear figures, hence the shift by two. The first two
            // rows have fixed texts and need no figure.
            const long figure = kt::json::toInt(kt::json::element(gear, static_cast<int>(r - 2)));
            // Made only for the way it writes a number; the label is not added to the screen and
            // goes with its reference.
            const engine::RefPtr<MyMoneyNumLabel> money(MyMoneyNumLabel::create(figure, kFont, 12));
            name = TMStringFromFormat(tip(50430), {money->getString()});
        }
        const float y = 103.f - 20.f * static_cast<float>(r);
        cell(name, 20, y, 0, kWhite);
        cell(credit(model->winCredits, r), 115, y, 1, kWhite);
        cell(credit(model->loseCredits, r), 155, y, 1, kWhite);
    }
    static const engine::Color3B podium[] = {{255, 0, 0}, {255, 255, 0}, {170, 253, 24}};
    for (size_t i = 0; i < 8; ++i) {
        // Carries on the grid of the rows above: 3 is where a sixth row falls, and the last rank
        // sits at -137. Ranks read entries 5 to 12 of the win column and show a single figure,
        // placed between the two columns.
        const float y = 3.f - 20.f * static_cast<float>(i);
        const engine::Color3B& c = i < 3 ? podium[i] : kWhite;
        cell("Damage Rank " + std::to_string(i + 1) + "：", 20, y, 0, c)->setName("rank" + std::to_string(i + 1));
        cell(credit(model->winCredits, 5 + i), 135, y, 1, c);
    }

    engine::Sprite* divider =
        frameAt(this, "boss_fenge.png", engine::Vec2(panel->getPositionX(), creditTable->getPositionY() - 5));
    engine::LabelTTF* myCredit = stroke(tip(51354), 12, kOrange);
    myCredit->setScale(0.8f);
    myCredit->setAnchorPoint(engine::Vec2(1, 0.5f));
    myCredit->setPosition(divider->getPositionX() + 20, divider->getPositionY() - 15);
    addChild(myCredit);
    creditLabel = engine::LabelBMFont::create(TMFormat("%i", model->credit), "buld_danhuangsezi.fnt");
    creditLabel->setName("credit");
    creditLabel->setScale(0.9f);
    creditLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The caption ends at this point and the number begins at it, so the two stay side by side
    // however many digits the credit has.
    creditLabel->setPosition(myCredit->getPosition());
    addChild(creditLabel);

    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("boss_juanzhou.png");
    banner->setAnchorPoint(engine::Vec2(0, 0.5f));
    banner->setPosition(0, H * 0.24f);
    addChild(banner);
    auto* leader = TMButton::buttonWithSpriteFrameName("boss_yingxiongbang.png", 0, this,
                                                       engine::selector(&KTBossLayerExchange::leaderButtonDown), 0.9f);
    leader->setName("leader");
    const engine::Vec2 place(banner->getPositionX() + 25, banner->getPositionY());
    leader->setPosition(place);
    // Down 5 in one second, up 10 in two, and back in one. The round ends where it began, so the
    // repeat shows no jump.
    leader->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1.f, place - engine::Vec2(0, 5)),
         engine::MoveTo::create(2.f, place + engine::Vec2(0, 5)), engine::MoveTo::create(1.f, place)})));
    addChild(leader);
    BoFlash* glow = BoFlash::create("skill_button_hero");
    glow->setPosition(leader->getContentSize().width / 2, leader->getContentSize().height / 2);
    leader->addChild(glow);
    glow->playTo("play");

    const auto& offer = model->getExchangeItems();
    exchangeList = list(engine::Size(W - 38, 120), MyScrollView::kAxisHorizontal, 85, -1, this);
    exchangeList->setName("exchangeList");
    exchangeList->itemTotal = static_cast<int>(offer.size());
    exchangeList->setPosition(44, banner->getPositionY() - 50);
    addChild(exchangeList);
    // The same place and size as the list's window. It has to follow any change to the list, or
    // taps would be judged against the wrong area.
    const engine::Rect clip(exchangeList->getPositionX(), exchangeList->getPositionY(), W - 38, 120);
    for (size_t j = 0; j < offer.size(); ++j) {
        engine::RefPtr<KTBossExchangeItem> item(
            KTBossExchangeItem::create(offer[j].index, offer[j].cost, offer[j].count, clip, this));
        item->setName("cell" + std::to_string(j));
        // The first state of the button; finishExchange sets it again whenever the credit changes.
        item->updateExchangeButt(model->credit);
        // Starts are 85 apart to match the list's item extent: 8, 93, 178 and so on.
        item->setPosition(8.f + 85.f * static_cast<float>(j), 0);
        exchangeList->addChild(item.get());
        cells.push_back(item);
        // Filled in step with cells, so one index gives both a cell and its button.
        exchangeButtons.push_back(item->exchangeButton);
    }
    return true;
}

// Counts down to the start of the fight. At 0 the clock still shows; once the value is negative
// the timer is stopped, so the request for the fight screen goes out once and is not repeated each
// second.
void KTBossLayerExchange::updateCountDown(float) {
    const int s = ReturnBaseData::instance()->getCountDownSeconds(model_->startTime);
    if (s < 0) {
        countdownLabel->setString(TMStringFromSecondsClockStyle(0));
        unschedule(engine::selector(&KTBossLayerExchange::updateCountDown));
        controller_->switchToActiveWindow();
        return;
    }
    countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(s)));
}

// Shows the result already held by the model without asking the server; if that is neither a win
// nor a loss, no popup opens.
void KTBossLayerExchange::leaderButtonDown(engine::Object*) { controller_->openResultPopup(); }

void KTBossLayerExchange::exchangeItem(int cell) {
    if (cell < 0 || static_cast<size_t>(cell) >= cells.size()) return;
    exchangeItem(cells[cell].get());
}

void KTBossLayerExchange::exchangeItem(KTBossExchangeItem* cell) {
    if (!cell) return;
    // Remembered because neither the dialog's answer nor the server's reply brings the cell along;
    // AlertViewButtDown and finishExchange both read it from here.
    selectedCell_ = cell;
    if (model_->credit < cell->getItemCredit()) {
        MyMessageNotice::openMessageNotice(tip(50372).c_str(), 0);
        return;
    }
    const std::string text =
        TMStringFromFormat(tip(50375), {std::to_string(cell->getItemCredit()), cell->getItemName()});
    MyAlertView::openMyAlertView("title", text.c_str(), this, "sure", "cancel");
}

void KTBossLayerExchange::AlertViewButtDown(MyAlertView* alert) {
    if (alert->pressedTag != 0 || !selectedCell_) return;
    // No credit is taken off here. The model changes with the "am" reply, and finishExchange then
    // shows it.
    controller_->sendRequestExchange(selectedCell_->getItemIndex());
}

void KTBossLayerExchange::finishExchange() {
    creditLabel->setString(TMFormat("%i", model_->credit));
    // All cells are checked, not just the one bought: with 100 credit, an exchange for 60 leaves
    // 40, and an offer for 50 has to turn grey.
    for (const auto& c : cells) c->updateExchangeButt(model_->credit);
    TMSound::shared()->playEffect("sound/otherSound/os_8.mp3");
    // The credit and buttons above are refreshed in either case; only the reward display needs to
    // know the cell.
    if (!selectedCell_) return;
    // The cell's own thing and count, whatever else the server added to the record.
    const int index = selectedCell_->getItemIndex();
    ScreenUI::instance()->addGameLayerChild(
        KTRewardLayer::createWithReward(KTStatic::getCardType(index), index, selectedCell_->getItemCount(), 0));
}

// ---- result popups -----------------------------------------------------------------------

float KTBossPopup::panelX() const { return panel->boundingBox().getMidX(); }
// The three edge helpers read the panel's box at the moment of the call, so their answers move
// with the panel.
float KTBossPopup::panelTop() const { return panel->boundingBox().getMaxY(); }
float KTBossPopup::panelBottom() const { return panel->boundingBox().getMinY(); }

bool KTBossPopup::init(KTBossController* controller, KTBossModel* model) {
    if (!KTPopup::init(0)) return false;
    controller_ = controller;
    model_ = model;
    use("TP/BOSS.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    // Moved before anything else is placed, since the glow, the heading and the rows all take
    // their positions from the panel's edges.
    panel->setPosition(win.width / 2, win.height / 2 - 25);
    engine::Sprite* glow = engine::Sprite::create("zd_shenglixiaoguo.png");
    glow->setPosition(panelX() + 15, panelTop());
    addChild(glow);
    engine::Sprite* heading =
        frameAt(this, "boos_shanghaipaiming.png",
                engine::Vec2(panelX() + 5, glow->getPositionY() - glow->getContentSize().height / 2 - 10));
    static const engine::Color3B podium[] = {{255, 0, 0}, {208, 168, 10}, {25, 140, 10}};
    const auto& rows = model->getLeaderBoardItems();
    // A longer board is cut to the rows the popup has room for; a shorter or empty one simply
    // gives fewer.
    const size_t n = std::min<size_t>(rows.size(), kRows);
    // The fraction is dropped so that the rows start on a whole number: 150.7 becomes 150, and the
    // next rows follow at 132 and 114.
    const float first = static_cast<float>(static_cast<int>(heading->getPositionY() - 20));
    for (size_t i = 0; i < n; ++i) {
        const float y = first - 18.f * static_cast<float>(i);
        const engine::Color3B& c = i < 3 ? podium[i] : kBlack;
        // The name is another player's text: a plain label.
        auto* name = engine::LabelTTF::create(std::to_string(i + 1) + "  " + rows[i].name, kFont, 12);
        name->setName("row" + std::to_string(i + 1));
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(engine::Vec2(heading->getPositionX() - 90, y));
        name->setColor(c);
        // Written in full, unlike the fight screen's list, which shortens large figures through
        // hpText.
        auto* damage = engine::LabelTTF::create(std::to_string(rows[i].damage), kFont, 12);
        damage->setPosition(engine::Vec2(heading->getPositionX() + 60, y));
        damage->setColor(c);
        addChild(name);
        addChild(damage);
    }
    return true;
}

bool KTBossPopupWin::init(KTBossController* controller, KTBossModel* model) {
    // The base comes first because it places the panel that the flash and the banner are measured
    // from; if it fails, neither sound nor event follows.
    if (!KTBossPopup::init(controller, model)) return false;
    TMSound::shared()->playEffect("sound/otherSound/os_22.mp3");
    BoFlash* flash = BoFlash::create("win");
    flash->setPosition(panelX(), panelTop() - 120);
    addChild(flash);
    flash->playTo("play", false);
    frameAt(this, "boss_jishachenggong.png", engine::Vec2(panelX(), panelTop() + 25));
    // Without a name for the last blow the whole line is left out, so the template's marker does
    // not show.
    if (!model->getLastBeatPlayerName().empty()) {
        std::string text = tip(50400);
        // Only the size marker grows; other nines stay.
        TMStringReplace(text, "{9}", "{12}");
        // The name is put in after the template: its own "|" or "{5}" stays text.
        TMStringReplace(text, "@1", model->getLastBeatPlayerName());
        auto* line =
            engine::LabelTTF::create(text, kFont, 12, engine::Size(GameLayer::instance()->winSize.width * 0.6f, 0),
                                     engine::TextHAlignment::Left);
        line->setName("killer");
        line->setColor(engine::Color3B(172, 16, 15));
        line->setPosition(panelX() + 6, panelBottom() + 50);
        addChild(line);
    }
    KTStatic::onEvent(kEvent, {{"战斗胜利", ""}});
    return true;
}

bool KTBossPopupLose::init(KTBossController* controller, KTBossModel* model) {
    // Same order as the win popup, but with no line about the last blow.
    if (!KTBossPopup::init(controller, model)) return false;
    TMSound::shared()->playEffect("sound/otherSound/os_23.mp3");
    BoFlash* flash = BoFlash::create("lose");
    flash->setPosition(panelX(), panelTop());
    addChild(flash);
    flash->playTo("play", false);
    frameAt(this, "boss_jishashibai.png", engine::Vec2(panelX(), panelTop() + 25));
    KTStatic::onEvent(kEvent, {{"战斗失败", ""}});
    return true;
}

void KTBossPopup::onClose() {
    // Closing may drop the other references to this popup, so one is held to the end and the
    // controller is copied out first. The switch then asks for fresh data only if the fight screen
    // is held; closed over the exchange screen, the popup just goes. The last call clears the
    // controller's own reference.
    engine::RefPtr<KTBossPopup> keep(this);
    KTBossController* c = controller_;
    KTPopup::onClose();
    c->switchToExchangeWindow();
    c->releasePopupWindow();
}
