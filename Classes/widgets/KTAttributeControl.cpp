/*
 * Draws one attribute of the player record, chosen by kind, and keeps it current. A change message
 * only marks an update as pending; the one-shot step it schedules writes the new values into the
 * parts already drawn, or removes all children and draws anew when that cannot be done. While on
 * stage, the bars of energy and stamina also run timers that rebuild their two labels and switch
 * between them. All these paths share the raw pointers to the parts, so code that removes a part
 * must null or replace its pointer.
 */
#include "Classes/widgets/KTAttributeControl.h"

#include <algorithm>

#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTNoExpNode.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

engine::LabelTTF* stroked(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), kFont, size, engine::Color3B::white(), 1, engine::Color3B::black());
}

// Clamps before the cast: -1 gives 0 here, where a bare cast to a 32-bit unsigned would give
// 4294967295.
unsigned nonNegative(int v) { return static_cast<unsigned>(std::max(v, 0)); }

// A bar with a caption makes its caption anew on every set: only what changed is set.
void setBar(TMProgressBar* bar, int value, int maximum) {
    // The maximum goes first, so when both grow, say from 90/100 to 120/130, the bar never holds
    // 120 against 100.
    if (bar->getProgressMax() != static_cast<int>(nonNegative(maximum))) bar->setProgressMax(nonNegative(maximum));
    if (bar->getProgress() != static_cast<int>(nonNegative(value))) bar->setProgress(nonNegative(value));
}

}  // namespace

// Returns null when the initialisation fails, with the half-made control already deleted.
// Otherwise the control is autoreleased, so the caller must add it to a parent or retain it to
// keep it.
KTAttributeControl* KTAttributeControl::createWithAttr(int kind, const engine::Color3B& colour) {
    auto* control = new KTAttributeControl();
    if (!control->initWithAttr(kind, colour)) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

KTAttributeControl::~KTAttributeControl() = default;

bool KTAttributeControl::initWithAttr(int attrKind, const engine::Color3B& textColour) {
    if (!TMLayer::init()) return false;
    // Placed by its bottom-left corner.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0, 0));
    kind = attrKind;
    colour = textColour;
    valueLabel = nullptr;
    bar = nullptr;
    countdownLabel = nullptr;
    countdownShowing = false;
    // The kind and the colour must be stored before this call, because the drawing reads both.
    _drawAttr();
    return true;
}

void KTAttributeControl::onDataUpdate(engine::Object*) {
    updatePending_ = true;
    // Asked again before it runs, the one timer stays.
    scheduleOnce(engine::selector(&KTAttributeControl::_showRecord), 0);
}

void KTAttributeControl::_showRecord(float) {
    // A direct redraw() clears the flag, so a one-shot still waiting from before finds nothing
    // left to do.
    if (!updatePending_) return;
    updatePending_ = false;
    if (!refreshInPlace()) redraw();
}

// Removing the children may free them, so the pointers to parts are nulled before the drawing sets
// those of this kind again; refreshInPlace() relies on null meaning "not drawn". countdownShowing
// is left alone, so a bar comes back showing the same label as before.
void KTAttributeControl::redraw() {
    updatePending_ = false;
    removeAllChildrenWithCleanup(true);
    goldIcon = silverIcon = nullptr;
    goldLabel = silverLabel = amountLabel = nullptr;
    valueLabel = countdownLabel = levelLabel = nameLabel = nullptr;
    vipLabel = nullptr;
    bar = expBar = nullptr;
    _drawAttr();
}

bool KTAttributeControl::atLastLevel() const {
    // The number of rows counts as the highest level: with 60 rows, level 60 and above give true
    // and level 59 gives false.
    const size_t levels = KTStatic::shared()->table(KTTable::User).size();
    // Without a level table there is no last level: the bar stays, empty.
    return levels != 0 && ReturnBaseData::instance()->getLevel() >= static_cast<int>(levels);
}

// Each case checks its parts before it sets one, so false means that nothing was touched and the
// caller has to draw anew. A kind that draws nothing returns true, as there is nothing to change.
bool KTAttributeControl::refreshInPlace() {
    const ReturnBaseData* r = ReturnBaseData::instance();
    switch (kind) {
    case 0:
    case 1:
        if (!bar || !valueLabel || !countdownLabel) return false;
        {
            const int value = current();
            const int most = maximum();
            setBar(bar, value, most);
            valueLabel->setString(TMFormat("%i/%i", value, most));
        }
        // The countdown is made anew every second anyway: only a shown one is set at once.
        if (countdownShowing) countdownLabel->setString(TMStringFromSecondsClockStyle(nonNegative(secondsToNext())));
        return true;
    case 2:
        // A null expBar stands for the MAX drawing. With 60 levels, at level 59 expBar exists and
        // atLastLevel() is false, so the two agree and the texts are set; on reaching 60 they
        // disagree and the panel is drawn again.
        if (!levelLabel || !vipLabel || !nameLabel || (expBar == nullptr) != atLastLevel()) return false;
        levelLabel->setString(TMFormat("%i", r->getLevel()));
        vipLabel->setString(TMFormat("VIP:%i", r->getvip_level()));
        // Set in both directions, so a label drawn grey at rank 0 gets its colour back when the
        // rank rises to 1.
        vipLabel->setGrayScale(r->getvip_level() == 0);
        nameLabel->setString(r->getPlayerName());
        if (expBar) setBar(expBar, r->getExp(), r->getCurrentLevelMaxExp());
        return true;
    case 3:
        if (!silverLabel) return false;
        silverLabel->setNum(r->getSilver());
        return true;
    case 4:
        if (!goldLabel) return false;
        goldLabel->setNum(r->getGold());
        return true;
    case 5:
    case 6:
    case 7: {
        if (!amountLabel) return false;
        // Indexed by kind - 5 in the same order as the arrays in drawAmount(): kind 7 reads index
        // 2, the credit. A change of order must be made in both places.
        const int values[] = {r->getTotalAttack(), r->getTotalDefense(), r->getCredit()};
        amountLabel->setNum(values[kind - 5]);
        return true;
    }
    default: return true;
    }
}

void KTAttributeControl::onEnter() {
    TMLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kPlayerValuesChanged, this,
                                                 &KTAttributeControl::onDataUpdate);
    // A change told just before it left is shown now that it is back.
    if (updatePending_) scheduleOnce(engine::selector(&KTAttributeControl::_showRecord), 0);
    if (!hasBar()) return;
    // Counted from entering the stage, the countdown comes up at 7, 17 and 27 s and the value
    // returns at 10, 20 and 30 s. The one-second step between them only rebuilds the labels and
    // leaves the choice as it is.
    schedule(engine::selector(&KTAttributeControl::_updateTimer), 1.f);
    schedule(engine::selector(&KTAttributeControl::_progressMode), 10.f);
    schedule(engine::selector(&KTAttributeControl::_countdownMode), 10.f, engine::kRepeatForever, 7.f);
}

// Undoes what onEnter() set up. The unscheduling also drops a waiting _showRecord, but
// updatePending_ stays true, and from that onEnter() knows to schedule it again.
void KTAttributeControl::onExit() {
    TMLayer::onExit();
    TMMessageManager::shared()->unregisterObserver(kt::msg::kPlayerValuesChanged, this,
                                                   &KTAttributeControl::onDataUpdate);
    unscheduleAllSelectors();
}

bool KTAttributeControl::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// This and the next two readers take every kind but 0 for stamina, so their results mean something
// only for kinds 0 and 1.
int KTAttributeControl::current() const {
    const ReturnBaseData* r = ReturnBaseData::instance();
    return kind == 0 ? r->getEnergy() : r->getStamina();
}

int KTAttributeControl::maximum() const {
    const ReturnBaseData* r = ReturnBaseData::instance();
    return kind == 0 ? r->getCurrentLevelMaxEnergy() : r->getCurrentLevelMaxStamina();
}

int KTAttributeControl::secondsToNext() const {
    const ReturnBaseData* r = ReturnBaseData::instance();
    return kind == 0 ? r->getCountDownSecondsToNextEnergyRecovery() : r->getCountDownSecondsToNextStaminaRecovery();
}

void KTAttributeControl::_drawAttr() {
    switch (kind) {
    case 0:
    case 1: drawBar(); break;
    case 2: drawLevelPanel(); break;
    case 3:
    case 4: drawMoney(); break;
    case 5:
    case 6:
    case 7: drawAmount(); break;
    default: break;
    }
}

// Needs bar to be set, as both labels become its children. They sit on the same spot, so only one
// may be visible; countdownShowing picks it, which lets the rebuild each second keep the current
// mode.
void KTAttributeControl::makeBarLabels() {
    const engine::Vec2 centre(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    valueLabel = stroked(TMFormat("%i/%i", current(), maximum()), 12);
    valueLabel->setPosition(centre);
    bar->addChild(valueLabel);
    // A recovery time already past would be negative and is shown as zero.
    countdownLabel = stroked(TMStringFromSecondsClockStyle(nonNegative(secondsToNext())), 12);
    countdownLabel->setPosition(centre);
    countdownLabel->setVisible(false);
    bar->addChild(countdownLabel);
    valueLabel->setVisible(!countdownShowing);
    countdownLabel->setVisible(countdownShowing);
}

void KTAttributeControl::drawBar() {
    engine::Sprite* background = engine::Sprite::create("barBgEffect.png");
    const engine::Size bs = background->getContentSize();
    background->setPosition(bs.width / 2, bs.height / 2);
    addChild(background);

    engine::Sprite* icon = engine::Sprite::create(kind == 0 ? "energyFont.png" : "powerFont.png");
    icon->setPosition(icon->getContentSize().width / 2 + 8, bs.height / 2 + 3);
    addChild(icon);

    // The bar is made without a caption of its own, since makeBarLabels() puts the text on it.
    bar = TMProgressBar::progressBarWithBgAndSize(
        engine::Sprite::create("expBarBg2.png"), engine::Sprite::create(kind == 0 ? "energyBar.png" : "staminaBar.png"),
        engine::Sprite::create(), kTMProgressBarStyleNone, kFont, 10, maximum());
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setPosition(icon->getPositionX() + icon->getContentSize().width * 0.6f, icon->getPositionY() - 5);
    bar->setProgress(nonNegative(current()));
    makeBarLabels();

    engine::Sprite* side = engine::Sprite::create("barSideRect.png");
    const engine::Size s = bar->getContentSize();
    side->setPosition(bar->getPositionX() + s.width / 2 + 1, bar->getPositionY() + s.height / 2 - 1);
    // Added before the bar at the same z-order, so the bar is drawn over this frame.
    addChild(side);
    addChild(bar);
    setContentSize(bs);
}

void KTAttributeControl::drawLevelPanel() {
    const ReturnBaseData* r = ReturnBaseData::instance();
    engine::Sprite* panel = engine::Sprite::create("newExpBarBg.png");
    const engine::Size ps = panel->getContentSize();
    panel->setPosition(ps.width / 2, ps.height / 2);
    const engine::Vec2 p = panel->getPosition();
    engine::Sprite* effect = engine::Sprite::create("newExpNameEffect.png");
    effect->setPosition(p.x, p.y + ps.height * 0.4f);
    // Added before the panel, so the panel covers the part where the two overlap.
    addChild(effect);
    addChild(panel);

    engine::LabelTTF* level = levelLabel = stroked(TMFormat("%i", r->getLevel()), 20);
    level->setPosition(p.x - ps.width * 0.28f, p.y + ps.height * 0.1f);
    addChild(level);

    engine::LabelBMFont* vip = vipLabel =
        engine::LabelBMFont::create(TMFormat("VIP:%i", r->getvip_level()), "buld_huangsezi.fnt");
    vip->setPosition(level->getPositionX(), p.y + ps.height / 2 + vip->getContentSize().height * 0.27f);
    vip->setScale(0.7f);
    if (r->getvip_level() == 0) vip->setGrayScale(true);
    addChild(vip);

    engine::LabelTTF* name = nameLabel = stroked(r->getPlayerName(), 12);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(p.x - 8, p.y + 10);
    addChild(name, 1);

    // The experience bar, the empty bar of the last level and the badge are all placed from this
    // point, so moving it moves them together.
    const engine::Vec2 expAt(p.x - 13, p.y - 12);
    if (!atLastLevel()) {
        TMProgressBar* exp = expBar = TMProgressBar::progressBarWithBgAndSize(
            engine::Sprite::create("expBarBg2.png"), engine::Sprite::create("expBar.png"), engine::Sprite::create(),
            kTMProgressBarStyleValue, kFont, 10, r->getCurrentLevelMaxExp());
        exp->setProgressLabelColor(engine::Color3B::white());
        exp->setAnchorPoint(engine::Vec2(0, 0));
        exp->setPosition(expAt);
        exp->setProgress(nonNegative(r->getExp()));
        addChild(exp);
    } else {
        // expBar is left null on this path; refreshInPlace() reads that as the sign that MAX is
        // drawn.
        engine::Sprite* empty = engine::Sprite::create("expBarBg2.png");
        empty->setAnchorPoint(engine::Vec2(0, 0));
        empty->setPosition(expAt);
        addChild(empty);
        engine::LabelTTF* max = stroked("MAX", 12);
        max->setPosition(expAt.x + empty->getContentSize().width / 2, expAt.y + empty->getContentSize().height / 2);
        addChild(max);
    }

    KTNoExpNode* badge = KTNoExpNode::create();
    badge->setPosition(expAt);
    addChild(badge);
}

void KTAttributeControl::drawMoney() {
    const ReturnBaseData* r = ReturnBaseData::instance();
    engine::Sprite* icon =
        engine::Sprite::createWithSpriteFrameName(kind == 3 ? "common_silver.png" : "common_gold.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(0, icon->getContentSize().height / 2);
    addChild(icon);
    MyMoneyNumLabel* amount = MyMoneyNumLabel::create(kind == 3 ? r->getSilver() : r->getGold(), kFont, 10);
    amount->setAnchorPoint(engine::Vec2(0, 0.5f));
    amount->setColor(colour);
    // The icon is anchored at its left edge at x 0, so the amount begins right where it ends: with
    // an icon 30 wide, at x 30.
    amount->setPosition(icon->getPositionX() + icon->getContentSize().width, icon->getPositionY());
    addChild(amount);
    (kind == 3 ? silverIcon : goldIcon) = icon;
    (kind == 3 ? silverLabel : goldLabel) = amount;
}

void KTAttributeControl::drawAmount() {
    const ReturnBaseData* r = ReturnBaseData::instance();
    static const char* const icons[] = {"gongjiliIcon.png", "fangyuliIcon.png", "zhangongzhiIcon.png"};
    const int values[] = {r->getTotalAttack(), r->getTotalDefense(), r->getCredit()};
    engine::Sprite* icon = engine::Sprite::create(icons[kind - 5]);
    icon->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    addChild(icon);
    MyMoneyNumLabel* amount = amountLabel = MyMoneyNumLabel::create(values[kind - 5], kFont, 12);
    amount->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Here the icon's position is its centre, so 0.6 of the width reaches just past its edge: an
    // icon 40 wide has its centre at 20 and its right edge at 40, and the amount begins at 44.
    amount->setPosition(icon->getPositionX() + icon->getContentSize().width * 0.6f, icon->getPositionY());
    addChild(amount);
}

// Making the labels anew is what lets the countdown tick and a recovered point appear without a
// change message. After the removal the old pointers may dangle until makeBarLabels() replaces
// them, so nothing may use them in between.
void KTAttributeControl::_updateTimer(float) {
    if (!bar) return;
    if (valueLabel && valueLabel->getParent()) valueLabel->removeFromParentAndCleanup(true);
    if (countdownLabel && countdownLabel->getParent()) countdownLabel->removeFromParentAndCleanup(true);
    makeBarLabels();
}

void KTAttributeControl::_progressMode(float) {
    if (valueLabel) valueLabel->setVisible(true);
    if (countdownLabel) countdownLabel->setVisible(false);
    // The flag has to follow the visibility, or the next rebuild would bring the countdown back.
    countdownShowing = false;
}

void KTAttributeControl::_countdownMode(float) {
    // With nothing to recover, as at 50/50 or 55/50, the value stays up. A bar that fills while
    // the countdown shows keeps it until the next _progressMode().
    if (current() >= maximum()) return;
    if (valueLabel) valueLabel->setVisible(false);
    if (countdownLabel) countdownLabel->setVisible(true);
    countdownShowing = true;
}
