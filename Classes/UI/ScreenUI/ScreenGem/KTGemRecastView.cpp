/*
 * Runs the slot recast screen: the player picks a piece, locks the slots to keep, confirms the
 * price and watches the open slots gather and spread out again. The state field drives it.
 * Shrinking moves from kReady to kSent; then either the reply comes first (kReplied) or the
 * gathering ends first (kGathered), and the slots spread only once both have happened. Picking,
 * locking and recasting work only in kReady, which returns when the spread is over. While
 * gathered, a check each second ends the wait if the request is no longer pending. Colours come
 * from the shared model, so it must be filled before the slots are drawn.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemScreenFrame.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Touch.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr float kGatherSeconds = 0.5f;
constexpr int kGoldKind = 3;
// Where the run of layout positions starts for one to four slots.
constexpr int kLayoutStart[5] = {0, 0, 1, 3, 6};

}  // namespace

KTGemRecastView::KTGemRecastView() = default;
KTGemRecastView::~KTGemRecastView() = default;

bool KTGemRecastView::init(KTGemController* controller, KTGemModel* model) {
    if (!TMLayer::init()) return false;
    controller_ = controller;
    model_ = model;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    use("TP/GEM.plist");
    use("TP/Training.plist");
    state = kReady;
    const engine::Size win = GameLayer::instance()->winSize;
    centre = engine::Vec2(win.width / 2, win.height / 2);
    const engine::Vec2 C = centre;
    // Grouped by slot count: entry 0 serves one slot, 1 and 2 serve two, 3 to 5 serve three and 6
    // to 9 serve four. kLayoutStart depends on this order.
    const engine::Vec2 positions[10] = {
        {C.x, C.y + 110},      {C.x - 110, C.y},     {C.x + 110, C.y},     {C.x, C.y + 110},     {C.x - 105, C.y - 65},
        {C.x + 105, C.y - 65}, {C.x - 90, C.y + 90}, {C.x + 90, C.y + 90}, {C.x - 90, C.y - 90}, {C.x + 90, C.y - 90}};
    for (int i = 0; i < 10; ++i) slotPositions[i] = positions[i];

    kt::gems::addScreenFrame(this, "bs_chongzhuchacao.png", "bs_chongzhushuoming.png",
                             engine::selector(&KTGemRecastView::onClose), this,
                             engine::selector(&KTGemRecastView::onHelp));
    // One quarter picture is mirrored around the centre. Its anchor is the corner that touches the
    // centre, so the negative scales flip it into the other three quarters.
    const float scales[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& s : scales) {
        engine::Sprite* quarter = engine::Sprite::createWithSpriteFrameName("sxhc_5he1fazhen.png");
        quarter->setAnchorPoint(engine::Vec2(0, 1));
        quarter->setPosition(C);
        quarter->setScaleX(s[0]);
        quarter->setScaleY(s[1]);
        addChild(quarter);
    }
    glow = engine::Sprite::createWithSpriteFrameName("sxhc_faguang.png");
    glow->setPosition(C);
    glow->setName("glow");
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
    addChild(glow);
    for (int i = 0; i < 4; ++i) {
        KTGemSlotView* slot = KTGemSlotView::create();
        slot->initSlot(-1);
        slot->setTag(i);
        slot->setName("slot" + std::to_string(i));
        slot->setCallback(this, engine::selector(&KTGemRecastView::onSlotButtonDown));
        // The slots wait hidden at the centre until updateEquip gives them colours and places.
        slot->setVisible(false);
        slot->setPosition(C);
        addChild(slot, 2);
        slotViews[i] = slot;
    }
    hintLabel = engine::LabelTTF::create(KTStatic::shared()->getTipByID(kHintTip), kFont, 25);
    hintLabel->setColor(engine::Color3B(0, 0, 0));
    hintLabel->setPosition(C);
    hintLabel->setName("hint");
    addChild(hintLabel);
    equipContainer = engine::Layer::create();
    equipContainer->setName("equip");
    addChild(equipContainer, 1);
    recastButton = TMButton::buttonWithSpriteFrameName("bs_chongzhuanniu.png", 0, this,
                                                       engine::selector(&KTGemRecastView::onRecastButtonDown), 0.9f);
    recastButton->setPosition(win.width / 2, win.height / 2 - 160);
    recastButton->setName("recast");
    addChild(recastButton, 2);
    setRecastButton(false);
    return true;
}

void KTGemRecastView::removeFromParentAndCleanup(bool cleanup) {
    // Holds the view alive to the end of this method, as leaving the parent and the controller's
    // release may drop the last references to it.
    engine::RefPtr<KTGemRecastView> keep(this);
    // The gathering timer ends with the screen.
    unscheduleAllSelectors();
    TMLayer::removeFromParentAndCleanup(cleanup);
    // Releases only if the controller still points at this view, so another recast view it may
    // hold by then is left alone.
    if (controller_ && controller_->recastView() == this) controller_->releaseRecastView();
}

void KTGemRecastView::setRecastButton(bool on) {
    recastButton->setGrayScale(!on, true);
    recastButton->setTouchEnabled(on);
}

// Counts up to the first -1: colours 3, 1, -1, -1 give 2.
int KTGemRecastView::slotCount() const {
    int n = 0;
    while (n < 4 && model_->slotColors[n] != -1) ++n;
    return n;
}

int KTGemRecastView::lockedCount() const {
    int k = 0;
    for (KTGemSlotView* slot : slotViews) k += slot->isVisible() && slot->isLock() ? 1 : 0;
    return k;
}

int KTGemRecastView::price() const {
    const Json::Value& config = KTStatic::shared()->getConfigJson("gem");
    // lockGroove holds one surcharge per number of locks, not per slot: two locks add its second
    // entry alone, and no lock adds nothing to the base price.
    const int k = lockedCount();
    const int locks = k == 0 ? 0 : kt::json::toInt(kt::json::element(kt::json::member(config, "lockGroove"), k - 1));
    return kt::clamped::add(kt::json::intAt(config, "unLockGroove"), locks);
}

engine::Vec2 KTGemRecastView::layoutPosition(int slot, int count) const {
    // The second of three slots is slot 1, so it takes entry 3 + 1 = 4, the lower left point. A
    // slot outside the count falls back to the centre.
    if (count < 1 || count > 4 || slot < 0 || slot >= count) return centre;
    return slotPositions[kLayoutStart[count] + slot];
}

// ---- the piece --------------------------------------------------------------------------

bool KTGemRecastView::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // Only a touch within 80 of the centre on both axes opens the piece selection, and not while a
    // recast runs. The touch is claimed either way.
    if (isTouchInRect(touch) && state == kReady && controller_) controller_->openEquipSelectView();
    return true;
}

bool KTGemRecastView::isTouchInRect(engine::Touch* touch) const {
    const engine::Vec2 p = touch->getLocation();
    return std::abs(p.x - centre.x) <= 80 && std::abs(p.y - centre.y) <= 80;
}

void KTGemRecastView::updateEquip() {
    drawEquip();
    setRecastButton(model_->equipId != 0);
    const int n = slotCount();
    for (int i = 0; i < 4; ++i) {
        KTGemSlotView* slot = slotViews[i];
        // A move still running would carry the slot away from the place set below.
        slot->stopAllActions();
        if (i < n) {
            slot->initSlot(model_->slotColors[i]);
            slot->setPosition(layoutPosition(i, n));
            slot->setVisible(true);
        } else {
            slot->initSlot(-1);
            slot->setVisible(false);
        }
    }
}

void KTGemRecastView::drawEquip() {
    // The hint goes with the first draw; the pointer is cleared so later draws do not touch the
    // removed label.
    if (hintLabel) {
        hintLabel->removeFromParent();
        hintLabel = nullptr;
    }
    equipContainer->removeAllChildrenWithCleanup(true);
    const Json::Value& piece = ReturnBaseData::instance()->getCardJson(100, model_->equipId);
    engine::Sprite* card = kt::gems::drawPieceCard(equipContainer, piece, centre);
    // Without a card the container stays empty, with no ribbon or name.
    if (!card) return;
    engine::Sprite* ribbon = engine::Sprite::create("xlw_mo.png");
    ribbon->setPosition(card->getPositionX(), card->getPositionY() - 60);
    equipContainer->addChild(ribbon);
    const std::string name =
        KTStatic::shared()->getCardJsonByString(100, kt::json::intAt(piece, "props_index"), "name");
    engine::LabelTTF* label = engine::LabelTTF::create(name, kFont, 12);
    label->setPosition(ribbon->getPosition());
    label->setName("name");
    equipContainer->addChild(label);
}

// ---- locks and the price ----------------------------------------------------------------

void KTGemRecastView::onSlotButtonDown(engine::Object* sender) {
    auto* slot = dynamic_cast<KTGemSlotView*>(sender);
    if (!slot || state != kReady) return;
    if (slot->isLock()) return slot->unlock();
    int open = 0;
    // At least one coloured slot must stay open, or there would be nothing to recast. With three
    // slots the first two locks succeed and the third is refused.
    for (KTGemSlotView* s : slotViews) open += s->isVisible() && s->getColor() != -1 && !s->isLock() ? 1 : 0;
    if (open > 1) slot->lock();
}

void KTGemRecastView::onRecastButtonDown(engine::Object*) {
    if (state != kReady || model_->equipId == 0) return;
    const int cost = price();
    // The confirmation opens only when this check of the gold returns true.
    if (!NotEnoughLayer::openNotEnougnNotice(kGoldKind, cost)) return;
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(kPriceTip), {std::to_string(cost)});
    MyAlertView::openMyAlertView("title", text.c_str(), this, "sure", "cancel");
}

void KTGemRecastView::AlertViewButtDown(MyAlertView* alert) {
    // The state is tested again because the box stayed open for a while after the button was
    // pressed.
    if (alert && alert->alertTag == "title" && alert->pressedTag == 0 && state == kReady) shrink();
}

// ---- the recast ---------------------------------------------------------------------------

void KTGemRecastView::shrink() {
    setRecastButton(false);
    // Set before the request goes out, so finishRecast finds kSent and further taps are ignored.
    state = kSent;
    glow->runAction(engine::ScaleTo::create(kGatherSeconds, 2.5f));
    for (KTGemSlotView* slot : slotViews) {
        // Locked slots stay where they are; only the open ones gather.
        if (slot->isVisible() && !slot->isLock()) slot->runAction(engine::MoveTo::create(kGatherSeconds, centre));
    }
    const Json::Value& piece = ReturnBaseData::instance()->getCardJson(100, model_->equipId);
    const Json::Value& colours = kt::json::member(piece, "props_slot");
    std::vector<int> flags;
    const int count = colours.isArray() ? static_cast<int>(colours.size()) : 0;
    // One flag for each slot in the record, 1 for locked: four slots with the second locked send
    // 0, 1, 0, 0. The record's list sets the length, and entries past the four views are sent as
    // open.
    for (int i = 0; i < count; ++i) flags.push_back(i < 4 && slotViews[i]->isLock() ? 1 : 0);
    controller_->sendRequestRecast(model_->equipId, flags, count);
    scheduleOnce(engine::selector(&KTGemRecastView::expand), kGatherSeconds);
}

// A reply during the gathering is only noted, and the timer set in shrink spreads the slots later.
// If the gathering is already over, nothing else would start the spread, so it starts here.
void KTGemRecastView::finishRecast() {
    if (state == kSent) state = kReplied;
    else if (state == kGathered) expand();
}

// Reached from the gathering timer and from finishRecast. In kSent the reply is still out, so it
// starts the check each second; in kReplied or kGathered both halves are done and the slots can
// spread.
void KTGemRecastView::expand(float) {
    if (state == kSent) {
        state = kGathered;
        schedule(engine::selector(&KTGemRecastView::watchReply), 1.f);
        return;
    }
    if (state == kReady) return;
    unschedule(engine::selector(&KTGemRecastView::watchReply));
    layOutSlots(true);
}

void KTGemRecastView::watchReply(float) {
    if (state != kGathered) return unschedule(engine::selector(&KTGemRecastView::watchReply));
    WaitForNetwork* wait = WaitForNetwork::existing();
    // Still in kGathered with no "or" request pending means no reply has moved the state on, so
    // the screen stops waiting.
    if (!wait || !wait->isPending("or")) failRecast();
}

void KTGemRecastView::failRecast() {
    if (state == kReady) return;
    // The gathering timer may still be due; left alone, it would call expand after the failure was
    // handled.
    unschedule(engine::selector(&KTGemRecastView::expand));
    unschedule(engine::selector(&KTGemRecastView::watchReply));
    layOutSlots(false);
}

// Sends the open slots from the centre back to their places, with new colours after a reply or the
// old ones after a failure. Locked slots are skipped because they never moved.
void KTGemRecastView::layOutSlots(bool recoloured) {
    if (model_->slotColors[0] != -1) {
        const int n = slotCount();
        for (int i = 0; i < n; ++i) {
            KTGemSlotView* slot = slotViews[i];
            if (slot->isLock()) continue;
            // A failure can come in mid-gathering, so the old move is stopped before the slot is
            // put at the centre.
            slot->stopAllActions();
            if (recoloured) slot->initSlot(model_->slotColors[i]);
            slot->setPosition(centre);
            slot->runAction(engine::MoveTo::create(kGatherSeconds, layoutPosition(i, n)));
        }
    }
    // Shrinking the glow takes as long as the slots' moves, so complete reopens the screen as they
    // arrive.
    glow->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kGatherSeconds, 1),
                                  engine::CallFunc::create(this, engine::selector(&KTGemRecastView::complete))}));
    drawEquip();
}

void KTGemRecastView::complete() {
    // Input opens only here; until then the state keeps the piece, the locks and the button from
    // reacting.
    state = kReady;
    setRecastButton(true);
}

void KTGemRecastView::onHelp(engine::Object*) {
    if (controller_) controller_->openRecastReadmePopup();
}

void KTGemRecastView::onClose(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    // With no parent the screen has already been taken off, so a repeated tap does not remove it
    // twice.
    if (getParent()) ScreenUI::instance()->removeScreenUIChild(this);
}
