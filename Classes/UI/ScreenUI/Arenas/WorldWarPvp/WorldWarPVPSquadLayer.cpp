/*
 * Runs the editor for the player's attack and defence squads: a strip of heads on top, a sliding
 * row of big hero pages, and a panel with the shown hero's values. The model's group and page say
 * what is shown, and strip, pages and panel are drawn from them. WorldWarSquadHeadList turns the
 * card list into one look per slot; cells remember the look they were drawn from, so a rebuild
 * replaces those that differ. Costly drawing is spread over later frames by buildLater and
 * buildLeft. The player's normal squad is set aside in init and must be put back by restoreSquad.
 */
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPPetChoice.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarSlots.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::raids::kBlack;
using kt::raids::kFont;
using kt::raids::kWhite;

namespace {

constexpr int kTipNoHeroWeapon = 50089;
constexpr int kTipNoHeroArmour = 50090;
constexpr int kTipNoHeroCowry = 50731;
constexpr int kTipTrainLevel = 50115;
constexpr int kTipNoHero = 50255;
constexpr int kTipFewStars = 50482;
constexpr int kTipSeatLocked = 51042;
constexpr int kTipReduction = 50489;
constexpr int kTipNone = 51374;
constexpr const char* kNotOpen = "Not Open Yet";
constexpr int kBodyArtStars = 4;
constexpr int kBodyArtLevel = 9;
const engine::Color3B kDim(166, 166, 166);
const engine::Color3B kGreyMark(110, 110, 110);
const engine::Color3B kBondOn(255, 127, 0);
const engine::Color3B kPanelTint(239, 237, 237);
const engine::Color3B kBlackText(0, 0, 0);
// The panel counts equipment as 0, 1, 2, while the records and the other screens use these kinds.
// The third place, the cowry, is therefore kind 33, not 2; kind 2 stands for the hero card itself.
constexpr int kKinds[3] = {0, 1, 33};
// Tags under which the editor finds its own waiting actions again, so that a second one isn't
// queued while the first is pending. They have to differ from each other and from any other tagged
// action run on the editor.
constexpr int kUserInfoAction = 0x5701;
constexpr int kBuildLeftAction = 0x5702;
// What the panel and the seats name and write with on every redraw, made once.
const std::string kPanelName = "panel";
const std::string kPetsName = "pets";
const std::string kHeroLevelName = "heroLevel";
const std::string kHeroNameName = "heroName";
const std::string kLevelFont = "buld_qianhuangsezi.fnt";
const std::string kFontName = kFont;
// Hands out a reference so that a redraw makes no new strings for the usual eight names. Beyond
// them one shared string is rewritten: the reference got for 9 reads "bond10" after a call with
// 10, so use it at once and don't keep it.
const std::string& bondName(int i) {
    static const std::string names[] = {"bond0", "bond1", "bond2", "bond3", "bond4", "bond5", "bond6", "bond7"};
    static std::string other;
    if (i >= 0 && i < static_cast<int>(std::size(names))) return names[i];
    other = "bond" + std::to_string(i);
    return other;
}

ReturnWorldWarPVPData* model() { return ReturnWorldWarPVPData::shared(); }
ReturnBaseData* player() { return ReturnBaseData::instance(); }
const Json::Value& record() { return static_cast<const ReturnBaseData*>(player())->getBaseDataJson(); }
GameLayer* root() { return GameLayer::instance(); }
engine::Size winSize() { return root()->winSize; }
// Height over width, used to tell long screens from short ones. A width of 0 gives 0, which counts
// as a short screen and avoids the division.
float proportion() { return winSize().width > 0 ? winSize().height / winSize().width : 0.f; }
int trainLevel() { return intAt(KTStatic::shared()->getConfigJson("train"), "levellimt"); }
engine::Sprite* frameSprite(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }
engine::LabelTTF* stroke(const std::string& text, float size = 12) {
    return BoFont::createStroke(text.c_str(), kFont, size, kWhite, 1, kBlack);
}
engine::LabelTTF* plain(const std::string& text) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, 12);
    l->setColor(kBlackText);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}
// The selected slot is held in three places, two in the model and one in the game layer that other
// screens work from. Write them through here so they can't drift apart. Slots count from 0, and
// nothing is redrawn.
void setSelectedSlot(int slot) {
    model()->currentHeroPage = slot;
    model()->currentSlot = slot;
    root()->set_currentSelectedKeltoSlot(slot);
}
// Positions are stored per squad in fields that end in the group number: with currentGroup 7,
// "card_pos" becomes "card_pos7". The result changes with the shown group, so build the key after
// switching.
std::string posKey(const char* prefix) { return prefix + std::to_string(model()->currentGroup); }
// As "%.1f" writes it, without the printf machinery.
std::string oneDecimal(double v) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 1);
    // A number too long for the 64 characters makes to_chars report an error; the slower formatter
    // then takes over.
    return end.ec == std::errc() ? std::string(text, end.ptr) : TMFormat("%.1f", v);
}

// The card of the shown group on a slot (1-based), else null.
const Json::Value* cardOnSlot(int slot) {
    const std::string key = posKey("card_pos");
    for (const Json::Value& card : member(record(), "cardListJson"))
        if (intAt(card, key.c_str()) == slot) return &card;
    return nullptr;
}

// Some heroes borrow the picture of another: a pid other than 0 names it, otherwise the card's own
// index is used.
int pictureOf(int cardIndex) {
    const int pid = kt::json::textToInt(member(KTStatic::shared()->getHeroJson(cardIndex), "pid"));
    return pid != 0 ? pid : cardIndex;
}

// What a page or head of the group draws of the card on a slot (null: none); `cards` is the
// record's card list.
WorldWarSlotLook lookOf(const Json::Value* card, int group, const Json::Value& cards) {
    // An empty slot still carries the group, so an empty page of the attack squad doesn't equal an
    // empty page of the defence squad when looks are compared.
    WorldWarSlotLook look;
    look.group = group;
    if (!card) return look;
    look.filled = true;
    look.cardId = intAt(*card, "card_id");
    look.cardIndex = intAt(*card, "card_index");
    look.level = intAt(*card, "card_level");
    look.starStep = intAt(*card, "starStep");
    // The card list is keyed by card id, so the fallen mark is fetched by the id just read rather
    // than by slot.
    look.dead = intAt(member(cards, look.cardId), "pvp_isDead");
    return look;
}

// Here slots count from 0, unlike cardOnSlot, where they count from 1 as in the record. A slot
// outside the range gives the look of an empty one.
WorldWarSlotLook slotLook(int slot, int group) {
    const Json::Value& cards = member(record(), "cardListJson");
    const kt::worldwar::GroupCards on = kt::worldwar::groupCards(cards, group);
    return lookOf(slot >= 0 && slot < WorldWarPVPSquadLayer::kSlots ? on.at[slot] : nullptr, group, cards);
}

engine::Sprite* child(engine::Node* parent, const std::string& frame, engine::Vec2 at, float scale = 1) {
    engine::Sprite* s = frameSprite(frame);
    s->setPosition(at);
    s->setScale(scale);
    parent->addChild(s);
    return s;
}

}  // namespace

// ---- pages ------------------------------------------------------------------------------

WorldWarPVPSquadCell::~WorldWarPVPSquadCell() {
    // A page that shows a hero took a sheet in initHead and gives it back here, one return for one
    // use. Pages without a hero, or not drawn yet, never took one.
    if (!headSheet.empty()) TMResource::shared()->unuseResource(headSheet);
}

// Makes a placeholder for a page outside the view. The group of -1 differs from the group being
// shown, so drawPagesLeft replaces it, and without a bigHead the touch check passes over it.
bool WorldWarPVPSquadCell::initLater(WorldWarPVPSquadLayer* owner) {
    if (!engine::Layer::init()) return false;
    editor = owner;
    group = -1;
    return true;
}

// Draws one page from a look. Nothing is read from the record, so the page matches the look it
// keeps in `shown`, and rebuild can later decide by comparing the two. It needs the owner's
// pageView for the page size; without one the size counts as 0.
bool WorldWarPVPSquadCell::initHead(int slot, WorldWarPVPSquadLayer* owner, const WorldWarSlotLook& look) {
    if (!engine::Layer::init()) return false;
    group = look.group;
    editor = owner;
    isFilled = false;
    shown = look;
    const engine::Size view = owner && owner->pageView ? owner->pageView->getViewSize() : engine::Size(0, 0);
    // The centre of the page within the whole row: with pages 256 wide, slot 2 is centred at 640.
    // The cell itself stays at the origin, so its children carry the offset.
    const engine::Vec2 at((static_cast<float>(slot) + 0.5f) * view.width, view.height / 2);
    lockIcon = engine::Sprite::create("squadLockIcon.png");
    lockIcon->setPosition(at);
    lockIcon->setVisible(false);
    addChild(lockIcon);
    if (look.filled) {
        const std::string frame = std::to_string(pictureOf(look.cardIndex)) + "_big.png";
        headSheet = "TP/" + frame + ".plist";
        // The sheet has to be loaded before the frame is asked for by name, and its name is kept
        // for the destructor to release.
        TMResource::shared()->useResource(headSheet);
        bigHead = frameSprite(frame);
        // A 320 by 568 screen has a proportion of 1.775 and gets the larger head; 320 by 480 gives
        // 1.5 and the smaller one.
        bigHead->setScale(proportion() >= 1.7f ? 1.5f : 1.2f);
        bigHead->setPosition(at);
        addChild(bigHead);
        isFilled = true;
    } else {
        bigHead = engine::Sprite::create("noKelto.png");
        bigHead->setName("noKelto");
        bigHead->setScale(1.1f);
        bigHead->setPosition(at);
        addChild(bigHead);
        engine::Sprite* title = engine::Sprite::create("noKeltoTitle.png");
        const engine::Size ts = title->getContentSize();
        title->setPosition(at.x + ts.width / 2, at.y + ts.height / 10);
        // Waits 1.5 seconds, then swells twice within 0.6 seconds, over and over, to draw the eye
        // to the empty slot.
        title->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.2f, 1),
             engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.2f, 1)})));
        addChild(title);
    }
    return true;
}

// ---- head strip ---------------------------------------------------------------------------

bool WorldWarSquadHeadCell::initSquadHeadCell(int slot, const WorldWarSlotLook& look, bool draw) {
    if (!engine::Layer::init()) return false;
    contentNode = nullptr;
    reviveCardId = 0;
    // Without `draw` the cell stays empty: it has no headBg or selectFrame yet, which is how
    // drawHeadsInView and drawHeadsLeft know it is still due.
    if (draw) updateSquadHeadCell(slot, look);
    return true;
}

// Reads the record anew instead of using the strip's kept looks, so it suits a single head whose
// card has just changed.
void WorldWarSquadHeadCell::updateSquadHeadCell(int slot) {
    updateSquadHeadCell(slot, slotLook(slot, model()->currentGroup));
}

void WorldWarSquadHeadCell::updateSquadHeadCell(int, const WorldWarSlotLook& look) {
    if (contentNode) contentNode->removeFromParentAndCleanup(true);
    contentNode = engine::Layer::create();
    addChild(contentNode);
    // These three were children of the content removed above. They are cleared first because an
    // empty slot, or a hero who has not fallen, never sets them again below.
    reviveButton = nullptr;
    headPicture = nullptr;
    levelLabel = nullptr;
    headBg = frameSprite("squadHeadBg_1.png");
    headBg->setAnchorPoint(engine::Vec2(0, 0));
    contentNode->addChild(headBg);
    const engine::Size hs = headBg->getContentSize();
    const engine::Vec2 centre(hs.width / 2, hs.height / 2);
    // An empty slot's marks only: a hero's head covers them.
    if (!look.filled) child(headBg, "emptyHead.png", centre);
    selectFrame = child(headBg, "squadRectNormal.png", centre, 0.8f);
    selectFrame->setVisible(false);
    // The unlock mark is added after the selection frame and would cover it; order 1 keeps the
    // frame on top.
    headBg->reorderChild(selectFrame, 1);
    if (!look.filled) child(headBg, "squadUnlockRect.png", centre);
    const int group = look.group;
    // Remembered as the state on screen. refreshHeads and drawHeadsLeft compare it with the newest
    // look and leave the head alone when both agree.
    shown = look;
    int c = 0, starStep = 0;
    const engine::Vec2 head(hs.width / 2, hs.height / 2);
    if (look.filled) {
        c = look.cardIndex;
        starStep = look.starStep;
        const int cardId = look.cardId;
        headPicture = frameSprite(std::to_string(pictureOf(c)) + "_small.png");
        headPicture->setName("head");
        headPicture->setPosition(head);
        contentNode->addChild(headPicture);
        SquadHeadCell::addMarkGlow(contentNode, c, head, 1.4285715f);
        engine::Sprite* rect = frameSprite("squadRectNormal_1.png");
        rect->setScale(0.8f);
        rect->setPosition(head);
        contentNode->addChild(rect);
        const engine::Size rs = rect->getContentSize();
        levelLabel = stroke(std::to_string(look.level), 10);
        levelLabel->setName("level");
        levelLabel->setPosition(head.x + 0.31f * rs.width, head.y + 0.31f * rs.height);
        contentNode->addChild(levelLabel, 1);
        // A fallen hero of the attack squad only: the defence squad never blocks a fight.
        if (look.dead == 1 && group != ReturnWorldWarPVPData::kDefenceGroup) {
            reviveButton =
                TMButton::buttonWithSpriteFrameName("worldWarReviveBtn.png", getTouchPriority(), this,
                                                    engine::selector(&WorldWarSquadHeadCell::reviveBtnDown), 0.9f);
            reviveButton->setName("revive");
            // The button's tag carries the card id to reviveBtnDown, which has no other way of
            // knowing the hero.
            reviveButton->setTag(cardId);
            reviveButton->setIsSwallowTouch(false);
            reviveButton->setPosition(head.x, -reviveButton->getContentSize().height / 2 + 2);
            contentNode->addChild(reviveButton, 1);
            headPicture->setColor(engine::Color3B(100, 100, 100));
        }
    }
    // An empty slot leaves the index at 0, so no hero is looked up and no star is drawn.
    const int t = c > 0 ? intAt(KTStatic::shared()->getHeroJson(c), "star") : 0;
    stars = t;
    const engine::Size starSize = t > 0 ? engine::Sprite::sizeOfFrame("squadHeadStar.png") : engine::Size(0, 0);
    const float sw = starSize.width;
    const float sh = starSize.height;
    engine::Vec2 last;
    for (int i = 0; i < t; ++i) {
        // Centres the row of stars, overlapped to 0.7 of their width. With three stars 20 wide and
        // the head at x 50 they stand at 36, 50 and 64. The place of the last one is kept for the
        // badge.
        last =
            engine::Vec2(head.x - 0.35f * static_cast<float>(t) * sw + 0.7f * static_cast<float>(i) * sw + 0.35f * sw,
                         head.y - hs.height / 2 + sh);
        engine::Sprite* star = child(contentNode, "squadHeadStar.png", last);
        star->setName("star");
    }
    if (starStep >= 1) {
        engine::Sprite* badge = frameSprite("kp_" + std::to_string(starStep) + ".png");
        badge->setPosition(last.x, last.y + 10);
        // Into the content, so a redraw takes the old badge away with it.
        contentNode->addChild(badge, 1);
    }
}

// Only asks the question; the request goes out from AlertViewButtDown. The price is that of the
// next revival, reviveTimes + 1, and a price of 0 opens the free alert under its own tag.
void WorldWarSquadHeadCell::reviveBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    reviveCardId = node->getTag();
    const int cost = ReturnWorldWarPVPData::getResurgenceCost(model()->reviveTimes + 1);
    if (cost != 0) {
        const std::string text = TMStringFromFormat(kt::raids::tip(51041), {std::to_string(cost)});
        MyAlertView::openMyAlertView(kCostTag, text.c_str(), this, "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView(kFreeTag, kt::raids::tip(51055).c_str(), this, "sure", "cancel");
    }
}

void WorldWarSquadHeadCell::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == kFreeTag) {
        if (reviveCardId != 0) send();
    } else if (alert->alertTag == kCostTag) {
        // The price is worked out again when the answer comes, from the count of revivals at that
        // moment. Gold equal to the price is enough: 20 gold pay for 20, while 19 lead to the
        // recharge screen and nothing is sent.
        const int cost = ReturnWorldWarPVPData::getResurgenceCost(model()->reviveTimes + 1);
        if (player()->getGold() < cost) {
            if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
            return;
        }
        if (reviveCardId != 0) send();
    }
}

// The order matters. The fallen hero's slot is selected first, so the rebuild after the reply
// shows that page. Then the message lets the editor note where the strip stands, since that
// rebuild moves it. The request to the server comes last.
void WorldWarSquadHeadCell::send() {
    const int cardId = reviveCardId;
    setSelectedSlot(kt::worldwar::placeOf(
        kt::worldwar::groupCards(member(record(), "cardListJson"), model()->currentGroup), cardId));
    TMMessageManager::shared()->postMessage(kt::msg::kWorldWarReviveAsked);
    KTServerProtocol::sendProtocol_4d(cardId);
}

WorldWarSquadHeadList::~WorldWarSquadHeadList() {
    // Gives back the reference taken by retain in initSquadHeadList.
    if (headCells) headCells->release();
}

bool WorldWarSquadHeadList::init() {
    if (!engine::Layer::init()) return false;
    stripShift = 0;
    return true;
}

void WorldWarSquadHeadList::onEnter() {
    engine::Layer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCardsChanged, this,
                                                 &WorldWarSquadHeadList::refreshCurrentSelectedCell);
}

void WorldWarSquadHeadList::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCardsChanged, this,
                                                   &WorldWarSquadHeadList::refreshCurrentSelectedCell);
    engine::Layer::onExit();
}

// Null for an index outside the strip, or before the strip is built, so callers may loop over
// slotCount and just test the result.
WorldWarSquadHeadCell* WorldWarSquadHeadList::cellAt(int i) const {
    if (!headCells || i < 0 || static_cast<unsigned>(i) >= headCells->count() || i >= WorldWarPVPSquadLayer::kSlots)
        return nullptr;
    return heads_[i];
}

// Builds the strip around the page selected in the model, so the selection must be set before.
// headCells holds a reference to the cells, and heads_ keeps plain pointers to the same ones for
// quick access; the two are filled and emptied together.
void WorldWarSquadHeadList::initSquadHeadList(const engine::Vec2& position, WorldWarPVPSquadLayer* owner) {
    if (headCells) headCells->release();
    headCells = engine::Array::create();
    headCells->retain();
    std::fill(std::begin(heads_), std::end(heads_), nullptr);
    // With the stamp at 0 and no remembered position, the next refreshHeads compares the heads one
    // by one and places the strip again.
    headsStamp_ = 0;
    putValid_ = false;
    editor = owner;
    const WorldWarSlotLook* looks = readLooks(model()->currentGroup);
    slotCount = ReturnWorldWarPVPData::kSlots;
    const float W = winSize().width;
    stripBg = frameSprite("squadBg_1.png");
    stripBg->setScaleY(0.9f);
    stripBg->setPosition(position);
    addChild(stripBg);
    stripMark = frameSprite("squadBgMark_1.png");
    stripMark->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float markH = stripMark->getContentSize().height;
    stripMark->setPosition(0, position.y + 0.9f * stripBg->getContentSize().height / 2 + 0.03f * markH);
    stripMark->setVisible(false);
    addChild(stripMark);
    headWidth = engine::Sprite::sizeOfFrame("squadHeadBg_1.png").width;
    // The cells are shown at 0.8 of their size, so the step from head to head is shrunk by the
    // same factor. Change both together, or the heads overlap or drift apart.
    const float item = 0.8f * headWidth;
    headView = MyScrollView::create(engine::Size(W, 0.8f * stripBg->getContentSize().height), nullptr);
    headView->setName("headView");
    headView->setPosition(0, stripMark->getPositionY() - markH / 2 + 5 - 0.8f * stripBg->getContentSize().height);
    headView->setContentOffset(engine::Vec2(0, 0), false);
    headView->scrollAxis = MyScrollView::kAxisHorizontal;
    headView->itemExtent = item;
    headView->dragOutside = true;
    headView->setIsSwallowTouch(false);
    headView->noSnap = true;
    headView->itemTotal = slotCount;
    // The sign depends on whether the row is wider than the screen: 17 heads at a step of 48 make
    // 816, more than a width of 320, so it is -1; a row that fits gets 1.
    headView->layoutSign = static_cast<float>(slotCount) * item > W ? -1 : 1;
    addChild(headView);
    const int page = model()->currentHeroPage;
    for (int i = 0; i < slotCount; ++i) {
        auto cell = engine::adopt(new WorldWarSquadHeadCell());
        cell->setTouchPriority(owner ? owner->getTouchPriority() : 0);
        // The current head is drawn at once because getCurrHeadRectEffect, called after the loop,
        // skips a cell without a selection frame. Without that head the strip would not be moved
        // to it.
        cell->initSquadHeadCell(i, looks[i], i == page);
        cell->setPosition(item * static_cast<float>(i), 15);
        cell->setScale(0.8f);
        headView->addChild(cell.get());
        headCells->addObject(cell.get());
        if (i < WorldWarPVPSquadLayer::kSlots) heads_[i] = cell.get();
    }
    getCurrHeadRectEffect(page);
    // The heads in view (and one more on each side) now, the others later: the strip is
    // brought to the current head before a player can drag it.
    drawHeadsInView();
}

// Finishes the heads left out by an earlier spread draw. A head is passed over when it is already
// drawn and its look still holds. Afterwards heads and looks agree, so the stamp is taken over and
// the next refreshHeads needs no comparison.
void WorldWarSquadHeadList::drawHeadsLeft() {
    const WorldWarSlotLook* looks = readLooks(model()->currentGroup);
    const int page = model()->currentHeroPage;
    for (int i = 0; i < slotCount && i < WorldWarPVPSquadLayer::kSlots; ++i) {
        WorldWarSquadHeadCell* cell = heads_[i];
        if (!cell || (cell->headBg && cell->shown == looks[i])) continue;
        cell->updateSquadHeadCell(i, looks[i]);
        // A redraw creates a new, hidden selection frame, so its state has to be set again each
        // time.
        cell->selectFrame->setVisible(i == page);
    }
    headsStamp_ = looksStamp_;
}

// Shows the frame on head n, hides it on the others and slides the strip if head n lies outside
// the view. The slide is relative to where the strip stands now, so a caller that wants a fixed
// result must first set the offset back to 0, as refreshHeads does.
void WorldWarSquadHeadList::getCurrHeadRectEffect(int n) {
    // The strip may move below, so the position remembered by refreshHeads no longer counts.
    putValid_ = false;
    const float W = winSize().width;
    for (int i = 0; i < slotCount; ++i) {
        WorldWarSquadHeadCell* cell = cellAt(i);
        if (!cell || !cell->selectFrame) continue;
        if (i != n) {
            cell->selectFrame->setVisible(false);
            continue;
        }
        cell->selectFrame->setVisible(true);
        const float x = cell->headBg->convertToWorldSpace(engine::Vec2(0, 0)).x;
        const float s = headView->itemExtent;
        float shift = 0;
        // A head past the right edge is pulled back by whole steps: with a step of 48, a width of
        // 320 and the head at 400, 80 / 48 + 1 cuts to 2, so the strip moves by -96 and the head
        // lands at 304.
        if (x > W) shift = -(s * std::trunc((x - W) / s + 1));
        else if (x < W - headView->getViewSize().width) shift = s;
        stripShift = shift;
        engine::Node* container = headView->getContainer();
        container->setPosition(container->getPositionX() + shift, container->getPositionY());
    }
}

// Looks for the head under the point and, when there is one, selects it and brings strip, pages
// and panel to it without animation. Returns false when no drawn head was hit. Heads not drawn yet
// are passed over, as they have no background to measure.
bool WorldWarSquadHeadList::checkTouchSquadHead(const engine::Vec2& point) {
    for (int i = 0; i < slotCount; ++i) {
        WorldWarSquadHeadCell* cell = cellAt(i);
        if (!cell || !cell->headBg) continue;
        const engine::Size size = cell->headBg->getContentSize();
        const engine::Vec2 at = cell->headBg->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // The background's size is unscaled while the cell is drawn at 0.8, so the area is cut to
        // match the picture: a head 100 wide reacts 40 to either side of its centre.
        const engine::Rect hit(at.x - 0.4f * size.width, at.y - 0.4f * size.height, 0.8f * size.width,
                               0.8f * size.height);
        if (!hit.containsPoint(point)) continue;
        setSelectedSlot(i);
        getCurrHeadRectEffect(i);
        if (editor && editor->pageView)
            editor->pageView->setContentOffset(engine::Vec2(editor->pageOffset(i), 0), false);
        if (editor) editor->updatePageData(i);
        return true;
    }
    return false;
}

// Redraws the selected head after a card change, even if its look is the same. The stamp and
// position are dropped, so the next refreshHeads checks the other heads, which may have changed
// with the same message, and places the strip afresh.
void WorldWarSquadHeadList::refreshCurrentSelectedCell(engine::Object*) {
    const int page = model()->currentHeroPage;
    if (WorldWarSquadHeadCell* cell = cellAt(page)) {
        headsStamp_ = 0;
        putValid_ = false;
        cell->updateSquadHeadCell(page);
        cell->selectFrame->setVisible(true);
    }
}

const WorldWarSlotLook* WorldWarSquadHeadList::readLooks(int group) {
    // The slots' cards and the fallen marks come from the card list alone: while it stands,
    // the looks the heads and pages were drawn from hold the same.
    const uint64_t written = player()->baseDataJson.changeGeneration("cardListJson");
    if (written != looksRecord_ || group != looksGroup_) {
        const Json::Value& cards = member(record(), "cardListJson");
        const kt::worldwar::GroupCards on = kt::worldwar::groupCards(cards, group);
        for (int i = 0; i < WorldWarPVPSquadLayer::kSlots; ++i) looks_[i] = lookOf(on.at[i], group, cards);
        looksRecord_ = written;
        looksGroup_ = group;
        // Counting up tells the heads and the pages, which keep the number they were last drawn
        // from, that they have to compare again. While the number stands they can skip the whole
        // comparison.
        ++looksStamp_;
    }
    return looks_;
}

// Brings the heads up to date with the record and places the strip, then returns the looks so
// rebuild can draw the pages from the very same state. With `spread` the current head is redrawn
// first, then those in view, and the rest is left for drawHeadsLeft.
const WorldWarSlotLook* WorldWarSquadHeadList::refreshHeads(bool spread) {
    readLooks(model()->currentGroup);
    const int page = model()->currentHeroPage;
    bool left = false;
    if (headsStamp_ != looksStamp_) {
        for (int i = 0; i < WorldWarPVPSquadLayer::kSlots; ++i) {
            WorldWarSquadHeadCell* cell = i < slotCount ? cellAt(i) : nullptr;
            if (!cell || cell->shown == looks_[i]) continue;
            // Spread: the current head now, those in view once the strip is put back.
            if (spread && i != page) {
                left = true;
                continue;
            }
            cell->updateSquadHeadCell(i, looks_[i]);
            putValid_ = false;
        }
        // With heads still waiting, the old stamp stays, so a later call goes through them again
        // instead of taking them for drawn.
        if (!left) headsStamp_ = looksStamp_;
    }
    // As a new strip: from the start, then the current head brought into view.
    engine::Node* container = headView ? headView->getContainer() : nullptr;
    // Nothing moves while the page is the same and the strip stands where it was put. If the
    // player has dragged it, the positions differ and it is placed again.
    if (!(putValid_ && page == putPage_ && container && container->getPosition() == putAt_)) {
        // getCurrHeadRectEffect adds its shift to the present position; starting from 0 makes the
        // outcome depend on the page alone.
        if (headView) headView->setContentOffset(engine::Vec2(0, 0), false);
        getCurrHeadRectEffect(page);
        if (container) {
            putValid_ = true;
            putPage_ = page;
            putAt_ = container->getPosition();
        }
    }
    if (left) drawHeadsInView();
    return looks_;
}

void WorldWarSquadHeadList::drawHeadsInView() {
    if (!headView) return;
    const float item = headView->itemExtent;
    const float W = winSize().width;
    const float start = headView->getContainer()->getPositionX();
    for (int i = 0; i < slotCount && i < WorldWarPVPSquadLayer::kSlots; ++i) {
        const float x = start + item * static_cast<float>(i);
        WorldWarSquadHeadCell* cell = heads_[i];
        // Leaves out heads more than one step outside the screen. With the strip at 0, a step of
        // 48 and a width of 320, heads 0 to 6 are in view and head 7 is drawn as a reserve; head 8
        // at 384 has to wait.
        if (!cell || x + 2 * item <= 0 || x - item >= W) continue;
        if (cell->headBg && cell->shown == looks_[i]) continue;
        cell->updateSquadHeadCell(i, looks_[i]);
        cell->selectFrame->setVisible(i == model()->currentHeroPage);
    }
}

// Offers the kept looks without refreshing them: null when they belong to another group or the
// card list has been written since. The caller then has to walk the cards itself.
const WorldWarSlotLook* WorldWarSquadHeadList::freshLooks(int group) const {
    const bool fresh = looksGroup_ == group && looksRecord_ == player()->baseDataJson.changeGeneration("cardListJson");
    return fresh ? looks_ : nullptr;
}

// ---- the editor ---------------------------------------------------------------------------

WorldWarPVPSquadLayer::~WorldWarPVPSquadLayer() {
    // Covers the ways out that don't pass through closeLayer. After closeLayer it does nothing, as
    // the squad was already put back.
    restoreSquad();
    if (pageCells) pageCells->release();
}

// Gives the player's normal squad and selected slot back to the rest of the game. Both closeLayer
// and the destructor call it, and the destructor may run later; restored_ keeps that second call
// from overwriting a squad chosen in the meantime.
void WorldWarPVPSquadLayer::restoreSquad() {
    if (restored_) return;
    restored_ = true;
    ReturnBaseData* base = player();
    // Another road (every screen closed at once) may have restored it already.
    if (!base->worldWarSquadActive) return;
    base->worldWarSquadActive = false;
    base->setCurrentSquad(base->savedSquad);
    root()->set_currentSelectedKeltoSlot(base->savedSelectedSlot);
    // The HUD's totals follow the squad put back, whichever way the editor went.
    base->calculateAttackAndDefense();
}

bool WorldWarPVPSquadLayer::init() {
    if (!TMLayer::init()) return false;
    headStripOffsetX = 0;
    ReturnBaseData* base = player();
    // The old squad and slot must be noted before setCurrentSquad and setSelectedSlot below
    // replace them, or restoreSquad would put back the editor's own values.
    base->setOldSquadAndOldSlot();
    base->worldWarSquadActive = true;
    model()->readPetSeats();
    model()->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
    base->setCurrentSquad(model()->currentGroup);
    setSelectedSlot(0);
    pageCells = nullptr;
    setTouchPriority(0);
    return true;
}

// Messages that can change who stands where lead to updateSquad, which compares heads and pages.
// Those about the hero's own values go to updatePageWithHeroUp, which redraws the panel and the
// pets. The last two belong to a revival: the request notes the strip's place, the reply restores
// it.
void WorldWarPVPSquadLayer::onEnter() {
    TMLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kBuildingUpgradeReplied, this, &WorldWarPVPSquadLayer::updateUserInfo);
    bus->registerObserver(kt::msg::kSquadChanged, this, &WorldWarPVPSquadLayer::updateSquad);
    bus->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &WorldWarPVPSquadLayer::updateSquad);
    for (int id : {kt::msg::kCardsChanged, kt::msg::kBodyArtTrainedHeroUp, kt::msg::kPotentialTrained,
                   kt::msg::kEquipmentChanged})
        bus->registerObserver(id, this, &WorldWarPVPSquadLayer::updatePageWithHeroUp);
    bus->registerObserver(kt::msg::kWorldWarHeroRevived, this, &WorldWarPVPSquadLayer::reviveHeroSuccess);
    bus->registerObserver(kt::msg::kWorldWarReviveAsked, this, &WorldWarPVPSquadLayer::saveScrollViewOffSetX);
}

// Mirrors onEnter pair by pair. A message added there has to be added here too, or the bus keeps
// calling an editor that has left the stage.
void WorldWarPVPSquadLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kBuildingUpgradeReplied, this, &WorldWarPVPSquadLayer::updateUserInfo);
    bus->unregisterObserver(kt::msg::kSquadChanged, this, &WorldWarPVPSquadLayer::updateSquad);
    bus->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &WorldWarPVPSquadLayer::updateSquad);
    for (int id : {kt::msg::kCardsChanged, kt::msg::kBodyArtTrainedHeroUp, kt::msg::kPotentialTrained,
                   kt::msg::kEquipmentChanged})
        bus->unregisterObserver(id, this, &WorldWarPVPSquadLayer::updatePageWithHeroUp);
    bus->unregisterObserver(kt::msg::kWorldWarHeroRevived, this, &WorldWarPVPSquadLayer::reviveHeroSuccess);
    bus->unregisterObserver(kt::msg::kWorldWarReviveAsked, this, &WorldWarPVPSquadLayer::saveScrollViewOffSetX);
    TMLayer::onExit();
}

void WorldWarPVPSquadLayer::AlertViewButtDown(MyAlertView*) {}

// Pages are 0.8 of the screen wide, the same as pageW in initSquadLayer: on a width of 320, page 3
// lies at -768. The two factors must change together.
float WorldWarPVPSquadLayer::pageOffset(int page) const { return -static_cast<float>(page) * 0.8f * winSize().width; }

// Builds the fixed frame, the strip and the pages once. The page given has to be the one selected
// in the model already, because the strip and the later panel read the model while the pages use
// the argument. Labels and plates made here outlive a change of page; what belongs to one hero
// goes into pageNode.
void WorldWarPVPSquadLayer::initSquadLayer(int page) {
    setTouchEnabled(true);
    heroesOnSquad = totalAttack = totalDefence = 0;
    if (pageCells) pageCells->release();
    pageCells = engine::Array::create();
    pageCells->retain();
    std::fill(std::begin(pages_), std::end(pages_), nullptr);
    const engine::Size win = winSize();
    const float W = win.width, H = win.height;
    const int priority = getTouchPriority();

    backButton = TMButton::buttonWithSpriteName("backButt.png", priority, this,
                                                engine::selector(&WorldWarPVPSquadLayer::closeLayer), 0.9f);
    backButton->setName("back");
    backButton->setPosition(W - backButton->getContentSize().width / 2, H - backButton->getContentSize().height / 2);
    addChild(backButton, 4);
    addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255)), -1);
    engine::Sprite* top = frameSprite("upUIBg.png");
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(W / 2, H);
    addChild(top);
    engine::Sprite* bottom = frameSprite("squadDownUI.png");
    bottom->setAnchorPoint(engine::Vec2(0.5f, 0));
    bottom->setPosition(W / 2, 0);
    addChild(bottom, 1);

    // Totals.
    engine::Sprite* totals = frameSprite("someBgEffect.png");
    totals->setPosition(W / 2, H - top->getContentSize().height / 2);
    addChild(totals, 2);
    const float ty = totals->getPositionY();
    child(this, "gongjiliIcon.png", engine::Vec2(0.1f * W, ty));
    attackTotalLabel = MyMoneyNumLabel::create(totalAttack, kFont, 12);
    attackTotalLabel->setName("attackTotal");
    attackTotalLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    attackTotalLabel->setPosition(0.15f * W, ty);
    addChild(attackTotalLabel, 2);
    child(this, "fangyuliIcon.png", engine::Vec2(0.4f * W, ty));
    defenceTotalLabel = MyMoneyNumLabel::create(totalDefence, kFont, 12);
    defenceTotalLabel->setName("defenceTotal");
    defenceTotalLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    defenceTotalLabel->setPosition(0.45f * W, ty);
    addChild(defenceTotalLabel, 2);
    child(this, "shangzhenIcon.png", engine::Vec2(0.7f * W, ty));
    heroCountLabel = engine::LabelTTF::create("0/17", kFont, 12);
    // No count equals -1, so the first updateHeroShangZhen writes the label whatever the number
    // is.
    countShown_ = -1;
    heroCountLabel->setName("heroCount");
    heroCountLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    heroCountLabel->setPosition(0.75f * W, ty);
    addChild(heroCountLabel, 2);

    // The head strip (it reads the slots' looks the pages are drawn from too).
    auto strip = engine::adopt(new WorldWarSquadHeadList());
    strip->init();
    headStrip = strip.get();
    const float stripH = engine::Sprite::sizeOfFrame("squadBg_1.png").height;
    headStrip->initSquadHeadList(engine::Vec2(W / 2, H - top->getContentSize().height - stripH / 2), this);
    addChild(headStrip, 1);

    // Squad switch and pets.
    const float switchY = H - top->getContentSize().height - stripH - 20;
    attackGroupButton = TMButton::buttonWithSpriteFrameName("worldWarAtkBtn.png", priority, this,
                                                            engine::selector(&WorldWarPVPSquadLayer::atkBtnDown), 0.9f);
    attackGroupButton->setName("attackSquad");
    attackGroupButton->setPosition(attackGroupButton->getContentSize().width / 2 + 5, switchY);
    addChild(attackGroupButton, 2);
    defenceGroupButton = TMButton::buttonWithSpriteFrameName(
        "worldWarDefBtn.png", priority, this, engine::selector(&WorldWarPVPSquadLayer::defBtnDown), 0.9f);
    defenceGroupButton->setName("defenceSquad");
    defenceGroupButton->setPosition(attackGroupButton->getPositionX() + attackGroupButton->getContentSize().width + 2,
                                    switchY);
    addChild(defenceGroupButton, 2);
    updateAtkDefBtnSta();
    child(this, "renshu.png", engine::Vec2(W / 2, switchY - (H >= 568 ? 20 : 0) - 20));

    // Skills, equipment, the panel frame.
    const float panelY = 0.18f * H;
    // Both skill places share one layout: the second stands 0.15 of the width to the right. The
    // names are plain children of the editor, not of the panel, so updatePageData changes their
    // text instead of making them anew.
    for (int s = 0; s < 2; ++s) {
        skillButtons[s] =
            TMButton::buttonWithSpriteFrameName("skillBg.png", priority, this,
                                                s == 0 ? engine::selector(&WorldWarPVPSquadLayer::skillIconButt01Down)
                                                       : engine::selector(&WorldWarPVPSquadLayer::skillIconButt02Down),
                                                1.0f);
        skillButtons[s]->setName(s == 0 ? "skill1" : "skill2");
        skillButtons[s]->setPosition(0.62f * W + 0.15f * W * static_cast<float>(s), panelY + 40);
        addChild(skillButtons[s], 2);
        skillPlates[s] = child(this, "xlw_mo.png",
                               engine::Vec2(skillButtons[s]->getPositionX(), skillButtons[s]->getPositionY() - 35));
        skillPlates[s]->setRotation(90);
        skillNames[s] = stroke("");
        skillNames[s]->setName(s == 0 ? "skillName1" : "skillName2");
        skillNames[s]->setPosition(skillPlates[s]->getPosition());
        addChild(skillNames[s], 3);
    }
    const char* equipFrames[3] = {"addEquitButt.png", "addArmorButt.png", "addEquitButt.png"};
    const char* equipTitles[3] = {"addEquitFont.png", "addArmorFont.png", "addCowryFont.png"};
    const char* equipNames[3] = {"weapon", "armour", "cowry"};
    engine::SelCallFuncO equipHandlers[3] = {engine::selector(&WorldWarPVPSquadLayer::addEquiptButt01Down),
                                             engine::selector(&WorldWarPVPSquadLayer::addEquiptButt02Down),
                                             engine::selector(&WorldWarPVPSquadLayer::addCowryButt03Down)};
    for (int k = 0; k < 3; ++k) {
        equipButtons[k] = TMButton::buttonWithSpriteFrameName(equipFrames[k], priority, this, equipHandlers[k], 0.9f);
        equipButtons[k]->setName(equipNames[k]);
        equipButtons[k]->setScale(0.9f);
        equipButtons[k]->setPosition(0.1f * W, panelY + 110 - 55 * static_cast<float>(k));
        addChild(equipButtons[k], 2);
        engine::Sprite* title = child(this, equipTitles[k], equipButtons[k]->getPosition());
        title->runAction(UIFactory::createHeartBeatAnimationAction());
        equipPlates[k] =
            child(this, "squadCellBg03.png",
                  engine::Vec2(equipButtons[k]->getPositionX(), equipButtons[k]->getPositionY() - 24), 0.8f);
        child(this, "squadRectLock_0.png", equipButtons[k]->getPosition(), 0.9f);
    }
    child(this, "squadBg03.png", engine::Vec2(W / 2, panelY));
    bondTitle = child(this, "zuheji.png", engine::Vec2(0.85f * W, panelY + 120));
    for (int i = 0; i < 5; ++i) {
        // The five plates start on top of each other at the title; setJiBanPos spreads them once
        // it knows how many bonds the hero has.
        bondPlates[i] = child(this, "squadCellBg04.png", bondTitle->getPosition());
        bondPlates[i]->setColor(kPanelTint);
        bondLabels[i] = nullptr;
    }
    child(this, "squad_fenge.png", engine::Vec2(0.75f * W, panelY));
    child(this, "squadCellBg01.png", engine::Vec2(W / 2, panelY))->setVisible(false);
    styleFrame = child(this, "stylebg.png", engine::Vec2(0.3f * W, panelY + 120));
    namePlate = child(this, "sdsj_renwumingchengdiwen.png", engine::Vec2(0.5f * W, panelY + 120));
    levelIcon = child(this, "common_icon_lv.png", engine::Vec2(0.4f * W, panelY + 100));

    trainingButton = TMButton::buttonWithSpriteName("squadCellBg05.png", priority, this,
                                                    engine::selector(&WorldWarPVPSquadLayer::trainingDown), 0.9f);
    trainingButton->setName("training");
    trainingButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    trainingButton->setColor(kPanelTint);
    trainingButton->setPosition(0.25f * W, panelY + 60);
    addChild(trainingButton, 2);
    // The body-art button below uses the same picture, so this one size serves to place the
    // contents of both.
    const engine::Size tb = trainingButton->getContentSize();
    child(trainingButton, "gongjiIcon.png", engine::Vec2(10, 0.7f * tb.height));
    heroAttackLabel = plain("0");
    heroAttackLabel->setName("heroAttack");
    heroAttackLabel->setPosition(20, 0.7f * tb.height);
    trainingButton->addChild(heroAttackLabel);
    child(trainingButton, "fangyuIcon.png", engine::Vec2(10, 0.3f * tb.height));
    heroDefenceLabel = plain("0");
    heroDefenceLabel->setName("heroDefence");
    heroDefenceLabel->setPosition(20, 0.3f * tb.height);
    trainingButton->addChild(heroDefenceLabel);
    trainingMark = child(trainingButton, "addMark.png", engine::Vec2(tb.width - 10, tb.height / 2));

    bodyArtButton = TMButton::buttonWithSpriteName("squadCellBg05.png", priority, this,
                                                   engine::selector(&WorldWarPVPSquadLayer::tishuDown), 0.9f);
    bodyArtButton->setName("bodyArt");
    bodyArtButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    bodyArtButton->setColor(kPanelTint);
    bodyArtButton->setPosition(0.25f * W, panelY + 20);
    addChild(bodyArtButton, 2);
    child(bodyArtButton, "common_bodyArt.png", engine::Vec2(10, 0.7f * tb.height));
    bodyValueLabel = plain("0");
    bodyValueLabel->setName("bodyValue");
    bodyValueLabel->setPosition(20, 0.7f * tb.height);
    bodyArtButton->addChild(bodyValueLabel);
    reductionLabel = plain("");
    reductionLabel->setName("reduction");
    reductionLabel->setPosition(20, 0.3f * tb.height);
    bodyArtButton->addChild(reductionLabel);
    bodyArtMark = child(bodyArtButton, "addMark.png", engine::Vec2(tb.width - 10, tb.height / 2));

    // The page view and its 17 pages.
    const float pageW = 0.8f * W;
    pageView = MyScrollView::create(engine::Size(pageW, 0.4f * H), nullptr);
    pageView->setName("pages");
    pageView->setPosition(0.1f * W, 0.23f * H + (proportion() >= 1.7f ? 20 : 0));
    pageView->setContentOffset(engine::Vec2(0, 0), false);
    pageView->setContentOffSize(engine::Size(pageW, 0.4f * H));
    pageView->scrollAxis = MyScrollView::kAxisHorizontal;
    pageView->itemExtent = pageW;
    pageView->itemTotal = kSlots;
    pageView->layoutSign = -1;
    pageView->noSnap = false;
    pageView->dragOutside = true;
    pageView->setIsSwallowTouch(false);
    pageView->delegate = this;
    addChild(pageView, 1);
    pageView->setContentOffset(engine::Vec2(pageOffset(page), 0), false);
    // The offset alone doesn't say which page is current, so the number is set along with it;
    // scrollViewDidScroll reads it to choose the panel's hero.
    pageView->currentPage = page;
    // The shown page and its neighbours now, the others (out of the view) on the next frame.
    const WorldWarSlotLook* looks = headStrip->readLooks(model()->currentGroup);
    for (int i = 0; i < kSlots; ++i) {
        auto cell = engine::adopt(new WorldWarPVPSquadCell());
        // For page 5 this draws pages 4, 5 and 6 in full, so a swipe to either side meets a
        // finished picture. The others become placeholders in the same order, which keeps index
        // and slot equal.
        if (std::abs(i - page) <= 1) cell->initHead(i, this, looks[i]);
        else cell->initLater(this);
        pageView->addChild(cell.get());
        pageCells->addObject(cell.get());
        pages_[i] = cell.get();
        // Counted from the looks, not from the pages, because most pages are still placeholders
        // here.
        if (looks[i].filled) ++heroesOnSquad;
    }
    pagesStamp_ = 0;
    // The panel below on the next frame, the heads and pages out of the view on the one after.
    panelLeft_ = true;
    pagesLeft_ = true;
    // The frame of the build is noted so that buildLeft, should it run within the same frame, puts
    // its work off to the next.
    builtFrame_ = engine::Director::shared()->getTotalFrames();
    if (!getActionByTag(kBuildLeftAction)) buildLater();
    updatePet();
    updateHeroShangZhen();
}

// Queues one call of buildLeft as an action on the editor. The tag is what initSquadLayer and
// rebuild search for before queuing another.
void WorldWarPVPSquadLayer::buildLater() {
    engine::Action* later = engine::CallFunc::create(this, engine::selector(&WorldWarPVPSquadLayer::buildLeft));
    later->setTag(kBuildLeftAction);
    runAction(later);
}

// Does one step per frame and queues itself again while something is left. After a build in frame
// 100 the panel comes in frame 101 and the remaining heads and pages in 102. A run in a frame
// already used does no work and only queues again.
void WorldWarPVPSquadLayer::buildLeft() {
    const uint64_t frame = engine::Director::shared()->getTotalFrames();
    if (frame != builtFrame_) {
        builtFrame_ = frame;
        // updatePageData clears panelLeft_ itself. If a touch has drawn the panel in the meantime,
        // this step falls away and the pages come at once.
        if (panelLeft_) {
            updatePageData(model()->currentHeroPage);
        } else if (pagesLeft_) {
            pagesLeft_ = false;
            if (headStrip) headStrip->drawHeadsLeft();
            drawPagesLeft();
        }
    }
    if (panelLeft_ || pagesLeft_) buildLater();
}

// Draws everything that changed within this call, for the replies to messages; the two squad
// buttons use the spread form instead.
void WorldWarPVPSquadLayer::updateSquad(engine::Object*) { rebuild(false); }

// Brings the whole editor in line with the model's group and page. Heads and pages are compared
// look by look, so a change to one hero costs one head and one page. With `spread` the work
// outside the view, and the panel, wait for the next frames.
void WorldWarPVPSquadLayer::rebuild(bool spread) {
    const int page = model()->currentHeroPage;
    // Without a complete frame there is nothing to compare with, so everything is built from the
    // start.
    if (!pageView || !headStrip || !pageCells || pageCells->count() != kSlots) {
        removeAllChildrenWithCleanup(true);
        // Both nodes went with the children. If these pointers stayed, updatePageData and
        // updatePet would try to remove nodes that may no longer exist.
        pageNode = nullptr;
        petNode = nullptr;
        initSquadLayer(page);
        return;
    }
    // The frame stays; only the pages and heads whose hero changed are drawn again.
    updateAtkDefBtnSta();
    const WorldWarSlotLook* looks = headStrip->refreshHeads(spread);
    const int group = model()->currentGroup;
    // The pages were found drawn from these very looks: nothing of them can differ.
    const uint64_t looksAt = headStrip->looksStamp();
    heroesOnSquad = 0;
    bool spreadLeft = false;
    for (int i = 0; looksAt != pagesStamp_ && i < kSlots; ++i) {
        // Holds the old page through the exchange: replacePage takes it out of the array first and
        // still uses it afterwards.
        const engine::RefPtr<WorldWarPVPSquadCell> old(pages_[i]);
        if (looks[i].filled) ++heroesOnSquad;
        if (old && old->group == group && old->shown == looks[i]) continue;
        // Spread: a page out of the view keeps its old picture until the next frames.
        if (spread && old && std::abs(i - page) > 1) {
            spreadLeft = true;
            continue;
        }
        replacePage(i, looks[i], old.get());
    }
    // The stamp is taken over only when no page is waiting. Otherwise the next rebuild would take
    // old pictures for current ones.
    if (looksAt != pagesStamp_ && !spreadLeft) {
        pagesStamp_ = looksAt;
        pagesFilled_ = heroesOnSquad;
    }
    // When the stamps agree the loop doesn't run and leaves the count at 0, so the number from the
    // last full comparison is used. With pages left over, the loop has already counted every slot
    // itself.
    if (!spreadLeft) heroesOnSquad = pagesFilled_;
    pageView->setContentOffset(engine::Vec2(pageOffset(page), 0), false);
    pageView->currentPage = page;
    if (spread) {
        // The panel on the next frame, the heads and pages out of the view on the one after.
        panelLeft_ = true;
        pagesLeft_ = true;
        builtFrame_ = engine::Director::shared()->getTotalFrames();
        if (!getActionByTag(kBuildLeftAction)) buildLater();
    } else {
        updatePageData(page);
    }
    updatePet();
    updateHeroShangZhen();
}

void WorldWarPVPSquadLayer::initSquadLayerOnDeadHero() {
    // The first fallen page selected before the build, not built on page 0 and then moved.
    model()->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
    player()->setCurrentSquad(model()->currentGroup);
    const Json::Value& cards = member(record(), "cardListJson");
    // A result below 0 from firstFallen is turned into page 0, so the editor opens on the first
    // slot.
    const int page = std::max(
        0, kt::worldwar::firstFallen(cards, kt::worldwar::groupCards(cards, ReturnWorldWarPVPData::kAttackGroup)));
    setSelectedSlot(page);
    initSquadLayer(page);
}

void WorldWarPVPSquadLayer::placeHeadStrip() {
    // Spread: the heads out of the view are still due on the build's later frame.
    if (headStrip) headStrip->refreshHeads(true);
}

// Replaces the pages that don't show the present look, which takes in placeholders from the first
// build as well as old pictures kept by a spread rebuild. The looks are read again here, so a card
// change since then is included.
void WorldWarPVPSquadLayer::drawPagesLeft() {
    if (!pageView || !headStrip || !pageCells || pageCells->count() != kSlots) return;
    const int group = model()->currentGroup;
    const WorldWarSlotLook* looks = headStrip->readLooks(group);
    for (int i = 0; i < kSlots; ++i) {
        const engine::RefPtr<WorldWarPVPSquadCell> old(pages_[i]);
        if (!old || (old->group == group && old->shown == looks[i])) continue;
        replacePage(i, looks[i], old.get());
    }
}

void WorldWarPVPSquadLayer::replacePage(int i, const WorldWarSlotLook& look, WorldWarPVPSquadCell* old) {
    // The new page takes its sheet before the old one gives its own back.
    auto cell = engine::adopt(new WorldWarPVPSquadCell());
    cell->initHead(i, this, look);
    pageView->addChild(cell.get());
    // The new page takes the old one's index, not the end of the array: checkCollideBigHead uses
    // the index as the slot number. pages_ is changed along with it.
    pageCells->removeObjectAtIndex(static_cast<size_t>(i));
    pageCells->insertObject(cell.get(), static_cast<size_t>(i));
    pages_[i] = cell.get();
    if (old) old->removeFromParentAndCleanup(true);
}

// For an editor that is already built; initSquadLayerOnDeadHero does the same before the first
// build. Group, squad and slot are set before updateSquad, since the rebuild reads them from the
// model.
void WorldWarPVPSquadLayer::showPageWithDeadHero() {
    const int page = model()->getDeadHeroFirstPage();
    model()->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
    player()->setCurrentSquad(model()->currentGroup);
    setSelectedSlot(page);
    updateSquad();
}

// Pressing the button of the squad already shown does nothing, so the selected page stays. A real
// switch starts again at slot 0, and the model is changed before the rebuild that reads it.
void WorldWarPVPSquadLayer::atkBtnDown(engine::Object*) {
    if (model()->currentGroup == ReturnWorldWarPVPData::kAttackGroup) return;
    model()->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
    player()->setCurrentSquad(model()->currentGroup);
    setSelectedSlot(0);
    rebuild(true);
}

void WorldWarPVPSquadLayer::defBtnDown(engine::Object*) {
    if (model()->currentGroup == ReturnWorldWarPVPData::kDefenceGroup) return;
    model()->currentGroup = ReturnWorldWarPVPData::kDefenceGroup;
    player()->setCurrentSquad(model()->currentGroup);
    setSelectedSlot(0);
    rebuild(true);
}

void WorldWarPVPSquadLayer::updateAtkDefBtnSta() {
    const bool attack = model()->currentGroup == ReturnWorldWarPVPData::kAttackGroup;
    attackGroupButton->setColor(attack ? kWhite : kDim);
    defenceGroupButton->setColor(attack ? kDim : kWhite);
}

void WorldWarPVPSquadLayer::updateHeroShangZhen() {
    // The label is the editor's own: it shows what it was last given.
    if (heroesOnSquad == countShown_) return;
    countShown_ = heroesOnSquad;
    heroCountLabel->setString(std::to_string(heroesOnSquad) + "/" + std::to_string(kSlots));
}

// Puts the totals of the last workOutPower into the labels without working them out itself.
// Messages can call it too, so it checks that the labels exist.
void WorldWarPVPSquadLayer::updateUserInfo(engine::Object*) {
    if (attackTotalLabel) attackTotalLabel->setNum(totalAttack);
    if (defenceTotalLabel) defenceTotalLabel->setNum(totalDefence);
}

// Big pages and heads are left as they are; the values, skills and equipment in the panel are what
// these messages change.
void WorldWarPVPSquadLayer::updatePageWithHeroUp(engine::Object*) {
    updatePageData(model()->currentHeroPage);
    updatePet();
}

// Called between the tap on revive and the request, while the strip still stands where the player
// left it. reviveHeroSuccess reads the number.
void WorldWarPVPSquadLayer::saveScrollViewOffSetX(engine::Object*) {
    if (headStrip && headStrip->headView) headStripOffsetX = headStrip->headView->getContainer()->getPositionX();
}

void WorldWarPVPSquadLayer::reviveHeroSuccess(engine::Object*) {
    updateSquad();
    if (headStrip && headStrip->headView) {
        engine::Node* c = headStrip->headView->getContainer();
        // The rebuild above may have placed the strip anew around the selected head; this puts it
        // back where it was when the player asked for the revival.
        c->setPosition(headStripOffsetX, 0);
    }
    const int page = model()->currentHeroPage;
    pageView->setContentOffset(engine::Vec2(pageOffset(page), 0), false);
    updatePageData(page);
}

void WorldWarPVPSquadLayer::closeLayer(engine::Object*) {
    // Taking the editor out of the hub may drop the last reference to it; this one keeps it alive
    // until the function has ended.
    const engine::RefPtr<WorldWarPVPSquadLayer> self(this);
    restoreSquad();
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}

// ---- actions ------------------------------------------------------------------------------

bool WorldWarPVPSquadLayer::slotHasHero() const {
    return ReturnWorldWarPVPData::isHaveCardOnSlot(2, model()->currentHeroPage + 1, model()->currentGroup);
}

// Common path of the three equipment buttons. Without a hero on the slot a toast says so; a piece
// already worn opens its details, an empty place opens the picker. pickerKind has to be set before
// either, as both read it.
void WorldWarPVPSquadLayer::equipButton(int kind) {
    kt::raids::playClick();
    if (!slotHasHero()) {
        kt::raids::toastTip(kind == 0 ? kTipNoHeroWeapon : kind == 1 ? kTipNoHeroArmour : kTipNoHeroCowry);
        return;
    }
    pickerKind = kind;
    if (ReturnWorldWarPVPData::isHaveCardOnSlot(pickerKind, model()->currentHeroPage + 1, model()->currentGroup))
        equiptIntroduceButtDown();
    else equiptChangeButtDown();
}

void WorldWarPVPSquadLayer::addEquiptButt01Down(engine::Object*) { equipButton(0); }
void WorldWarPVPSquadLayer::addEquiptButt02Down(engine::Object*) { equipButton(1); }
void WorldWarPVPSquadLayer::addCowryButt03Down(engine::Object*) { equipButton(33); }

void WorldWarPVPSquadLayer::equiptIntroduceButtDown(engine::Object*) {
    // readLook doesn't clear these records when nothing of a kind is worn, so they may still hold
    // the piece of an earlier hero. equipButton therefore checks the slot before it comes here.
    const Json::Value& rec = pickerKind == 0 ? weaponRecord : pickerKind == 1 ? armourRecord : cowryRecord;
    ScreenThings* things = ScreenThings::create();
    ScreenUI* hub = ScreenUI::existing();
    if (!things || !hub) return;
    things->initScreenThings(2, pickerKind, rec, false, 0, false, model()->currentGroup);
    hub->addScreenUiChild(things);
}

void WorldWarPVPSquadLayer::equiptChangeButtDown(engine::Object*) {
    ScreenEquip* picker = ScreenEquip::create();
    ScreenUI* hub = ScreenUI::existing();
    if (!picker || !hub) return;
    picker->initScreenEquip(pickerKind, 7, 0, 0, nullptr, 0, 0, false, 0);
    hub->addScreenUiChild(picker);
}

// Kind 2 makes the same picker offer hero cards; a tap on the page of an empty slot leads here.
void WorldWarPVPSquadLayer::changeButtDown(engine::Object*) {
    pickerKind = 2;
    equiptChangeButtDown();
}

// The player's level is checked before the slot, so a low-level player sees the level toast even
// on an empty slot. Reaching the limit is enough: with a limit of 10, level 10 passes and 9
// doesn't.
void WorldWarPVPSquadLayer::trainingDown(engine::Object*) {
    kt::raids::playClick();
    if (player()->getLevel() < trainLevel()) {
        kt::raids::toastText(TMStringFromFormat(kt::raids::tip(kTipTrainLevel), {std::to_string(trainLevel())}));
    } else if (!slotHasHero()) {
        kt::raids::toastTip(kTipNoHero);
    } else if (ScreenUI* hub = ScreenUI::existing()) {
        TrainingLayer* training = TrainingLayer::instance();
        training->initTrainingLayer();
        hub->addScreenUiChild(training);
    }
}

// The conditions are tested from general to particular and the first that fails gives the toast:
// the online switch, a hero on the slot, at least 4 stars, then the player's level. Level must
// exceed 9, so 10 is the first that passes, the number the toast names.
void WorldWarPVPSquadLayer::tishuDown(engine::Object*) {
    if (kt::json::stringAt(KTReadFile::shared()->getOnlineConfig(), "tishuxiulian") == "off") {
        kt::raids::toastText(kNotOpen);
    } else if (!slotHasHero()) {
        kt::raids::toastTip(kTipNoHero);
    } else if (heroStar < kBodyArtStars) {
        kt::raids::toastTip(kTipFewStars);
    } else if (player()->getLevel() > kBodyArtLevel) {
        if (ScreenUI* hub = ScreenUI::existing())
            if (BodyArtLayer* art = BodyArtLayer::create()) hub->addScreenUiChild(art);
    } else {
        kt::raids::toastText(TMStringFromFormat(kt::raids::tip(kTipTrainLevel), {"10"}));
    }
}

// The tags mark which of the two buttons was pressed: one gets 1, the other must be set back to 0,
// because skillIntroduce tests the first button first.
void WorldWarPVPSquadLayer::skillIconButt01Down(engine::Object*) {
    skillButtons[0]->setTag(1);
    skillButtons[1]->setTag(0);
    skillIntroduce();
}

void WorldWarPVPSquadLayer::skillIconButt02Down(engine::Object*) {
    skillButtons[0]->setTag(0);
    skillButtons[1]->setTag(1);
    skillIntroduce();
}

// The skill ids come from the last readLook and are 0 for an empty slot or an unused skill place,
// in which case the click only sounds. The screen receives the whole card, not the single skill.
void WorldWarPVPSquadLayer::skillIntroduce() {
    const int skill = skillButtons[0]->getTag() == 1 ? skillId0 : skillButtons[1]->getTag() == 1 ? skillId1 : 0;
    kt::raids::playClick();
    if (skill == 0 || !slotHasHero()) return;
    const Json::Value* card = cardOnSlot(model()->currentHeroPage + 1);
    ScreenSkillIntroduce* screen = card ? ScreenSkillIntroduce::create() : nullptr;
    ScreenUI* hub = ScreenUI::existing();
    if (!screen || !hub) return;
    screen->initSkillIntroduce(*card);
    hub->addScreenUiChild(screen);
}

// ---- pets -----------------------------------------------------------------------------------

void WorldWarPVPSquadLayer::updatePet() {
    if (petNode) petNode->removeFromParentAndCleanup(true);
    petNode = engine::Node::create();
    petNode->setName(kPetsName);
    addChild(petNode, 2);
    const ReturnWorldWarPVPData* m = model();
    // petSeats has a fixed length, so a larger number from the model is cut to it and a negative
    // one counts as 0.
    const int seats = std::clamp(m->totalPetSeats, 0, static_cast<int>(std::size(petSeats)));
    // The old buttons went with petNode. They are cleared before the early return, so none is left
    // behind when there are no seats.
    for (TMButton*& b : petSeats) b = nullptr;
    if (seats == 0) return;
    const std::string key = posKey("monster_pos");
    const float w = engine::Sprite::sizeOfFrame("worldWarPetBtn.png").width;
    // Starts one point to the right of the defence button; both are placed by their centres, hence
    // the two half widths. Each further seat follows after its own width plus one point.
    float x = defenceGroupButton->getPositionX() + defenceGroupButton->getContentSize().width / 2 + w / 2 + 1;
    const float y = defenceGroupButton->getPositionY();
    for (int i = 0; i < seats; ++i, x += w + 1) {
        engine::Sprite* seat = child(petNode, "worldWarPetBtn.png", engine::Vec2(x, y));
        seat->setName("seat" + std::to_string(i));
        TMButton* press = TMButton::buttonWithSize(seat->getContentSize(), getTouchPriority(), this,
                                                   engine::selector(&WorldWarPVPSquadLayer::petBtnDown), 0.9f);
        // petBtnDown takes this tag as the page of the seat, both for the lock check and for the
        // model's currentPetPage.
        press->setTag(i);
        press->setName("seatButton" + std::to_string(i));
        press->setPosition(x, y);
        petNode->addChild(press, 1);
        petSeats[i] = press;
        bool seated = false;
        for (const Json::Value& pet : member(record(), "monsterListJson")) {
            const int v = intAt(pet, key.c_str());
            // A pet that isn't placed in this squad has no positive position. For the others
            // pageOfSeat turns the stored number into the index of the seat; the first pet that
            // fits is drawn and ends the search.
            if (v > 0 && m->pageOfSeat(v) == i) {
                engine::Sprite* face =
                    child(seat, std::to_string(intAt(pet, "monster_index")) + "_fight.png",
                          engine::Vec2(seat->getContentSize().width / 2, seat->getContentSize().height / 2), 0.95f);
                face->setName("pet");
                seated = true;
                break;
            }
        }
        // An open seat without a pet pulses to invite a tap, an open one with a pet stands still,
        // and a locked one is darkened.
        if (m->checkThePageUnlock(i)) {
            if (!seated) seat->runAction(UIFactory::createHeartBeatAnimationAction());
        } else {
            seat->setColor(engine::Color3B(100, 100, 100));
        }
    }
}

void WorldWarPVPSquadLayer::petBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // Noted in the model before the pet choice opens, as it says which seat the choice is about.
    model()->currentPetPage = node->getTag();
    if (!model()->checkThePageUnlock(node->getTag())) {
        kt::raids::toastTip(kTipSeatLocked);
        return;
    }
    WorldWarPVPPetChoice* choice = WorldWarPVPPetChoice::create();
    ScreenUI* hub = ScreenUI::existing();
    if (!choice || !hub) return;
    choice->initWorldWarPVPPetChoice(this);
    hub->addGameLayerChild(choice);
}

// ---- touches ------------------------------------------------------------------------------

void WorldWarPVPSquadLayer::registerWithTouchDispatcher() {
    // Set before the base class registers the layer, so that the registration is made with
    // swallowing on.
    setSwallowsTouches(true);
    TMLayer::registerWithTouchDispatcher();
}

// Claims the touch whatever it hits; what lies under the finger is decided at the end. The
// starting point is kept because that is what counts as the place of the tap.
bool WorldWarPVPSquadLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchStart = touch->getLocation();
    touchMoved = false;
    return true;
}

void WorldWarPVPSquadLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 d = touch->getDelta();
    // The limit of 2 points applies to a single move event, not to the way since the start. One
    // larger step marks the touch as a drag for good.
    if (std::fabs(d.x) > 2 || std::fabs(d.y) > 2) touchMoved = true;
}

// A drag belongs to the scroll views and does nothing here. A tap is tried on the heads and then
// on the big pictures, both at the point where it began.
void WorldWarPVPSquadLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (touchMoved) return;
    if (headStrip) headStrip->checkTouchSquadHead(touchStart);
    checkCollideBigHead(touchStart);
}

void WorldWarPVPSquadLayer::checkCollideBigHead(const engine::Vec2& point) {
    if (!pageCells) return;
    for (int k = 0; k < kSlots; ++k) {
        auto* cell = pageCells->at<WorldWarPVPSquadCell>(static_cast<size_t>(k));
        if (!cell) return;
        // A page still to be drawn is out of the view.
        if (!cell->bigHead) continue;
        // The size is unscaled, so the picture's scale is applied by hand: a head 200 wide at
        // scale 1.5 reacts over 240, which is 0.8 of what is seen.
        const engine::Size size = cell->bigHead->getContentSize();
        const float sc = cell->bigHead->getScale();
        const engine::Vec2 at = cell->bigHead->getParent()->convertToWorldSpace(cell->bigHead->getPosition());
        const engine::Rect hit(at.x - 0.4f * size.width * sc, at.y - 0.4f * size.height * sc, 0.8f * size.width * sc,
                               0.8f * size.height * sc);
        if (!hit.containsPoint(point)) continue;
        if (!slotHasHero()) {
            changeButtDown();
            continue;
        }
        // Pages count from 0 and the record's positions from 1. The card is looked up for the page
        // that was hit.
        if (const Json::Value* card = cardOnSlot(k + 1)) {
            pickerKind = 2;
            ScreenThings* things = ScreenThings::create();
            ScreenUI* hub = ScreenUI::existing();
            if (!things || !hub) return;
            things->initScreenThings(2, 2, *card, false, 0, false, model()->currentGroup);
            hub->addScreenUiChild(things);
        }
        return;
    }
}

// ---- the panel ----------------------------------------------------------------------------

void WorldWarPVPSquadLayer::scrollViewDidScroll(MyScrollView* view) {
    if (view != pageView) return;
    const int n = view->currentPage;
    if (headStrip) headStrip->getCurrHeadRectEffect(n);
    updatePageData(n);
    setSelectedSlot(n);
}

// Refreshes panel_ in two stages. If the record, the tables, the slot or the group changed, the
// power is read again; the hero's look is read again only when something it is made of changed. A
// record write that touches neither cards, bag nor level thus costs readPower alone.
void WorldWarPVPSquadLayer::readPanel(int slot, bool armedShared) {
    ReturnBaseData* base = player();
    const KTRecordDocument& doc = base->baseDataJson;
    const uint64_t written = doc.generation();
    const uint64_t tables = KTStatic::shared()->loadStamp();
    const int group = model()->currentGroup;
    // The squad is the record's: an unwritten record holds the same.
    if (written == panelRecord_ && tables == panelTables_ && slot == panelSlot_ && group == panelGroup_) return;
    // What the panel shows of the hero and its pieces comes from the card list, the bag, the
    // player's level and the tables; its power from anything in the record.
    const uint64_t cards = doc.changeGeneration("cardListJson");
    const uint64_t props = doc.changeGeneration("propsListJson");
    const uint64_t level = doc.changeGeneration("level");
    const bool lookHolds = cards == lookCards_ && props == lookProps_ && level == lookLevel_ &&
                           tables == panelTables_ && slot == panelSlot_ && group == panelGroup_;
    // workOutPower returns true when it has just put this group's armed heroes into the shared
    // place. Otherwise another screen may have filled it since, and readPower would work with the
    // wrong squad.
    if (!armedShared) shareArmed();
    panelRecord_ = written;
    panelTables_ = tables;
    panelSlot_ = slot;
    panelGroup_ = group;
    lookCards_ = cards;
    lookProps_ = props;
    lookLevel_ = level;
    if (!lookHolds) readLook(slot);
    readPower();
}

// Collects what the panel shows of the hero and the equipment into panel_, without drawing. The
// slot counts from 1. It also sets the members the buttons read later, such as heroStar, the skill
// ids and the three equipment records.
void WorldWarPVPSquadLayer::readLook(int slot) {
    ReturnBaseData* base = player();
    KTStatic* st = KTStatic::shared();
    const int group = model()->currentGroup;
    WorldWarPanelLook& p = panel_;
    // Starting from an empty look makes sure that nothing of the hero shown before remains, such
    // as a worn piece or a bond.
    p = WorldWarPanelLook();
    panelCardId_ = 0;

    // The first piece of each kind worn on the slot, found in one walk of the bag.
    const std::string propsKey = posKey("props_pos");
    Json::Value* records[3] = {&weaponRecord, &armourRecord, &cowryRecord};
    int found = 0;
    for (const Json::Value& piece : member(record(), "propsListJson")) {
        const int type = intAt(piece, "props_type");
        // Turns the record's kind into the place in the panel: 0 stays 0, 1 stays 1, 33 becomes 2.
        // Other things in the bag give -1 and are passed over.
        const int k = type == kKinds[0] ? 0 : type == kKinds[1] ? 1 : type == kKinds[2] ? 2 : -1;
        if (k < 0 || p.worn[k].on || intAt(piece, propsKey.c_str()) != slot) continue;
        p.worn[k].on = true;
        p.worn[k].skillMark = intAt(piece, "props_skillIdx") != 0;
        p.worn[k].name = st->getCardJsonByString(kKinds[k], intAt(piece, "props_index"), "name");
        *records[k] = piece;
        // With one piece of each of the three kinds found, the rest of the bag can't add anything.
        if (++found == 3) break;
    }

    p.none = kt::raids::tip(kTipNone);
    reductionTip_ = kt::raids::tip(kTipReduction);
    activeSkills = 0;
    // The slot's card from the head strip's looks while they hold, else by a walk of the cards.
    const Json::Value* card = nullptr;
    const WorldWarSlotLook* looks = headStrip ? headStrip->freshLooks(group) : nullptr;
    // The slot counts from 1 and the looks from 0, so slot 5 reads looks[4].
    if (looks && slot >= 1 && slot <= kSlots) {
        const WorldWarSlotLook& look = looks[slot - 1];
        if (look.filled) {
            // Gets the card straight by its id and checks that it really stands on the slot; if
            // not, the walk through the cards decides.
            const Json::Value& owned = member(member(record(), "cardListJson"), look.cardId);
            card = intAt(owned, posKey("card_pos").c_str()) == slot ? &owned : cardOnSlot(slot);
        }
    } else {
        card = cardOnSlot(slot);
    }
    if (!card) {
        // The buttons read these too: with 0 in place skillIntroduce finds no skill and tishuDown
        // no stars of the hero shown before.
        heroLevel = heroStar = 0;
        skillId0 = skillId1 = 0;
        return;
    }
    p.hero = true;
    const int level = base->getLevel();
    const int train = trainLevel();
    p.trainingOn = level >= train;
    heroLevel = intAt(*card, "card_level");
    const int cardId = intAt(*card, "card_id");
    panelCardId_ = cardId;
    const int index = intAt(*card, "card_index");
    const Json::Value& hero = st->getHeroJson(index);
    heroStar = intAt(hero, "star");
    p.bodyArtOn = heroStar > 3 && level >= train;
    const int style = intAt(*card, "card_style");
    p.level = std::to_string(heroLevel);
    p.badge = "kt_" + KTStatic::getKeltoGroupName(style) + ".png";
    p.styleBack = KTStatic::getStyleType(style) == 1;
    if (cardId != 0) p.renewals = intAt(base->getCardJson(2, cardId), "renewal_times");
    p.name = kt::json::stringAt(hero, "name");
    skillId0 = intAt(*card, "skill0");
    skillId1 = intAt(*card, "skill1");
    activeSkills = intAt(*card, "activeSkills");
    const Json::Value& limits = member(st->getConfigJson("skill"), "levelLimit");
    for (int s = 0; s < 2; ++s) {
        WorldWarPanelLook::Skill& skill = p.skills[s];
        skill.id = s == 0 ? skillId0 : skillId1;
        skill.name = p.none;
        if (skill.id == 0) continue;
        const Json::Value& meta = st->getSkillMeta(skill.id);
        skill.icon = TMFormat("buff_%i.png", intAt(meta, "type"));
        skill.mark = TMFormat("skillMark_%i.png", intAt(meta, "level"));
        // Each skill place has its own level limit, in the same order. With limits of 10 and 30 a
        // hero of level 20 has the first skill open and the second locked.
        skill.locked = heroLevel < kt::json::toInt(element(limits, s));
        // One bit for each skill place: a value of 2 lets the second skill glow and not the first,
        // 3 lets both.
        skill.glow = (activeSkills & (1 << s)) != 0;
        skill.name = kt::json::stringAt(meta, "name");
    }
    // In the hero table "skill0" is a list of bonds whose entries begin with the name, whereas the
    // same field on the card read above is a single skill id.
    const Json::Value& bonds = member(hero, "skill0");
    const int count = kt::json::size(bonds);
    p.bonds.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        p.bonds[static_cast<size_t>(i)].name = kt::json::toString(element(element(bonds, i), 0));
}

// Fills in the numbers that depend on the whole squad. Needs panelCardId_ and the bonds from
// readLook, and this group's armed heroes in the shared place, so it runs last in readPanel.
void WorldWarPVPSquadLayer::readPower() {
    WorldWarPanelLook& p = panel_;
    if (!p.hero) {
        // An empty slot shows zeros, with the reduction text keeping its form around "0.0".
        p.attack = p.defence = p.bodyValue = "0";
        p.reduction = TMStringFromFormat(reductionTip_, {"0.0"});
        return;
    }
    ReturnBaseData* base = player();
    const int cardId = panelCardId_;
    int attack = 0, defence = 0;
    base->getArmedHeroTotalAttackAndDefense(cardId, attack, defence);
    p.attack = std::to_string(attack);
    p.defence = std::to_string(defence);
    // Both parts are added before rounding down: 12.7 and 3.6 give 16, not 15. The reduction is
    // looked up with this whole number and shown in percent, so a rate of 0.125 reads 12.5.
    const int b = static_cast<int>(
        std::floor(base->getTotalBodyArtValue(base->getCardJson(2, cardId)) + base->getEquipArtValue(cardId)));
    p.bodyValue = std::to_string(b);
    p.reduction = TMStringFromFormat(reductionTip_, {oneDecimal(KTStatic::shared()->getMianShangLvValue(b) * 100)});
    for (size_t i = 0; i < p.bonds.size(); ++i) {
        const int n = static_cast<int>(i);
        // Either of the two checks is enough to light the bond.
        p.bonds[i].on = base->isArmedHeroSkillActivated(cardId, n) || base->isTeamHeroSkillActivated(cardId, n);
    }
}

// Draws the panel for a page counted from 0. The power is worked out first, then panel_ is
// refreshed, then the nodes are made from it. What belongs to the hero is put into a new pageNode;
// the frame's own labels only get new text.
void WorldWarPVPSquadLayer::updatePageData(int page) {
    panelLeft_ = false;
    if (pageNode) pageNode->removeFromParentAndCleanup(true);
    pageNode = engine::Layer::create();
    pageNode->setName(kPanelName);
    addChild(pageNode, 1);

    const bool armedShared = workOutPower();
    readPanel(page + 1, armedShared);
    const WorldWarPanelLook& p = panel_;

    const Json::Value* records[3] = {&weaponRecord, &armourRecord, &cowryRecord};
    for (int k = 0; k < 3; ++k) {
        const WorldWarPanelLook::Worn& worn = p.worn[k];
        // Without this check a piece left in the record from an earlier hero would be drawn on an
        // empty place.
        if (!worn.on) continue;
        if (PageOfCard* face =
                PageOfCard::create(kKinds[k], 2, *records[k], true, 0, false, 0, -2, true, false, -1, 0)) {
            face->setName("equip" + std::to_string(k));
            face->setPosition(equipButtons[k]->getPosition());
            pageNode->addChild(face);
            if (worn.skillMark) {
                engine::Sprite* mark = frameSprite("skill_effect_icon.png");
                mark->setAnchorPoint(engine::Vec2(1, 1));
                mark->setScale(0.8f);
                const engine::Size fs = face->getContentSize();
                mark->setPosition(0.44f * fs.width, 0.45f * fs.height);
                face->addChild(mark, 10);
            }
        }
        engine::LabelTTF* name = stroke(worn.name);
        name->setName("equipName" + std::to_string(k));
        name->setPosition(equipPlates[k]->getPosition());
        pageNode->addChild(name);
    }

    heroAttackLabel->setString(p.attack);
    heroDefenceLabel->setString(p.defence);
    bodyValueLabel->setString(p.bodyValue);
    reductionLabel->setString(p.reduction);
    trainingMark->setColor(p.trainingOn ? kWhite : kGreyMark);
    bodyArtMark->setColor(p.bodyArtOn ? kWhite : kGreyMark);
    // These labels were children of the removed panel. An empty slot makes no new ones, so the
    // pointers have to be cleared here.
    heroNameLabel = nullptr;
    heroLevelLabel = nullptr;
    for (engine::LabelTTF*& l : bondLabels) l = nullptr;

    if (p.hero) {
        heroLevelLabel = engine::LabelTTF::create(p.level, kLevelFont, 12);
        heroLevelLabel->setName(kHeroLevelName);
        heroLevelLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        heroLevelLabel->setPosition(levelIcon->getPositionX() + levelIcon->getContentSize().width / 2,
                                    levelIcon->getPositionY());
        pageNode->addChild(heroLevelLabel);
        engine::Sprite* badge = child(pageNode, p.badge, styleFrame->getPosition(), 1.5f);
        if (p.styleBack) {
            engine::Sprite* back = frameSprite("kt_bg.png");
            back->setPosition(styleFrame->getPosition());
            back->setScale(1.5f);
            // Order -1 puts the backing under the badge, though it is added later.
            pageNode->addChild(back, -1);
        }
        if (p.renewals > 0) {
            const engine::Size is = engine::Sprite::sizeOfFrame("renewalIcon.png");
            // One icon for each renewal, downwards from the badge: with icons 10 high and the
            // badge at y 100 they stand at 85, 75 and 65.
            for (int r = 0; r < p.renewals; ++r)
                child(pageNode, "renewalIcon.png",
                      engine::Vec2(badge->getPositionX() + 1.3f * is.width,
                                   badge->getPositionY() - 1.5f * is.height - static_cast<float>(r) * is.height));
        }
        heroNameLabel = stroke(p.name);
        heroNameLabel->setName(kHeroNameName);
        heroNameLabel->setPosition(namePlate->getPositionX() - 0.1f * namePlate->getContentSize().width,
                                   namePlate->getPositionY());
        pageNode->addChild(heroNameLabel);
        for (int s = 0; s < 2; ++s) {
            const WorldWarPanelLook::Skill& skill = p.skills[s];
            if (skill.id != 0) {
                engine::Sprite* icon = child(pageNode, skill.icon, skillButtons[s]->getPosition());
                icon->setName("skillIcon" + std::to_string(s));
                const engine::Size is = icon->getContentSize();
                child(pageNode, skill.mark,
                      engine::Vec2(icon->getPositionX() + 0.19f * is.width, icon->getPositionY() - 0.32f * is.height));
                if (skill.locked) {
                    engine::Sprite* lock = child(pageNode, "squadLockIcon.png", icon->getPosition());
                    lock->setName("skillLock" + std::to_string(s));
                    icon->setColor(kGreyMark);
                }
                if (skill.glow) {
                    if (BoFlash* glow = BoFlash::create("jnjh")) {
                        glow->setName("skillGlow" + std::to_string(s));
                        glow->setPosition(icon->getPosition());
                        glow->playTo("play");
                        pageNode->addChild(glow);
                    }
                }
            }
            skillNames[s]->setString(skill.name);
            const float plateH = skillPlates[s]->getContentSize().height;
            const float width = skillNames[s]->getContentSize().width;
            // The plate is turned by 90 degrees, so its height is its length on screen. With a
            // plate 60 long a name may be 66 wide; one of 88 is squeezed to 0.75, and shorter ones
            // go back to full width.
            skillNames[s]->setScaleX(width > 1.1f * plateH ? 1.1f * plateH / width : 1.f);
        }
        const int count = static_cast<int>(p.bonds.size());
        setJiBanPos(count);
        // Fills at least four rows: a hero with two bonds gets two names and two fillers. The
        // plate index stops at 4, and bondLabels takes the first five.
        for (int i = 0; i < std::max(4, count); ++i) {
            engine::LabelTTF* l = nullptr;
            if (i < count && p.bonds[static_cast<size_t>(i)].on) {
                l = BoFont::createStroke(p.bonds[static_cast<size_t>(i)].name.c_str(), kFont, 12, kBondOn, 1, kBlack);
            } else {
                l = engine::LabelTTF::create(i < count ? p.bonds[static_cast<size_t>(i)].name : p.none, kFontName, 12);
                l->setColor(kDim);
            }
            l->setName(bondName(i));
            l->setPosition(bondPlates[std::min(i, 4)]->getPosition());
            pageNode->addChild(l);
            if (i < 5) bondLabels[i] = l;
        }
    } else {
        // The skill names belong to the frame and weren't removed with the old panel, so the
        // previous hero's names must be wiped.
        for (engine::LabelTTF* l : skillNames) l->setString("");
        setJiBanPos(0);
    }
    // One pending redraw of the totals is enough: it reads them when it runs.
    if (!getActionByTag(kUserInfoAction)) {
        engine::Action* later =
            engine::CallFunc::create(this, engine::selector(&WorldWarPVPSquadLayer::deferredUserInfo));
        later->setTag(kUserInfoAction);
        runAction(later);
    }
}

// Works out the squad's totals once for each state of record, tables and group, and returns true
// only when it did so in this call and has thereby shared the armed heroes. The totals are set in
// either case.
bool WorldWarPVPSquadLayer::workOutPower() {
    ReturnBaseData* base = player();
    const uint64_t written = base->baseDataJson.generation();
    const uint64_t tables = KTStatic::shared()->loadStamp();
    const int group = model()->currentGroup;
    // initSquadLayer sets the totals to 0 while the kept result may still hold, so they are filled
    // from it before the early return.
    totalAttack = armedAttack_;
    totalDefence = armedDefence_;
    if (written == armedRecord_ && tables == armedTables_ && group == armedGroup_) return false;
    armed_.clear();
    armedAttack_ = armedDefence_ = 0;
    // The two keys name the position fields of the shown group, so the sums are those of the squad
    // in the editor.
    base->calculateAttackAndDefense(record(), armed_, armedAttack_, armedDefence_, posKey("card_pos"),
                                    posKey("props_pos"), false);
    armedRecord_ = written;
    armedTables_ = tables;
    armedGroup_ = group;
    totalAttack = armedAttack_;
    totalDefence = armedDefence_;
    shareArmed();
    return true;
}

void WorldWarPVPSquadLayer::shareArmed() {
    // Other screens fill the armed heroes too: the panel's reads find this group's again.
    ReturnBaseData* base = player();
    // Heroes that already match are left as they are; the copy is made only when the shared place
    // holds something else.
    if (!(base->herosArmed == armed_)) base->herosArmed = armed_;
}

// The delayed action calls a function without arguments, which this one provides. By the time it
// runs the totals are up to date.
void WorldWarPVPSquadLayer::deferredUserInfo() { updateUserInfo(); }

// Stacks the bond plates under the title, closer for up to four bonds and wider for more, when the
// fifth plate shows as well. With plates 20 high and the title at 300, five bonds stand at 274,
// 246, 218, 190 and 162, four at 276, 252, 228 and 204. updatePageData must call this before it
// places the bond names, which take their positions from the plates.
void WorldWarPVPSquadLayer::setJiBanPos(int count) {
    const bool five = count > 4;
    bondPlates[4]->setVisible(five);
    float y = bondTitle->getPositionY() - 1.2f * bondPlates[0]->getContentSize().height - (five ? 2.f : 0.f);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            const float prev = bondPlates[i - 1]->getContentSize().height;
            const float own = bondPlates[i]->getContentSize().height;
            y -= 0.5f * prev + 0.7f * own + (five ? 4.f : 0.f);
        }
        bondPlates[i]->setPosition(bondTitle->getPositionX(), y);
    }
}
