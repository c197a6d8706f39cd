// The batch count control, the costs and the button states of the composite screen.
#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Touch.h"

namespace {

// The gem id is turned into its static index first, so two ids of the same gem type give the same
// count.
int freeCount(int gemId) { return ReturnBaseData::instance()->getNotInlayGemCount(KTGemModel::staticIndexOf(gemId)); }

int owned(int itemIndex) { return ReturnBaseData::instance()->getCardData(4, "props_index", itemIndex, "props_count"); }

// The action buttons pass the same kt::clamped::mul product to their funds check, so the label and
// the check agree even on very large numbers.
std::string times(int price, int count) { return std::to_string(kt::clamped::mul(price, count)); }

// The tabs create different labels (split has no silver label, composite no fusion item label), so
// a null label is skipped.
void setText(engine::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// Works out the batch maximum again when something findMax depends on has changed, because a held
// plus button asks for it on every tick. Whatever findMax reads must also be in the key, or a
// stale maximum is returned. The cache is written from a const method, so both of its members have
// to be mutable.
int KTGemCompositeView::getMax() const {
    const KTGemModel& m = *model;
    // The change generation of the gem list is in the key because the free counts can change while
    // the mode and the slots stay as they are.
    const MaxFrom from = {
        m.mode,
        m.compositeGems[0],
        m.compositeGems[1],
        m.fuseTwoGems[0],
        m.fuseTwoGems[1],
        m.fuseThreeGems[0],
        m.fuseThreeGems[1],
        m.fuseThreeGems[2],
        m.splitGemId,
        static_cast<long long>(ReturnBaseData::instance()->baseDataJson.changeGeneration("gemListJson"))};
    if (from != foundFrom_) {
        foundMax_ = findMax();
        foundFrom_ = from;
    }
    return foundMax_;
}

// An unfilled slot gives 1, which keeps the count at its starting value, while filled slots with
// too few free gems give 0, which greys the buttons. The two must stay distinct.
int KTGemCompositeView::findMax() const {
    const KTGemModel& m = *model;
    switch (m.mode) {
    case 0:
        if (m.compositeGems[0] == 0 || m.compositeGems[1] == 0) return 1;
        // One composite takes two gems of a type, and the division drops the odd one: 7 free gems
        // give 3 batches and 1 free gem gives 0.
        return freeCount(m.compositeGems[1]) / 2;
    case 1:
        if (m.fuseTwoGems[0] == 0 || m.fuseTwoGems[1] == 0) return 1;
        return std::min(freeCount(m.fuseTwoGems[0]), freeCount(m.fuseTwoGems[1]));
    case 2:
        if (m.fuseThreeGems[0] == 0 || m.fuseThreeGems[1] == 0 || m.fuseThreeGems[2] == 0) return 1;
        return std::min({freeCount(m.fuseThreeGems[0]), freeCount(m.fuseThreeGems[1]), freeCount(m.fuseThreeGems[2])});
    case 3: return m.splitGemId > 0 ? freeCount(m.splitGemId) : 1;
    default: return 1;
    }
}

void KTGemCompositeView::maxBtnDown(engine::Object*) {
    const int most = getMax();
    // A maximum of 0 never becomes the count: MAX is grey then.
    if (most < 1) return;
    changeCount(most, most);
}

// The touch area is twice the sprite's size around its position, in world space like the touch it
// is tested against. A 30 x 20 sprite at (100, 50) answers from x 70 to 130 and y 30 to 70. A
// missing sprite or parent gives an empty rect.
engine::Rect KTGemCompositeView::getPlusAndMinusBtnRect(int which) const {
    const engine::Sprite* s = which == 0 ? minusSprite : plusSprite;
    if (!s || !s->getParent()) return engine::Rect();
    const engine::Vec2 p = s->getParent()->convertToWorldSpace(s->getPosition());
    const engine::Size size = s->getContentSize();
    return engine::Rect(p.x - size.width, p.y - size.height, 2 * size.width, 2 * size.height);
}

// Runs when the finger has stayed down for kHoldSeconds. Clearing tapPending keeps ccTouchEnded
// from adding a tap step on release, and the repeat timer with interval 0 takes over.
void KTGemCompositeView::minusCountDown(float) {
    tapPending = false;
    schedule(engine::selector(&KTGemCompositeView::_minusCountDown), 0);
}

void KTGemCompositeView::plusCountDown(float) {
    tapPending = false;
    schedule(engine::selector(&KTGemCompositeView::_plusCountDown), 0);
}

// A count step knows the maximum it was checked against; the refresh it runs reuses it
// instead of counting the free gems again.
void KTGemCompositeView::changeCount(int batch, int knownMax) {
    model->batchCount = batch;
    setText(countLabel, std::to_string(batch));
    knownMax_ = knownMax;
    // While this is set, updateCost leaves the stock labels alone and updateButtonState redraws
    // the preview only if readiness flips, which keeps a fast repeat cheap.
    countStep_ = true;
    setSilverAndGold();
    countStep_ = false;
    // Any negative value means that no maximum is known, so the next ordinary refresh calls getMax
    // again.
    knownMax_ = -1;
}

// Going down needs no maximum, just the floor of 1. At the floor the timer keeps ticking without
// effect until the touch ends or leaves the button.
void KTGemCompositeView::_minusCountDown(float) {
    if (countLabel && model->batchCount > 1) changeCount(model->batchCount - 1);
}

void KTGemCompositeView::_plusCountDown(float) {
    if (!countLabel) return;
    const int most = getMax();
    if (model->batchCount < most) changeCount(model->batchCount + 1, most);
}

// Both stages have to go: a hold timer left over would start the repeat after a short tap, and a
// repeat timer left over would go on counting after the release.
void KTGemCompositeView::cancelCountTimers() {
    unschedule(engine::selector(&KTGemCompositeView::minusCountDown));
    unschedule(engine::selector(&KTGemCompositeView::plusCountDown));
    unschedule(engine::selector(&KTGemCompositeView::_minusCountDown));
    unschedule(engine::selector(&KTGemCompositeView::_plusCountDown));
}

// Nothing is counted here. The touch is marked as a tap and the hold timer armed; a release before
// it fires is one step in ccTouchEnded, a longer hold repeats. Minus is tested first, so it wins
// where the enlarged areas overlap.
bool KTGemCompositeView::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!countEnabled || !minusSprite || !plusSprite || !countLabel) return true;
    const engine::Vec2 p = touch->getLocation();
    if (getPlusAndMinusBtnRect(0).containsPoint(p)) {
        tapPending = true;
        scheduleOnce(engine::selector(&KTGemCompositeView::minusCountDown), kHoldSeconds);
    } else if (getPlusAndMinusBtnRect(1).containsPoint(p)) {
        tapPending = true;
        scheduleOnce(engine::selector(&KTGemCompositeView::plusCountDown), kHoldSeconds);
    }
    return true;
}

// Leaving a button stops its hold and its repeat, and coming back does not restart them.
// tapPending is untouched, so a finger that left before the hold fired can still make one step on
// release.
void KTGemCompositeView::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    if (!countEnabled || !minusSprite || !plusSprite || !countLabel) return;
    const engine::Vec2 p = touch->getLocation();
    if (!getPlusAndMinusBtnRect(0).containsPoint(p)) {
        unschedule(engine::selector(&KTGemCompositeView::minusCountDown));
        unschedule(engine::selector(&KTGemCompositeView::_minusCountDown));
    }
    if (!getPlusAndMinusBtnRect(1).containsPoint(p)) {
        unschedule(engine::selector(&KTGemCompositeView::plusCountDown));
        unschedule(engine::selector(&KTGemCompositeView::_plusCountDown));
    }
}

void KTGemCompositeView::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    if (!countEnabled) return;
    if (tapPending && minusSprite && plusSprite && countLabel) {
        const engine::Vec2 p = touch->getLocation();
        if (getPlusAndMinusBtnRect(0).containsPoint(p) && model->batchCount > 1) {
            changeCount(model->batchCount - 1);
        } else if (getPlusAndMinusBtnRect(1).containsPoint(p)) {
            const int most = getMax();
            if (model->batchCount < most) changeCount(model->batchCount + 1, most);
        }
    }
    // Needed after a plain tap too, since the hold timer is then still waiting.
    cancelCountTimers();
    tapPending = false;
}

void KTGemCompositeView::ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) {
    ccTouchEnded(touch, event);
}

void KTGemCompositeView::setSilverAndGold() {
    KTGemModel& m = *model;
    switch (m.mode) {
    case 0:
        setText(silverCostLabel, times(m.silverCost, m.batchCount));
        setText(goldCostLabel, times(m.goldCost, m.batchCount));
        // With no stones added, the two prices are all that depends on the count here, so the
        // buttons need no refresh.
        if (m.luckyStoneCount != 0) {
            // A new count takes every stone back.
            m.updateProbability(-m.luckyStoneCount);
            updateCost();
        }
        break;
    case 1:
    case 2:
        // The costs are set there.
        updateCost();
        break;
    case 3: setText(goldCostLabel, times(m.goldCost, m.batchCount)); break;
    default: break;
    }
}

void KTGemCompositeView::updateCost() {
    updateButtonState();
    const KTGemModel& m = *model;
    if (m.mode == 3) {
        setText(goldCostLabel, times(m.goldCost, m.batchCount));
        setText(countLabel, std::to_string(m.batchCount));
        return;
    }
    setText(silverCostLabel, times(m.silverCost, m.batchCount));
    setText(countLabel, std::to_string(m.batchCount));
    // What is in the bag stays through a count step.
    if (!countStep_) {
        setText(luckyStoneStockLabel, moneyFormat(owned(KTGemModel::kLuckyStone)));
        setText(fuseItemStockLabel, moneyFormat(owned(KTGemModel::kFusionItem)));
    }
    if (m.mode == 0) {
        setText(goldCostLabel, times(m.goldCost, m.batchCount));
        // This is a bitmap font label, which setText does not take, so it has its own null check.
        if (probabilityLabel) probabilityLabel->setString(std::to_string(m.probability) + "%");
    } else {
        setText(fuseItemCostLabel, times(m.fuseItemCost, m.batchCount));
    }
}

void KTGemCompositeView::setGrey(TMButton* button, bool grey) {
    if (!button) return;
    button->setGrayScale(grey, true);
    button->setTouchEnabled(!grey);
}

// Decides what can be pressed on the current tab and whether the preview shows a gem or just the
// ring. The tab builders call it after creating their buttons, and updateCost calls it on a
// refresh.
void KTGemCompositeView::updateButtonState() {
    const KTGemModel& m = *model;
    if (m.mode == 0) {
        setGrey(luckyStoneMinusButton, m.luckyStoneCount <= 0);
        const bool incomplete = m.silverCost <= 0 && m.goldCost <= 0;
        // The stone limit is per batch: with luckyStoneMax 5 and 3 batches, plus greys at 15
        // stones. The product is taken in 64 bits so that a large count cannot overflow it.
        const bool full =
            static_cast<long long>(m.luckyStoneCount) >= static_cast<long long>(m.luckyStoneMax) * m.batchCount;
        setGrey(luckyStonePlusButton, incomplete || full || m.probability > 99);
        setGrey(goldCompositeButton, m.goldCost <= 0);
    }
    TMButton* main = m.mode == 3 ? splitButton : actionButton;
    const int price = m.mode == 3 ? m.goldCost : m.silverCost;
    // A maximum of 0 has no batch to send.
    const bool ready = price > 0 && (knownMax_ >= 0 ? knownMax_ : getMax()) > 0;
    setGrey(main, !ready);
    setGrey(maxButton, !ready);
    // The touch handlers read this flag, so the minus and plus sprites, which are no buttons, go
    // dead together with MAX.
    countEnabled = ready;
    // A step from 3 to 4 that stays ready keeps the preview as it is, because its gem does not
    // depend on the count.
    if (!countStep_ || shownReady_ != (ready ? 1 : 0)) showCompleteGem(!ready);
    shownReady_ = ready ? 1 : 0;
}
