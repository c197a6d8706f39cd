/*
 * Draws the formation screen from the player record and turns its taps into server requests. init
 * builds the tab buttons, the love-room bar and the list, then opens a tab; opening one sets
 * currentTab and lets _drawTab fill the list for it. Handlers that move a hero or switch or open a
 * squad send a request and leave the list as it is. The view changes when a message registered in
 * onEnter arrives, either by a rebuild or by patching the cells kept in squadCells and roomCells.
 * pendingGroup, unlockingRoom and unlockingPosition link a request to its later message, so they
 * must be set before that message comes.
 */
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/Squads/LoveRoomCell.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kTipPosition = 51412;
constexpr int kTipSquadLocked = 51369;
// Height in points of one row in the positions tab; it both spaces the cells in _drawTab and
// serves as the list's itemExtent, so the two stay equal.
constexpr int kItemSize = 105;

ReturnBaseData* record() { return ReturnBaseData::instance(); }
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBrown(47, 17, 3);

// Builds the record's field name for one group: posKey("card_pos", 4) gives "card_pos4". A card or
// pet has a separate field per group, which is how one list can describe several squads.
std::string posKey(const char* base, int group) { return base + std::to_string(group); }

// Entry i is the level that opens squad index i + 1, because squad 0 has no threshold. roomCount
// reads entries 0 to 2, and the locked-squad notice reads the squad index minus one.
int secondCardsLevel(int i) {
    return kt::json::toInt(
        kt::json::element(member(KTStatic::shared()->getConfigJson("secondCards"), "secondCardsLevel"), i));
}

// The level table is indexed from zero, so level 1 reads entry 0.
int heroSlotsOfLevel() { return intAt(KTStatic::shared()->getLevelJson(record()->getLevel() - 1), "heroSlots"); }

const engine::Size& sizeOf(engine::Node* n) { return n->getContentSize(); }

// A squad's totals and filled slots, worked on the record without making it current.
struct GroupTotals {
    int attack = 0, defense = 0, heroes = 0;
};

// The calculation places one hero per card on a slot (1-99), so its list is the filled count:
// no second walk of the cards.
GroupTotals totalsOf(int group) {
    GroupTotals t;
    std::vector<KTHero> heroes;
    // The two keys alone select the squad, so the totals of a squad that is not current can be had
    // without switching to it.
    record()->calculateAttackAndDefense(record()->baseDataJson.read(), heroes, t.attack, t.defense,
                                        posKey("card_pos", group), posKey("props_pos", group), false);
    t.heroes = static_cast<int>(heroes.size());
    return t;
}

}  // namespace

SetSquadLayer* SetSquadLayer::create() { return engine::createAutoreleased<SetSquadLayer>(); }

// Tests the highest threshold first and returns at the first one reached, which relies on the
// configured levels not decreasing. With thresholds 10, 20 and 30, level 25 fails the first test,
// passes the second and gives 3; a level below 10 still gives one room.
int SetSquadLayer::roomCount() {
    const int level = record()->getLevel();
    if (level >= secondCardsLevel(2)) return 4;
    if (level >= secondCardsLevel(1)) return 3;
    if (level >= secondCardsLevel(0)) return 2;
    return 1;
}

bool SetSquadLayer::init() {
    if (!KTLayer::init()) return false;
    // Set before any button is made, because the tab buttons, the list and the cells derive their
    // own priority from getTouchPriority().
    setTouchPriority(0);
    pendingGroup = 0;
    _drawBg(BG_STYLE_2);
    use("TP/SecondSquad.plist");
    use("TP/loveRoom.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width, H = win.height;

    // The index in this array becomes the button's tag and is also the tab number, which
    // onTabClick and _updateTabStatus rely on. The third button has its own handler because its
    // tab waits for server data before it opens.
    const char* frames[3] = {"hz_anniu1.png", "hz_anniu2.png", "aizhiwu.png"};
    float firstW = 0;
    for (int i = 0; i < 3; ++i) {
        TMTouchableSpriteSimple* b = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            frames[i], getTouchPriority(), this,
            i == 2 ? engine::selector(&SetSquadLayer::loveRoomBtnDown) : engine::selector(&SetSquadLayer::onTabClick));
        b->setTag(i);
        // The first button's width places the two after it, so it must be taken in the first pass.
        // With a width of 100 the x positions come out as 35, 127 and 220.
        if (i == 0) firstW = sizeOf(b).width;
        if (i == 1) b->setName("tab1");
        b->setPosition(i < 2 ? 35 + 0.92f * i * firstW : 2 * firstW + 20, H - 50);
        addChild(b, 2);
        tabButtons.push_back(b);
    }
    // The bar under the tabs is laid out from the third button's height on the screen, so the loop
    // above has to have filled tabButtons.
    const float barY = tabButtons[2]->getPositionY();
    silverWidget = KTAttributeControl::createWithAttr(3, kBlack);
    silverWidget->setPosition(0.08f * W, barY - 45);
    goldWidget = KTAttributeControl::createWithAttr(4, kBlack);
    goldWidget->setPosition(0.3f * W, barY - 45);
    heart = engine::Sprite::createWithSpriteFrameName("ADXW_aixin.png");
    heart->setAnchorPoint(engine::Vec2(0, 0));
    heart->setPosition(0.52f * W, barY - 42);
    heartCount = MyMoneyNumLabel::create(0, kFont, 10);
    heartCount->setColor(kBlack);
    heartCount->setAnchorPoint(engine::Vec2(0, 0.5f));
    heartCount->setPosition(20, sizeOf(heart).height / 2);
    heart->addChild(heartCount);
    loveRoomHelp = TMButton::buttonWithSpriteName("fight_exchangeMark.png", 0, this,
                                                  engine::selector(&SetSquadLayer::readLoveRoomBtnDown), 0.9f);
    loveRoomHelp->setPosition(0.87f * W, barY - 35);
    // These four stay children of the layer for its whole life; settitleDate shows or hides them
    // instead of creating them again for the love-room tab.
    for (engine::Node* n : {static_cast<engine::Node*>(silverWidget), static_cast<engine::Node*>(goldWidget),
                            static_cast<engine::Node*>(heart), static_cast<engine::Node*>(loveRoomHelp)})
        addChild(n, 1);
    setDataNum();

    listView = MyScrollView::create();
    listView->setName("list");
    listView->setPosition(0, 25);
    listView->setContentOffset(engine::Vec2(0, 0), false);
    listView->setContentOffSize(engine::Size(W, H - 93));
    listView->scrollAxis = MyScrollView::kAxisVertical;
    listView->layoutSign = 1;
    listView->noSnap = true;
    listView->dragOutside = true;
    listView->setIsSwallowTouch(false);
    listView->setTouchPriority(getTouchPriority());
    addChild(listView);

    // Opening a tab needs the finished list, tab buttons and bar widgets, so it comes after all of
    // them. selectTab is static and outlives this layer; without the reset the next screen would
    // open on the same tab even if its opener asked for none.
    const int tab = selectTab;
    _openTab(tab);
    settitleDate(tab);
    selectTab = 0;
    _drawCloseBtn();
    _updateTabStatus();
    return true;
}

// Three of these messages end in redrawTab, while the others have a handler that changes less or
// switches the tab. A registration added here needs its twin in onExit with the same message and
// method, so that the layer gets messages just between entering and leaving.
void SetSquadLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kSquadChanged, this, &SetSquadLayer::redrawTab);
    m->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &SetSquadLayer::onChangeSquadSuccess);
    m->registerObserver(kt::msg::kLoveRoomStatesRead, this, &SetSquadLayer::openLoveRoomTab);
    m->registerObserver(kt::msg::kLoveRoomUnlocked, this, &SetSquadLayer::updateLoveRoomTab);
    m->registerObserver(kt::msg::kTeamHeroSet, this, &SetSquadLayer::updataLoveRoomCellsHero);
    m->registerObserver(kt::msg::kSquadOpened, this, &SetSquadLayer::redrawTab);
    m->registerObserver(kt::msg::kPetsChanged, this, &SetSquadLayer::redrawTab);
    m->postMessage(kt::msg::kCoverScreenShown);
}

void SetSquadLayer::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kSquadChanged, this, &SetSquadLayer::redrawTab);
    m->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &SetSquadLayer::onChangeSquadSuccess);
    m->unregisterObserver(kt::msg::kLoveRoomStatesRead, this, &SetSquadLayer::openLoveRoomTab);
    m->unregisterObserver(kt::msg::kLoveRoomUnlocked, this, &SetSquadLayer::updateLoveRoomTab);
    m->unregisterObserver(kt::msg::kTeamHeroSet, this, &SetSquadLayer::updataLoveRoomCellsHero);
    m->unregisterObserver(kt::msg::kSquadOpened, this, &SetSquadLayer::redrawTab);
    m->unregisterObserver(kt::msg::kPetsChanged, this, &SetSquadLayer::redrawTab);
    // Balances the kCoverScreenShown posted in onEnter, so listeners see one "gone" for each
    // "shown".
    m->postMessage(kt::msg::kCoverScreenGone);
    KTLayer::onExit();
}

// ---- tabs ----------------------------------------------------------------------------------

void SetSquadLayer::_openTab(int tab) {
    // Starts the new tab at the top instead of at the scroll offset of the last one. currentTab
    // has to be set before the two calls below, since _drawTab picks its branch by it and
    // _updateTabStatus its highlight.
    listView->setContentOffset(engine::Vec2(0, 0), false);
    currentTab = tab;
    _drawTab();
    _updateTabStatus();
    // Showing the squads tab completes the tutorial's current step, whichever way the tab was
    // opened: by its button, by openChangeTeam or by selectTab.
    if (tab == 1) TutorialManager::shared()->currentStateDone();
}

// Takes the tab as an argument and does not read currentTab, so callers may run it before or after
// _openTab; both orders occur here.
void SetSquadLayer::settitleDate(int tab) {
    const bool room = tab == 2;
    for (engine::Node* n : {static_cast<engine::Node*>(silverWidget), static_cast<engine::Node*>(goldWidget),
                            static_cast<engine::Node*>(heart), static_cast<engine::Node*>(loveRoomHelp)})
        n->setVisible(room);
}

void SetSquadLayer::_updateTabStatus() {
    for (TMTouchableSpriteSimple* b : tabButtons) {
        if (engine::Sprite* img = b->getInternalImg())
            img->setColor(b->getTag() == currentTab ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    }
}

void SetSquadLayer::onTabClick(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    // A tap on the open tab is dropped, which keeps its scroll offset and selection; _openTab
    // would reset both.
    if (!b || b->getTag() == currentTab) return;
    _openTab(b->getTag());
    settitleDate(b->getTag());
}

void SetSquadLayer::openChangeTeam() {
    settitleDate(1);
    _openTab(1);
}

// Runs when kLoveRoomStatesRead arrives and switches to the rooms from whatever tab is showing
// then.
void SetSquadLayer::openLoveRoomTab(engine::Object*) {
    settitleDate(2);
    _openTab(2);
}

void SetSquadLayer::loveRoomBtnDown(engine::Object*) {
    // Does not change the tab itself: it requests the unlock states, and openLoveRoomTab does the
    // switch once they have been read. Until then the old tab stays, and a tap while the rooms are
    // already open sends nothing.
    if (currentTab != 2) KTServerProtocol::sendUnlockPos();
}

void SetSquadLayer::readLoveRoomBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(LoveRoomDetailPopup::create());
}

void SetSquadLayer::redrawTab(engine::Object*) {
    // The rooms' cells stay and are drawn again over themselves while there are as many.
    if (currentTab == 2 && !roomCells.empty() && static_cast<int>(roomCells.size()) == roomCount()) {
        // The record's room data is prepared first, because the cells are about to be drawn from
        // it. The loop stops at the first cell that cannot refresh, and control then falls through
        // to a full _drawTab. A level gain that raises roomCount from 3 to 4 skips this branch
        // altogether, since three cells cannot show four rooms.
        record()->initLoveRoomJson();
        bool refreshed = true;
        for (size_t i = 0; i < roomCells.size() && refreshed; ++i)
            refreshed = roomCells[i]->refresh(static_cast<int>(i), this);
        if (refreshed) return;
    }
    _drawTab();
}

void SetSquadLayer::setDataNum() { heartCount->setNum(record()->getItemCount(kHeartItem)); }

void SetSquadLayer::_drawTab() {
    // Removing the children may destroy the cells, and positionCells and selectedCell are plain
    // pointers to them, so both must be cleared here or a later tap would follow a dangling
    // pointer. squadCells and roomCells hold counted references; clearing them lets the old cells
    // go.
    listView->removeAllChildrenWithCleanup(true);
    positionCells.clear();
    selectedCell = nullptr;
    squadCells.clear();
    roomCells.clear();
    const engine::Size win = GameLayer::instance()->winSize;
    // A is the height given to the list's content in init (window height minus 93). Rows are
    // placed downwards from it, as y grows upwards, so a change to one 93 needs the same change to
    // the other.
    const float W = win.width, A = win.height - 93;

    if (currentTab == 0) {
        listView->itemExtent = kItemSize;
        const int g = record()->getCurrentSquad();
        const std::string key = posKey("card_pos", g);
        std::vector<int> positions;
        for (const Json::Value& card : member(record()->baseDataJson.read(), "cardListJson")) {
            // Values from 1 to 99 are positions; a card with 0 or a larger value is not in this
            // squad's list and gets no row.
            const int v = intAt(card, key.c_str());
            if (v > 0 && v <= 99) positions.push_back(v);
        }
        // The record keeps cards in its own order, so sorting is what puts the rows in position
        // order.
        std::sort(positions.begin(), positions.end());
        // This sprite is created just to measure the image, so that the rows can be centred before
        // the first one exists.
        const float barW = sizeOf(engine::Sprite::create("setSquadBar.png")).width;
        for (size_t i = 0; i < positions.size(); ++i) {
            TMTouchableSpriteWithSwitch* cell = _makeSquadCell(static_cast<int>(i), positions[i]);
            // With a window height of 480, A is 387, so row 0 sits at y = 282 and row 1 at y =
            // 177.
            cell->setPosition((W - barW) / 2, A - (static_cast<float>(i) + 1) * kItemSize);
            listView->addChild(cell, 0, positions[i]);
            positionCells.push_back(cell);
        }
        listView->itemTotal = static_cast<int>(positionCells.size());
        return;
    }

    if (currentTab == 1) {
        const engine::Size bg = sizeOf(engine::Sprite::createWithSpriteFrameName("hz_huangsebg.png"));
        for (int i = 0; i < 4; ++i) {
            engine::Node* cell = _makeSecondSquadCell(i);
            cell->setPosition((W - bg.width) / 2, A - (i + 1) * bg.height);
            // The cells go in by squad index without gaps, locked squads included, because
            // onChangeSquadSuccess turns an index in this vector back into a group.
            squadCells.emplace_back(cell);
            listView->addChild(cell);
        }
        listView->itemTotal = 4;
        listView->itemExtent = bg.height + 10;
        return;
    }

    const engine::Size room = sizeOf(engine::Sprite::create("hz_kexuanhuanzhen.png"));
    const int r = roomCount();
    // Must come before the loop, since setIndex and setHeroIcon run on each new cell straight
    // after it is made.
    record()->initLoveRoomJson();
    for (int i = 0; i < r; ++i) {
        engine::RefPtr<LoveRoomCell> cell = engine::adopt(new LoveRoomCell());
        cell->initWithIdx(i);
        cell->setPosition((W - room.width) / 2, A - (i + 1) * (room.height + 10) - 20);
        cell->setIndex(i, this);
        cell->setHeroIcon(i);
        cell->setBtnTouchRect(listView->getRect());
        // Kept so that a refresh, a hero change or an unlock can update one cell in place without
        // rebuilding the list.
        roomCells.push_back(cell);
        listView->addChild(cell.get());
    }
    listView->itemTotal = r;
    listView->itemExtent = room.height + 10;
}

// ---- positions tab -------------------------------------------------------------------------

TMTouchableSpriteWithSwitch* SetSquadLayer::_makeSquadCell(int, int v) {
    KTStatic* st = KTStatic::shared();
    const engine::Size bar = sizeOf(engine::Sprite::create("setSquadBar.png"));
    TMTouchableSpriteWithSwitch* cell = TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(
        bar, getTouchPriority(), "setSquadBar2.png", "setSquadBar.png", this,
        engine::selector(&SetSquadLayer::_onSelectSquadCell));
    // The tag carries the position. _onChangeHeroPosition reads it from the selected cell as the
    // place to move a hero to.
    cell->setTag(v);
    cell->setConditionalTouchRect(listView->getRect());

    engine::Sprite* frame = engine::Sprite::create("squadRectNormal_0.png");
    frame->setPosition(15 + sizeOf(frame).width / 2, bar.height / 2);
    cell->addChild(frame);

    // Finds the card by its position in the current squad. The scan does not stop at a match, so
    // if two cards had the same position the later one would be shown.
    const std::string key = posKey("card_pos", record()->getCurrentSquad());
    Json::Value card;
    for (const Json::Value& c : member(record()->baseDataJson.read(), "cardListJson"))
        if (intAt(c, key.c_str()) == v) card = c;
    if (PageOfCard* face = PageOfCard::create(2, 2, card, true, 0, false, 0, -2, true, false, -1, 0)) {
        face->setPosition(frame->getPosition());
        for (engine::Node* n :
             {static_cast<engine::Node*>(face->inUseMark), static_cast<engine::Node*>(face->groupBadge),
              static_cast<engine::Node*>(face->groupBackdrop)})
            if (n) n->setVisible(false);
        cell->addChild(face);
    }
    // card_index looks up the hero's static data, such as the name, while card_id further down
    // identifies the player's own card for its totals. The two are not interchangeable.
    const int index = intAt(card, "card_index");
    const int level = intAt(card, "card_level");

    engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
    plate->setPosition(frame->getPositionX() + sizeOf(frame).width / 2 + sizeOf(plate).width / 2,
                       frame->getPositionY() + 1.7f * sizeOf(plate).height);
    cell->addChild(plate);
    engine::LabelTTF* name = BoFont::createStroke(kt::json::stringAt(st->getHeroJson(index), "name").c_str(), kFont,
                                                  15.6f, kWhite, 1, kBlack);
    name->setName("name");
    name->setPosition(sizeOf(plate).width / 2, sizeOf(plate).height / 2);
    plate->addChild(name);

    int attack = 0, defense = 0;
    record()->getArmedHeroTotalAttackAndDefense(intAt(card, "card_id"), attack, defense);
    engine::LabelTTF* atk = BoFont::createStroke(std::to_string(attack).c_str(), kFont, 12, kWhite, 1, kBlack);
    atk->setAnchorPoint(engine::Vec2(0, 0.5f));
    atk->setPosition(plate->getPositionX() + 0.7f * sizeOf(plate).width, plate->getPositionY());
    cell->addChild(atk);

    // The position as the tip writes it, one-based.
    const std::string text = TMSafeFormat(st->getTipByID(kTipPosition), {v + 1});
    engine::LabelTTF* pos = BoFont::create(text.c_str(), kFont, 12, kBlack);
    pos->setName("position");
    pos->setAnchorPoint(engine::Vec2(0, 0.5f));
    pos->setPosition(plate->getPositionX() + 0.6f * sizeOf(plate).width, plate->getPositionY() - 20);
    cell->addChild(pos);

    // This row's position travels in the user data, packed into the pointer value itself, so there
    // is nothing to free. The tag cannot carry it because kMoveButtonTag is there for
    // _onSelectSquadCell to find the button by.
    TMButton* move = TMButton::buttonWithSpriteFrameName("setSquadChangeButt.png", getTouchPriority() - 1, this,
                                                         engine::selector(&SetSquadLayer::_onChangeHeroPosition), 0.9f,
                                                         reinterpret_cast<void*>(static_cast<intptr_t>(v)));
    move->setPosition(pos->getPositionX() + sizeOf(pos).width, frame->getPositionY());
    move->setConditionalTouchRect(listView->getRect());
    // Hidden and disabled until some other row is selected, because a move needs a target first.
    move->setVisible(false);
    move->setTouchEnabled(false);
    move->setTag(kMoveButtonTag);
    cell->addChild(move);

    // Entry s of levelLimit is the card level from which skill s counts as open. With a limit of
    // 20, a level 19 card shows the icon darkened under a lock and a level 20 card shows it plain.
    const Json::Value& limits = member(st->getConfigJson("skill"), "levelLimit");
    for (int s = 0; s < 2; ++s) {
        const int skill = intAt(card, s == 0 ? "skill0" : "skill1");
        // Zero means the card has no skill in this place. The other icon keeps its own side of the
        // centre, as x depends on s and not on how many icons were drawn.
        if (skill == 0) continue;
        engine::Sprite* buff =
            engine::Sprite::create("buff_" + std::to_string(st->getCardJsonByInt(7, skill, "type")) + ".png");
        const float bw = sizeOf(buff).width;
        buff->setPosition(s == 0 ? bar.width / 2 - bw / 2 : bar.width / 2 + 0.6f * bw,
                          bar.height / 2 - 0.2f * sizeOf(frame).height);
        buff->setScale(0.7f);
        cell->addChild(buff);
        if (level < kt::json::toInt(kt::json::element(limits, s))) {
            buff->addChild(engine::Sprite::create("squadLockIcon.png"));
            buff->setColor(engine::Color3B(110, 110, 110));
        }
    }
    // Matches selectedCell being null after a rebuild: a fresh list has no row switched on.
    cell->switchOff();
    return cell;
}

void SetSquadLayer::_onSelectSquadCell(engine::Object* sender) {
    auto* cell = dynamic_cast<TMTouchableSpriteWithSwitch*>(sender);
    if (!cell) return;
    // Switched on explicitly, so tapping the selected row again leaves it selected. The check on
    // the next line keeps that row from being switched off as its own predecessor.
    cell->switchOn();
    if (selectedCell && selectedCell != cell) selectedCell->switchOff();
    selectedCell = cell;
    // The selected row is the target, so its move button goes away and the other rows offer
    // theirs.
    for (TMTouchableSpriteWithSwitch* c : positionCells) {
        auto* move = dynamic_cast<TMButton*>(c->getChildByTag(kMoveButtonTag));
        if (!move) continue;
        move->setVisible(c != cell);
        move->setTouchEnabled(c != cell);
    }
}

void SetSquadLayer::_onChangeHeroPosition(engine::Object* sender) {
    auto* move = dynamic_cast<TMButton*>(sender);
    if (!move || !selectedCell) return;
    const int from = static_cast<int>(reinterpret_cast<intptr_t>(move->getUserData()));
    // The hero comes from the row whose button was pressed and the target from the selected row.
    // With position 2 selected, pressing the button on row 5 sends the hero at 5 with target 2.
    // The hero is looked up at the moment of the press, not when the row was drawn.
    const int hero = record()->getHeroOnSlot(from);
    KTServerProtocol::sendProtocol_hp("hp", hero, selectedCell->getTag(), 0);
}

// ---- squads tab ----------------------------------------------------------------------------

engine::Node* SetSquadLayer::_makeSecondSquadCell(int i) {
    // Two numberings meet here: i is the squad index (0 to 3) used for images and the unlock test,
    // and b is the group used for record fields and requests. Squad index 2 is group 4, so mixing
    // them up would read another squad's data.
    const int b = groupOfSquad(i);
    const int g0 = record()->getCurrentSquad();
    const bool current = b == g0;
    const GroupTotals totals = totalsOf(b);

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(current ? "hz_huangsebg.png" : "hz_lvsebg.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    bg->setName("squad" + std::to_string(i));
    const engine::Size bs = sizeOf(bg);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("hz_" + std::to_string(i) + "_" +
                                                                      std::to_string(current ? 1 : 0) + ".png");
    title->setPosition(10 + sizeOf(title).width / 2, bs.height - sizeOf(title).height / 2 - 20);
    bg->addChild(title);

    // Pets by their seat in this squad.
    std::vector<std::pair<int, int>> pets;  // seat, index
    const std::string petKey = posKey("monster_pos", b);
    for (const Json::Value& pet : member(record()->baseDataJson.read(), "monsterListJson")) {
        const int seat = intAt(pet, petKey.c_str());
        if (seat > 0) pets.emplace_back(seat, intAt(pet, "monster_index"));
    }
    // A stable sort leaves pets with an equal seat in the order of the record's list.
    std::stable_sort(pets.begin(), pets.end(), [](auto& x, auto& y) { return x.first < y.first; });
    engine::Sprite* petStrip = engine::Sprite::createWithSpriteFrameName(current ? "kfz_weishoutouxiangditiao.png"
                                                                                 : "kfz_weishoutouxiangditiao2.png");
    petStrip->setName("pets");
    petStrip->setPosition(title->getPositionX() + sizeOf(title).width / 2 + sizeOf(petStrip).width / 2 + 10,
                          title->getPositionY());
    bg->addChild(petStrip);
    float petsWidth = 0;
    for (size_t k = 0; k < pets.size(); ++k) {
        engine::Sprite* seat = engine::Sprite::createWithSpriteFrameName("kfz_weishoutouxiangdi.png");
        // Pets are placed by their rank after sorting and not by seat number, so empty seats leave
        // no gap: pets in seats 1 and 3 are drawn 30 points apart.
        seat->setPosition(title->getPositionX() + 70 + 30 * static_cast<float>(k), title->getPositionY() + 8);
        seat->setTag(pets[k].second);
        seat->setName("pet" + std::to_string(k));
        seat->addChild(engine::Sprite::create(std::to_string(pets[k].second) + "_fight.png"));
        seat->addChild(engine::Sprite::createWithSpriteFrameName("kfz_weishoutouxiangkuang.png"));
        bg->addChild(seat);
        petsWidth += 1.2f * sizeOf(seat).width;
    }
    // One button spans the pet icons instead of one button per pet; its width is the sum gathered
    // in the loop above. Its tag is the group, which petBtnDown hands on.
    TMButton* petButton =
        TMButton::buttonWithSize(engine::Size(petsWidth, 2 * sizeOf(petStrip).height), getTouchPriority() - 1, this,
                                 engine::selector(&SetSquadLayer::petBtnDown), 0.9f);
    petButton->setAnchorPoint(engine::Vec2(0, 0));
    petButton->setTag(b);
    petButton->setConditionalTouchRect(listView->getRect());
    petStrip->addChild(petButton);

    engine::Sprite* power =
        engine::Sprite::createWithSpriteFrameName(current ? "hz_gongfangtiao2.png" : "hz_gongfangtiao1.png");
    power->setPosition(sizeOf(power).width / 2 - 2, bs.height - sizeOf(title).height - sizeOf(power).height / 2 - 20);
    bg->addChild(power);
    const float ph = sizeOf(power).height / 2;
    engine::LabelTTF* atk = UIFactory::createAtkAndDefWithValue(1, totals.attack);
    atk->setName("attack");
    atk->setPosition(50, ph);
    power->addChild(atk);
    engine::LabelTTF* def = UIFactory::createAtkAndDefWithValue(2, totals.defense);
    def->setName("defence");
    def->setPosition(120, ph);
    power->addChild(def);
    engine::Sprite* onSlot = engine::Sprite::create("shangzhenIcon.png");
    onSlot->setPosition(160, ph);
    power->addChild(onSlot);
    // Filled slots over the slots the player's level allows, for example "3/6".
    const std::string count = std::to_string(totals.heroes) + "/" + std::to_string(heroSlotsOfLevel());
    engine::LabelTTF* filled = BoFont::createStroke(count.c_str(), kFont, 12, kWhite, 1, kBrown);
    filled->setName("filled");
    filled->setAnchorPoint(engine::Vec2(0, 0.5f));
    filled->setPosition(180, ph);
    power->addChild(filled);

    // A group 4 or 5 with a hero has been opened: its flag goes, as the head strip's does.
    if ((b == 4 || b == 5) && totals.heroes > 0) record()->squadOpenFlags[b - 4] = false;

    // One of three buttons is chosen: open, switch or locked. The open flag was cleared just above
    // if the squad has a hero, so such a squad goes straight to the switch button. Groups 4 and 5
    // use flags 0 and 1, hence b - 4.
    TMButton* button = nullptr;
    const bool unlocked = record()->isSquadUnlocked(i);
    if (unlocked && (b == 4 || b == 5) && record()->squadOpenFlags[b - 4]) {
        button = TMButton::buttonWithSpriteFrameName("hz_anniu6.png", getTouchPriority() - 1, this,
                                                     engine::selector(&SetSquadLayer::_openSquad), 0.9f);
        button->setTag(b);
        button->setName("open");
        button->runAction(UIFactory::createHeartBeatAnimationAction());
    } else if (unlocked) {
        button = TMButton::buttonWithSpriteFrameName("hz_anniu3.png", getTouchPriority() - 1, this,
                                                     engine::selector(&SetSquadLayer::_onChangeSquad), 0.9f);
        // The offset of 100 marks a switch button: _onChangeSquad subtracts it again, and
        // onChangeSquadSuccess finds the button by 100 + group. The other two buttons carry a
        // plain group or squad index.
        button->setTag(100 + b);
        button->setName("switch");
        if (b == 1) button->setTutorialTag(kSquadOneSwitchTutorialTag);
        if (current) {
            // The current squad cannot be switched to, so its button is greyed and does not pulse.
            button->setGrayScale(true, true);
            button->setTouchEnabled(false);
        } else {
            button->runAction(UIFactory::createHeartBeatAnimationAction());
        }
    } else {
        button = TMButton::buttonWithSpriteFrameName("hz_anniu6.png", getTouchPriority() - 1, this,
                                                     engine::selector(&SetSquadLayer::_onSecondSquadLocked), 0.9f);
        // Holds the squad index and not the group, because the level thresholds are ordered by
        // index. The button is greyed but not disabled here, as its tap tells the level needed.
        button->setTag(i);
        button->setName("locked");
        button->setGrayScale(true, true);
    }
    button->setPosition(sizeOf(power).width + sizeOf(button).width / 2 + 2, power->getPositionY());
    button->setConditionalTouchRect(listView->getRect());
    bg->addChild(button);
    return bg;
}

void SetSquadLayer::_onChangeSquad(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    // Tag 105 gives group 5. The group is remembered because onChangeSquadSuccess ignores its
    // argument and has no other way to know which squad was asked for.
    pendingGroup = b->getTag() - 100;
    KTServerProtocol::sendProtocol_changeSquad(pendingGroup);
}

void SetSquadLayer::onChangeSquadSuccess(engine::Object*) {
    // On another tab squadCells is empty and this does nothing. A cell with an open or locked
    // button has no child with the switch tag, so it is skipped.
    for (size_t i = 0; i < squadCells.size(); ++i) {
        const int group = groupOfSquad(static_cast<int>(i));
        auto* button = dynamic_cast<TMButton*>(squadCells[i]->getChildByTag(100 + group));
        if (!button) continue;
        // Stopping the pulse may leave the button at a size between beats, so the scale is put
        // back to 1. It also keeps a button that was already pulsing from running two animations
        // at once when one is started below.
        button->stopAllActions();
        button->setScale(1);
        if (group == pendingGroup) {
            button->setGrayScale(true, true);
            button->setTouchEnabled(false);
        } else {
            button->setGrayScale(false, true);
            button->setTouchEnabled(true);
            button->runAction(UIFactory::createHeartBeatAnimationAction());
        }
    }
}

void SetSquadLayer::_openSquad(engine::Object* sender) {
    if (auto* b = dynamic_cast<engine::Node*>(sender)) KTServerProtocol::sendProtocol_he(b->getTag());
}

void SetSquadLayer::_onSecondSquadLocked(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    // The tag is a squad index, so index 1 reads threshold 0 and index 3 reads threshold 2, the
    // same pairing roomCount uses.
    const std::string text =
        TMSafeFormat(KTStatic::shared()->getTipByID(kTipSquadLocked), {secondCardsLevel(b->getTag() - 1)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

void SetSquadLayer::petBtnDown(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    PsychicsLayer* pets = PsychicsLayer::instance();
    // The shared pets layer is set up for slot 0 and the tapped squad's group before it is added
    // to the hub. Without a hub it is prepared but not shown.
    GameLayer::instance()->set_cover_psychicsSlotId(0);
    pets->initPsychicsLayer(0, b->getTag());
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(pets);
}

// ---- love-room tab -------------------------------------------------------------------------

void SetSquadLayer::updataLoveRoomCellsHero(engine::Object*) {
    // The record's room data is prepared before the icons are set from it. Unlike redrawTab this
    // touches just the hero icons, and with another tab open the loop has no cells to visit.
    record()->initLoveRoomJson();
    for (size_t i = 0; i < roomCells.size(); ++i) roomCells[i]->setHeroIcon(static_cast<int>(i));
}

void SetSquadLayer::updateLoveRoomTab(engine::Object*) {
    // Drops the message if the rooms are not on show, since roomCells is then empty, or if the
    // index lies outside the drawn rooms. This also guards the indexing below.
    if (unlockingRoom < 0 || unlockingRoom >= static_cast<int>(roomCells.size())) return;
    LoveRoomCell* cell = roomCells[static_cast<size_t>(unlockingRoom)].get();
    cell->unLockLoveRoomSuccess();
    // The states are an array with one inner array of unlocked positions per room. Missing rooms
    // are padded with empty arrays first: with one entry and unlockingRoom 2, two are appended, so
    // that index 2 exists before the position is added to it.
    Json::Value& states = record()->loveRoomUnlockStates;
    if (!states.isArray()) states = Json::Value(Json::arrayValue);
    while (static_cast<int>(states.size()) <= unlockingRoom) states.append(Json::Value(Json::arrayValue));
    states[unlockingRoom].append(unlockingPosition);
    // Called after the position has been written to the record, so the cell is set up against the
    // new state; the heart count is then read again from the record.
    cell->setIndex(unlockingRoom, this);
    setDataNum();
}
