/*
 * Shows one card's body-art level and experience, trains it for silver or gold, and lists the
 * owned cards to choose from. init builds the fixed parts once; selectKeltoCard rebuilds whatever
 * depends on the chosen card inside cardHolder. train checks the cap, the tries left and the price
 * before it sends a request, and the reply comes back as a message, is written to the record and
 * leads to a new selectKeltoCard. The level, cap and experience members are copies taken at
 * selection, so a changed record shows only after the card is selected again.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Battle/MyFightNotice.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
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
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::cardgrowth::configElement;
using kt::cardgrowth::configElementOrLast;
using kt::cardgrowth::configInt;
using kt::cardgrowth::toastTip;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Both return the same object; reading through the const view keeps an accidental write from
// compiling.
ReturnBaseData* record() { return ReturnBaseData::instance(); }
const ReturnBaseData* reader() { return ReturnBaseData::instance(); }

int rowCount() {
    const Json::Value& rows = KTStatic::shared()->table(KTTable::Bodyskill);
    return rows.isArray() ? static_cast<int>(rows.size()) : 0;
}

// Rows count from zero while levels count from one, so row 2 holds the value of level 3. A
// negative row gives 0.
int toughOfRow(int row) {
    const Json::Value& rows = KTStatic::shared()->table(KTTable::Bodyskill);
    return row < 0 ? 0 : intAt(kt::json::element(rows, row), "tough");
}

engine::LabelTTF* caption(const std::string& text) {
    engine::LabelTTF* label = BoFont::createStroke(text.c_str(), kFont, 12, kBlack, 1, kWhite);
    // Anchored at the left edge, so a value label can start exactly where its caption ends.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    return label;
}

}  // namespace

// ---- building ----------------------------------------------------------------------------------

BodyArtLayer* BodyArtLayer::create() { return engine::createAutoreleased<BodyArtLayer>(); }

BodyArtLayer::~BodyArtLayer() {
    // Gives back the sheet taken by the last selectKeltoCard; the earlier ones were given back as
    // cards changed.
    if (!pictureSheet.empty()) TMResource::shared()->unuseResource(pictureSheet);
}

// The first rule that applies decides. A card with 2 renewals reads entry 1 of the rebirth list,
// whatever its star step; one with no renewals and star step 3 reads entry 2 of the star step
// list; one with neither falls back to toughMax of its static data.
int BodyArtLayer::capOf(const Json::Value& card) {
    const int renewals = intAt(card, "renewal_times");
    // Past the end of a cap list a card takes the last cap, not none.
    if (renewals >= 1) return configElementOrLast("rebirth", "rebirthStarStepBodySkillMax", renewals - 1);
    const int step = intAt(card, "starStep");
    if (step >= 1) return configElementOrLast("bodySkill", "starStepBodySkillMax", step - 1);
    return KTStatic::shared()->getCardJsonByInt(2, intAt(card, "card_index"), "toughMax");
}

// The pointers are borrowed from the owned cards and are used only within this call, while the
// record stays unchanged.
Json::Value BodyArtLayer::collectGroups() {
    std::vector<std::pair<long long, const Json::Value*>> keyed;
    for (const Json::Value* card : kt::cardgrowth::ownedCards()) {
        const long long total = kt::cardgrowth::starTotal(*card);
        // Above ten stars a card stands with the tens.
        if (total >= 4) keyed.emplace_back(std::min(total, 10LL), card);
    }
    return kt::cardgrowth::groupsByTen(keyed);
}

bool BodyArtLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/VIP.plist");
    use("TP/BodyArt.plist");
    use("TP/Training.plist");
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    _drawGrayBg();
    if (curtain) curtain->setVisible(false);
    _drawCloseBtn();
    const engine::Size w = GameLayer::instance()->winSize;
    const float W = w.width, H = w.height;

    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("spsj_di3.png");
    const float headerH = header->getContentSize().height;
    header->setPosition(W / 2, H - 0.5f * headerH);
    addChild(header, 1);
    engine::Sprite* entrance = engine::Sprite::createWithSpriteFrameName("tichuanrukou1.png");
    entrance->setAnchorPoint(engine::Vec2(0, 1));
    entrance->setPosition(0, H - 0.39f * headerH);
    addChild(entrance);
    TMButton* inherit = TMButton::buttonWithSpriteFrameName(
        "tichuanrukou2.png", 0, this, engine::selector(&BodyArtLayer::bodyArtInheritBtnDown), 0.9f);
    inherit->setName("inheritButton");
    inherit->setPosition(0.5f * inherit->getContentSize().width,
                         entrance->getPositionY() - 0.5f * entrance->getContentSize().height);
    inherit->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(inherit, 1);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(2, H - 50);
    addChild(gold, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(2, H - 70);
    addChild(silver, 1);

    // Four quarters of one circle.
    const engine::Vec2 anchors[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    // The art is a single quarter. Quarter 2, anchored at its upper left corner, lies below and
    // right of the centre and is drawn as it is; quarter 0, anchored at its lower right corner,
    // lies above and left and so is flipped both ways.
    const bool flipX[4] = {true, false, false, true};
    const bool flipY[4] = {true, true, false, false};
    float circleH = 0;
    engine::Vec2 circleAt;
    for (int q = 0; q < 4; ++q) {
        engine::Sprite* quarter = engine::Sprite::createWithSpriteFrameName("sxhc_5he1fazhen.png");
        circleH = quarter->getContentSize().height;
        circleAt = engine::Vec2(W / 2, header->getPositionY() - 0.8f * circleH);
        quarter->setAnchorPoint(anchors[q]);
        quarter->setFlipX(flipX[q]);
        quarter->setFlipY(flipY[q]);
        quarter->setPosition(circleAt);
        addChild(quarter);
        // All four quarters share one position, so whichever is kept gives selectKeltoCard the
        // centre of the circle.
        magicCircle = quarter;
    }
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("sxhc_faguang.png");
    glow->setPosition(circleAt);
    // 30 degrees every half second makes a full turn in six seconds.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 30)));
    addChild(glow);
    elementBase = engine::Sprite::createWithSpriteFrameName("sxhc_shuxingdi.png");
    elementBase->setPosition(circleAt.x, circleAt.y + 0.8f * circleH);
    addChild(elementBase);
    helpButton = TMButton::buttonWithSpriteFrameName("spsj_shuominganniu.png", 0, this,
                                                     engine::selector(&BodyArtLayer::thingButtDown), 0.9f);
    helpButton->setName("helpButton");
    helpButton->setPosition(W - 0.5f * helpButton->getContentSize().width, circleAt.y + 0.63f * circleH);
    helpButton->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(helpButton, 1);
    // Never seen, but the layout hangs on it: the separator and the experience bar are placed from
    // it, and ccTouchEnded uses its height as the upper limit for taps on the list.
    layoutMarker = engine::Sprite::createWithSpriteFrameName("spsj_shuominganniu.png");
    layoutMarker->setVisible(false);
    layoutMarker->setPosition(0.5f * layoutMarker->getContentSize().width, circleAt.y - 0.63f * circleH);
    addChild(layoutMarker);

    normalButton = TMButton::buttonWithSpriteFrameName("Normal Training.png", 0, this,
                                                       engine::selector(&BodyArtLayer::silverButtDown), 0.9f);
    normalButton->setName("normalButton");
    normalButton->setPosition(0.55f * normalButton->getContentSize().width, circleAt.y - 30);
    addChild(normalButton, 1);
    eliteButton = TMButton::buttonWithSpriteFrameName("Elite Training.png", 0, this,
                                                      engine::selector(&BodyArtLayer::goldButtDown), 0.9f);
    eliteButton->setName("eliteButton");
    eliteButton->setPosition(W - 0.55f * eliteButton->getContentSize().width, circleAt.y - 30);
    addChild(eliteButton, 1);

    const float markerH = layoutMarker->getContentSize().height;
    engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("sdsj_fengexian.png");
    separator->setPosition(W / 2, layoutMarker->getPositionY() - 0.6f * markerH);
    addChild(separator, 2);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("sdsj_fengexianyinying.png");
    shadow->setAnchorPoint(engine::Vec2(0.5f, 1));
    shadow->setPosition(separator->getPosition());
    addChild(shadow);

    // Entry 0 is the silver price and entry 1 the gold price. The labels below and the check in
    // train use the same two members, so what is shown is what is checked.
    silverPrice = configElement("bodySkill", "Cost", 0);
    goldPrice = configElement("bodySkill", "Cost", 1);
    normalCounter = DotNumber::create(0);
    eliteCounter = DotNumber::create(0);
    for (auto [counter, button] : {std::pair{normalCounter, normalButton}, std::pair{eliteCounter, eliteButton}}) {
        const engine::Size b = button->getContentSize();
        counter->setPosition(button->getPositionX() + 0.4f * b.width, button->getPositionY() + 0.4f * b.height);
        addChild(counter, 2);
    }
    normalCounter->setName("normalLeft");
    eliteCounter->setName("eliteLeft");
    // Replaces the zeros the counters were created with by the tries left.
    drawCounters();
    engine::Sprite* silverIcon = engine::Sprite::createWithSpriteFrameName("common_silver.png");
    const engine::Size nb = normalButton->getContentSize();
    silverIcon->setPosition(normalButton->getPositionX() - 0.6f * silverIcon->getContentSize().width,
                            normalButton->getPositionY() - nb.height / 2 - 0.5f * silverIcon->getContentSize().height);
    addChild(silverIcon, 1);
    engine::Sprite* goldIcon = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    goldIcon->setPosition(eliteButton->getPositionX() - 0.6f * goldIcon->getContentSize().width,
                          silverIcon->getPositionY());
    addChild(goldIcon, 1);
    for (auto [icon, price, name] :
         {std::tuple{silverIcon, silverPrice, "silverPrice"}, std::tuple{goldIcon, goldPrice, "goldPrice"}}) {
        engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(price), kFont, 12);
        label->setName(name);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(icon->getPositionX() + 0.5f * icon->getContentSize().width, icon->getPositionY());
        addChild(label, 1);
    }
    const std::string texts[3] = {
        kt::cardgrowth::tipText(51205), kt::cardgrowth::tipText(51206),
        kt::cardgrowth::tipText(51207, {std::to_string(configInt("bodySkill", "onetimesExp"))})};
    for (int i = 0; i < 3; ++i) {
        captions[i] = caption(texts[i]);
        // The lines stand 18 apart: with H at 480 they are at 310, 292 and 274. selectKeltoCard
        // puts the level and the body value to the right of the first two.
        captions[i]->setPosition(5, H - 170 - 18 * i);
        addChild(captions[i], 1);
    }
    // An empty-sized layer at the origin, so its children use the same coordinates as this layer
    // and can all be cleared at once when the card changes.
    cardHolder = engine::Layer::create();
    cardHolder->ignoreAnchorPointForPosition(true);
    cardHolder->setContentSize(engine::Size(0, 0));
    addChild(cardHolder, 1);

    // The card of the selected squad slot, when it has four hero stars.
    const int slot = GameLayer::instance()->get_currentSelectedKeltoSlot();
    const std::string posKey = "card_pos" + std::to_string(reader()->getCurrentSquad());
    int first = 0;
    for (const Json::Value* card : kt::cardgrowth::ownedCards()) {
        // Slots count from zero but stored positions from one: slot 0 looks for position 1.
        if (intAt(*card, posKey.c_str()) != slot + 1) continue;
        // Only one card can answer for the slot, so a card below four stars ends the search with
        // no card shown rather than passing to another.
        first = kt::cardgrowth::heroStar(*card) < 4 ? 0 : intAt(*card, "card_id");
        break;
    }
    // Has to follow the circle, element base, marker, captions and cardHolder, since it reads
    // their positions and adds to the holder.
    selectKeltoCard(first);

    cardGroups = collectGroups();
    groupCount = static_cast<int>(cardGroups.size());
    const Frame f = frame();
    // The list starts at the top edge of the bottom bar: a bar centred at 30 with height 60 gives
    // 60. Without a bar it starts at 0.
    const float floor = f.bottomH > 0 ? f.bottom.y + f.bottomH / 2 : 0.f;
    // Kept from going negative when the separator is at or below the floor.
    const float viewH = std::max(0.f, separator->getPositionY() - floor);
    cardList = MyScrollView::create();
    cardList->setPosition(0, floor);
    cardList->setContentOffSize(engine::Size(W, viewH));
    cardList->scrollAxis = MyScrollView::kAxisVertical;
    // The cells hang down from the top of the view; the content scrolls up.
    cardList->layoutSign = 1;
    cardList->dragOutside = true;
    cardList->noSnap = true;
    cardList->setIsSwallowTouch(false);
    cardList->itemExtent = viewH;
    cardList->itemTotal = 1;
    addChild(cardList);
    // Fills cells, which checkByCollideCard later searches for the tapped card.
    buildGrowthCells(SelectableCardCell::bodyArtStyle(), cardGroups, cardList, cells);
    return true;
}

// Replies reach this layer only between onEnter and onExit. Each registration here needs its
// counterpart in onExit, or the message manager would keep calling a layer that has left the
// stage.
void BodyArtLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kBodyArtTrained, this, &BodyArtLayer::returnHHCommandSucess);
    bus->registerObserver(kt::msg::kInherited, this, &BodyArtLayer::bodyArtInheritSuccess);
}

void BodyArtLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kBodyArtTrained, this, &BodyArtLayer::returnHHCommandSucess);
    bus->unregisterObserver(kt::msg::kInherited, this, &BodyArtLayer::bodyArtInheritSuccess);
    KTLayer::onExit();
}

void BodyArtLayer::drawCounters() {
    // The numbers come from the record on each call, so this has to run again after a training has
    // changed them.
    normalCounter->setString(std::to_string(reader()->get_bodySkillTrainTimes()));
    eliteCounter->setString(std::to_string(reader()->get_bodySkillVipTrainTimes()));
}

// ---- the card shown ----------------------------------------------------------------------------

void BodyArtLayer::selectKeltoCard(int id) {
    // Zero stands for no card. Level, cap and experience keep the values of the former card, so
    // code that uses them has to test cardId first, as isCanUpBodySkill does.
    if (id == 0) {
        cardId = 0;
        cardHolder->removeAllChildrenWithCleanup(true);
        return;
    }
    const Json::Value& card = reader()->getCardJson(2, id);
    // An id the record does not hold leaves the shown card in place.
    if (!card.isObject()) return;
    const int index = intAt(card, "card_index");
    const int stars = KTStatic::shared()->getCardJsonByInt(2, index, "star");
    cap = capOf(card);
    if (stars < 4) return;
    cardId = id;
    heroIndex = index;
    star = stars;
    style = intAt(card, "card_style");
    starStep = intAt(card, "starStep");
    selectedEntry = card;

    const std::string sheet = kt::cardgrowth::bigSheetOf(heroIndex);
    // The new sheet is taken before the old one is given back. When a card is selected again both
    // are the same sheet, and giving it back first could drop it just before its frame is needed.
    TMResource::shared()->useResource(sheet);
    if (!pictureSheet.empty()) TMResource::shared()->unuseResource(pictureSheet);
    pictureSheet = sheet;

    cardHolder->removeAllChildrenWithCleanup(true);
    const engine::Vec2 circle = magicCircle->getPosition();
    bigPicture = engine::Sprite::createWithSpriteFrameName(kt::cardgrowth::bigFrameOf(heroIndex));
    bigPicture->setName("bigPicture");
    bigPicture->setScale(1.2f);
    bigPicture->setPosition(circle);
    cardHolder->addChild(bigPicture);
    // Styles from 10 up get a backing, added first so that it lies behind the element sign.
    if (style > 9) {
        engine::Sprite* bg = engine::Sprite::create("kt_bg.png");
        bg->setScale(1.5f);
        bg->setPosition(elementBase->getPosition());
        cardHolder->addChild(bg);
    }
    engine::Sprite* element = engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png");
    element->setName("element");
    element->setScale(1.5f);
    element->setPosition(elementBase->getPosition());
    cardHolder->addChild(element);

    experience = intAt(card, "toughExp");
    level = reader()->getBodyArtLevel(experience);
    const int rows = rowCount();
    // Level 0 has no row: no body value yet.
    const int value = level > 0 ? toughOfRow(level - 1) : 0;
    for (auto [i, text, name] :
         {std::tuple{0, std::to_string(level), "levelValue"}, std::tuple{1, std::to_string(value), "bodyValue"}}) {
        engine::LabelTTF* label = caption(text);
        label->setName(name);
        // The value starts at the right edge of its caption, which works because captions are
        // anchored at the left.
        label->setPosition(captions[i]->getPositionX() + captions[i]->getContentSize().width,
                           captions[i]->getPositionY());
        cardHolder->addChild(label);
    }
    // The bar covers only the current level. If level 3 begins at 300 and level 4 at 600, an
    // experience of 450 shows as 150 of 300.
    const int low = reader()->getBodyExp(level - 1);
    const int high = reader()->getBodyExp(level);
    TMProgressBar* bar =
        TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("expBarBg2.png"),
                                                engine::Sprite::createWithSpriteFrameName("expBar.png"), nullptr,
                                                kTMProgressBarStyleValue, kFont, 10, std::max(0, high - low));
    bar->setName("expBar");
    bar->setProgressLabelColor(kWhite);
    // The cut at zero has to come before the cast: a negative difference turned unsigned would
    // become a huge progress.
    bar->setProgress(static_cast<unsigned>(std::max(0, experience - low)));
    const float barY = layoutMarker->getPositionY() + 12;
    bar->setPosition(GameLayer::instance()->winSize.width / 2, barY);
    cardHolder->addChild(bar);
    // Because rows count from zero, the row at index level is that of the next level. On the last
    // level there is none, and text 50517 takes its place.
    const std::string next = level < rows ? kt::cardgrowth::tipText(50516) + " : " + std::to_string(toughOfRow(level))
                                          : kt::cardgrowth::tipText(50517);
    engine::LabelTTF* nextLabel = caption(next);
    nextLabel->setName("nextLevel");
    nextLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    nextLabel->setPosition(GameLayer::instance()->winSize.width / 2, barY - 18);
    cardHolder->addChild(nextLabel);
    replyLevel = level;
}

// ---- training ----------------------------------------------------------------------------------

bool BodyArtLayer::isCanUpBodySkill() {
    // Without a card the other members are stale, so this test comes first.
    if (cardId == 0) {
        toastTip(50513);
        return false;
    }
    // The limit is where the cap level begins. With a cap of 5 that is entry 4: a card may train
    // until it reaches level 5 and is stopped from then on.
    if (experience < reader()->getBodyExp(cap - 1)) return true;
    const int rows = rowCount();
    // The cap is also the last level in the table, so nothing could raise it further and a short
    // notice is enough.
    if (cap == level && cap == rows) {
        toastTip(50484);
        return false;
    }
    // A card already above its cap is refused without a message.
    if (cap < level) return false;
    // The table goes on beyond this level, so it is the card's cap that holds it back, and the
    // player is told how to go on.
    if (level < rows) notEnoughBodySkillUp();
    return false;
}

void BodyArtLayer::notEnoughBodySkillUp() {
    // At the highest star step evolving cannot raise the cap, so this alert has no target and its
    // button leads nowhere.
    if (starStep == configInt("randomSkill", "starStepMax")) {
        MyAlertView::openMyAlertView("", kt::cardgrowth::tipText(50484).c_str(), nullptr, "sure", nullptr);
        return;
    }
    // The first argument is the tag AlertViewButtDown compares, so the two strings must stay the
    // same.
    capAlert = MyAlertView::openMyAlertView("50486", kt::cardgrowth::tipText(50486).c_str(), this, "sure", "cancel");
}

void BodyArtLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->alertTag != "50486") return;
    // The alert is finished whichever button was pressed, so the pointer is cleared before the
    // buttons are told apart.
    capAlert = nullptr;
    // Zero is the first button, "sure"; anything else leaves the screen as it is.
    if (alert->pressedTag != 0) return;
    const int limit = kt::json::toInt(KTStatic::shared()->getConfigJson("starStepLimtLevel"));
    // The limit itself is enough: with a limit of 30, level 30 goes on to the evolution screen and
    // level 29 gets the notice naming 30.
    if (reader()->getLevel() >= limit) {
        const int id = cardId;
        // Closing may release the last reference to this layer while its own method is still
        // running. The extra reference holds it until the block ends.
        engine::RefPtr<BodyArtLayer> keep(this);
        onClose();
        ScreenUI::instance()->addScreenUiChild(EvolutionLayer::createWithHeroId(id));
    } else {
        toastTip(50115, {std::to_string(limit)});
    }
}

// Kind 0 trains for silver, 1 for gold; the kind picks the counter, the notice and the price. Each
// check ends the attempt with its own message or popup, and nothing is sent until all have passed.
void BodyArtLayer::train(int kind) {
    if (!isCanUpBodySkill()) return;
    const int left = kind == 0 ? reader()->get_bodySkillTrainTimes() : reader()->get_bodySkillVipTrainTimes();
    if (left < 1) {
        toastTip(kind == 0 ? 50485 : 50487);
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(kind == 0 ? 2 : 3, kind == 0 ? silverPrice : goldPrice)) return;
    // Stored before the request goes out, so the kind is already in place when the reply is
    // handled.
    kt::cardgrowth::keepBodyArtTraining(kind);
    KTServerProtocol::sendProtocol_hh(cardId, kind);
}

void BodyArtLayer::silverButtDown(engine::Object*) { train(0); }
void BodyArtLayer::goldButtDown(engine::Object*) { train(1); }

void BodyArtLayer::thingButtDown(engine::Object*) {
    // adopt takes over the reference made by new, so a popup whose init fails is freed at the end
    // of this method.
    engine::RefPtr<BodyArtThing> help = engine::adopt(new BodyArtThing());
    if (help->init()) ScreenUI::instance()->addGameLayerChild(help.get());
}

void BodyArtLayer::bodyArtInheritBtnDown(engine::Object*) {
    ReturnTrainingData* model = ReturnTrainingData::shared();
    // The ids outlive a screen in the shared model; without the reset the next opening would show
    // the previous pair.
    model->inheritSourceId = 0;
    model->inheritTargetId = 0;
    ScreenUI::instance()->addScreenUiChild(BodyArtInheritLayer::create());
}

void BodyArtLayer::returnHHCommandSucess(engine::Object*) {
    const Json::Value result = ReturnTrainingData::shared()->get_bodyArtJson();
    const int id = intAt(result, "card_id");
    const int exp = intAt(result, "exp");
    // The tries are redrawn even when the trained card is no longer in the record.
    drawCounters();
    if (!reader()->getCardJson(2, id).isObject()) return;
    // The gain has to be worked out before the next step overwrites the old experience.
    lastGain = exp - intAt(reader()->getCardJson(2, id), "toughExp");
    record()->setCardData(2, "card_id", id, "toughExp", exp);
    replyLevel = reader()->getBodyArtLevel(exp);
    // For the card on show the level member still holds the old level. For another card it is
    // found from the old experience: a reply of 450 with a gain of 50 looks up 400.
    // selectKeltoCard below replaces the member, so this has to be read first.
    const int levelBefore = id == cardId ? level : reader()->getBodyArtLevel(exp - lastGain);
    if (replyLevel > levelBefore) {
        engine::RefPtr<BodyLevelUp> popup = engine::adopt(new BodyLevelUp());
        if (popup->init(replyLevel, id, intAt(reader()->getCardJson(2, id), "card_index")))
            ScreenUI::instance()->addGameLayerChild(popup.get());
    }
    // The reply's card is shown, even if the player has chosen another one since the request.
    selectKeltoCard(id);
    const int once = configInt("bodySkill", "onetimesExp");
    // Whole-number division: with 10 per training, a gain of 30 gives 3, while a gain of 9 gives 0
    // and no banner. A missing setting of 0 also gives no banner instead of a division by zero.
    const int multiple = once > 0 ? lastGain / once : 0;
    if (multiple > 0) {
        MyFightNotice* banner = MyFightNotice::create(std::to_string(multiple).c_str(), 2);
        banner->setName("critical");
        addChild(banner, 2);
    }
}

// Reads the card again from the record, since its experience may have changed as source or target.
// With no card chosen this just clears the holder.
void BodyArtLayer::bodyArtInheritSuccess(engine::Object*) { selectKeltoCard(cardId); }

// ---- the list ----------------------------------------------------------------------------------

void BodyArtLayer::checkByCollideCard(const engine::Vec2& point) {
    for (auto& cell : cells) {
        const int index = cell->recordAt(point);
        // A negative index means the point missed this cell, so the next one is tried.
        if (index < 0) continue;
        // The point hit a place in the cell that holds no card, which ends the search.
        if (index >= cell->size()) return;
        const Json::Value& entry = cell->records[index];
        if (kt::cardgrowth::heroStar(entry) <= 3) {
            toastTip(50482);
            return;
        }
        lastGain = 0;
        selectedEntry = entry;
        // Passing -1 clears the mark in the other cells, so one card at most is marked across the
        // whole list.
        for (auto& other : cells) other->showSelection(other == cell ? index : -1);
        selectKeltoCard(intAt(entry, "card_id"));
        return;
    }
}

bool BodyArtLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchPoint = touch->getLocation();
    moved = false;
    // Claiming the touch is what brings the moved and ended calls for it.
    return true;
}

void BodyArtLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    // The step is measured from the previous event, not from the start. Once set, the flag stays
    // until the next touch begins, so a drag that returns to its start is not taken for a tap.
    if (std::abs(d.x) > 2 || std::abs(d.y) > 2) moved = true;
}

void BodyArtLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // The list lies below the marker, so a tap at or above it belongs to the upper part of the
    // screen. The starting point of the touch is what counts.
    if (moved || touchPoint.y >= UIFactory::getConvertToWorldSpace(layoutMarker).y) return;
    checkByCollideCard(touchPoint);
}

void BodyArtLayer::onClose() {
    // Touches are turned off first so that none reaches the layer while it closes.
    setTouchEnabled(false);
    KTLayer::onClose();
    // Training may have changed the card in the squad, so its page is refreshed if it is on stage.
    // No member of this layer is used after the base class has closed it.
    SquadLayer* squad = SquadLayer::existing();
    if (squad && squad->isRunning()) squad->updatePageData(GameLayer::instance()->get_currentSelectedKeltoSlot());
}
