// The potential-training screen: building, the card shown, modes, multiplier, the price
// preview, the checks of a press, the reset, the reply and the graft entry.
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Log.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(110, 110, 110);

// Hands out the player's record as const: this screen reads from it and leaves the changes to the
// readers of the replies.
const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
const Json::Value& train() { return KTStatic::shared()->getConfigJson("train"); }
int trainValue(const char* key) { return intAt(train(), key); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
std::string tip(int id, const std::vector<std::string>& args) { return TMStringFromFormat(tip(id), args); }

// What one press of a mode and multiplier asks and costs.
struct Press {
    int count;    // trainings sent, and scrolls needed
    int room;     // remaining points needed
    int itemTip;  // too few scrolls
    int roomTip;  // too little room
    // Key of the price in the "train" section; the amount is silver in mode 0 and gold in mode 1.
    const char* price;
    const char* points;  // the preview's points text argument
};

// Picks the row by mode (0 common, 1 special) and the column by multiplier, so the columns must
// keep the order of the multiplier constants. A common training asks room for 1 point, a special
// one for 5, the most it can add: ten special trainings need 10 scrolls and 50 points of room.
Press pressOf(int mode, int multiplier) {
    static const Press table[2][3] = {
        // ten, hundred, once
        {{10, 10, 50694, 50695, "commomTrainCosttentimes", "10"},
         {100, 100, 50694, 50695, "commomTrainCostHundredtimes", "100"},
         {1, 1, 50694, 50695, "commomTrainCost", "1"}},
        {{10, 50, 50712, 50713, "specialTrainCosttentimes", "50"},
         {100, 500, 50712, 50713, "specialTrainCostHundredtimes", "500"},
         {1, 5, 50712, 50713, "specialTrainCost", "+2~5"}},
    };
    // A mode other than 1 reads the common row and a multiplier outside 0 to 2 the single press,
    // so the index stays inside the table.
    return table[mode == 1 ? 1 : 0][multiplier >= 0 && multiplier <= 2 ? multiplier : 2];
}

engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour) {
    return BoFont::create(text.c_str(), kFont, size, colour);
}

void place(engine::Node* node, engine::Node* parent, float x, float y, const char* name, int z = 0) {
    node->setPosition(x, y);
    node->setName(name);
    parent->addChild(node, z);
}

}  // namespace

// ---- the list's cell -----------------------------------------------------------------------

PagedCardStyle TrainingCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 8;
    s.everyCellSetsExtent = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCellOnly;
    s.tutorialTag = kTutorialTag;
    return s;
}

// Runs while buildList fills the list: cardGroups and listView must be set by then, and group must
// be a valid index, since it is not checked here. Without a living screen it returns false and
// builds nothing.
bool TrainingCell::initTrainingCell(int group) {
    TrainingLayer* screen = TrainingLayer::existing();
    if (!screen) return false;
    // The cell being built is not in the list yet. For group 0 both neighbours are null; for group
    // 2 the list holds cells 0 and 1, so first is 0 and previous is 1.
    const PagedCardCell* first = screen->cells.empty() ? nullptr : screen->cells.front().get();
    const PagedCardCell* previous = screen->cells.empty() ? nullptr : screen->cells.back().get();
    return initPagedCell(style(), group, screen->cardGroups[static_cast<size_t>(group)], screen->listView, first,
                         previous);
}

// ---- building --------------------------------------------------------------------------------

bool TrainingLayer::init() {
    if (!KTLayer::init()) return false;
    // Loads the picture sheet and no more. The nodes are made by initTrainingLayer, which the
    // opener calls and which can run again on the same instance.
    use("TP/Training.plist");
    return true;
}

// Room left for training: the level's attack and defence together, times the card's freeRate, less
// the points already added. With 1000 and 800, a rate of 0.5 and bonuses of 300 and 200 it is 900
// - 500 = 400.
int TrainingLayer::remainingPointsOf(const Json::Value& card) {
    double attack = 0, defense = 0;
    const int index = intAt(card, "card_index");
    // The last argument is 0 here, while selectKeltoCard passes the card's renewal_times for the
    // values it shows. Renewals therefore do not enlarge the room.
    KTStatic::shared()->getHeroStaticAttackAndDefenseByLevel(index, intAt(card, "card_level"), attack, defense, 0);
    const double rate = KTStatic::shared()->getCardJsonByFloat(2, index, "freeRate");
    const double room =
        (attack + defense) * rate - (static_cast<double>(intAt(card, "card_atk_plus")) + intAt(card, "card_def_plus"));
    // Less than one whole point counts as none, and so does a negative room, when the bonuses
    // exceed the share. A fraction is dropped: 12.8 gives 12.
    return room < 1 ? 0 : kt::clamped::toInt(std::floor(room));
}

// Chooses the card to open with: the one in the slot selected on the main screen, else the one in
// position 1 of the current squad, else 0, which selectKeltoCard takes as no card.
int TrainingLayer::firstCardId() const {
    const Json::Value& cards = member(reader()->getBaseDataJson(), "cardListJson");
    if (!cards.isObject()) return 0;
    const std::string key = "card_pos" + std::to_string(reader()->getCurrentSquad());
    // Slots are counted from 0 and the stored positions from 1, so slot 2 looks for card_pos 3.
    const int slot = GameLayer::instance()->get_currentSelectedKeltoSlot() + 1;
    int inFirst = 0;
    for (const Json::Value& card : cards) {
        const int position = intAt(card, key.c_str());
        if (position == slot) return intAt(card, "card_id");
        // Remembered as the fallback while the search goes on, because the card of the selected
        // slot may come later in the list.
        if (position == 1 && inFirst == 0) inFirst = intAt(card, "card_id");
    }
    return inFirst;
}

// Builds the whole screen on a shared instance. The multiplier and the chosen card start afresh,
// but trainMode is left alone, so the player finds the mode used last.
void TrainingLayer::initTrainingLayer() {
    // A second build (the screen already open) starts again from scratch.
    removeAllChildrenWithCleanup(true);
    cells.clear();
    cardGroups = kt::grid::RecordGroups(2, "card_id");
    groupCount = 0;
    // The nodes behind these pointers went with the children removed above. Later code tests them
    // for null to learn what has been built, so a new node pointer must be cleared here as well.
    detailLayer = previewLayer = nullptr;
    commonButton = specialButton = attackButton = defenceButton = nullptr;
    luckBack = luckTitle = tick = nullptr;
    luckBar = nullptr;
    luckLabel = remainingLabel = itemCountLabel = nullptr;
    resetButton = graftButton = tenBox = hundredBox = nullptr;
    listView = nullptr;
    listLine = nullptr;

    multiplier = kOnce;
    tickPositions[0] = tickPositions[1] = engine::Vec2(0, 0);
    lastCardId = -1;
    // Holds which warning the player has accepted for the shown card: 1 for adding attack to a
    // defence card, 0 for adding defence to an attack card, -1 for neither.
    acceptedMismatch = -1;
    remainingPoints = 0;
    setTouchEnabled(true);
    selectedCard = Json::Value();

    const Frame f = frame();
    engine::LayerColor* back = engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), f.w, f.h);
    addChild(back);
    lowerPanel_ = engine::Sprite::create("squadDownUI.png");
    lowerPanel_->setPosition(f.w * 0.5f, lowerPanel_->getContentSize().height * 0.5f);
    addChild(lowerPanel_, 1);
    curtain = engine::Sprite::create("smeltCurtain.png");
    const float noticeBottom = f.notice.y - f.noticeH * 0.5f;
    curtain->setPosition(f.w * 0.5f, noticeBottom - curtain->getContentSize().height * 0.5f);
    curtain->setName("curtain");
    addChild(curtain, 1);
    const float curtainBottom = curtain->getPositionY() - curtain->getContentSize().height * 0.5f;
    const float barTop = f.bottom.y + f.bottomH * 0.5f;
    addChild(engine::Sprite::create("publicEffect01.png"), 1);
    // back() is the glow added on the line before, so no other addChild may come between the two.
    getChildren().back()->setPosition(f.w * 0.5f, curtainBottom);
    engine::Sprite* lowGlow = engine::Sprite::create("publicEffect02.png");
    lowGlow->setPosition(f.w * 0.5f, lowerPanel_->getContentSize().height);
    addChild(lowGlow, 1);
    engine::Sprite* midGlow = engine::Sprite::create("publicEffect03.png");
    midGlow->setPosition(f.w * 0.5f, (curtainBottom + barTop) * 0.5f + midGlow->getContentSize().height * 0.1f);
    addChild(midGlow, 1);
    _drawCloseBtn();

    engine::Sprite* title = engine::Sprite::create("xlw_xunlianwu.png");
    const engine::Size ts = title->getContentSize();
    title->setPosition(ts.width * 0.6f, noticeBottom - ts.height * 0.1f - ts.height * 0.5f);
    addChild(title, 1);
    engine::Sprite* ribbon = engine::Sprite::createWithSpriteFrameName("qianyirukou1.png");
    ribbon->setAnchorPoint(engine::Vec2(0, 1));
    ribbon->setPosition(0, title->getPositionY() - ts.height * 0.8f);
    addChild(ribbon, 1);
    graftButton = TMButton::buttonWithSpriteFrameName("qianyirukou2.png", getTouchPriority(), this,
                                                      engine::selector(&TrainingLayer::potentialGraftBtnDown), 0.9f);
    const engine::Size gs = graftButton->getContentSize();
    graftButton->setPosition(gs.width * 0.5f, title->getPositionY() - ts.height - gs.height * 0.5f);
    graftButton->setName("graft");
    graftButton->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(graftButton, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(title->getPositionX() + ts.width, title->getPositionY());
    addChild(silver, 1);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(silver->getPositionX() + ts.width, title->getPositionY());
    addChild(gold, 1);

    const Json::Value& cards = member(reader()->getBaseDataJson(), "cardListJson");
    // Without cards the screen keeps its frame, title and close button and shows a message. The
    // attack and defence buttons, the list and listLine stay null, which is why ccTouchEnded tests
    // listLine.
    if (!cards.isObject() || cards.empty()) {
        engine::LabelTTF* none = label("测试: 没有卡牌", 12, engine::Color3B(255, 0, 0));
        place(none, this, f.w * 0.5f, f.h * 0.5f, "noCards", 3);
        return;
    }
    // The order matters: selectKeltoCard creates the common-training button, and buildList
    // measures from it, or from the attack button made by touchTraining when no card could be
    // shown.
    touchTraining();
    selectKeltoCard(firstCardId());
    buildList();
}

// Groups the owned cards, places the dividing line and the scroll view under the training buttons,
// and adds one cell for each group. It runs once for each build; choosing another card does not
// rebuild the list.
void TrainingLayer::buildList() {
    std::vector<const Json::Value*> owned;
    const Json::Value& cards = member(reader()->getBaseDataJson(), "cardListJson");
    if (cards.isObject() || cards.isArray()) {
        owned.reserve(cards.size());
        for (const Json::Value& c : cards) owned.push_back(&c);
    }
    cardGroups = kt::grid::starTotalGroups(owned, 2, "card_index", "card_id");
    groupCount = static_cast<int>(cardGroups.size());
    const Frame f = frame();
    listLine = engine::Sprite::create("smeltLine.png");
    // Under the common-training button; without a card shown, under the attack button.
    engine::Node* over = commonButton ? static_cast<engine::Node*>(commonButton) : attackButton;
    // The button lies inside other nodes, so its position is taken to world coordinates first. The
    // line goes to its lower edge: a centre at 300 and a height of 40 give 280.
    const float lineY =
        over ? over->getParent()->convertToWorldSpace(over->getPosition()).y - over->getContentSize().height * 0.5f
             : f.h * 0.5f;
    listLine->setPosition(f.w * 0.5f, lineY);
    listLine->setName("listLine");
    const float bottom = lowerPanel_->getContentSize().height * 0.65f;
    const float top = lineY - listLine->getContentSize().height * 0.1f;
    listView = MyScrollView::create();
    listView->setPosition(0, bottom);
    // On a low screen the line can fall below the list's bottom edge; the height is then 0 and not
    // negative.
    listView->setContentOffSize(engine::Size(lowerPanel_->getContentSize().width, std::max(0.f, top - bottom)));
    listView->scrollAxis = MyScrollView::kAxisVertical;
    listView->layoutSign = 1;
    listView->setIsSwallowTouch(false);
    listView->dragOutside = true;
    listView->noSnap = true;
    listView->itemExtent = listView->getViewSize().height;
    listView->itemTotal = 1;
    listView->setName("list");
    addChild(listView, 1);
    for (int i = 0; i < groupCount; ++i) {
        engine::RefPtr<TrainingCell> cell = engine::adopt(new TrainingCell());
        // Appended first, so that a cell finds itself last while it builds.
        cell->initTrainingCell(i);
        // The cell joins the list after initTrainingCell, which reads back() as the previous cell.
        // Pushed earlier, it would take itself for its own neighbour.
        cells.push_back(cell);
        listView->addChild(cell.get(), 0, 0);
    }
    // Order 2 puts the line above the list at 1, so cards scrolled upwards pass beneath it.
    addChild(listLine, 2);
}

// Makes the attack, defence and reset buttons straight on the screen and not on detailLayer, so
// they outlive the rebuild that each choice of a card brings. It needs the curtain in place, as
// the rows are measured from it.
void TrainingLayer::touchTraining() {
    const float curtainY = curtain->getPositionY();
    const float curtainH = curtain->getContentSize().height;
    const float w = frame().w;
    attackButton = MyMenuItemSprite::createWithSpriteFrameName("xlw_gongjizengjia.png", "xlw_gongjizengjia.png", this,
                                                               engine::selector(&TrainingLayer::attackerDown));
    const engine::Size as = attackButton->getContentSize();
    attackButton->setPosition(0.7f * as.width, curtainY - curtainH - 0.75f * as.height);
    attackButton->setTutorialTag(kAttackTutorialTag);
    attackButton->setName("attack");
    defenceButton = MyMenuItemSprite::createWithSpriteFrameName("xlw_fangyuzengjia.png", "xlw_fangyuzengjia.png", this,
                                                                engine::selector(&TrainingLayer::defenderDown));
    defenceButton->setPosition(w - 0.7f * defenceButton->getContentSize().width, attackButton->getPositionY());
    defenceButton->setTutorialTag(kDefenceTutorialTag);
    defenceButton->setName("defence");
    engine::Menu* menu = engine::Menu::create({attackButton, defenceButton});
    // At the origin the items' positions are also positions on this layer. The captions and the
    // reset button rely on that when they are placed from the buttons.
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    addChild(menu, 3);
    for (engine::MenuItem* item : {attackButton, defenceButton}) {
        engine::LabelTTF* caption = label(tip(item == attackButton ? 51200 : 51201), 12, kBlack);
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size s = item->getContentSize();
        place(caption, this, item->getPositionX() - 0.6f * s.width + 20,
              item->getPositionY() + s.height * 0.5f + caption->getContentSize().height * 0.5f,
              item == attackButton ? "attackCaption" : "defenceCaption", 3);
    }
    resetButton = TMButton::buttonWithSpriteFrameName("sxhc_resetButt.png", getTouchPriority(), this,
                                                      engine::selector(&TrainingLayer::newLifeButtDown), 0.9f);
    place(resetButton, this, attackButton->getPositionX(),
          attackButton->getPositionY() - as.height * 0.5f - resetButton->getContentSize().height * 0.5f, "reset", 3);
}

// ---- the card shown ----------------------------------------------------------------------------

void TrainingLayer::selectKeltoCard(int cardId) {
    // Rebuilds everything that depends on the card instead of updating single nodes. The same call
    // therefore serves a new choice, a finished training and a finished graft.
    if (detailLayer) detailLayer->removeFromParentAndCleanup(true);
    detailLayer = engine::Layer::create();
    addChild(detailLayer, 2);
    previewLayer = nullptr;
    // Cleared before the return below, because these nodes belonged to the removed layer and may
    // not be built again.
    commonButton = specialButton = nullptr;
    luckBack = luckTitle = tick = nullptr;
    luckBar = nullptr;
    luckLabel = remainingLabel = itemCountLabel = nullptr;
    tenBox = hundredBox = nullptr;
    const Json::Value& record = reader()->getCardJson(2, cardId);
    // Card 0 or an unknown id leaves an empty detail layer and no selection. The attack, defence
    // and reset presses then stop at their test of selectedCard.
    if (cardId == 0 || !record.isObject()) {
        selectedCard = Json::Value();
        remainingPoints = 0;
        return;
    }
    selectedCard = record;
    // An accepted warning lasts while the same card is redrawn, as after each training, and is
    // dropped when another card is chosen.
    if (cardId != lastCardId) {
        lastCardId = cardId;
        acceptedMismatch = -1;
    }
    KTStatic* st = KTStatic::shared();
    const int index = intAt(record, "card_index");
    if (!st->getHeroJson(index).isObject()) engine::log("training: card %d has no hero row %d", cardId, index);
    const float w = frame().w;
    const float curtainBottom = curtain->getPositionY() - curtain->getContentSize().height * 0.5f;

    PageOfCard* face = PageOfCard::create(2, 1, record, false, 0, false, 0, -2, true, false, -1, 0);
    // If the face can't be made, a size of 60 by 60 takes its place, so the labels and buttons
    // below still get sensible positions.
    const engine::Size fs = face ? face->getContentSize() : engine::Size(60, 60);
    const engine::Vec2 at(w * 0.5f, curtainBottom - fs.height * 0.5f);
    // These edges follow the content size, which does not include the 1.2 scale set on the face
    // below: a card 60 wide gives left = at.x - 30.
    const float left = at.x - fs.width * 0.5f, top = at.y + fs.height * 0.5f, bottom = at.y - fs.height * 0.5f;
    if (face) {
        face->setScale(1.2f);
        if (face->picture) face->picture->setTutorialTag(kFaceTutorialTag);
        place(face, detailLayer, at.x, at.y, "face");
    }
    engine::Sprite* plate = engine::Sprite::create("xlw_mo.png");
    plate->setRotation(90);
    place(plate, detailLayer, at.x, bottom, "namePlate");
    engine::LabelTTF* name = BoFont::createStrokeAndShadow(st->getCardJsonByString(2, index, "name").c_str(), kFont, 12,
                                                           kWhite, 1, kBlack, 0, 0);
    place(name, detailLayer, at.x, bottom, "name", 1);

    // Clamped so that a bad star value can neither run the loop below zero nor fill the screen
    // with sprites.
    const int stars = std::clamp(st->getCardJsonByInt(2, index, "star"), 0, PageOfCard::kMostIcons);
    engine::Sprite* last = nullptr;
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const engine::Size ss = star->getContentSize();
        // The stars run down the left edge and overlap, each 0.7 of a star's height lower: with a
        // height of 10 they sit 15, 22 and 29 below the top.
        place(star, detailLayer, left + ss.width, top - 15 - i * ss.height * 0.7f, "star");
        last = star;
    }
    // The badge stands beside the lowest star, or at the top left corner if the card has none.
    // Step 0 has no badge.
    if (const int step = intAt(record, "starStep"); step > 0) {
        engine::Sprite* badge = engine::Sprite::create("kp_" + std::to_string(step) + ".png");
        const engine::Vec2 from = last ? last->getPosition() : engine::Vec2(left, top - 15);
        place(badge, detailLayer, from.x + 15, from.y + 2, "stepBadge", 1);
    }

    double attack = 0, defense = 0;
    st->getHeroStaticAttackAndDefenseByLevel(index, intAt(record, "card_level"), attack, defense,
                                             intAt(record, "renewal_times"));
    // The values shown are those of the level, renewals included, plus the points gained by
    // training: 1200 and a bonus of 35 show 1235.
    const int shown[2] = {kt::clamped::add(kt::clamped::toInt(attack), intAt(record, "card_atk_plus")),
                          kt::clamped::add(kt::clamped::toInt(defense), intAt(record, "card_def_plus"))};
    engine::Sprite* attackIcon = engine::Sprite::create("gongjiIcon.png");
    const engine::Size is = attackIcon->getContentSize();
    place(attackIcon, detailLayer, left + is.width, bottom + is.height, "attackIcon");
    engine::Sprite* defenceIcon = engine::Sprite::create("fangyuIcon.png");
    place(defenceIcon, detailLayer, at.x + fs.width * 0.5f, bottom + is.height, "defenceIcon");
    engine::Sprite* icons[2] = {attackIcon, defenceIcon};
    for (int i = 0; i < 2; ++i) {
        // A total of 0 shows the text of tip 51202 in place of a number.
        const std::string text = shown[i] == 0 ? tip(51202) : std::to_string(shown[i]);
        engine::LabelTTF* value = BoFont::createStroke(text.c_str(), kFont, 10, kWhite, 1, kBlack);
        value->setAnchorPoint(engine::Vec2(0, 0.5f));
        place(value, detailLayer, icons[i]->getPositionX() + icons[i]->getContentSize().width * 0.5f,
              icons[i]->getPositionY(), i == 0 ? "attackValue" : "defenceValue");
    }

    // Kept for the check in trainingButtDown, so the room shown and the room a press is tested
    // against are the same number.
    remainingPoints = remainingPointsOf(record);
    engine::LabelTTF* roomCaption = label(tip(51190), 12, kBlack);
    roomCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float roomY = at.y - fs.height * 0.6f - roomCaption->getContentSize().height * 0.5f;
    place(roomCaption, detailLayer, left, roomY, "roomCaption");
    remainingLabel = label(std::to_string(remainingPoints), 12, kBlack);
    remainingLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(remainingLabel, detailLayer, left + roomCaption->getContentSize().width, roomY, "remaining");
    engine::LabelTTF* itemCaption = label(tip(51191), 12, kBlack);
    itemCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float itemY = roomY - roomCaption->getContentSize().height;
    place(itemCaption, detailLayer, left, itemY, "itemCaption");
    itemCountLabel = label(std::to_string(reader()->getItemCount(kTrainingScroll)), 12, kBlack);
    itemCountLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(itemCountLabel, detailLayer, left + itemCaption->getContentSize().width, itemY, "itemCount");

    const int luckTop = trainValue("luckyMaxValue");
    const int luck = reader()->getluck();
    luckBack = engine::Sprite::create("xlw_zhufudi.png");
    place(luckBack, detailLayer, at.x + 60, at.y, "luckBack");
    // The maximum and the progress are cut off at 0 before use. A negative luck would otherwise
    // turn into a huge number in the cast to unsigned.
    luckBar = TMProgressBar::progressBarWithBgAndSize(
        engine::Sprite::create("expBarBg2.png"), engine::Sprite::create("staminaBar.png"), engine::Sprite::create(),
        kTMProgressBarStyleNone, kFont, 10, std::max(0, luckTop));
    luckBar->setRotation(-90);
    luckBar->setProgress(static_cast<unsigned int>(std::max(0, luck)));
    place(luckBar, detailLayer, at.x + 60, at.y, "luckBar");
    luckTitle = engine::Sprite::create("xlw_zhufuzhi.png");
    place(luckTitle, detailLayer, at.x + 80, at.y + 20, "luckTitle");
    // A width of 12 with free height breaks the text into a narrow column that fits the upright
    // bar.
    luckLabel = engine::LabelTTF::create(std::to_string(luck) + " / " + std::to_string(luckTop) + " ", kFont, 12,
                                         engine::Size(12, 0), engine::TextHAlignment::Center);
    luckLabel->setColor(kWhite);
    place(luckLabel, detailLayer, at.x + 61, at.y, "luckLabel", 1);

    commonButton = MyMenuItemSprite::createWithSpriteFrameName(
        "xlw_taoqianniu.png", "xlw_taoqianniu.png", this, engine::selector(&TrainingLayer::trainingSliverButtDown));
    const engine::Size bs = commonButton->getContentSize();
    commonButton->setPosition(bs.width + 35, itemY - 2.3f * itemCountLabel->getContentSize().height);
    commonButton->setName("common");
    specialButton = MyMenuItemSprite::createWithSpriteFrameName("xlw_taoqianniu.png", "xlw_taoqianniu.png", this,
                                                                engine::selector(&TrainingLayer::trainingGoldButtDown));
    specialButton->setPosition(commonButton->getPositionX() + bs.width, commonButton->getPositionY());
    specialButton->setName("special");
    for (engine::MenuItem* b : {commonButton, specialButton}) {
        engine::Sprite* caption =
            engine::Sprite::create(b == commonButton ? "xlw_putongxunliantitle.png" : "xlw_teshuxuntitle.png");
        caption->setPosition(bs.width * 0.5f, bs.height * 0.4f);
        b->addChild(caption);
    }
    engine::Menu* modes = engine::Menu::create({commonButton, specialButton});
    // As in touchTraining, a menu at the origin lets the boxes and the preview use the buttons'
    // positions directly.
    modes->setPosition(0, 0);
    modes->setTouchPriority(0);
    detailLayer->addChild(modes, 1);

    engine::Sprite* hundred = engine::Sprite::createWithSpriteFrameName("xlw_kuang.png");
    hundred->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size ks = hundred->getContentSize();
    place(hundred, detailLayer, specialButton->getPositionX() + bs.width * 0.5f,
          specialButton->getPositionY() + bs.height * 0.5f + ks.height + 2, "hundredBox");
    engine::LabelTTF* hundredCaption = label(tip(51192), 12, kBlack);
    hundredCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(hundredCaption, detailLayer, hundred->getPositionX() + 1.05f * ks.width, hundred->getPositionY(),
          "hundredCaption");
    engine::Sprite* ten = engine::Sprite::createWithSpriteFrameName("xlw_kuang.png");
    ten->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(ten, detailLayer, hundred->getPositionX() + 1.3f * ks.width + hundredCaption->getContentSize().width,
          hundred->getPositionY(), "tenBox");
    engine::LabelTTF* tenCaption = label(tip(51193), 12, kBlack);
    tenCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(tenCaption, detailLayer, ten->getPositionX() + 1.05f * ks.width, ten->getPositionY(), "tenCaption");
    for (engine::Sprite* box : {hundred, ten}) {
        // The touch area is twice as wide as the box, so the first part of the caption beside it
        // takes the press too. Both boxes share one handler, which tells them apart by the tag.
        TMButton* b = TMButton::buttonWithSize(engine::Size(ks.width * 2, ks.height), getTouchPriority(), this,
                                               engine::selector(&TrainingLayer::multyAddBtnDown), 0.9f);
        b->setAnchorPoint(engine::Vec2(0, 0.5f));
        b->setTag(box == hundred ? kHundred : kTen);
        place(b, detailLayer, box->getPositionX(), box->getPositionY(), box == hundred ? "hundred" : "ten", 1);
        (box == hundred ? hundredBox : tenBox) = b;
    }
    // Indexed by the multiplier, so showGou can place the tick without asking which box it is.
    // They must be filled before showGou runs below.
    tickPositions[kHundred] = hundred->getPosition();
    tickPositions[kTen] = ten->getPosition();

    tick = engine::Sprite::createWithSpriteFrameName("xlw_gou.png");
    tick->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(tick, detailLayer, 0, 0, "tick", 2);
    showGou();
    // The new buttons know nothing of the kept mode, so its handler is run as if pressed. That
    // sets the colours, shows or hides the luck nodes and draws the preview.
    if (trainMode == 0) {
        trainingSliverButtDown();
    } else {
        trainingGoldButtDown();
    }
}

// ---- modes, multiplier, preview ----------------------------------------------------------------

void TrainingLayer::trainingSliverButtDown(engine::Object*) {
    // Switches to common training, paid in silver. The buttons are tested because they are null
    // while no card is shown. Luck is hidden, as it is displayed in the special mode alone.
    trainMode = 0;
    if (commonButton) commonButton->setColor(kWhite);
    if (specialButton) specialButton->setColor(kGrey);
    for (engine::Node* n : {static_cast<engine::Node*>(luckBar), static_cast<engine::Node*>(luckBack),
                            static_cast<engine::Node*>(luckTitle), static_cast<engine::Node*>(luckLabel)})
        if (n) n->setVisible(false);
    showTrainingResult();
}

void TrainingLayer::trainingGoldButtDown(engine::Object*) {
    // The counterpart of the common mode: paid in gold, with the luck bar and its texts visible.
    trainMode = 1;
    if (commonButton) commonButton->setColor(kGrey);
    if (specialButton) specialButton->setColor(kWhite);
    for (engine::Node* n : {static_cast<engine::Node*>(luckBar), static_cast<engine::Node*>(luckBack),
                            static_cast<engine::Node*>(luckTitle), static_cast<engine::Node*>(luckLabel)})
        if (n) n->setVisible(true);
    showTrainingResult();
}

// A box acts as a switch: pressing the ticked one goes back to a single training, pressing the
// other moves the tick. With ten ticked, ten gives once and hundred gives hundred.
void TrainingLayer::multyAddBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int t = node->getTag();
    if (t != kTen && t != kHundred) return;
    multiplier = t == multiplier ? kOnce : t;
    showGou();
}

void TrainingLayer::showGou() {
    if (tick) {
        tick->setVisible(multiplier != kOnce);
        // A single training has no box and no entry in tickPositions, so the position is read for
        // the other two alone.
        if (multiplier != kOnce) tick->setPosition(tickPositions[multiplier]);
    }
    showTrainingResult();
}

// Replaces the preview of points and price with one for the current mode and multiplier. Both
// handlers of the modes and showGou end here, so a change of either value is shown at once.
void TrainingLayer::showTrainingResult() {
    if (previewLayer) previewLayer->removeFromParentAndCleanup(true);
    previewLayer = nullptr;
    // The preview is placed from this button, which is null while no card is shown; there is then
    // nothing to draw.
    if (!specialButton) return;
    previewLayer = engine::Layer::create();
    previewLayer->setName("preview");
    addChild(previewLayer, 3);
    const Press p = pressOf(trainMode, multiplier);
    const engine::Size bs = specialButton->getContentSize();
    engine::Sprite* mark = engine::Sprite::create("addMark.png");
    mark->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size ms = mark->getContentSize();
    place(mark, previewLayer, specialButton->getPositionX() + bs.width * 0.5f + ms.width - 5,
          specialButton->getPositionY() + bs.height * 0.5f, "mark");
    engine::Sprite* icon = engine::Sprite::create(trainMode == 1 ? "common_gold.png" : "common_silver.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float iconH = icon->getContentSize().height;
    place(icon, previewLayer, mark->getPositionX(), mark->getPositionY() - iconH, "currency");
    engine::LabelTTF* points = label(tip(multiplier == kOnce ? 51195 : 51194, {p.points}), 12, kBlack);
    points->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(points, previewLayer, mark->getPositionX() + 1.3f * ms.width, mark->getPositionY(), "points");
    // Reads the same configuration key as the check in trainingButtDown, so the price shown is the
    // price tested.
    engine::LabelTTF* price = label(std::to_string(trainValue(p.price)), 12, kBlack);
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    place(price, previewLayer, points->getPositionX(), icon->getPositionY(), "price");
}

// ---- a press -----------------------------------------------------------------------------------

int TrainingLayer::returnTrainingType(int mode, int type) {
    // Packs mode and type into the kind sent to the server: common attack 0, common defence 1,
    // special attack 2, special defence 3. Resets use 4 and 5, set in AlertViewButtDown. A value
    // outside 0 and 1 gives -1.
    if ((mode != 0 && mode != 1) || (type != 0 && type != 1)) return -1;
    return mode * 2 + type;
}

// Adding attack to a hero whose defence is higher asks first. trainType is set before the
// question, because the answer arrives later in AlertViewButtDown and continues with the type
// stored here. With attack 80 and defence 100 the alert opens; once accepted, further presses on
// this card skip it.
void TrainingLayer::attackerDown(engine::Object*) {
    trainType = 0;
    if (!selectedCard.isObject()) return;
    const Json::Value& hero = KTStatic::shared()->getHeroJson(intAt(selectedCard, "card_index"));
    if (intAt(hero, "atk") < intAt(hero, "def") && acceptedMismatch != 1) {
        MyAlertView::openMyAlertView("defAddAtk", tip(50771, {tip(51198), tip(51197)}).c_str(), this, "sure", "cancel");
        return;
    }
    trainingButtDown();
}

void TrainingLayer::defenderDown(engine::Object*) {
    trainType = 1;
    if (!selectedCard.isObject()) return;
    const Json::Value& hero = KTStatic::shared()->getHeroJson(intAt(selectedCard, "card_index"));
    // Equal values count as an attack card: with 100 and 100 the defence press asks and the attack
    // press does not.
    if (intAt(hero, "atk") >= intAt(hero, "def") && acceptedMismatch != 0) {
        MyAlertView::openMyAlertView("atkAddDef", tip(50771, {tip(51197), tip(51198)}).c_str(), this, "sure", "cancel");
        return;
    }
    trainingButtDown();
}

// Stores what was asked before sending it, because the reader of the reply applies the result from
// these fields and not from the state of the screen, which may have changed by then.
void TrainingLayer::sendTraining(int cardId, int kind, int count, bool reset) {
    ReturnTrainingData* m = ReturnTrainingData::shared();
    m->trainCardId = cardId;
    m->trainCount = count;
    m->trainType = trainType;
    m->trainReset = reset;
    KTServerProtocol::sendProtocol_ht("ht", cardId, kind, count);
}

void TrainingLayer::trainingButtDown() {
    // Without a card nothing is trained.
    if (!selectedCard.isObject()) return;
    // The checks run in the order scrolls, room, price, and the first that fails tells the player
    // why and sends nothing. Ten special trainings need 10 scrolls, 50 points of room and the gold
    // price of that row.
    const Press p = pressOf(trainMode, multiplier);
    if (reader()->getItemCount(kTrainingScroll) < p.count) {
        MyMessageNotice::openMessageNotice(tip(p.itemTip, {std::to_string(p.count)}).c_str(), 0);
        return;
    }
    if (remainingPoints < p.room) {
        MyMessageNotice::openMessageNotice(tip(p.roomTip, {std::to_string(p.room)}).c_str(), 0);
        return;
    }
    const int price = trainValue(p.price);
    // Common training is weighed against silver and special training against gold. Owning exactly
    // the price is enough.
    if ((trainMode == 0 ? reader()->getSilver() : reader()->getGold()) < price) {
        NotEnoughLayer::openNotEnougnNotice(trainMode == 0 ? 2 : 3, price);
        return;
    }
    sendTraining(intAt(selectedCard, "card_id"), returnTrainingType(trainMode, trainType), p.count, false);
}

void TrainingLayer::newLifeButtDown(engine::Object*) {
    if (!selectedCard.isObject()) return;
    const int cost = trainValue("resetCost");
    // With a reset scroll the reset is paid with it: no gold check, no gold price.
    const bool withScroll = reader()->getItemCount(kResetScroll) > 0;
    if (!withScroll && reader()->getGold() < cost) {
        NotEnoughLayer::openNotEnougnNotice(3, cost);
        return;
    }
    // Nothing is sent yet; both alerts carry the tag title1, and the reset goes out from
    // AlertViewButtDown. Without a scroll the alert also receives the gold cost.
    if (withScroll) {
        MyAlertView::openMyAlertView("title1", tip(50116).c_str(), this, "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView("title1", tip(50116).c_str(), this, std::to_string(cost).c_str(), 0, nullptr);
    }
}

void TrainingLayer::AlertViewButtDown(MyAlertView* alert) {
    // Holds the screen for the length of the call, in case something started here releases it.
    engine::RefPtr<TrainingLayer> keep(this);
    // Tag 0 is the confirming button. The card is tested again, since the selection may have gone
    // while the alert was open.
    if (!alert || alert->pressedTag != 0 || !selectedCard.isObject()) return;
    if (alert->alertTag == "title1") {
        // Counted again and not carried over from the press, as the number may have changed
        // meanwhile. Kind 4 pays with a scroll, kind 5 with gold.
        const bool withScroll = reader()->getItemCount(kResetScroll) > 0;
        resetPending = true;
        sendTraining(intAt(selectedCard, "card_id"), withScroll ? 4 : 5, 1, true);
    } else if (alert->alertTag == "defAddAtk" || alert->alertTag == "atkAddDef") {
        const Json::Value& hero = KTStatic::shared()->getHeroJson(intAt(selectedCard, "card_index"));
        // Recorded from the hero's values by the same comparison that raised the question, so the
        // repeated press passes. trainingButtDown then goes on with the type stored by the first
        // press and makes its own checks.
        acceptedMismatch = intAt(hero, "atk") < intAt(hero, "def") ? 1 : 0;
        trainingButtDown();
    }
}

void TrainingLayer::returnNewLifeSuccess() {
    // The record was written by the reply's reader, from what its request kept.
    const ReturnTrainingData* m = ReturnTrainingData::shared();
    // The report uses the count and type of the applied request and not trainType, which a later
    // press may have changed while the reply was on its way.
    const ReturnTrainingData::AppliedTraining& applied = m->lastTraining;
    resetPending = false;
    // A reset gets neither sound nor notice here. For a training, 0 points means it brought
    // nothing and has its own sound and text; a positive number is named together with the value
    // it went to.
    if (!applied.reset && applied.count > 0) {
        const int points = intAt(m->trainingJson, "point_add");
        if (points == 0) {
            TMSound::shared()->playEffect("sound/otherSound/os_17.mp3");
            MyMessageNotice::openMessageNotice(tip(51196).c_str(), 0);
        } else if (points > 0) {
            TMSound::shared()->playEffect("sound/otherSound/os_7.mp3");
            MyMessageNotice::openMessageNotice(
                tip(51199, {tip(applied.type == 1 ? 51198 : 51197), std::to_string(points)}).c_str(), 0);
        }
    }
    // Draws the same card anew, so the bonuses, the room, the scrolls and the luck come from the
    // updated record.
    selectKeltoCard(selectedCard.isObject() ? intAt(selectedCard, "card_id") : 0);
}

// ---- graft, close, touches ---------------------------------------------------------------------

void TrainingLayer::potentialGraftBtnDown(engine::Object*) {
    // Both ids are cleared before the graft screen is created, so it does not start with a pair
    // left from an earlier visit.
    ReturnTrainingData::shared()->graftSourceId = 0;
    ReturnTrainingData::shared()->graftTargetId = 0;
    PotentialGraftLayer* graft = PotentialGraftLayer::create();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(graft);
}

void TrainingLayer::potentialGraftSuccess() {
    // Redraws the chosen card, whose points may have changed by the graft; without a choice it
    // passes 0 and the detail part stays empty.
    selectKeltoCard(selectedCard.isObject() ? intAt(selectedCard, "card_id") : 0);
}

void TrainingLayer::onClose() {
    // Removal from the parent may drop the last other reference, so the screen is held until the
    // function ends.
    engine::RefPtr<TrainingLayer> keep(this);
    TMSound::shared()->playEffect(kCloseSound);
    SquadLayer* squad = SquadLayer::existing();
    // A squad page on display is refreshed with the selected slot, as it may show the card that
    // was trained. One that exists without a parent is left alone.
    if (squad && squad->getParent()) squad->updatePageData(GameLayer::instance()->get_currentSelectedKeltoSlot());
    setTouchEnabled(false);
    // The hub takes the screen out if there is one; otherwise the screen removes itself from
    // whatever parent it has.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeScreenUIChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

bool TrainingLayer::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    // Records the start point, which ccTouchEnded and checkByCollideCard use. Returning true
    // claims the touch, without which the moved and ended calls would not come.
    touch.began(t);
    return true;
}

void TrainingLayer::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

void TrainingLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag scrolls the list and must not choose a card as well. Without cards there is no line
    // and nothing to choose.
    if (touch.moved || !listLine) return;
    // Cards scrolled above the line are hidden by the upper part of the screen, so only a touch
    // that began below it may choose one.
    if (touch.start.y < listLine->getParent()->convertToWorldSpace(listLine->getPosition()).y) checkByCollideCard();
}

// Finds the card under the point where the touch began and shows it. The raw pointers live in a
// local list, while cells keeps the cells alive.
void TrainingLayer::checkByCollideCard() {
    std::vector<PagedCardCell*> list;
    for (auto& c : cells) list.push_back(c.get());
    const kt::grid::GridHit hit = kt::grid::walkSingleChoice(list, touch.start);
    // A tap between cards finds no record; the shown card stays and the tutorial does not advance.
    if (!hit.record) return;
    // Held because rebuilding the detail part and moving the tutorial on both run other code
    // before this function is done.
    engine::RefPtr<TrainingLayer> keep(this);
    selectKeltoCard(intAt(*hit.record, "card_id"));
    TutorialManager::shared()->currentStateDone();
}
