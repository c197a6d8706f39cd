/*
 * Shows a hero card beside a preview of its next form and sends the request that takes it there. A
 * hero with an "updateId" evolves into that hero; one without gains a star step instead, and
 * selectKeltoCard decides which from the static data. The buttons check level, material and
 * silver, then ask for confirmation, and AlertViewButtDown records the costs and the card's state
 * before sending. The result arrives as kCardsChanged: updateLayer compares the card with that
 * recorded state, opens the success display and empties the screen. When that display closes,
 * activeSkill shows the skill an advance unlocked.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreen(0, 255, 0);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
KTStatic* statics() { return KTStatic::shared(); }

int starStepMax() { return intAt(statics()->getConfigJson("randomSkill"), "starStepMax"); }

engine::LabelTTF* plain(const std::string& text, float size, const engine::Color3B& colour = kBlack) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setColor(colour);
    return label;
}

// "updateItems" of a hero: [silver, ?, [material, count]].
struct Step {
    int silver = 0;
    int material = 0;
    int need = 0;
};
// The cost panel, the local check and the request all read the cost here, so they agree. For
// example [5000, 0, [31, 4]] gives silver 5000, material 31 and need 4. When a card advances, only
// material and need are used; the silver then comes from advanceCost.
Step stepOf(int heroId) {
    const Json::Value& items = member(statics()->getHeroJson(heroId), "updateItems");
    return {kt::json::toInt(element(items, 0)), kt::json::toInt(element(element(items, 2), 0)),
            kt::json::toInt(element(element(items, 2), 1))};
}

}  // namespace

// ---- KeltoHead -----------------------------------------------------------------------------

KeltoHead* KeltoHead::create() {
    auto* head = new KeltoHead();
    head->init();
    head->autorelease();
    return head;
}

// Releases the sheet of the last card drawn; clear() has already released those before it. Each
// useResource in drawCard is thus matched by one unuseResource.
KeltoHead::~KeltoHead() {
    if (!portraitSheet_.empty()) TMResource::shared()->unuseResource(portraitSheet_);
}

// The sprites go before their sheet is released, and the name is emptied so that the destructor or
// a second clear() does not release it again.
void KeltoHead::clear() {
    removeAllChildrenWithCleanup(true);
    if (!portraitSheet_.empty()) TMResource::shared()->unuseResource(portraitSheet_);
    portraitSheet_.clear();
}

void KeltoHead::drawHint(bool hint) {
    clear();
    addChild(engine::Sprite::create("noKelto.png"));
    if (hint) {
        engine::LabelTTF* label = plain(statics()->getTipByID(50483), 12);
        label->setPosition(8, 0);
        label->setName("hint");
        label->runAction(UIFactory::createHeartBeatAnimationAction());
        addChild(label);
    }
}

void KeltoHead::drawCard(int heroId, int level, int style, bool highlight, int cardId) {
    // Must come before portraitSheet_ is overwritten, or the name of the sheet still held would be
    // lost and never released.
    clear();
    const Json::Value& hero = statics()->getHeroJson(heroId);
    // A nonzero "pid" takes the hero's place in the portrait name: hero 340 with pid 12 uses frame
    // 12_big.png from TP/12_big.png.plist.
    const int pid = kt::json::textToInt(member(hero, "pid"));
    const std::string frame = std::to_string(pid != 0 ? pid : heroId) + "_big.png";
    portraitSheet_ = "TP/" + frame + ".plist";
    // The sheet has to be loaded before a sprite can be made from one of its frames.
    TMResource::shared()->useResource(portraitSheet_);
    engine::Sprite* portrait = engine::Sprite::createWithSpriteFrameName(frame);
    portrait->setName("portrait");
    addChild(portrait);
    engine::Sprite* back = engine::Sprite::create("spsj_kapaidi.png");
    back->setPosition(10, 0);
    addChild(back);
    setContentSize(back->getContentSize());
    engine::LabelTTF* levelLabel = plain(std::to_string(level), 12);
    levelLabel->setName("level");
    levelLabel->setPosition(43, 65);
    addChild(levelLabel);
    engine::LabelTTF* name = plain(kt::json::stringAt(hero, "name"), 12);
    name->setName("name");
    name->setPosition(0, -50);
    addChild(name);
    // Added before the group icon, which has the same position, so the icon is drawn on top of it.
    if (KTStatic::getStyleType(style) == 1) {
        engine::Sprite* bg = engine::Sprite::create("kt_bg.png");
        bg->setPosition(40, -50);
        addChild(bg);
    }
    engine::Sprite* element = engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png");
    element->setPosition(40, -50);
    addChild(element);
    kt::growthscreen::addStars(this, std::clamp(intAt(hero, "star"), 0, 10), nullptr);
    double attack = 0, defense = 0;
    // Only an owned card has renewals. Callers drawing a hero that is not a card in the record
    // pass cardId 0 and get 0 here.
    const int renewal = cardId != 0 ? intAt(reader()->getCardJson(2, cardId), "renewal_times") : 0;
    // attack and defense are passed by reference and filled in by this call.
    statics()->getHeroStaticAttackAndDefenseByLevel(heroId, level, attack, defense, renewal);
    const float tough = statics()->getBodySkillByLevel(heroId, level);
    const int values[3] = {kt::clamped::toInt(attack), kt::clamped::toInt(defense),
                           kt::clamped::toInt(static_cast<double>(tough))};
    // Same order as values: the lambda uses one index for both the number and the label's name.
    const char* names[3] = {"attack", "defense", "tough"};
    const auto value = [&](int i) {
        engine::LabelTTF* label = plain(std::to_string(values[i]), 10, highlight ? kGreen : kWhite);
        label->setName(names[i]);
        return label;
    };
    kt::growthscreen::addStatRow(this, value, 1);
}

void KeltoHead::drawStarStep(int heroId, int level, int style, int starStep, bool highlight) {
    drawCard(heroId, level, style, highlight, 0);
    if (starStep == 0) return;
    // The cap matters for the preview, which asks for the step after the card's own. With a
    // maximum of 5, a card already at 5 asks for 6 and is drawn with 5.
    kt::growthscreen::addStarStep(this, std::min(starStep, starStepMax()));
}

// ---- EvolutionLayer: building ----------------------------------------------------------------

EvolutionLayer* EvolutionLayer::createWithHeroId(int cardId) {
    // A screen that is already open is returned as it stands, and cardId is not applied to it.
    // Despite the method's name, the argument is the id of an owned card, not of a hero.
    if (EvolutionLayer* open = existing()) return open;
    EvolutionLayer* screen = shared();
    screen->selectKeltoCard(cardId);
    return screen;
}

bool EvolutionLayer::init() {
    if (!KTLayer::init()) return false;
    selectedCardId = 0;
    // -1 means that no reply is awaited; other values are the card's "activeSkills" before the
    // change.
    pendingActiveSkills = -1;
    isAdvanceMode = false;
    leftHead = KeltoHead::create();
    rightHead = KeltoHead::create();
    const Parts parts = buildTwoHeads("spsj_di2.png", "spsj_jinhuashuoming.png",
                                      engine::selector(&EvolutionLayer::readmeBtnDown), leftHead, rightHead);
    // updateScrollView needs the list, and selectKeltoCard needs the cost panel, so both are kept
    // before either can run.
    costNode = parts.costPanel;
    scrollView = parts.list;
    updateScrollView();
    return true;
}

// The two observers are registered on entering and removed with the same message and method on
// leaving, so messages reach the screen only while it is on stage.
void EvolutionLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kSuccessDisplayClosed, this, &EvolutionLayer::activeSkill);
    bus->registerObserver(kt::msg::kCardsChanged, this, &EvolutionLayer::updateLayer);
}

void EvolutionLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kSuccessDisplayClosed, this, &EvolutionLayer::activeSkill);
    bus->unregisterObserver(kt::msg::kCardsChanged, this, &EvolutionLayer::updateLayer);
    KTLayer::onExit();
}

kt::grid::RecordGroups EvolutionLayer::collectGroups() {
    // Above 3 stars in all and short of the last star step; grouped as the card grids group.
    // Pointers into the record: no card is copied.
    std::vector<kt::grid::Totalled> listed;
    const int most = starStepMax();
    const Json::Value& cards = member(reader()->getBaseDataJson(), "cardListJson");
    if (cards.isObject() || cards.isArray()) {
        for (const Json::Value& card : cards) {
            if (!card.isObject()) continue;
            const int step = intAt(card, "starStep");
            if (step == most) continue;
            const int star = statics()->getCardJsonByInt(2, intAt(card, "card_index"), "star");
            // The sum is made in 64 bits so that extreme record values cannot overflow the int.
            // Star 3 with step 0 is left out, star 3 with step 1 is listed under total 4.
            if (static_cast<int64_t>(star) + step > 3) listed.push_back({kt::clamped::add(star, step), &card});
        }
    }
    return kt::grid::starTotalGroups(listed, 2, "card_id");
}

void EvolutionLayer::updateScrollView() {
    // Old views and cells go before groups is replaced, as they were built from the old groups.
    // The groups point into the card record, so this has to run again whenever the record changes,
    // as updateLayer does.
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    groups = collectGroups();
    const float viewH = scrollView->getViewSize().height;
    if (groups.empty()) {
        kt::growthscreen::addNothingListed(scrollView, 50547, "noCards")->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        return;
    }
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    buildGrowthCells(GrowthCardCell::evolutionStyle(), groups, scrollView, cells);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
}

// ---- the card shown --------------------------------------------------------------------------

void EvolutionLayer::showEmpty() {
    leftHead->drawHint(true);
    rightHead->drawHint(false);
    kt::growthscreen::addNoMaterial(costNode);
    // The button stays wired with no card chosen; evoBtnDown then answers with the tip to pick
    // one.
    kt::growthscreen::addPanelButton(
        costNode,
        TMButton::buttonWithSpriteFrameName("Evolve.png", 0, this, engine::selector(&EvolutionLayer::evoBtnDown), 0.9f),
        "evolveButton", -20);
    // Material 0 makes showCost draw the silver line alone.
    showCost(0, 0, 0, false);
    // A node with nothing to draw, there only to carry the tutorial tag at a fixed spot of the
    // panel.
    engine::Node* tagged = engine::Node::create();
    tagged->setTutorialTag(kCostTutorialTag);
    tagged->setPosition(0, -65);
    costNode->addChild(tagged);
}

// Adds to costNode without clearing it, so the caller empties the panel first. Material 0 skips
// the face, the name, the count and the button.
void EvolutionLayer::showCost(int material, int need, int silver, bool advance) {
    if (material != 0) {
        PageOfCard* face = kt::growthscreen::addMaterialFace(costNode, material);
        const float faceH = face ? face->getContentSize().height : 0;
        engine::LabelTTF* name = plain(statics()->getCardJsonByString(4, material, "name"), 12);
        // The name follows the face's height: for a face 60 high it sits at 55 - 30 - 5 = 20, and
        // at 50 when there is no face.
        name->setPosition(0, 55 - faceH * 0.5f - 5);
        costNode->addChild(name);
        kt::growthscreen::addMaterialCount(costNode, material, need);
        TMButton* button = advance ? TMButton::buttonWithSpriteFrameName(
                                         "advanced.png", 0, this, engine::selector(&EvolutionLayer::advBtnDown), 0.9f)
                                   : TMButton::buttonWithSpriteFrameName(
                                         "Evolve.png", 0, this, engine::selector(&EvolutionLayer::evoBtnDown), 0.9f);
        kt::growthscreen::addPanelButton(costNode, button, advance ? "advanceButton" : "evolveButton", -30);
    }
    kt::growthscreen::addSilverLine(costNode, silver);
}

// Redraws both heads and the cost panel from the current record. Id 0, or an id the record no
// longer has, resets the selection and shows the empty state, so callers may pass a stale id.
void EvolutionLayer::selectKeltoCard(int cardId) {
    selectedCardId = cardId;
    costNode->removeAllChildrenWithCleanup(true);
    const Json::Value& card = reader()->getCardJson(2, cardId);
    if (cardId == 0 || !card.isObject()) {
        selectedCardId = 0;
        isAdvanceMode = false;
        showEmpty();
        return;
    }
    const int index = intAt(card, "card_index");
    const int level = intAt(card, "card_level");
    const int style = intAt(card, "card_style");
    const Step step = stepOf(index);
    const std::string updateId = kt::json::toString(member(statics()->getHeroJson(index), "updateId"));
    // An empty "updateId" and "0" both mean that the hero has no further form, so the card can
    // only gain star steps.
    isAdvanceMode = updateId.empty() || updateId == "0";
    if (!isAdvanceMode) {
        leftHead->drawCard(index, level, style, false, cardId);
        // The preview is a hero rather than an owned card, hence card id 0, and its stats are
        // shown for level 60.
        rightHead->drawCard(kt::json::textToInt(member(statics()->getHeroJson(index), "updateId")), 60, style, true, 0);
        showCost(step.material, step.need, step.silver, false);
        return;
    }
    const int s = intAt(card, "starStep");
    leftHead->drawStarStep(index, level, style, s, false);
    rightHead->drawStarStep(index, 60, style, s + 1, true);
    // The price list is indexed by the current step, the entry being the cost of leaving it. With
    // [1000, 2000, 4000], a card at step 1 pays 2000 to reach step 2. It is kept in a member
    // because the silver check and the request use it later.
    advanceCost = kt::json::toInt(element(member(statics()->getConfigJson("randomSkill"), "starStepSilverCost"), s));
    showCost(step.material, step.need, advanceCost, true);
}

// ---- buttons ---------------------------------------------------------------------------------

void EvolutionLayer::alert(const char* tag, int tip, const std::string& fill, bool withCancel) {
    // The tag comes back as alertTag in AlertViewButtDown and decides what confirming does. An
    // empty tag matches no branch there, so such an alert only informs.
    std::string text = statics()->getTipByID(tip);
    if (!fill.empty()) text = TMStringFromFormat(text, {fill});
    openAlert = MyAlertView::openMyAlertView(tag, text.c_str(), this, "sure", withCancel ? "cancel" : nullptr);
}

// Level is checked before material, and only the first failure is shown. Both alerts offer a way
// on: confirming leads to the hone screen or the decompose screen. tipOfLevel changes the text
// alone; the tag stays "50498", so both modes share one branch.
bool EvolutionLayer::localChecks(int tipOfLevel) {
    const Json::Value& card = reader()->getCardJson(2, selectedCardId);
    const int maxLevel = statics()->getMaxCardLevel();
    if (intAt(card, "card_level") < maxLevel) {
        alert("50498", tipOfLevel, std::to_string(maxLevel), true);
        return false;
    }
    const Step step = stepOf(intAt(card, "card_index"));
    if (reader()->getItemCount(step.material) < step.need) {
        alert("50499", 50499, "", true);
        return false;
    }
    return true;
}

void EvolutionLayer::evoBtnDown(engine::Object*) {
    if (selectedCardId == 0) {
        alert("", 50513, "", false);
        return;
    }
    if (!localChecks(50498)) return;
    const Json::Value& card = reader()->getCardJson(2, selectedCardId);
    if (!NotEnoughLayer::openNotEnougnNotice(2, stepOf(intAt(card, "card_index")).silver)) return;
    // Read before anything is sent, because the reply replaces the value in the record and
    // updateLayer needs the old one to see which skill is new.
    pendingActiveSkills = intAt(card, "activeSkills");
    alert("50512", 50512, "", true);
}

void EvolutionLayer::advBtnDown(engine::Object*) {
    if (selectedCardId == 0) {
        alert("", 50513, "", false);
        return;
    }
    const Json::Value& card = reader()->getCardJson(2, selectedCardId);
    // Comes before the other checks, since at the last step neither level nor material would help.
    if (intAt(card, "starStep") >= starStepMax()) {
        alert("", 50500, "", false);
        return;
    }
    if (!localChecks(50501)) return;
    // Uses the cost selectKeltoCard stored for the current step, not the silver of "updateItems".
    if (!NotEnoughLayer::openNotEnougnNotice(2, advanceCost)) return;
    pendingActiveSkills = intAt(card, "activeSkills");
    alert("50514", 50514, "", true);
}

void EvolutionLayer::AlertViewButtDown(MyAlertView* view) {
    // Only the button tagged 0 goes on; any other press ends here with nothing sent.
    if (view->pressedTag != 0) return;
    const std::string& tag = view->alertTag;
    const Json::Value& card = reader()->getCardJson(2, selectedCardId);
    if (tag == "50498") {
        // Taking the screen out of the hub may drop its last reference, so this one keeps it alive
        // until the branch is done.
        engine::RefPtr<EvolutionLayer> keep(this);
        ScreenUI* hub = ScreenUI::existing();
        if (hub) hub->removeScreenUIChild(this);
        // A copy, whereas card refers to the entry inside the record.
        const Json::Value thing = card;
        ScreenHone* hone = ScreenHone::instance();
        hone->initScreenHone(2, thing, false, 0);
        if (hub) hub->addScreenUiChild(hone);
    } else if (tag == "50499") {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(DecomposeLayer::instance());
    } else if (tag == "50512" || tag == "50514") {
        const Step step = stepOf(intAt(card, "card_index"));
        ReturnTrainingData* m = ReturnTrainingData::shared();
        // The model gets the target and its costs before the request is sent, so they are in place
        // when the reply arrives. The silver depends on the mode, while material and count come
        // from "updateItems" in both.
        m->targetCardId = selectedCardId;
        m->costSilver = tag == "50512" ? step.silver : advanceCost;
        m->costItemIndex = step.material;
        m->costItemCount = step.need;
        // The card's state at sending, against which updateLayer compares later versions of it.
        pendingIndex_ = intAt(card, "card_index");
        pendingStep_ = intAt(card, "starStep");
        if (tag == "50512") {
            KTServerProtocol::sendProtocol_hn(selectedCardId);
        } else {
            KTServerProtocol::sendProtocol_hq(selectedCardId, 0);
        }
    }
}

void EvolutionLayer::readmeBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(EvolutionReadmeLayer::create());
}

// With the mark back at -1, the next card change is handled as a plain refresh and opens no
// success display.
void EvolutionLayer::requestRefused() { pendingActiveSkills = -1; }

void EvolutionLayer::updateLayer(engine::Object*) {
    // Looked up anew each time, because the card may have changed or gone. A missing card is not
    // an object, which leads to the empty state below.
    const Json::Value& card = reader()->getCardJson(2, selectedCardId);
    // Only the reply of the request confirmed here changes the card it was sent for.
    const bool answered = pendingActiveSkills != -1 && card.isObject() &&
                          (intAt(card, "card_index") != pendingIndex_ || intAt(card, "starStep") != pendingStep_);
    if (!answered) {
        selectKeltoCard(card.isObject() ? selectedCardId : 0);
    } else {
        newSkillId = 0;
        // Kept apart from selectedCardId, which selectKeltoCard(0) clears below, long before the
        // popup needs the id.
        newSkillCardId = selectedCardId;
        const int now = intAt(card, "activeSkills");
        // isAdvanceMode still describes the card as it was before the change, since no redraw has
        // happened yet. XOR leaves the bits that differ: from 1 to 3 gives 2, so "skill1" is new.
        // If both low bits differ, "skill0" is the one shown.
        if (isAdvanceMode && now != pendingActiveSkills) {
            if ((now ^ pendingActiveSkills) & 1) {
                newSkillId = intAt(card, "skill0");
            } else if ((now ^ pendingActiveSkills) & 2) {
                newSkillId = intAt(card, "skill1");
            }
        }
        pendingActiveSkills = -1;
        HoneShowLayer* display = HoneShowLayer::create();
        // Passing this lets activeSkill recognise the close of this very display by its sender.
        // The kind is 1 for a card at step 0 and 2 from step 1 on.
        display->initHoneShowLayer(2, card, intAt(card, "starStep") < 1 ? 1 : 2, this);
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(display);
        selectKeltoCard(0);
    }
    // Needed on both paths, because the listed groups point into the record that has just changed.
    updateScrollView();
}

void EvolutionLayer::activeSkill(engine::Object* sender) {
    // Only the close of the display this screen opened.
    if (sender != this || newSkillId == 0) return;
    SkillActiveLayer* popup = SkillActiveLayer::create(newSkillId, newSkillCardId);
    // Cleared once used, so that closing another display later does not show the same skill again.
    newSkillId = 0;
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
}

// ---- touches ---------------------------------------------------------------------------------

bool EvolutionLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // Returning true claims the touch, without which the move and end events would not come.
    tap_.began(touch);
    return true;
}

void EvolutionLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void EvolutionLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (tap_.moved) return;
    const float y = scrollView->getPositionY();
    // Only the height of the starting point is tested, and the edges of the list do not count as
    // inside.
    if (tap_.start.y > y && tap_.start.y < y + scrollView->getViewSize().height) checkCollideByCellRect();
}

void EvolutionLayer::checkCollideByCellRect() {
    const Json::Value* record = kt::growthscreen::tappedRecord(cells, tap_.start);
    if (!record) return;
    selectKeltoCard(intAt(*record, "card_id"));
    // Reached only when a card was hit, so a tap on an empty spot does not move the tutorial on.
    TutorialManager::shared()->currentStateDone();
}

// ---- help ------------------------------------------------------------------------------------

EvolutionReadmeLayer* EvolutionReadmeLayer::create() {
    auto* layer = new EvolutionReadmeLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool EvolutionReadmeLayer::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size ps = kt::growthscreen::addHelpTitle(this, "spsj_renzhejinhuashuoming.png").size;
    MyScrollView* list = MyScrollView::create();
    list->setPosition(20, 20);
    list->setContentOffSize(engine::Size(ps.width, ps.height * 0.8f));
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->setIsSwallowTouch(false);
    // Without a panel the list hangs on the popup itself, so the text still shows.
    if (panel) {
        panel->addChild(list);
    } else {
        addChild(list);
    }
    float sum = 0;
    const float viewH = ps.height * 0.8f;
    for (int tip = 50503; tip <= 50507; ++tip) {
        // Height 0 lets the label grow with its wrapped lines, and the loop then reads the
        // resulting height to stack the texts.
        engine::LabelTTF* text =
            engine::LabelTTF::create(KTStatic::shared()->getTipByID(tip), kFont, 12, engine::Size(ps.width * 0.8f, 0),
                                     engine::TextHAlignment::Left);
        text->setColor(kBlack);
        sum += text->getContentSize().height + 10;
        list->addChild(text);
        // Stacks downwards from the top of the view. With a view 300 high and texts of 30, the
        // first lands at 260 and the second at 220; long texts run below 0 and are reached by
        // scrolling.
        text->setPosition(15, viewH - sum);
    }
    // Never less than the view: texts summing to 200 in a view of 300 give 300, and a sum of 420
    // gives 420.
    list->itemExtent = std::max(sum, viewH);
    list->itemTotal = 1;
    return true;
}
