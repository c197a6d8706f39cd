/*
 * Shows the four sage-art slots of one hero card, sends a slot's re-roll and offers the result in
 * a popup. A caller makes the screen with create and then passes the card to initSkillIntroduce,
 * which sets up the scroll view and fills it through makeContent. Screen and popup share state
 * through ReturnSkillData: washSkillButtDown leaves the card id there before the request goes out,
 * animationComplete reads the new force from it, and changeMagicSuccess uses the id to find the
 * updated record. A re-roll alone leaves the cells as they are; they are rebuilt when the kept
 * message arrives.
 */
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
// Four cells take 4 x 160 = 640 units, while makeContent scrolls over 4.4 x 160 = 704, which
// leaves 64 spare below the last cell.
constexpr float kCellHeight = 160;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

KTStatic* statics() { return KTStatic::shared(); }

// Read from the config on each call, so the cost label, the gold check and the question in the
// alert share one source.
int refreshCost() { return intAt(statics()->getConfigJson("skillStep"), "refreshcost"); }

// The result is either a force number or kLocked, so test for kLocked before building a picture
// name or an effect text from it.
int magicAt(const Json::Value& card, int slot) { return kt::json::toInt(element(member(card, "card_magic"), slot)); }

// The number comes from the hero and the slot, the name from the force. A re-roll of one slot
// therefore changes the name in the sentence and leaves its number alone.
std::string effectText(int cardIndex, int force, int slot) {
    const int number = kt::json::toInt(element(member(statics()->getHeroJson(cardIndex), "magicEffect"), slot));
    return TMStringFromFormat(statics()->getTipByID(50847),
                              {ScreenMagicIntroduce::forceName(force), std::to_string(number)});
}

engine::LabelTTF* boxed(const std::string& text, float width, float height) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, kFont, 14.4f, engine::Size(width, height), engine::TextHAlignment::Left);
    label->setColor(kBlack);
    return label;
}

}  // namespace

// ---- ScreenMagicIntroduce --------------------------------------------------------------------

std::string ScreenMagicIntroduce::forceName(int value) {
    // -99 is no index into the force list, so it has to be answered before the lookup.
    if (value == kLocked) return "？？？";
    return kt::json::toString(element(statics()->getGameBaseJson("heroCardForces"), value));
}

// The screen comes back without content: scrollView is still null, and makeContent uses it
// unchecked, so initSkillIntroduce has to run before a message can ask for a redraw.
ScreenMagicIntroduce* ScreenMagicIntroduce::create() {
    auto* screen = new ScreenMagicIntroduce();
    screen->init();
    screen->autorelease();
    return screen;
}

bool ScreenMagicIntroduce::init() { return KTLayer::init(); }

void ScreenMagicIntroduce::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kMagicRerolled, this, &ScreenMagicIntroduce::washCuccess);
    bus->registerObserver(kt::msg::kMagicKept, this, &ScreenMagicIntroduce::changeMagicSuccess);
}

void ScreenMagicIntroduce::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    // Mirrors onEnter pair by pair, so a reply that arrives while the screen is off stage does not
    // call into it.
    bus->unregisterObserver(kt::msg::kMagicRerolled, this, &ScreenMagicIntroduce::washCuccess);
    bus->unregisterObserver(kt::msg::kMagicKept, this, &ScreenMagicIntroduce::changeMagicSuccess);
    KTLayer::onExit();
}

void ScreenMagicIntroduce::initSkillIntroduce(const Json::Value& record) {
    _drawBg(BG_STYLE_2);
    _drawCloseBtn();
    needsConfirmation = true;
    // A copy of the record. Later changes to the stored card reach the screen through
    // changeMagicSuccess, which replaces this copy.
    card = record;
    chosenSlot = 0;
    const Frame f = frame();
    const float topEdge = f.notice.y - f.noticeH / 2;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xianshuxiangqing.png");
    title->setPosition(0.6f * title->getContentSize().width, topEdge + title->getContentSize().height);
    addChild(title, 1);
    const float bottomTop = f.bottom.y + f.bottomH / 2;
    scrollView = MyScrollView::create();
    scrollView->setPosition(0, bottomTop);
    // The view fills the gap between the notice bar's lower edge and the bottom bar's upper edge.
    // The clamp keeps the height from going negative when the two bars meet.
    scrollView->setContentOffSize(engine::Size(f.w, std::max(0.f, topEdge - bottomTop)));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->noSnap = true;
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView);
    makeContent();
}

void ScreenMagicIntroduce::makeContent() {
    // The function also serves as the redraw, so the old cells go first. makeCell then refills
    // washButtons, whose earlier pointers belong to the buttons removed here.
    scrollView->removeAllChildrenWithCleanup(true);
    const float viewH = scrollView->getViewSize().height;
    for (int i = 0; i < 4; ++i) {
        engine::Node* cell = makeCell(i);
        cell->setName("magicCell" + std::to_string(i));
        scrollView->addChild(cell);
        cell->setAnchorPoint(engine::Vec2(0, 0));
        // Cells hang from the top of the view and are placed by their lower left corner. With a
        // view 500 high their y values are 340, 180, 20 and -140, so the fourth starts out below
        // the visible area.
        cell->setPosition(0, viewH - kCellHeight - static_cast<float>(i) * kCellHeight);
    }
    scrollView->itemTotal = 1;
    // The extent is at least the view's own height, so a view taller than 704 units does not get
    // content shorter than itself.
    scrollView->itemExtent = std::max(4.4f * kCellHeight, viewH);
}

engine::Node* ScreenMagicIntroduce::makeCell(int i) {
    const float w = GameLayer::instance()->winSize.width;
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(engine::Size(w, kCellHeight));
    const int v = magicAt(card, i);
    const bool locked = v == kLocked;
    // The locked case needs its own picture name, as the force number is otherwise pasted into the
    // name and would give "magic_-99.png".
    engine::Sprite* image =
        engine::Sprite::create(locked ? "magic_default.png" : "magic_" + std::to_string(v) + ".png");
    const engine::Size is = image->getContentSize();
    image->setPosition(is.width, kCellHeight - 1.7f * is.height);
    image->setName("image");
    cell->addChild(image);
    if (locked) {
        engine::Sprite* lock = engine::Sprite::create("squadLockIcon.png");
        lock->setPosition(image->getPosition());
        lock->setName("lock");
        cell->addChild(lock, 1);
        image->setColor(engine::Color3B(100, 100, 100));
    } else if (BoFlash* glow = BoFlash::create("jnjh")) {
        // Reached for an open slot when the glow actor could be made. If it could not, the cell is
        // drawn without a glow.
        glow->playTo("play");
        glow->setPosition(image->getPosition());
        cell->addChild(glow, 1);
    }
    engine::Sprite* ribbon = engine::Sprite::create("xlw_mo.png");
    ribbon->setRotation(90);
    ribbon->setPosition(image->getPositionX(), image->getPositionY() - is.height / 2 - 10);
    cell->addChild(ribbon);
    engine::LabelTTF* name = BoFont::createStroke(forceName(v).c_str(), kFont, 10, kWhite, 1, kBlack);
    const float nameW = name->getContentSize().width;
    const float limit = 1.1f * ribbon->getContentSize().height;
    // The ribbon is turned by 90 degrees, so its content height is its width on screen. With a
    // ribbon height of 60 the limit is 66, and a name 88 wide is scaled to 0.75; a shorter name
    // keeps its size.
    name->setScaleX(nameW > limit && nameW > 0 ? limit / nameW : 1.f);
    name->setPosition(ribbon->getPosition());
    name->setName("force");
    cell->addChild(name, 1);

    TMButton* wash = TMButton::buttonWithSpriteName("washSkillButt.png", getTouchPriority(), this,
                                                    engine::selector(&ScreenMagicIntroduce::washSkillButtDown), 0.9f);
    // washSkillButtDown reads the slot back from this tag.
    wash->setTag(i);
    wash->setName("wash");
    wash->setPosition(w - wash->getContentSize().width, image->getPositionY() + 0.2f * wash->getContentSize().height);
    wash->setConditionalTouchRect(scrollView->getRect());
    // Grey marks the slot as locked, but the refusal itself is made in washSkillButtDown, which
    // tests the slot's value again.
    if (locked) wash->setGrayScale(true, true);
    cell->addChild(wash);
    washButtons[i] = wash;
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    const engine::Size gs = gold->getContentSize();
    gold->setPosition(wash->getPositionX() - gs.width, wash->getPositionY() - 1.2f * gs.height);
    cell->addChild(gold);
    engine::LabelTTF* cost = engine::LabelTTF::create(std::to_string(refreshCost()), kFont, 12);
    cost->setColor(kBlack);
    cost->setPosition(gold->getPositionX() + gs.width, gold->getPositionY());
    cell->addChild(cost);

    engine::Sprite* panel = engine::Sprite::create("SkillIntroduceBg.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    panel->setScaleX(1.3f);
    panel->setPosition(w / 2, ribbon->getPositionY() - ribbon->getContentSize().height / 2);
    cell->addChild(panel);
    const float panelH = panel->getContentSize().height;
    engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("text_zuoyong.png");
    heading->setPosition(image->getPositionX() + 10, panel->getPositionY() - heading->getContentSize().height / 2);
    cell->addChild(heading);
    const std::string text = locked ? statics()->getTipByID(50860) : effectText(intAt(card, "card_index"), v, i);
    engine::LabelTTF* effect = boxed(text, 0.75f * w, panelH);
    effect->setName("effect");
    effect->setPosition(w / 2, panel->getPositionY() - 0.8f * panelH);
    cell->addChild(effect);
    return cell;
}

// Checks run in a fixed order: locked slot, enough gold, then the question about the cost. The
// request goes out from here once that question has been confirmed, and from AlertViewButtDown the
// first time.
void ScreenMagicIntroduce::washSkillButtDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int slot = button ? button->getTag() : 0;
    if (magicAt(card, slot) == kLocked) {
        MyMessageNotice::openMessageNotice(statics()->getTipByID(50846).c_str(), 0);
        return;
    }
    chosenSlot = slot;
    const int cost = refreshCost();
    const int cardId = intAt(card, "card_id");
    // Set before a request can leave, because changeMagicSuccess looks the card up by this id when
    // the keep is answered.
    ReturnSkillData::shared()->magicCardId = cardId;
    // A false result ends the tap here, before the player is asked to confirm a cost.
    if (!NotEnoughLayer::openNotEnougnNotice(3, cost)) return;
    if (needsConfirmation) {
        const std::string text = TMStringFromFormat(statics()->getTipByID(50850), {std::to_string(cost)});
        openAlert = MyAlertView::openMyAlertView("washMagic", text.c_str(), this, "sure", "cancel");
        return;
    }
    KTServerProtocol::sendProtocol_1i(cardId, slot);
}

void ScreenMagicIntroduce::AlertViewButtDown(MyAlertView* alert) {
    if (alert->alertTag != "washMagic" || alert->pressedTag != 0) return;
    // Cleared on the "sure" button alone, so after a cancel the next tap asks again. makeContent
    // does not touch the flag, and a redraw therefore keeps the answer.
    needsConfirmation = false;
    KTServerProtocol::sendProtocol_1i(intAt(card, "card_id"), chosenSlot);
}

void ScreenMagicIntroduce::washCuccess(engine::Object*) {
    // The reply came twice: the animation running shows the value it left. A second one
    // would put a second mask up that nothing takes down again.
    if (moverNode_) return;
    const engine::Size w = GameLayer::instance()->winSize;
    mask = MaskLayer::create();
    addChild(mask, 5);
    animation = BoFlash::create("zhuigan");
    engine::Node* mover = animation;
    if (!mover) {
        // Without the actor the same timing runs on an empty node.
        mover = engine::Node::create();
    } else {
        animation->playTo("play");
    }
    mover->setPosition(w.width / 2, w.height / 2);
    mover->setName("zhuigan");
    addChild(mover, 5);
    // The node rests in the centre for 0.8 seconds, slides out to the right in 0.5, and the popup
    // opens after 1.3 seconds in total. Timing hangs on this node's actions and not on the actor's
    // own playback, so both cases end alike.
    mover->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.8f), engine::MoveTo::create(0.5f, engine::Vec2(1.5f * w.width, w.height / 2)),
         engine::CallFunc::create(this, engine::selector(&ScreenMagicIntroduce::animationComplete))}));
    // Also the mark that an animation is running: washCuccess turns away a further reply until
    // animationComplete clears it.
    moverNode_ = mover;
}

void ScreenMagicIntroduce::animationComplete() {
    if (mask) {
        mask->removeFromParentAndCleanup(true);
        engine::log("REMOVE MASK");
    }
    if (moverNode_) {
        moverNode_->removeFromParentAndCleanup(true);
        engine::log("REMOVE EFFECT");
    }
    // The pointers are cleared along with the nodes. Leaving moverNode_ set would make washCuccess
    // ignore later re-rolls.
    mask = nullptr;
    animation = nullptr;
    moverNode_ = nullptr;
    // Read when the animation ends, not when the reply came, so the popup shows the value held at
    // this moment.
    const int washed = ReturnSkillData::shared()->washMagicId;
    engine::log("ReturnSkillData_->washMagicId===%d", washed);
    ReturnMagicWash* popup = ReturnMagicWash::create(intAt(card, "card_id"), washed, chosenSlot);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
}

void ScreenMagicIntroduce::changeMagicSuccess(engine::Object*) {
    const Json::Value& kept = ReturnBaseData::instance()->getCardJson(2, ReturnSkillData::shared()->magicCardId);
    // If the record is not found the old copy stays, and the cells are redrawn from it.
    if (kept.isObject()) card = kept;
    makeContent();
}

// ---- ReturnMagicWash -------------------------------------------------------------------------

ReturnMagicWash* ReturnMagicWash::create(int card, int newForce, int slotIndex) {
    auto* popup = new ReturnMagicWash();
    popup->initWithRewards(card, newForce, slotIndex);
    popup->autorelease();
    return popup;
}

bool ReturnMagicWash::initWithRewards(int card, int newForce, int slotIndex) {
    if (!TMLayer::init()) return false;
    // Set before makeButton runs, since both buttons take their touch priority from the layer.
    setTouchPriority(-1);
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    // These three are stored before makeButton, which builds the effect text from them.
    cardId = card;
    force = newForce;
    slot = slotIndex;
    const engine::Size w = GameLayer::instance()->winSize;
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w.width, w.height);
    // Starts fully black, holds for 0.2 seconds and then fades to an opacity of 150 within 0.1,
    // letting the screen below show through.
    dimLayer->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dimLayer, -2);
    makeTitle();
    engine::Sprite* halo = engine::Sprite::createWithSpriteFrameName("common_guangquan.png");
    halo->setPosition(w.width / 2, w.height / 2);
    halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
    addChild(halo);
    engine::Sprite* image = engine::Sprite::create("magic_" + std::to_string(force) + ".png");
    image->setPosition(w.width / 2, w.height / 2);
    image->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(image);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setPosition(image->getContentSize().width / 2 + 3, -plate->getContentSize().height);
    image->addChild(plate);
    engine::LabelTTF* name = engine::LabelTTF::create(ScreenMagicIntroduce::forceName(force), kFont, 12);
    name->setName("force");
    name->setPosition(plate->getContentSize().width / 2 - 3, plate->getContentSize().height / 2);
    plate->addChild(name);
    makeButton();
    return true;
}

void ReturnMagicWash::makeTitle() {
    const engine::Size w = GameLayer::instance()->winSize;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("spsj_xilianwancheng.png");
    title->setPosition(w.width / 2, w.height / 2 + 75);
    addChild(title, 5);
}

void ReturnMagicWash::makeButton() {
    const engine::Size w = GameLayer::instance()->winSize;
    // The popup moves up by 40 and the dim layer down by 40 inside it, so the dimming still covers
    // the same area. This needs dimLayer to exist, and a second call would shift the popup again.
    setPositionY(getPositionY() + 40);
    dimLayer->setPositionY(dimLayer->getPositionY() - 40);
    engine::Sprite* yellow = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    yellow->setPosition(w.width / 2, w.height / 2 - 45);
    addChild(yellow, -1);
    TMButton* keep = TMButton::buttonWithSpriteName("changeButt.png", getTouchPriority(), this,
                                                    engine::selector(&ReturnMagicWash::changeSkill), 0.9f);
    keep->setName("keep");
    keep->setPosition(w.width / 2 - 60, w.height / 2 - 180);
    addChild(keep);
    TMButton* cancel = TMButton::buttonWithSpriteName("publicCancelButt.png", getTouchPriority(), this,
                                                      engine::selector(&ReturnMagicWash::onClose), 0.9f);
    cancel->setName("cancel");
    cancel->setPosition(w.width / 2 + 60, keep->getPositionY());
    addChild(cancel);
    engine::Sprite* panel = engine::Sprite::create("SkillIntroduceBg.png");
    panel->setPosition(w.width / 2, keep->getPositionY() + 60);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("text_zuoyong.png");
    const engine::Size hs = heading->getContentSize();
    heading->setPosition(panel->getPositionX() - ps.width / 2 + hs.width,
                         panel->getPositionY() + ps.height / 2 - hs.height / 2);
    addChild(heading);
    // The popup is given a card id, while the effect table goes by hero index, so the index is
    // fetched from the card's record.
    const int cardIndex = kt::json::intAt(ReturnBaseData::instance()->getCardJson(2, cardId), "card_index");
    engine::LabelTTF* effect = boxed(effectText(cardIndex, force, slot), 0.9f * ps.width, ps.height);
    effect->setName("effect");
    effect->setAnchorPoint(engine::Vec2(0, 1));
    // Anchored at its top left. A text box 0.9 panels wide that starts 0.45 panels left of the
    // middle is centred on the panel.
    effect->setPosition(panel->getPositionX() - 0.45f * ps.width, panel->getPositionY() + 0.1f * ps.height);
    addChild(effect);
}

// Closes without waiting for the answer; the slots behind are redrawn when the kept message
// reaches the screen. Cancelling goes straight to onClose and sends nothing.
void ReturnMagicWash::changeSkill(engine::Object*) {
    ReturnSkillData::shared()->sendMagicKeep();
    onClose();
}

void ReturnMagicWash::onClose(engine::Object*) {
    // Taking the popup out of its parent may drop the last reference to it, so this one keeps the
    // object alive until the function returns.
    engine::RefPtr<ReturnMagicWash> keep(this);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}

void ReturnMagicWash::onEnter() {
    TMLayer::onEnter();
    TMSound::shared()->playEffect("sound/otherSound/os_8.mp3", false);
}

// Claims the touch. Together with the swallowing set in initWithRewards this keeps taps on the
// popup's background from reaching the layers below.
bool ReturnMagicWash::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }
