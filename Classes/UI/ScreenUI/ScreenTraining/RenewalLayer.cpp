/*
 * Runs the screen on which one owned card is picked for a further renewal, paid for and sent to
 * the server. The picked id lives in the shared ReturnRenewalData, not in the layer, and both
 * heads and the cost are redrawn from it. A tap passes through the touch methods to
 * checkByCollideCard and selectKeltoCard; the start button opens an alert whose answer sends the
 * request. The reply comes back as the kReborn message, on which renewalSuss shows the result and
 * clears the choice. The left head must be drawn before the right, because it alone loads the
 * picture sheet both use.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/RenewalLayer.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::cardgrowth::configElement;
using kt::cardgrowth::configInt;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
// Bounds only the renewal icons in a head, where one more is allowed for the preview. Whether a
// card may be renewed again is decided by the configured limit in qualifies().
constexpr int kMostRebirths = 10;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
ReturnRenewalData* model() { return ReturnRenewalData::shared(); }

engine::LabelTTF* plain(const std::string& text, float size, const std::string& name) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setName(name);
    return label;
}

}  // namespace

RenewalLayer* RenewalLayer::create() { return engine::createAutoreleased<RenewalLayer>(); }

RenewalLayer::~RenewalLayer() {
    // Gives back the sheet the left head holds; empty means no card was ever drawn there.
    if (!headSheet.empty()) TMResource::shared()->unuseResource(headSheet);
}

// All four conditions must hold: star step exactly 2, level 60 or more, style -3, and a renewal
// count still below the configured limit. With a limit of 10, a card at 9 is listed and one at 10
// is not.
bool RenewalLayer::qualifies(const Json::Value& card) {
    return intAt(card, "starStep") == 2 && intAt(card, "card_level") > 59 && intAt(card, "card_style") == -3 &&
           intAt(card, "renewal_times") < configInt("rebirth", "rebirthUpper");
}

// Pairs each qualifying card with its renewal count, the key groupsByTen receives. The card
// pointers are borrowed and not kept after the call.
Json::Value RenewalLayer::collectGroups() {
    std::vector<std::pair<long long, const Json::Value*>> keyed;
    for (const Json::Value* card : kt::cardgrowth::ownedCards()) {
        // Counts the list has no group for are not listed.
        if (qualifies(*card)) keyed.emplace_back(intAt(*card, "renewal_times"), card);
    }
    return kt::cardgrowth::groupsByTen(keyed);
}

// Starts from the static values at the given renewal count, adds the activated amount and
// subtracts the transferred one. The trans_ fields cross over: trans_def lowers attack and
// trans_atk lowers defence. A static attack of 500 with activate_atk 30 and trans_def 20 gives
// 510. Each step uses clamped arithmetic, so extreme card data cannot overflow an int.
void RenewalLayer::headValues(const Json::Value& card, int renewals, int& attack, int& defense) {
    double a = 0, d = 0;
    KTStatic::shared()->getHeroStaticAttackAndDefenseByLevel(intAt(card, "card_index"), intAt(card, "card_level"), a, d,
                                                             renewals);
    attack = kt::clamped::sub(kt::clamped::add(kt::clamped::toInt(a), intAt(card, "activate_atk")),
                              intAt(card, "trans_def"));
    defense = kt::clamped::sub(kt::clamped::add(kt::clamped::toInt(d), intAt(card, "activate_def")),
                               intAt(card, "trans_atk"));
}

bool RenewalLayer::init() {
    // Nothing may be built on a layer whose base failed to start.
    if (!KTLayer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(true);
    // The sheets come first, as the sprites below are looked up by frame name.
    use("TP/RZJH.plist");
    use("TP/VIP.plist");
    use("TP/renewal.plist");
    const engine::Size w = GameLayer::instance()->winSize;
    engine::Sprite* floor = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    floor->setPosition(w.width / 2, floor->getContentSize().height / 2);
    addChild(floor);
    stageSprite = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    const engine::Size ss = stageSprite->getContentSize();
    // The stage is the reference for the title, the buttons, the divider and the heads. In a
    // window 480 high with a stage 200 high, its centre lies at 480 - 15 - 100 = 365.
    stageSprite->setPosition(w.width / 2, w.height - 15 - ss.height / 2);
    addChild(stageSprite, 1);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("renewalTitle.png");
    title->setPosition(w.width / 2, stageSprite->getPositionY() + ss.height / 2 + 30);
    addChild(title, 1);
    _drawCloseBtn();
    TMButton* help = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", 0, this,
                                                         engine::selector(&RenewalLayer::readmeBtnDown), 0.9f);
    help->setName("help");
    help->setPosition(w.width - help->getContentSize().width / 2 - 2, stageSprite->getPositionY() + 30);
    addChild(help, 1);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(2, w.height - 60);
    addChild(gold, 1);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("sdsj_fengexianyinying.png");
    shadow->setAnchorPoint(engine::Vec2(0.5f, 1));
    shadow->setPosition(w.width / 2, stageSprite->getPositionY() - 155);
    addChild(shadow);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("sdsj_fengexian.png");
    line->setPosition(shadow->getPosition());
    addChild(line, 1);
    TMButton* start = TMButton::buttonWithSpriteFrameName("renewalStartBtn.png", 0, this,
                                                          engine::selector(&RenewalLayer::startBtnDown), 0.9f);
    start->setName("start");
    start->setPosition(w.width / 2 + 3, stageSprite->getPositionY() - ss.height / 2 + 50);
    start->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(start, 3);
    startButton = start;
    goldIcon = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    goldIcon->setPosition(start->getPositionX() - goldIcon->getContentSize().width,
                          start->getPositionY() - 0.7f * start->getContentSize().height);
    addChild(goldIcon, 4);
    costLabel = plain("0", 12, "cost");
    costLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The label is anchored on its left and starts at the icon's right edge, so a longer price
    // grows to the right and never runs over the icon.
    costLabel->setPosition(goldIcon->getPositionX() + goldIcon->getContentSize().width / 2, goldIcon->getPositionY());
    addChild(costLabel, 4);

    // The heads are bare nodes that drawHead empties and refills. They stand 65 in from either
    // side: at x 65 and 255 in a window 320 wide.
    leftHead = engine::Node::create();
    leftHead->setName("leftHead");
    leftHead->setPosition(65, stageSprite->getPositionY() - 70);
    addChild(leftHead, 3);
    rightHead = engine::Node::create();
    rightHead->setName("rightHead");
    rightHead->setPosition(w.width - 65, stageSprite->getPositionY() - 70);
    addChild(rightHead, 3);

    // The list reaches from y 40 up to the divider. With the stage at 365 the divider is at 210
    // and the list 170 high; a very short window gives 0 instead of a negative height.
    const float viewH = std::max(0.f, shadow->getPositionY() - 40);
    scrollView = MyScrollView::create();
    scrollView->setPosition(0, 40);
    scrollView->setContentOffSize(engine::Size(w.width, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    // The cells hang down from the top of the view; the content scrolls up.
    scrollView->layoutSign = 1;
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    // Touches have to pass through the list to this layer, which tells taps from drags itself.
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView);
    updateScrollView();
    // The model is shared and may still hold the choice of an earlier visit. Selecting 0 clears it
    // and draws both placeholders and a zero cost, so the heads and the cost label must exist by
    // now.
    selectKeltoCard(0);
    return true;
}

// The layer listens for the reply only while it is on stage. The registration has to be matched by
// the one in onExit, or the message could reach a layer that is gone.
void RenewalLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kReborn, this, &RenewalLayer::renewalSuss);
}

void RenewalLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kReborn, this, &RenewalLayer::renewalSuss);
    KTLayer::onExit();
}

// Rebuilds the list from the cards as they are now, dropping the old cells first. It leaves the
// selected id and the heads alone; callers refresh those themselves.
void RenewalLayer::updateScrollView() {
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    groups = collectGroups();
    const float viewH = scrollView->getViewSize().height;
    // With no qualifying card a centred notice takes the place of the cells, and cells stays
    // empty.
    if (groups.empty()) {
        engine::LabelTTF* none =
            BoFont::createStroke(kt::cardgrowth::tipText(51184).c_str(), kFont, 12, kWhite, 1, kBlack);
        none->setName("noCards");
        none->setPosition(scrollView->getViewSize().width / 2, viewH / 2);
        scrollView->addChild(none);
        return;
    }
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    buildGrowthCells(SelectableCardCell::rebirthStyle(), groups, scrollView, cells);
    // A rebuilt list starts again at its top, without an animation.
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
}

// An id that matches no card becomes 0, the value for no choice. The model has to be set before
// the three updates, since they take no argument and read it from there.
void RenewalLayer::selectKeltoCard(int cardId) {
    model()->renewalSelectId = reader()->getCardJson(2, cardId).isObject() ? cardId : 0;
    updateLeftHead();
    updateRightHead();
    updateCost();
}

// Draws the selected card as it is (extra 0, on the left) or as it would be after one more renewal
// (extra 1, on the right).
void RenewalLayer::drawHead(engine::Node* head, int extra, bool left) {
    head->removeAllChildrenWithCleanup(true);
    const int id = model()->renewalSelectId;
    const Json::Value& card = reader()->getCardJson(2, id);
    // Without a card both heads show the placeholder, and the left one also carries the pulsing
    // hint.
    if (id == 0 || !card.isObject()) {
        head->addChild(engine::Sprite::create("noKelto.png"));
        if (left) {
            engine::LabelTTF* hint = plain(kt::cardgrowth::tipText(50483), 12, "hint");
            hint->setDimensions(engine::Size(180, 0));
            hint->setPosition(8, 0);
            hint->runAction(UIFactory::createHeartBeatAnimationAction());
            head->addChild(hint);
        }
        return;
    }
    const int heroId = intAt(card, "card_index");
    const Json::Value& hero = KTStatic::shared()->getHeroJson(heroId);
    // The picture hero's own picture id, when it has one, goes one step further.
    const int pictureHero = kt::cardgrowth::pictureIdOf(heroId);
    // Only the left head holds the sheet; the right one draws the same picture from it. The new
    // sheet is taken before the old one is released, so picking the same card again does not
    // unload it in between.
    if (left) {
        const std::string sheet = kt::cardgrowth::bigSheetOf(pictureHero);
        TMResource::shared()->useResource(sheet);
        if (!headSheet.empty()) TMResource::shared()->unuseResource(headSheet);
        headSheet = sheet;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kt::cardgrowth::bigFrameOf(pictureHero));
    picture->setName("picture");
    head->addChild(picture);
    engine::Sprite* frame = engine::Sprite::create("spsj_kapaidi.png");
    frame->setPosition(10, 0);
    head->addChild(frame);
    engine::LabelTTF* level = plain(std::to_string(intAt(card, "card_level")), 12, "level");
    level->setPosition(43, 65);
    head->addChild(level);
    // A card renewed 3 times shows 3 icons on the left and 4 on the right. The clamp keeps odd
    // card data from drawing a negative or endless number.
    const int renewals = std::clamp(intAt(card, "renewal_times") + extra, 0, kMostRebirths + 1);
    for (int i = 0; i < renewals; ++i) {
        engine::Sprite* icon = engine::Sprite::create("renewalIcon.png");
        icon->setName("renewalIcon");
        // The icons hang below the level number at y 65: with icons 10 high they sit at 55, 45, 35
        // and so on.
        icon->setPosition(level->getPositionX(), level->getPositionY() - icon->getContentSize().height * (i + 1));
        head->addChild(icon);
    }
    engine::LabelTTF* name = plain(kt::json::stringAt(hero, "name"), 12, "name");
    name->setPosition(0, -50);
    head->addChild(name);
    // The left head shows the style the card has now, the right one the style from the hero's
    // static data.
    const int style = left ? intAt(card, "card_style") : intAt(hero, "style");
    if (KTStatic::getStyleType(style) == 1) {
        engine::Sprite* bg = engine::Sprite::create("kt_bg.png");
        bg->setPosition(left ? 40 : 50, -50);
        head->addChild(bg);
    }
    engine::Sprite* element = engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png");
    element->setName("element");
    element->setPosition(50, -50);
    head->addChild(element);
    const int step = intAt(card, "starStep");
    if (step > 0) {
        engine::Sprite* mark = engine::Sprite::create("kp.png");
        mark->setPosition(-35, -30);
        head->addChild(mark, 1);
        engine::Sprite* badge = engine::Sprite::create("kp_" + std::to_string(step) + ".png");
        badge->setPosition(-30, -28);
        head->addChild(badge, 1);
    }
    // Limits the loop below to between 0 and 10 stars, whatever the hero data holds.
    const int stars = std::clamp(intAt(hero, "star"), 0, 10);
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* s = engine::Sprite::create("squadHeadStar.png");
        s->setPosition(-45, 40 - i * s->getContentSize().height);
        head->addChild(s, 2);
    }
    int attack = 0, defense = 0;
    // The values take the plain sum; the clamp above applies only to the icons.
    headValues(card, intAt(card, "renewal_times") + extra, attack, defense);
    engine::Sprite* atkIcon = engine::Sprite::create("common_gongjiIcon.png");
    atkIcon->setScale(0.8f);
    atkIcon->setPosition(-30, -68);
    head->addChild(atkIcon);
    engine::LabelTTF* atk = plain(std::to_string(attack), 10, "attack");
    atk->setPosition(atkIcon->getPositionX() + atkIcon->getContentSize().width, -68);
    head->addChild(atk);
    engine::Sprite* defIcon = engine::Sprite::create("common_fangyuIcon.png");
    defIcon->setScale(0.8f);
    defIcon->setPosition(atkIcon->getPositionX() + 42, -68);
    head->addChild(defIcon);
    engine::LabelTTF* def = plain(std::to_string(defense), 10, "defense");
    def->setPosition(defIcon->getPositionX() + defIcon->getContentSize().width / 2, -68);
    head->addChild(def);
}

void RenewalLayer::updateLeftHead() { drawHead(leftHead, 0, true); }
// Depends on the sheet taken by updateLeftHead, so it has to be called after it.
void RenewalLayer::updateRightHead() { drawHead(rightHead, 1, false); }

// The price list is indexed by the renewals already done, so a card renewed twice pays entry 2.
int RenewalLayer::cost() const {
    const Json::Value& card = reader()->getCardJson(2, model()->renewalSelectId);
    return configElement("rebirth", "rebirthdiamond", intAt(card, "renewal_times"));
}

// With nothing selected the price list is not consulted and the label shows 0.
void RenewalLayer::updateCost() { costLabel->setString(model()->renewalSelectId == 0 ? "0" : std::to_string(cost())); }

void RenewalLayer::startBtnDown(engine::Object*) {
    if (model()->renewalSelectId == 0) return kt::cardgrowth::toastTip(51065);
    // The alert's tag is the text "51185", which AlertViewButtDown compares, so both places must
    // change together.
    MyAlertView::openMyAlertView("51185", kt::cardgrowth::tipText(51185, {std::to_string(cost())}).c_str(), this,
                                 "sure", "cancel");
}

void RenewalLayer::AlertViewButtDown(MyAlertView* alert) {
    // Goes on only for button 0 of this layer's own alert; a null alert, another button or another
    // tag ends here.
    if (!alert || alert->pressedTag != 0 || alert->alertTag != "51185") return;
    // The choice may have been cleared while the alert stood open, as renewalSuss does.
    if (model()->renewalSelectId == 0) return;
    // The cost is worked out again instead of being carried over from the alert. The request goes
    // out only if the notice call returns true, and the screen itself changes only once kReborn
    // arrives.
    if (NotEnoughLayer::openNotEnougnNotice(3, cost())) KTServerProtocol::sendProtocol_hi(model()->renewalSelectId);
}

void RenewalLayer::readmeBtnDown(engine::Object*) { ScreenUI::instance()->addGameLayerChild(RenewalReadMe::create()); }

void RenewalLayer::renewalSuss(engine::Object*) {
    // The id is kept for the result popup, which is filled before the selection is cleared.
    const int id = model()->renewalSelectId;
    HoneShowLayer* shown = HoneShowLayer::create();
    shown->initHoneShowLayer(2, reader()->getCardJson(2, id), 0);
    ScreenUI::instance()->addGameLayerChild(shown);
    model()->renewalSelectId = 0;
    // The renewal count decides both a card's group and whether it is still listed, so the groups
    // are collected again, not just redrawn.
    updateScrollView();
    updateLeftHead();
    updateRightHead();
    updateCost();
}

// Walks all the cells and does not stop at a hit: each cell the point misses loses its mark, so a
// mark left in another cell goes away. A tap that hits no card clears the marks but keeps the
// selected id.
void RenewalLayer::checkByCollideCard(const engine::Vec2& point) {
    for (auto& cell : cells) {
        const int index = cell->recordAt(point);
        if (index < 0) {
            cell->showSelection(-1);
            continue;
        }
        // A tap can land on a slot beyond the last record. A cell with 3 records accepts 0 to 2;
        // anything higher ends the walk before records is read.
        if (index >= cell->size()) return;
        cell->showSelection(index);
        // This call must not rebuild the list, because the loop is still walking over cells; it
        // only redraws the heads and the cost.
        selectKeltoCard(intAt(cell->records[index], "card_id"));
    }
}

// Claims every touch, so that the moved and ended calls follow, and forgets any earlier drag.
bool RenewalLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchStart = touch->getLocation();
    touchMoved = false;
    return true;
}

void RenewalLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    // Measured from the previous event, not from the start of the touch: a step of 3 on either
    // axis makes it a drag, a step of 2 does not. Once set, the flag stays until the next touch
    // begins.
    const engine::Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    if (std::abs(d.x) > 2 || std::abs(d.y) > 2) touchMoved = true;
}

void RenewalLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    const float bottom = scrollView->getPositionY();
    const float top = bottom + scrollView->getViewSize().height;
    // Uses the point where the touch began, which must lie strictly within the list's visible
    // height; cells scrolled out of view cannot be hit.
    if (!touchMoved && touchStart.y > bottom && touchStart.y < top) checkByCollideCard(touchStart);
}

// ---- the rules -----------------------------------------------------------------------------------

RenewalReadMe* RenewalReadMe::create() { return engine::createAutoreleased<RenewalReadMe>(); }

bool RenewalReadMe::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size w = GameLayer::instance()->winSize;
    engine::Sprite* second = engine::Sprite::create("bg_yellow.png");
    second->setPosition(w.width / 2, w.height / 2);
    addChild(second, 1);
    const engine::Size p = second->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(p.width / 2, p.height - title->getContentSize().height / 2);
    second->addChild(title);
    float sum = 0;
    // The order of the ids is the order of the paragraphs from top to bottom.
    for (int tip : {51181, 51182, 51183}) {
        TMComplexLabel* label = TMComplexLabel::labelTTFWithText(kt::cardgrowth::tipText(tip), kFont, 12,
                                                                 0.7f * p.width, kBlack, "normal", 0, {});
        label->setAnchorPoint(engine::Vec2(0, 0));
        // The labels are anchored at their bottom left, so each one's own height is added before
        // it is placed. Heights of 40 and 20 give sums of 70 and 120: the first spans 30 to 70
        // below the starting line, the second 100 to 120, leaving a gap of 30.
        sum += label->getContentSize().height + 30;
        label->setPosition(40, title->getPositionY() - 0.6f * title->getContentSize().height - 5 - sum);
        label->setTag(tip);
        second->addChild(label);
    }
    return true;
}
