/*
 * Draws one room of the formation screen as a list cell and a help popup that explains the rooms.
 * initWithIdx builds the nodes, setIndex applies level locks, opened positions and totals in that
 * order, and setHeroIcon puts faces on the frames; refresh repeats this on an existing cell. A tap
 * leads to a level notice, an unlock question or the card and picker screens. An unlock spans
 * several calls: getUnlockTip stores position and price, AlertViewButtDown checks funds and sends
 * the request, and unLockLoveRoomSuccess uses the stored values again.
 */
#include "Classes/UI/ScreenUI/Squads/LoveRoomCell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kTipLockedLevel = 50671;
constexpr int kTipUnlockCost = 50672;
constexpr int kTipNoArrows = 50673;
// Indexed by costKind, which is also the place of a price in a table row's cost list. getUnlockTip
// uses the item's name to say what an unlock costs.
constexpr int kCurrencyItems[3] = {49108, 49113, 47160};
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBrown(47, 17, 3);

ReturnBaseData* record() { return ReturnBaseData::instance(); }
const Json::Value& seatTable() { return KTStatic::shared()->table(KTTable::AccessoryTeam); }
int rowLevel(int row) { return intAt(element(seatTable(), row), "level"); }
const engine::Size& sizeOf(engine::Node* n) { return n->getContentSize(); }

// Reads back the position that carry stored on a button. Anything that is not a node gives -1,
// which the handlers reject with their range check.
int positionOf(engine::Object* sender) {
    auto* n = dynamic_cast<engine::Node*>(sender);
    return n ? static_cast<int>(reinterpret_cast<intptr_t>(n->getUserData())) : -1;
}

// Packs the number itself into the pointer. It points at nothing, so it must never be dereferenced
// or freed.
void* carry(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i)); }

engine::LabelTTF* barLabel(const std::string& text) {
    engine::LabelTTF* l = BoFont::createStroke(text.c_str(), kFont, 12, kWhite, 1, kBrown);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

// A hero may borrow another picture through its pid text. A pid that reads as 0 means the hero
// index names the picture itself.
int pictureIdOf(int heroIndex) {
    const int pid = kt::json::textToInt(member(KTStatic::shared()->getHeroJson(heroIndex), "pid"));
    return pid != 0 ? pid : heroIndex;
}

}  // namespace

bool LoveRoomCell::init() {
    if (!engine::Layer::init()) return false;
    levelIndex = unlockPosition = costKind = costAmount = 0;
    setTouchEnabled(true);
    return true;
}

// Builds the nodes for room n and picks their artwork by whether its squad is the current one. It
// calls init itself. Locks, title and totals are still missing afterwards, so setIndex has to
// follow before the cell is shown.
void LoveRoomCell::initWithIdx(int n) {
    init();
    room = n;
    const int squad = SetSquadLayer::groupOfSquad(n);
    const bool current = squad == record()->getCurrentSquad();
    current_ = current;
    background = engine::Sprite::create(current ? "hz_dangqianhuanzhen.png" : "hz_kexuanhuanzhen.png");
    const engine::Size bs = sizeOf(background);
    setContentSize(bs);
    background->setPosition(bs.width / 2, bs.height / 2);
    addChild(background);
    const float w = bs.width, h = bs.height;
    strip = engine::Sprite::create(current ? "hz_gongfangtiao2.png" : "hz_gongfangtiao1.png");
    strip->setPosition(w * 0.37f, h * 0.75f);
    background->addChild(strip);
    engine::Sprite* stand =
        engine::Sprite::create(current ? "hz_dangqianhuanzhenrenwudi.png" : "hz_kexuanhuanzhenrenwudi.png");
    stand->setPosition(w * 0.5f, h * 0.3f);
    background->addChild(stand);
    faces_ = engine::Node::create();
    background->addChild(faces_, 1);

    for (int i = 0; i < kPositions; ++i) {
        engine::Sprite* frame = engine::Sprite::create("emptyHead.png");
        const engine::Size fs = sizeOf(frame);
        // Six frames to a row: position 7 is the second frame of the second row. Frames are drawn
        // at scale 0.525, so that factor is part of the spacing, and a frame 100 wide gives
        // columns 77.7 apart.
        frame->setPosition(w * 0.1f + (i % 6) * fs.width * 1.48f * 0.525f,
                           h * 0.5f - (i / 6) * fs.height * 1.6f * 0.525f);
        frame->setScale(0.525f);
        background->addChild(frame);
        headFrames[i] = frame;
        TMButton* head = TMButton::buttonWithSpriteName("squadRectNormal.png", 0, this,
                                                        engine::selector(&LoveRoomCell::headBtnDown), 1, carry(i));
        // A position accepts no taps until setLoveRoomLock finds it among the opened ones. The
        // button is a child of the frame, so it shrinks with it and is hidden along with it.
        head->setTouchEnabled(false);
        head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        head->setPosition(fs.width / 2, fs.height / 2);
        head->setName("head" + std::to_string(i));
        frame->addChild(head, 2);
        headButtons[i] = head;
        TMButton* unlock = TMButton::buttonWithSpriteName("ADXW_aidexiaowu_3.png", 0, this,
                                                          engine::selector(&LoveRoomCell::unlockBtnDown), 1, carry(i));
        unlock->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        unlock->setPosition(frame->getPosition());
        unlock->setName("unlock" + std::to_string(i));
        // Rests for 3 seconds, then pulses twice, without end. The button sits beside the frame
        // and not inside it, so hiding a frame does not hide it and setLock has to do both.
        unlock->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(3), engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1),
             engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1)})));
        background->addChild(unlock, 2);
        unlockButtons[i] = unlock;
    }
    lockButton =
        TMButton::buttonWithSpriteName("ADXW_suo.png", 0, this, engine::selector(&LoveRoomCell::lockBtnDown), 1);
    lockButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    lockButton->setPosition(headFrames[0]->getPosition());
    lockButton->setName("lock");
    background->addChild(lockButton, 2);
}

// The order of steps matters: squadNumber is read by setLabel, and setLock works out levelIndex,
// which both calls after it use. The title is replaced each time because its picture depends on
// the room, room 0 using the one numbered 1.
void LoveRoomCell::setIndex(int n, SetSquadLayer* screen) {
    formation = screen;
    room = n;
    squadNumber = SetSquadLayer::groupOfSquad(n);
    if (title) title->removeFromParentAndCleanup(true);
    title = engine::Sprite::create("ADXW_aidexiaowu" + std::to_string(n + 1) + ".png");
    title->setPosition(sizeOf(background).width * 0.35f, sizeOf(background).height * 0.9f);
    background->addChild(title);
    setLock(n);
    setLoveRoomLock(n);
    setLabel(n);
}

// Decides from the player's level which positions are within reach and stores the last of them in
// levelIndex. It only ever hides positions, so on a reused cell refresh has to show them all
// beforehand. The table must be sorted by rising level.
void LoveRoomCell::setLock(int) {
    const int rows = kt::json::size(seatTable());
    const int level = record()->getLevel();
    auto hide = [this](int i) {
        headButtons[i]->setVisible(false);
        headFrames[i]->setVisible(false);
        unlockButtons[i]->setVisible(false);
    };
    // Reaching the last row's level puts every position within reach, so the lock goes away and
    // nothing is hidden.
    if (rows > 0 && level >= rowLevel(rows - 1)) {
        lockButton->setVisible(false);
        levelIndex = kPositions - 1;
        return;
    }
    lockButton->setVisible(true);
    // Below the first row's level, or with an empty table, only the first frame remains, with the
    // lock on it and no unlock button.
    if (rows == 0 || level < rowLevel(0)) {
        for (int i = 1; i < kPositions; ++i) hide(i);
        lockButton->setPosition(headFrames[0]->getPosition());
        levelIndex = 0;
        unlockButtons[0]->setVisible(false);
        return;
    }
    // Walks up to the first row the player has not reached. With levels 10, 20, 30 and 40 and a
    // player at 25, levelIndex becomes 1 and the lock lands on position 2, the next one to come.
    for (int i = 0; i < std::min(rows, kPositions); ++i) {
        if (rowLevel(i) > level) break;
        if (i + 1 < kPositions) lockButton->setPosition(headFrames[i + 1]->getPosition());
        levelIndex = i;
    }
    // The position right after levelIndex keeps its frame because the lock sits on it; those
    // beyond are hidden. In the example above that is position 3 and up.
    for (int i = levelIndex + 2; i < kPositions; ++i) hide(i);
}

// Turns each opened position from an unlock button into a head button that takes taps. Positions
// within reach but not listed keep their unlock button, and an empty list changes nothing but the
// locked position below.
void LoveRoomCell::setLoveRoomLock(int n) {
    const Json::Value& unlocked = element(record()->loveRoomUnlockStates, n);
    for (const Json::Value& p : unlocked) {
        const int i = kt::json::toInt(p);
        // Positions outside the room are not ours to open.
        if (i < 0 || i >= kPositions) continue;
        unlockButtons[i]->setVisible(false);
        headButtons[i]->setTouchEnabled(true);
    }
    // The lock covers the next position, so its unlock button must not show through. The test
    // keeps the index from going past 11.
    if (levelIndex <= 10) unlockButtons[levelIndex + 1]->setVisible(false);
}

// Rewrites the bar with attack, defence and the number of placed cards. The group's own field
// names select cards and equipment, so group 3 is summed from card_pos3 and props_pos3. The heroes
// list is only filled for the calculation and then dropped.
void LoveRoomCell::setLabel(int n) {
    // The room's squad totals, worked out without making it the current squad.
    std::vector<KTHero> heroes;
    int attack = 0, defense = 0;
    const std::string g = std::to_string(squadNumber);
    record()->calculateAttackAndDefense(record()->baseDataJson.read(), heroes, attack, defense, "card_pos" + g,
                                        "props_pos" + g, false);
    for (engine::Node* l : {static_cast<engine::Node*>(attackLabel), static_cast<engine::Node*>(defenceLabel),
                            static_cast<engine::Node*>(countLabel)})
        if (l) l->removeFromParentAndCleanup(true);
    // Clears the icons as well, which no member points to. The label members are stale from here
    // until each is assigned again below.
    strip->removeAllChildrenWithCleanup(true);
    const engine::Size ss = sizeOf(strip);
    engine::Sprite* atkIcon = engine::Sprite::createWithSpriteFrameName("common_gongjiIcon.png");
    atkIcon->setPosition(ss.width * 0.08f, ss.height * 0.5f);
    strip->addChild(atkIcon);
    attackLabel = barLabel(std::to_string(attack));
    attackLabel->setPosition(atkIcon->getPositionX() + 8, atkIcon->getPositionY());
    strip->addChild(attackLabel);
    engine::Sprite* defIcon = engine::Sprite::createWithSpriteFrameName("common_fangyuIcon.png");
    defIcon->setPosition(ss.width * 0.38f, ss.height * 0.5f);
    strip->addChild(defIcon);
    defenceLabel = barLabel(std::to_string(defense));
    defenceLabel->setPosition(defIcon->getPositionX() + 10, defIcon->getPositionY());
    strip->addChild(defenceLabel);
    engine::Sprite* onSlot = engine::Sprite::create("shangzhenIcon.png");
    onSlot->setPosition(ss.width * 0.74f, ss.height * 0.5f);
    strip->addChild(onSlot);
    // Counts the cards placed in the room against the positions within reach, not against those
    // already opened: five cards with levelIndex 7 read 5/8.
    const int placed = kt::json::size(element(record()->loveRoomTable, n));
    countLabel = barLabel(std::to_string(placed) + "/" + std::to_string(levelIndex + 1));
    countLabel->setPosition(onSlot->getPositionX() + 15, onSlot->getPositionY());
    strip->addChild(countLabel);
}

// Reuses the cell for new data instead of building another. A false result means nothing was
// touched and the caller needs a new cell.
bool LoveRoomCell::refresh(int n, SetSquadLayer* screen) {
    // The background, bar and stand were chosen for a current or a waiting squad and are not
    // swapped here, so a cell whose squad has changed between the two cannot be reused.
    if (!background || current_ != (SetSquadLayer::groupOfSquad(n) == record()->getCurrentSquad())) return false;
    // The positions as a new cell has them, before the locks hide and open them again.
    for (int i = 0; i < kPositions; ++i) {
        headButtons[i]->setVisible(true);
        headButtons[i]->setTouchEnabled(false);
        headFrames[i]->setVisible(true);
        unlockButtons[i]->setVisible(true);
    }
    lockButton->setPosition(headFrames[0]->getPosition());
    clearHeroIcons();
    setIndex(n, screen);
    setHeroIcon(n);
    return true;
}

// Empties the frames of faces and stars but keeps each head button, which is also a child of its
// frame and is needed again.
void LoveRoomCell::clearHeroIcons() {
    for (int i = 0; i < kPositions; ++i) {
        // The icons are gathered first and removed afterwards, because removing a child changes
        // the list being walked.
        std::vector<engine::Node*> icons;
        for (engine::Node* child : headFrames[i]->getChildren()) {
            if (child != headButtons[i]) icons.push_back(child);
        }
        for (engine::Node* icon : icons) icon->removeFromParentAndCleanup(true);
    }
}

// Adds a face and stars for each placed card without removing earlier ones, so on a reused cell
// clearHeroIcons has to run before it.
void LoveRoomCell::setHeroIcon(int n) {
    const std::string key = "card_pos" + std::to_string(SetSquadLayer::groupOfSquad(n));
    for (const Json::Value& card : element(record()->loveRoomTable, n)) {
        // The last two digits are the position counted from 1: 205 means position 5, which is
        // frame 4. A value ending in 00 gives 0 and the card is skipped.
        const int k = intAt(card, key.c_str()) % 100;
        if (k < 1 || k > kPositions) continue;
        engine::Sprite* frame = headFrames[k - 1];
        const int heroIndex = intAt(card, "card_index");
        engine::Sprite* face = engine::Sprite::create(std::to_string(pictureIdOf(heroIndex)) + "_small.png");
        face->setPosition(sizeOf(frame).width / 2, sizeOf(frame).height / 2);
        face->setScale(1.3f);
        face->setName("face");
        frame->addChild(face, 1);
        const int stars = intAt(KTStatic::shared()->getHeroJson(heroIndex), "star");
        const float tw = sizeOf(engine::Sprite::create("squadHeadStar.png")).width;
        for (int j = 0; j < stars; ++j) {
            engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
            // Centres the row of stars on the frame. Three stars 20 wide on a frame 100 wide stand
            // at 30, 50 and 70. The pitch is the unscaled width while the stars are drawn at 1.3,
            // so they overlap a little.
            star->setPosition(sizeOf(frame).width * 0.5f - stars * tw * 0.5f + tw * 0.5f + j * tw,
                              sizeOf(frame).height * 0.1f);
            star->setScale(1.3f);
            frame->addChild(star, 2);
        }
    }
}

// Every button of the cell gets the same rectangle, the lock included. A new button has to be
// added here to be bound by it too.
void LoveRoomCell::setBtnTouchRect(const engine::Rect& rect) {
    for (int i = 0; i < kPositions; ++i) {
        headButtons[i]->setConditionalTouchRect(rect);
        unlockButtons[i]->setConditionalTouchRect(rect);
    }
    lockButton->setConditionalTouchRect(rect);
}

// Relies on costKind, costAmount and unlockPosition as getUnlockTip left them. Only a price in
// heart items is taken off the record here; the other two kinds are left alone.
void LoveRoomCell::unLockLoveRoomSuccess() {
    if (costKind == 2) record()->reduceItemWithNum(kHeartItem, costAmount);
    if (unlockPosition < 0 || unlockPosition >= kPositions) return;
    engine::Node* holder = engine::Node::create();
    background->addChild(holder, 3);
    engine::ParticleSystem* hearts = engine::ParticleSystem::create("love_xin.plist");
    // If the effect file cannot be loaded the unlock still stands, just without the hearts.
    if (hearts) {
        hearts->setBlendAdditive(false);
        hearts->setPosition(headFrames[unlockPosition]->getPosition());
        holder->addChild(hearts);
    }
}

// Names the next level worth reaching, the first row above the player's own: with rows 10, 20 and
// 30 a player at 20 is told 30. A row at exactly the player's level counts as reached.
void LoveRoomCell::lockBtnDown(engine::Object*) {
    const int level = record()->getLevel();
    int needed = 0;
    for (const Json::Value& row : seatTable()) {
        if (intAt(row, "level") > level) {
            needed = intAt(row, "level");
            break;
        }
    }
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(kTipLockedLevel), {std::to_string(needed)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

// Does more than build the text: it stores the position and price that the confirmation and the
// success step work with, and notes the place on the formation screen if there is one. It has to
// run before the question is shown.
std::string LoveRoomCell::getUnlockTip(int p) {
    unlockPosition = p;
    if (formation) {
        formation->unlockingRoom = squadNumber > 1 ? squadNumber - 2 : squadNumber;
        formation->unlockingPosition = p;
    }
    // Reset first, so a row without a price ends with an amount of 0 and not with that of the
    // position asked about before.
    costKind = 0;
    costAmount = 0;
    const Json::Value& cost = member(element(seatTable(), p), "cost");
    // The first price that is not zero wins. A cost of 0, 0, 5 gives kind 2 and amount 5, while 0,
    // 100, 5 gives kind 1 and amount 100 and the 5 is ignored.
    for (int i = 0; i < std::min(kt::json::size(cost), 3); ++i) {
        const int v = kt::json::toInt(element(cost, i));
        if (v != 0) {
            costKind = i;
            costAmount = v;
            break;
        }
    }
    KTStatic* st = KTStatic::shared();
    return TMStringFromFormat(
        st->getTipByID(kTipUnlockCost),
        {std::to_string(costAmount), kt::json::stringAt(st->getItemJson(kCurrencyItems[costKind]), "name")});
}

void LoveRoomCell::unlockBtnDown(engine::Object* sender) {
    const int p = positionOf(sender);
    if (p < 0 || p >= kPositions) return;
    const std::string text = getUnlockTip(p);
    // A row priced all zeros has nothing to pay with: no unlock is offered.
    if (costAmount == 0) return;
    MyAlertView::openMyAlertView("", text.c_str(), this, "sure", "cancel");
}

// Goes on only when the button with tag 0 was pressed. Funds are compared before sending, and
// having exactly the price is enough. A shortage opens the matching notice and sends nothing.
void LoveRoomCell::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    ReturnBaseData* r = record();
    switch (costKind) {
    case 1:
        if (r->getGold() < costAmount) {
            NotEnoughLayer::openNotEnougnNotice(3, costAmount);
            return;
        }
        break;
    case 2:
        if (r->getItemCount(kHeartItem) < costAmount) {
            MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kTipNoArrows).c_str(), 0);
            return;
        }
        break;
    default:
        if (r->getSilver() < costAmount) {
            NotEnoughLayer::openNotEnougnNotice(2, costAmount);
            return;
        }
        break;
    }
    // Nothing is deducted at this point. The request carries the squad group, not the room index.
    KTServerProtocol::sendUnlockLoveRoom(unlockPosition, squadNumber);
}

// An occupied position opens the details of its card, an empty one opens the picker for that
// position. Only opened positions get here, as the others have their head button switched off.
void LoveRoomCell::headBtnDown(engine::Object* sender) {
    const int p = positionOf(sender);
    if (p < 0 || p >= kPositions) return;
    // The group and position are recorded before either screen opens, and also when there is no
    // hub to open one on.
    record()->setGroupAndIdx(squadNumber, p);
    const std::string key = "card_pos" + std::to_string(squadNumber);
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    for (const Json::Value& card : element(record()->loveRoomTable, room)) {
        // Stored positions count from 1 and button positions from 0, so button 11 looks for a
        // value ending in 12. The first match is shown.
        if (intAt(card, key.c_str()) % 100 == p + 1) {
            ScreenThings* detail = ScreenThings::create();
            detail->initScreenThings(2, 2, card, false, 0, false, 0);
            detail->isTeamShowLayer(true, p, squadNumber);
            hub->addScreenUiChild(detail);
            return;
        }
    }
    ScreenEquip* picker = ScreenEquip::create();
    picker->initScreenEquip(2, 4, 0, 0, nullptr, p, squadNumber, false, 0);
    hub->addScreenUiChild(picker);
}

// ---- the help popup ------------------------------------------------------------------------

LoveRoomDetailPopup* LoveRoomDetailPopup::create() { return engine::createAutoreleased<LoveRoomDetailPopup>(); }

bool LoveRoomDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    // The sheets are requested before the first sprite is made, since the pictures below are
    // looked up by name.
    use("TP/KeltoFightImg.plist");
    use("TP/Strategy.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    background = engine::Sprite::create("bg_yellow.png");
    background->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(background);
    const engine::Size bs = sizeOf(background);
    engine::Sprite* heading = engine::Sprite::create("ADXW_guizeshuoming.png");
    heading->setPosition(bs.width * 0.5f, bs.height * 0.95f);
    background->addChild(heading);
    list = MyScrollView::create();
    const float y = background->getPositionY() - bs.height * 0.35f;
    list->setPosition(0, y);
    // The view reaches from 0.35 of the background's height below its centre to 0.3 above, 0.65 of
    // it in all, which leaves the heading uncovered.
    list->setContentOffSize(engine::Size(win.width, background->getPositionY() + bs.height * 0.3f - y));
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->setIsSwallowTouch(false);
    list->setTouchPriority(getTouchPriority());
    list->itemTotal = 1;
    addChild(list);
    const float viewH = list->getViewSize().height;
    const float x = win.width * 0.5f - bs.width * 0.5f + 64;
    // cellNode takes its wrap width from the background, so that has to exist by now. Both
    // sections are placed by their top edge, the second directly beneath the first.
    engine::Node* first = cellNode(0);
    first->setPosition(x, viewH - 18);
    list->addChild(first);
    engine::Node* second = cellNode(1);
    second->setPosition(x, viewH - (sizeOf(first).height + 18));
    list->addChild(second);
    // The list counts as one item as tall as both sections together: heights of 200 and 500 give
    // an extent of 700.
    list->itemExtent = sizeOf(first).height + sizeOf(second).height;
    return true;
}

void LoveRoomDetailPopup::onClickBg() { onClose(); }

// Builds one section downwards from its title bar, the rules for section 0 and the table of
// positions for any other. The node's own height is what init stacks the sections by, so whatever
// is added here must be counted in it.
engine::Node* LoveRoomDetailPopup::cellNode(int section) {
    KTStatic* st = KTStatic::shared();
    engine::Node* node = engine::Node::create();
    engine::Sprite* bar = engine::Sprite::create("gl_xiaobiaoti.png");
    node->addChild(bar);
    const engine::Size bars = sizeOf(bar);
    engine::LabelTTF* heading =
        BoFont::createStroke(st->getTipByID(section == 0 ? 50920 : 50921).c_str(), kFont, 13.2f, kWhite, 1, kBlack);
    heading->setAnchorPoint(engine::Vec2(0, 0.5f));
    heading->setPosition(-bars.width * 0.2f + 3, -bars.height * 0.1f);
    node->addChild(heading);
    float height = bars.height;
    // next is the top edge of the following entry, below zero because the node's origin is at the
    // title bar, while height sums what has been used. A bar of 30 and a text of 40 take next from
    // -30 to -88 and height from 30 to 88.
    float next = -bars.height;
    const float left = -bars.width * 0.5f + 5;
    const float wrap = sizeOf(background).width * 0.78f;
    if (section == 0) {
        for (int tip : {50667, 50668, 50669, 50670}) {
            TMComplexLabel* text =
                TMComplexLabel::labelTTFWithText(st->getTipByID(tip), kFont, 12, wrap, kBlack, "normal", 0, {});
            text->setAnchorPoint(engine::Vec2(0, 1));
            text->setPosition(left, next);
            node->addChild(text);
            next -= sizeOf(text).height + 18;
            height += sizeOf(text).height + 18;
        }
    } else {
        const Json::Value& rows = seatTable();
        // Row 0 holds the column headings, so line i shows table row i - 1 and twelve positions
        // are listed.
        for (int i = 0; i <= 12; ++i) {
            engine::Sprite* row = engine::Sprite::create("fight_exchangeBar.png");
            row->setAnchorPoint(engine::Vec2(0, 1));
            row->setPosition(left, next);
            node->addChild(row);
            const engine::Size rs = sizeOf(row);
            auto put = [&](const std::string& text, float x) {
                engine::LabelTTF* l = BoFont::create(text.c_str(), kFont, 12, kWhite);
                l->setPosition(rs.width * x, rs.height * 0.5f);
                row->addChild(l);
            };
            if (i == 0) {
                put(st->getTipByID(50918), 0.18f);
                put(st->getTipByID(50919), 0.7f);
            } else {
                // The effect is a fraction turned into a whole percentage with the rest cut off,
                // so 0.125 reads 12. Both halves of the text use the same figure.
                const std::string share =
                    std::to_string(static_cast<int>(kt::json::doubleAt(element(rows, i - 1), "effect") * 100));
                put(std::to_string(i), 0.18f);
                put(TMStringFromFormat(st->getTipByID(50922), {share}) +
                        TMStringFromFormat(st->getTipByID(50923), {share}),
                    0.7f);
            }
            // Rows overlap by 3 while height counts them in full, so after thirteen rows the
            // section is 39 taller than what is drawn, which leaves some space at its end.
            next -= rs.height - 3;
            height += rs.height;
        }
    }
    // The width stays 0 because only the height is read when the sections are placed.
    node->setContentSize(engine::Size(0, height));
    return node;
}
