/*
 * Lays out a hero card's two skills and the skill groups its hero can roll, and runs the re-roll
 * of an active skill. initSkillIntroduce builds the whole screen from a card record, and
 * returnWashSucess clears it and builds it again after a change. A re-roll goes from
 * washSkillButtDown, through an alert the first time, to washSkillCommand; the answer comes back
 * through a handler kept in ReturnSkillData, plays an animation and ends in a KTSkillChangeSuss
 * popup. A result still pending on the card reopens that popup when the screen is built.
 * UpdateSkillCell shows the four grades of one group.
 */
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/ScreenUI/Squads/SkillDescription.h"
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
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
// Tint for the icon of a skill whose level limit the card has not reached.
const engine::Color3B kLocked(110, 110, 110);

KTStatic* statics() { return KTStatic::shared(); }

int goldCost() { return intAt(statics()->getConfigJson("randomSkill"), "goldCost"); }

// A stroke label whose width is held to 1.1 times the ribbon's height.
engine::LabelTTF* ribbonName(const std::string& text, float size, float ribbonHeight) {
    engine::LabelTTF* label = BoFont::createStroke(text.c_str(), kFont, size, kWhite, 1, kBlack);
    const float width = label->getContentSize().width;
    // With a ribbon height of 50 the limit is 55, so a name 110 wide is squeezed to 0.5 and one 40
    // wide keeps its scale of 1. Only the width is scaled.
    label->setScaleX(width > 1.1f * ribbonHeight && width > 0 ? 1.1f * ribbonHeight / width : 1.f);
    return label;
}

// The pending skill of a "tmpSkill" value: above 10000000 it holds the id times 1000.
int pendingSkillOf(int tmp) { return tmp > 10000000 ? tmp / 1000 : tmp; }

}  // namespace

// ---- KTSkillChangeSuss -----------------------------------------------------------------------

KTSkillChangeSuss* KTSkillChangeSuss::createWithRewards(std::vector<KTReward>* list) {
    auto* layer = new KTSkillChangeSuss();
    if (!layer->initWithRewards(list)) {
        // The layer has not been autoreleased yet, so it is deleted directly. Callers have to
        // expect null, as openKeepPopup does.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void KTSkillChangeSuss::makeTitle() {
    const engine::Size w = win();
    title = engine::Sprite::createWithSpriteFrameName("spsj_xilianwancheng.png");
    title->setPosition(w.width / 2, w.height / 2 + 75);
    addChild(title, 5);
}

void KTSkillChangeSuss::makeButton() {
    const engine::Size w = win();
    setPositionY(getPositionY() + 40);
    // The layer went up by 40, so the dim layer goes down by 40 inside it and stays where it was
    // on screen.
    if (dimLayer) dimLayer->setPositionY(dimLayer->getPositionY() - 40);
    engine::Sprite* yellow = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    yellow->setPosition(w.width / 2, w.height / 2 - 45);
    addChild(yellow, -1);
    keepButton = TMButton::buttonWithSpriteName("changeButt.png", getTouchPriority(), this,
                                                engine::selector(&KTSkillChangeSuss::changeSkill), 0.9f);
    keepButton->setPosition(w.width / 2 - 60, w.height / 2 - 180);
    addChild(keepButton);
    cancelButton = TMButton::buttonWithSpriteName("publicCancelButt.png", getTouchPriority(), this,
                                                  engine::selector(&KTSkillChangeSuss::cancelBtnDown), 0.9f);
    cancelButton->setPosition(w.width / 2 + 60, keepButton->getPositionY());
    addChild(cancelButton);
    engine::Sprite* panel = engine::Sprite::create("SkillIntroduceBg.png");
    panel->setPosition(w.width / 2, keepButton->getPositionY() + 60);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("text_zuoyong.png");
    const engine::Size hs = heading->getContentSize();
    heading->setPosition(panel->getPositionX() - ps.width / 2 + hs.width,
                         panel->getPositionY() + ps.height / 2 - hs.height / 2);
    addChild(heading);
    // openKeepPopup puts the rolled skill into the list as its single entry. An empty list falls
    // back to skill 0.
    const int skill = getRewards().empty() ? 0 : getRewards().front().id;
    // The label can come back null; the popup then keeps its buttons and panel and has no effect
    // text.
    if (TMComplexLabel* effect = kt::skills::createDescriptionLabel(skill, 14, 0.8f * ps.width)) {
        effect->setAnchorPoint(engine::Vec2(0, 1));
        effect->setPosition(panel->getPositionX() - 0.45f * ps.width, panel->getPositionY() + 0.1f * ps.height);
        effect->setName("effect");
        addChild(effect);
    }
}

void KTSkillChangeSuss::changeSkill(engine::Object*) {
    // Open until the keep is answered: a refused keep leaves the choice on screen.
    ReturnSkillData::shared()->sendKeep();
}

// Turning the new skill down is a request of its own, since the card keeps a pending skill until
// the choice is settled. The popup is not closed here but left to closeOnReply.
void KTSkillChangeSuss::cancelBtnDown(engine::Object*) {
    KTServerProtocol::sendProtocol_hk(ReturnSkillData::shared()->skillCardId);
}

void KTSkillChangeSuss::onEnter() {
    KTRewardLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Both outcomes lead to the same handler: the cancelled message answers cancelBtnDown, the
    // changed message answers a keep.
    bus->registerObserver(kt::msg::kSkillRerollCancelled, this, &KTSkillChangeSuss::closeOnReply);
    bus->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &KTSkillChangeSuss::closeOnReply);
}

void KTSkillChangeSuss::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    // Has to name the same messages and handler as onEnter, so that the popup is not called once
    // it has left the stage.
    bus->unregisterObserver(kt::msg::kSkillRerollCancelled, this, &KTSkillChangeSuss::closeOnReply);
    bus->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &KTSkillChangeSuss::closeOnReply);
    KTRewardLayer::onExit();
}

// ---- ScreenSkillIntroduce --------------------------------------------------------------------

ScreenSkillIntroduce* ScreenSkillIntroduce::create() {
    // Nothing is drawn yet. The caller passes the card to initSkillIntroduce afterwards.
    auto* screen = new ScreenSkillIntroduce();
    screen->init();
    screen->autorelease();
    return screen;
}

bool ScreenSkillIntroduce::init() { return KTLayer::init(); }

void ScreenSkillIntroduce::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this,
                                                 &ScreenSkillIntroduce::returnWashSucess);
}

void ScreenSkillIntroduce::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this,
                                                   &ScreenSkillIntroduce::returnWashSucess);
    // A reply that comes after the screen left only sets the gold.
    ReturnSkillData::shared()->setNewSkillHandler(nullptr, nullptr);
    // The base class leaves last, after the observer and the handler are gone. The handler
    // captures a plain pointer to this screen, which would dangle if it outlived it.
    KTLayer::onExit();
}

// Runs for the first build and again from returnWashSucess, after the children have been removed.
// It therefore creates the background, close button and scroll view itself and relies on nothing
// from an earlier build.
void ScreenSkillIntroduce::initSkillIntroduce(const Json::Value& card) {
    _drawBg(BG_STYLE_2);
    _drawCloseBtn();
    // On a rebuild these still point at nodes that were just removed. block1 and block2 are tested
    // for null further on, so stale values would be used as if they were live.
    block1 = block2 = nullptr;
    washButtons[0] = washButtons[1] = nullptr;
    const Frame f = frame();
    engine::Sprite* title = engine::Sprite::create("renshuxiangqing.png");
    const float topEdge = f.notice.y - f.noticeH / 2;
    title->setPosition(0.6f * title->getContentSize().width, topEdge + title->getContentSize().height);
    addChild(title, 1);

    const float bottomTop = f.bottom.y + f.bottomH / 2;
    scrollView = MyScrollView::create();
    scrollView->setPosition(0, bottomTop);
    // The height between the notice bar and the bottom bar, held at 0 or more. It is also the y of
    // the content's top edge, from which the blocks are laid out downwards.
    const float viewH = std::max(0.f, topEdge - bottomTop);
    scrollView->setContentOffSize(engine::Size(f.w, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->noSnap = true;
    scrollView->setIsSwallowTouch(false);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
    addChild(scrollView);

    mainSkill = intAt(card, "skill0");
    secondSkill = intAt(card, "skill1");
    activeSkills = intAt(card, "activeSkills");
    cardLevel = intAt(card, "card_level");
    cardIndex = intAt(card, "card_index");
    cardId = intAt(card, "card_id");
    // The star comes from the hero table by the card's index, not from the card record. It decides
    // below whether re-roll buttons appear.
    heroStar = intAt(statics()->getHeroJson(cardIndex), "star");

    // Both start at the top edge and move down by each block drawn. A missing skill takes no room:
    // without a main skill the second block starts at the top, and without either one the groups
    // do.
    nextTop_ = contentBottom_ = viewH;
    if (mainSkill != 0) nextTop_ = drawSkillBlock(0, mainSkill, viewH);
    contentBottom_ = nextTop_;
    if (secondSkill != 0) contentBottom_ = drawSkillBlock(1, secondSkill, nextTop_);

    const Json::Value groups = ReturnSkillData::getUpdateSkillJson(cardIndex);
    // Used when the hero has no groups. With a view of 600 and a content bottom of -100 it is 600
    // + 100 + 700 = 1400; with the bottom at 200 it is 600 + 0 + 400 = 1000.
    float extent = viewH + std::max(0.f, -contentBottom_) + (viewH - contentBottom_);
    if (!groups.empty()) {
        engine::Sprite* heading = engine::Sprite::create("kexilianjineng.png");
        heading->setPosition(15, contentBottom_ - 2 * heading->getContentSize().height);
        scrollView->addChild(heading);
        // The grid lines up with the lowest block drawn. A card without skills has no block, and
        // then 60 serves as both left position and width.
        const engine::Sprite* anchor = block2 ? block2 : block1;
        const float ax = anchor ? anchor->getPositionX() : 60;
        const float aw = anchor ? anchor->getContentSize().width : 60;
        float lowest = contentBottom_;
        for (Json::ArrayIndex g = 0; g < groups.size(); ++g) {
            // The first skill stands for its whole group: its type picks the icon and its name
            // labels the entry.
            const int first = kt::json::toInt(element(groups[g], 0));
            TMButton* entry =
                TMButton::buttonWithSpriteName("skillBg.png", getTouchPriority(), this,
                                               engine::selector(&ScreenSkillIntroduce::updateSkillButtDown), 0.9f);
            // The group's index, which updateSkillButtDown hands on to the detail cell.
            entry->setTag(static_cast<int>(g));
            entry->setName("group" + std::to_string(g));
            const engine::Size es = entry->getContentSize();
            // Two columns, filled row by row. Group 3 gives 3 % 2 = 1 and 3 / 2 = 1, so it sits in
            // the right column of the second row, 2.5 block widths to the right and 1.3 entry
            // heights down.
            entry->setPosition(ax + static_cast<float>(g % 2) * 2.5f * aw,
                               contentBottom_ - static_cast<float>(g / 2) * 1.3f * es.height - 20 -
                                   heading->getContentSize().height * 2);
            scrollView->addChild(entry);
            engine::Sprite* icon = engine::Sprite::create(
                "buff_" + std::to_string(statics()->getCardJsonByInt(7, first, "type")) + ".png");
            icon->setPosition(es.width / 2, es.height / 2);
            entry->addChild(icon);
            engine::LabelTTF* grades = BoFont::createStroke("S~C", kFont, 10, kWhite, 1, kBlack);
            grades->setPosition(icon->getPositionX() + 0.19f * icon->getContentSize().width,
                                icon->getPositionY() - 0.32f * icon->getContentSize().height);
            entry->addChild(grades);
            engine::Sprite* ribbon = engine::Sprite::create("xlw_mo.png");
            ribbon->setRotation(90);
            ribbon->setPosition(es.width / 2, -10);
            entry->addChild(ribbon);
            engine::LabelTTF* name =
                ribbonName(statics()->getCardJsonByString(7, first, "name"), 12, ribbon->getContentSize().height);
            name->setPosition(ribbon->getPosition());
            entry->addChild(name, 1);
            // Follows the lower edge of the lowest entry, from which the scroll length is worked
            // out after the loop.
            lowest = std::min(lowest, entry->getPositionY() - es.height / 2);
        }
        // Replaces the earlier figure once groups are drawn. A lowest edge of -250 in a view of
        // 600 gives 850.
        extent = std::abs(lowest) + viewH;
    }
    scrollView->itemTotal = 1;
    // Content that is shorter than the view still counts as one full view.
    scrollView->itemExtent = std::max(extent, viewH);

    // Re-roll buttons are for heroes of four stars and up. Lower ones skip this part but still go
    // through the check for a pending skill at the end.
    if (heroStar > 3) {
        const int skills[2] = {mainSkill, secondSkill};
        for (int slot = 0; slot < 2; ++slot) {
            // With a main skill and no second one, the first button is already in place when the
            // loop leaves here in its second round.
            if (skills[slot] == 0) return;  // no re-roll, and no pending-skill popup
            // Not null here, because drawSkillBlock has run for a skill other than 0 and stored
            // its block.
            engine::Sprite* block = slot == 0 ? block1 : block2;
            TMButton* wash =
                TMButton::buttonWithSpriteName("washSkillButt.png", getTouchPriority(), this,
                                               engine::selector(&ScreenSkillIntroduce::washSkillButtDown), 0.9f);
            wash->setTag(slot);
            wash->setName("wash" + std::to_string(slot));
            wash->setPosition(block->getPositionX() + f.w / 2.5f,
                              block->getPositionY() + wash->getContentSize().height / 2);
            // activeSkills holds one bit per slot: 1 is the main skill, 2 the second, 3 both. With
            // a value of 1 the button of slot 1 is grey, as 1 & 2 is 0.
            if ((activeSkills & (1 << slot)) == 0) wash->setGrayScale(true, true);
            scrollView->addChild(wash);
            washButtons[slot] = wash;
            engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
            const engine::Size gs = gold->getContentSize();
            gold->setPosition(wash->getPositionX() + gs.width / 2, wash->getPositionY() - 0.7f * gs.height);
            scrollView->addChild(gold);
            engine::LabelTTF* cost = engine::LabelTTF::create(std::to_string(goldCost()), kFont, 12);
            cost->setColor(kBlack);
            cost->setPosition(gold->getPositionX() + gs.width, gold->getPositionY());
            scrollView->addChild(cost);
        }
    }
    // Runs last, when the screen is complete, because it may put the keep popup on top.
    checkHaveTmpSkill();
}

// Draws one skill with its icon, name, panel and texts, hanging down from top, and returns the
// lower edge of the panel. initSkillIntroduce passes that value on as the next block's top, so
// slot 0 has to be drawn before slot 1.
float ScreenSkillIntroduce::drawSkillBlock(int slot, int skill, float top) {
    const Frame f = frame();
    engine::Sprite* block = engine::Sprite::create("skillBg.png");
    const engine::Size bs = block->getContentSize();
    if (slot == 0) {
        block->setPosition(bs.width, top - 1.2f * bs.height);
        block1 = block;
    } else {
        // Takes its x from the first block to keep the two in one column, and has its own fallback
        // for a card without a main skill.
        block->setPosition(block1 ? block1->getPositionX() : bs.width, top - 0.6f * bs.height);
        block2 = block;
    }
    block->setName("block" + std::to_string(slot));
    scrollView->addChild(block);
    engine::Sprite* ribbon = engine::Sprite::create("xlw_mo.png");
    ribbon->setRotation(90);
    ribbon->setPosition(bs.width / 2, -10);
    block->addChild(ribbon);
    engine::Sprite* icon =
        engine::Sprite::create("buff_" + std::to_string(statics()->getCardJsonByInt(7, skill, "type")) + ".png");
    icon->setPosition(bs.width / 2, bs.height / 2);
    icon->setName("icon");
    block->addChild(icon);
    const engine::Size is = icon->getContentSize();
    engine::Sprite* grade =
        engine::Sprite::create("skillMark_" + std::to_string(intAt(statics()->getSkillMeta(skill), "level")) + ".png");
    grade->setPosition(icon->getPositionX() + 0.19f * is.width, icon->getPositionY() - 0.32f * is.height);
    block->addChild(grade);
    const Json::Value& limits = member(statics()->getConfigJson("skill"), "levelLimit");
    // Each slot has its own level limit in the config. At exactly the limit the skill is open; one
    // level below it the lock is drawn and the icon darkened.
    if (cardLevel < kt::json::toInt(element(limits, slot))) {
        engine::Sprite* lock = engine::Sprite::create("squadLockIcon.png");
        lock->setPosition(icon->getPosition());
        lock->setName("lock");
        block->addChild(lock);
        icon->setColor(kLocked);
    }
    // The same bit test as for the re-roll button. It does not look at the lock, so the glow
    // follows activeSkills alone.
    if (activeSkills & (1 << slot)) {
        if (BoFlash* glow = BoFlash::create("jnjh")) {
            glow->playTo("play");
            glow->setPosition(icon->getPosition());
            glow->setName("active");
            block->addChild(glow);
        }
    }
    engine::LabelTTF* name =
        ribbonName(statics()->getCardJsonByString(7, skill, "name"), 12, ribbon->getContentSize().height);
    name->setPosition(ribbon->getPosition());
    block->addChild(name, 1);

    engine::Sprite* panel = engine::Sprite::create("publicIntroductionBg.png");
    panel->setScaleX(1.6f);
    const engine::Size ps = panel->getContentSize();
    // The 0.8 terms cancel out, which puts the panel at the middle of the frame. Stretched by 1.6,
    // it reaches 0.8 of its content width to either side, and the heading uses that figure to find
    // the left edge.
    panel->setPosition(f.w / 2 - 0.8f * ps.width + 0.8f * ps.width, block->getPositionY() - bs.height / 2 - ps.height);
    scrollView->addChild(panel);
    engine::Sprite* heading = engine::Sprite::create(slot == 0 ? "zhuyaojineng.png" : "ciyaojineng.png");
    heading->setPosition(panel->getPositionX() - 0.8f * ps.width + 30, panel->getPositionY() + 0.4f * ps.height);
    scrollView->addChild(heading);
    engine::LabelTTF* caption =
        BoFont::createStroke(statics()->getTipByID(51219).c_str(), kFont, 12, kBlack, 0.02f, kBlack);
    caption->setPosition(heading->getPositionX() - 15, heading->getPositionY() - heading->getContentSize().height / 2 -
                                                           caption->getContentSize().height / 2);
    scrollView->addChild(caption);
    // Wraps inside a box 0.9 of the frame wide and as high as the panel.
    engine::LabelTTF* description =
        engine::LabelTTF::create(statics()->getCardJsonByString(7, skill, "description"), kFont, 12,
                                 engine::Size(0.9f * f.w, ps.height), engine::TextHAlignment::Left);
    description->setColor(kBlack);
    description->setName("description" + std::to_string(slot));
    description->setPosition(caption->getPositionX(), caption->getPositionY() - ps.height);
    scrollView->addChild(description);
    engine::LabelTTF* effectCaption =
        BoFont::createStroke(statics()->getTipByID(51220).c_str(), kFont, 12, kBlack, 0.02f, kBlack);
    effectCaption->setPosition(caption->getPositionX(), caption->getPositionY() - 66);
    scrollView->addChild(effectCaption);
    // A skill without an effect label leaves the space empty. The returned edge does not change,
    // since it depends on the panel alone.
    if (TMComplexLabel* effect = kt::skills::createDescriptionLabel(skill, 12, 0.9f * f.w)) {
        effect->setName("effect" + std::to_string(slot));
        effect->setPosition(effectCaption->getPositionX(), effectCaption->getPositionY() -
                                                               effect->getContentSize().height -
                                                               effectCaption->getContentSize().height - 5);
        scrollView->addChild(effect);
    }
    // The panel is stretched sideways only, so its content height is its height on screen. Texts
    // that reach below the panel do not push the next block down.
    return panel->getPositionY() - ps.height / 2;
}

void ScreenSkillIntroduce::washSkillButtDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    chosenSlot = button ? button->getTag() : 0;
    // Lets a tap through for an active skill. With activeSkills 1 slot 0 passes (0 + 1 = 1) and
    // slot 1 does not, with 2 it is the reverse, with 3 both pass, and with 0 neither does.
    if (chosenSlot + 1 != activeSkills && activeSkills != 3) {
        MyMessageNotice::openMessageNotice(statics()->getTipByID(50545).c_str(), 0);
        return;
    }
    const int cost = goldCost();
    // Once the cost has been confirmed the question is skipped, but the gold is still checked on
    // every tap.
    if (confirmed) {
        if (NotEnoughLayer::openNotEnougnNotice(3, cost)) washSkillCommand();
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(3, cost)) return;
    const std::string text = TMStringFromFormat(statics()->getTipByID(50508), {std::to_string(cost)});
    openAlert = MyAlertView::openMyAlertView("", text.c_str(), this, "sure", "cancel");
}

void ScreenSkillIntroduce::AlertViewButtDown(MyAlertView* alert) {
    if (alert->pressedTag != 0) return;
    // initSkillIntroduce does not reset this flag, so the confirmation outlasts the rebuild that
    // follows a kept skill.
    confirmed = true;
    washSkillCommand();
}

void ScreenSkillIntroduce::washSkillCommand() {
    ReturnSkillData* model = ReturnSkillData::shared();
    // The card id and the handler are in place before the request leaves. The popup's cancel
    // button later reads the same id.
    model->skillCardId = cardId;
    model->setNewSkillHandler(this, [this](int skill) { getNewSkill(skill); });
    // Slots are counted from 0 here and from 1 in the request, so the main skill goes out as 1.
    KTServerProtocol::sendProtocol_hr(cardId, chosenSlot + 1);
}

void ScreenSkillIntroduce::getNewSkill(int skillId) {
    // Held until the animation is over, when animationComplete opens the popup with it.
    newSkill = skillId;
    const engine::Size w = GameLayer::instance()->winSize;
    mask = MaskLayer::create();
    addChild(mask, 5);
    animation = BoFlash::create("dazhen");
    if (!animation) {
        // Without the actor nothing would call back, and the mask would stay up. Finishing at once
        // takes it down and opens the popup directly.
        animationComplete();
        return;
    }
    animation->setPosition(w.width / 2, w.height / 2);
    animation->playTo("play");
    animation->returnFunc(engine::CallFunc::create(this, engine::selector(&ScreenSkillIntroduce::animationComplete)),
                          false);
    addChild(animation, 5);
}

// Also called straight from getNewSkill with no animation, so both nodes are tested before they
// are removed.
void ScreenSkillIntroduce::animationComplete() {
    if (mask) {
        mask->removeFromParentAndCleanup(true);
        engine::log("REMOVE MASK");
    }
    if (animation) {
        animation->removeFromParentAndCleanup(true);
        engine::log("REMOVE EFFECT");
    }
    mask = nullptr;
    animation = nullptr;
    openKeepPopup(newSkill);
}

void ScreenSkillIntroduce::openKeepPopup(int skill) {
    // The skill travels as a reward of kind 7, the kind under which skills are looked up elsewhere
    // here, and makeButton reads it back as the first entry's id.
    KTSkillChangeSuss* popup = KTSkillChangeSuss::createWithRewards(new std::vector<KTReward>{{7, skill, 1, 0}});
    if (popup) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
    }
}

void ScreenSkillIntroduce::checkHaveTmpSkill() {
    const Json::Value& card = ReturnBaseData::instance()->getCardJson(2, cardId);
    // Zero means that nothing is pending. A stored 20345000 is above the bound and gives 20345,
    // while a stored 20345 is taken as it is.
    const int skill = pendingSkillOf(intAt(card, "tmpSkill"));
    if (skill == 0) return;
    // No re-roll need have been sent since the screen opened, so the id that the popup's buttons
    // depend on is set here as well.
    ReturnSkillData::shared()->skillCardId = cardId;
    openKeepPopup(skill);
}

void ScreenSkillIntroduce::returnWashSucess(engine::Object*) {
    const Json::Value& card = ReturnBaseData::instance()->getCardJson(2, cardId);
    // Tested before anything is removed, so a card that is gone from the records leaves the
    // present screen standing.
    if (!card.isObject()) return;
    // The rebuild works from its own copy, so it does not depend on the stored record staying in
    // place while the nodes are replaced.
    const Json::Value copy = card;
    removeAllChildrenWithCleanup(true);
    initSkillIntroduce(copy);
}

void ScreenSkillIntroduce::updateSkillButtDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    UpdateSkillCell* cell = UpdateSkillCell::create();
    cell->initUpdateSkillCell(button ? button->getTag() : 0, cardIndex);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(cell);
}

// ---- UpdateSkillCell -------------------------------------------------------------------------

UpdateSkillCell* UpdateSkillCell::create() {
    auto* cell = new UpdateSkillCell();
    cell->init(0);
    cell->_drawCloseBtn();
    cell->autorelease();
    return cell;
}

// Finds the skill of the group that belongs to a table row. Rows run from the highest grade down:
// row 0 looks for level 4 and row 3 for level 1. A grade the group lacks gives the null value, and
// its row then shows just the grade label.
const Json::Value& UpdateSkillCell::get_SkillMeta(int row) const {
    const Json::Value& members = element(groups, group);
    for (const Json::Value& id : members) {
        const Json::Value& meta = statics()->getSkillMeta(kt::json::toInt(id));
        if (intAt(meta, "level") == 4 - row) return meta;
    }
    return kt::json::null();
}

void UpdateSkillCell::initUpdateSkillCell(int groupIndex, int heroId) {
    group = groupIndex;
    // Fetched by the same call as on the screen behind, so the index from the tapped entry means
    // the same group here.
    groups = ReturnSkillData::getUpdateSkillJson(heroId);
    firstSkill = kt::json::toInt(element(element(groups, group), 0));
    const engine::Vec2 p = panel ? panel->getPosition() : engine::Vec2();
    // Without a panel the layout falls back to the origin and a size of 300 x 300.
    const engine::Size pz = panel ? panel->getContentSize() : engine::Size(300, 300);
    const int type = statics()->getCardJsonByInt(7, firstSkill, "type");

    engine::Sprite* button = engine::Sprite::create("skillBg.png");
    const engine::Size bs = button->getContentSize();
    button->setPosition(p.x - bs.width, p.y + pz.height / 2 - bs.height);
    addChild(button, 1);
    engine::Sprite* icon = engine::Sprite::create("buff_" + std::to_string(type) + ".png");
    icon->setPosition(bs.width / 2, bs.height / 2);
    button->addChild(icon);
    engine::LabelTTF* grades = BoFont::createStroke("S~C", kFont, 10, kWhite, 1, kBlack);
    grades->setPosition(icon->getPositionX() + 0.19f * icon->getContentSize().width,
                        icon->getPositionY() - 0.32f * icon->getContentSize().height);
    button->addChild(grades);
    engine::LabelTTF* name = BoFont::createStroke(statics()->getCardJsonByString(7, firstSkill, "name").c_str(), kFont,
                                                  15, kWhite, 1, kBlack);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(button->getPositionX() + 0.8f * bs.width, button->getPositionY());
    name->setName("groupName");
    addChild(name, 1);

    engine::Sprite* back = engine::Sprite::create("SkillIntroduceBg.png");
    const engine::Size ks = back->getContentSize();
    back->setPosition(p.x, button->getPositionY() - bs.height / 2 - ks.height / 2);
    addChild(back, 1);
    engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("text_zuoyong.png");
    const engine::Size hs = heading->getContentSize();
    heading->setPosition(back->getPositionX() - ks.width / 2 + hs.width,
                         back->getPositionY() + ks.height / 2 - hs.height / 2);
    addChild(heading, 1);
    // The text is looked up by the skill type, not by a single skill, and describes the group as a
    // whole. The figures of the grades follow in the rows below.
    const std::string tmpl = kt::json::toString(element(statics()->table(KTTable::RandomskillDesc), type));
    engine::LabelTTF* effect = engine::LabelTTF::create(tmpl, kFont, 12, engine::Size(0.9f * ks.width, ks.height),
                                                        engine::TextHAlignment::Left);
    effect->setColor(kBlack);
    effect->setAnchorPoint(engine::Vec2(0, 1));
    effect->setPosition(heading->getPositionX() - hs.width / 2, heading->getPositionY() - hs.height + 10);
    effect->setName("groupEffect");
    addChild(effect, 1);

    const Json::Value& marks = statics()->getGameBaseJson("levelMark");
    for (int r = 0; r < 4; ++r) {
        engine::LabelTTF* label = engine::LabelTTF::create(kt::json::toString(element(marks, r)), kFont, 12);
        label->setColor(kBlack);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The first row lies 0.8 of the background's height below its centre, which is under its
        // lower edge. With labels 14 high the rows follow 21 apart.
        const float rowY =
            back->getPositionY() - 0.8f * ks.height - static_cast<float>(r) * 1.5f * label->getContentSize().height;
        label->setPosition(heading->getPositionX() - 15, rowY);
        addChild(label, 1);
        const Json::Value& meta = get_SkillMeta(r);
        int a = intAt(meta, "x"), b = intAt(meta, "y");
        const int c = intAt(meta, "z");
        std::string captions[3] = {statics()->getTipByID(51227), statics()->getTipByID(51223),
                                   statics()->getTipByID(51223)};
        // Type 51 shows its y value before its x value. The first two captions are extended to
        // match, each ending up with both tips in opposite order.
        if (type == 51) {
            std::swap(a, b);
            captions[0] += statics()->getTipByID(51223);
            captions[1] += statics()->getTipByID(51227);
        }
        if (type == 38) captions[2] += statics()->getTipByID(51400);
        if (type == 44) captions[2] += statics()->getTipByID(51401);
        const int values[3] = {a, b, c};
        // A running left edge for the row. It starts 20 past the grade label and moves on behind
        // each value that is drawn.
        float x = label->getPositionX() + label->getContentSize().width + 20;
        for (int k = 0; k < 3; ++k) {
            // A caption whose value is 0 is left out; the next one takes its place.
            if (values[k] == 0) continue;
            engine::LabelTTF* caption = engine::LabelTTF::create(captions[k], kFont, 12);
            // Values are percentages, except the third one of type 44, which is printed as a plain
            // number.
            engine::LabelTTF* value =
                engine::LabelTTF::create(std::to_string(values[k]) + (type == 44 && k == 2 ? "" : "％"), kFont, 12);
            for (engine::LabelTTF* l : {caption, value}) {
                l->setColor(kBlack);
                // Anchored at the left edge, so that adding a label's width gives the start of the
                // next one.
                l->setAnchorPoint(engine::Vec2(0, 0.5f));
                addChild(l, 1);
            }
            caption->setName("row" + std::to_string(r) + "caption" + std::to_string(k));
            caption->setPosition(x, rowY);
            value->setPosition(x + caption->getContentSize().width, rowY);
            // With x at 100, a caption 40 wide and a value 20 wide, the next caption starts at 100
            // + 40 + 20 + 3 = 163.
            x = value->getPositionX() + value->getContentSize().width + 3;
        }
    }
}
