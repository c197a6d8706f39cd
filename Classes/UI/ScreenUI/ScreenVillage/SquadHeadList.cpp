/*
 * Draws a horizontal strip of squad slots, each showing a hero's head, an empty place or a lock,
 * and handles taps and drags over it. The strip builds its cells once from the player's slot
 * count; the cells read the current squad's cards from ReturnBaseData's squadTable, so
 * initSquadJson runs before cells are drawn or refreshed. Style 0 leads to the squad screen when
 * tapped, while style 1 keeps a frame on the selected slot and has the formation button. The
 * selected slot lives in GameLayer, which lets it outlast a strip.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

int heroSlotCount() {
    // Row level - 1 of the level table; a level below 1 has no row.
    const int level = ReturnBaseData::instance()->getLevel();
    if (level < 1) return 0;
    return kt::json::intAt(KTStatic::shared()->getLevelJson(level - 1), "heroSlots");
}

// The level that opens each of the first `count` slots (-1: none), in one pass over the level
// table: asked slot by slot, the table is read from its start once a slot.
std::vector<int> unlockLevels(int count) {
    std::vector<int> levels(static_cast<size_t>(std::max(count, 0)), -1);
    const KTStatic* data = KTStatic::shared();
    const int n = kt::json::size(data->table(KTTable::User));
    size_t next = 0;
    // One row may open several slots, so the inner loop can fill more than one entry. If level 1
    // has 2 slots and level 5 has 3, the result for three slots is 1, 1, 5. The scan stops once
    // each asked slot has its level.
    for (int m = 1; m <= n && next < levels.size(); ++m) {
        const int open = kt::json::intAt(data->getLevelJson(m - 1), "heroSlots");
        while (next < levels.size() && open > static_cast<int>(next)) levels[next++] = m;
    }
    return levels;
}

// Squads 0 and 1 use rows 0 and 1, and squads 2 to 5 use rows 0 to 3. Squads 0 and 2 therefore
// share a row, as do 1 and 3; the "card_pos" key with the squad's number tells them apart.
int squadRow() {
    const int squad = ReturnBaseData::instance()->getCurrentSquad();
    return squad < 2 ? squad : squad - 2;
}

// The central 80% of the cell's background, in world space.
bool hits(const SquadHeadCell* cell, const engine::Vec2& world) {
    // For a background 100 wide, a point hits up to 40 from the centre. The outer tenth on each
    // side belongs to no cell, so a touch on the border between neighbours selects neither.
    const engine::Sprite* bg = cell->getBackground();
    const engine::Size s = bg->getContentSize();
    const engine::Vec2 centre = bg->getParent()->convertToWorldSpace(bg->getPosition());
    return std::fabs(world.x - centre.x) <= 0.4f * s.width && std::fabs(world.y - centre.y) <= 0.4f * s.height;
}

}  // namespace

// ---- cell -------------------------------------------------------------------------------------

BoFlash* SquadHeadCell::addMarkGlow(engine::Node* parent, int heroIndex, const engine::Vec2& at, float scale) {
    // Heroes with a "mark" of 1 or less get no glow, and an index below 1 is refused before the
    // hero table is read. Callers must accept a null result, which also comes when the flash can't
    // be created.
    if (heroIndex < 1 || kt::json::intAt(KTStatic::shared()->getHeroJson(heroIndex), "mark") <= 1) return nullptr;
    BoFlash* flash = BoFlash::create("flash_gold_small");
    if (!flash) return nullptr;
    flash->setPosition(at);
    flash->setName("flash");
    flash->playTo("play");
    flash->setScale(scale);
    parent->addChild(flash, 10);
    return flash;
}

// The unlock level is stored with its slot before drawing, so that the first draw uses the value
// from the strip's single table pass and makes no lookup of its own.
void SquadHeadCell::initSquadHeadCell(int style, int slot, int unlockLevel) {
    engine::Layer::init();
    unlockSlot_ = slot;
    unlockLevel_ = unlockLevel;
    updateSquadHeadCell(style, slot);
}

// Rebuilds the whole cell. Everything drawn hangs under content_, so removing that one layer
// clears the old picture, and background_ and frame_ are set anew in the same pass. Pointers to
// them taken earlier are stale after this call. frame_ must be non-null at the end for both
// styles, since the strip uses it without a test.
void SquadHeadCell::updateSquadHeadCell(int style, int slot) {
    slot_ = slot;
    if (content_) content_->removeFromParentAndCleanup(true);
    content_ = engine::Layer::create();
    addChild(content_);
    const int slots = heroSlotCount();
    background_ = engine::Sprite::createWithName("squadHeadBg_" + std::to_string(style) + ".png");
    const engine::Size bs = background_->getContentSize();
    // Laid with its corner at (0, 0); anchored at its centre, which the hit tests use.
    background_->setPosition(bs.width / 2, bs.height / 2);
    content_->addChild(background_);
    const engine::Vec2 mid = background_->getPosition();
    setContentSize(bs);

    engine::Sprite* empty = nullptr;
    engine::Sprite* unlockRect = nullptr;
    frame_ = nullptr;
    if (style == 1) {
        empty = engine::Sprite::createWithName("emptyHead.png");
        empty->setPosition(mid);
        if (slot == 1) empty->setTutorialTag(100009);
        content_->addChild(empty);
        frame_ = engine::Sprite::createWithName("squadRectNormal.png");
        frame_->setPosition(mid);
        frame_->setScale(0.8f);
        // The frame starts hidden after each rebuild; whoever redraws the selected cell has to
        // show it again.
        frame_->setVisible(false);
        content_->addChild(frame_, 1);
        unlockRect = engine::Sprite::createWithName("squadUnlockRect.png");
        unlockRect->setPosition(mid);
        content_->addChild(unlockRect);
    }

    auto* lock = engine::Sprite::createWithName("squadLockIcon.png");
    lock->setScale(0.9f);
    lock->setPosition(mid.x, mid.y + 5);
    content_->addChild(lock);
    // The stored level holds for one slot only. It is looked up again when the cell is drawn for
    // another slot or was never given a level.
    if (unlockSlot_ != slot || unlockLevel_ == kUnknownLevel) {
        unlockSlot_ = slot;
        unlockLevel_ = KTStatic::shared()->getSlotUnlockLevel(slot);
    }
    auto* level = engine::LabelBMFont::create(("Lv:" + std::to_string(unlockLevel_)).c_str(), "buld_huangsezi.fnt");
    level->setScale(0.8f);
    level->setPosition(mid.x, mid.y - 18);
    level->setName("unlockLevel");
    content_->addChild(level);
    // Slots count from 0: with 3 open slots, 0 to 2 are open and 3 is locked. The lock and its
    // level are created in either case and just hidden for an open slot.
    locked_ = slot >= slots;
    if (!locked_) {
        lock->setVisible(false);
        level->setVisible(false);
        if (style == 0) {
            auto* hint = engine::Sprite::createWithName("icon_shangzhen_hint.png");
            hint->setPosition(lock->getPosition());
            hint->runAction(UIFactory::createHeartBeatAnimationAction());
            content_->addChild(hint);
        }
    }

    ReturnBaseData* record = ReturnBaseData::instance();
    const int squad = record->getCurrentSquad();
    const Json::Value& card = kt::json::element(kt::json::element(record->squadTable, squadRow()), slot);
    // What is drawn now is recorded here, and refreshSquadHeadCell compares against it to decide
    // on a rebuild.
    shownCard_ = card;
    shownSlots_ = slots;
    shownSquad_ = squad;
    // Positions in the card count from 1. For slot 2 of squad 3, the card is entry 2 of row 1 and
    // its "card_pos3" must be 3. Another value means that the card does not stand here in this
    // squad, and the slot is drawn empty. The second test keeps heroes out of locked slots.
    const int pos = kt::json::intAt(card, ("card_pos" + std::to_string(squad)).c_str());
    if (pos == slot + 1 && pos <= slots) {
        drawHero(style, card, empty, unlockRect);
        if (style == 1) return;
    }
    if (style == 1) return;
    // Style 0 gets its frame here, after the hero, while style 1 made its own above and has
    // already returned.
    frame_ = engine::Sprite::createWithName("squadRectChoice_0.png");
    frame_->setPosition(mid);
    frame_->setVisible(false);
    content_->addChild(frame_, 1);
}

// The cheap form of the update: it rebuilds just when the slot, the number of open slots, the
// squad or the card differs from what was drawn. An unchanged cell keeps its nodes, and with them
// a running glow and a visible frame.
void SquadHeadCell::refreshSquadHeadCell(int style, int slot) {
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& card = kt::json::element(kt::json::element(record->squadTable, squadRow()), slot);
    if (slot != slot_ || heroSlotCount() != shownSlots_ || record->getCurrentSquad() != shownSquad_ ||
        !(card == shownCard_)) {
        updateSquadHeadCell(style, slot);
    }
}

void SquadHeadCell::drawHero(int style, const Json::Value& card, engine::Node* empty, engine::Node* unlockRect) {
    const engine::Vec2 mid = background_->getPosition();
    const int index = kt::json::intAt(card, "card_index");
    const Json::Value& hero = KTStatic::shared()->getHeroJson(index);
    // "pid" is a decimal text in the hero table; 0 or absent: the card's own picture.
    const int pid = kt::json::textToInt(kt::json::member(hero, "pid"));
    // In style 1 the hero replaces the slot's background and empty picture. The background is
    // hidden and not removed, because the hit tests still measure by it.
    if (style == 1) {
        background_->setVisible(false);
        if (empty) empty->setVisible(false);
        if (unlockRect) unlockRect->setVisible(false);
    }
    auto* rim = engine::Sprite::createWithName("squadHeadBg.png");
    rim->setPosition(mid);
    content_->addChild(rim);
    auto* head = engine::Sprite::createWithName(std::to_string(pid != 0 ? pid : index) + "_small.png");
    head->setPosition(mid);
    head->setName("head");
    content_->addChild(head);
    // The glow keeps its proportion to the head: style 0 shrinks the head to 0.7 and uses glow
    // scale 1, so the full-size head of style 1 needs 1 / 0.7, about 1.4285715.
    addMarkGlow(content_, index, rim->getPosition(), style == 1 ? 1.4285715f : 1.f);
    const engine::Size hs = head->getContentSize();
    // The small style ends here, with a ring chosen by the hero's star count and no level or star
    // row. The ring is a child of the head, so it shrinks with it and is placed in the head's
    // unscaled coordinates.
    if (style == 0) {
        head->setScale(0.7f);
        auto* ring =
            engine::Sprite::createWithName("squadRect_" + std::to_string(kt::json::intAt(hero, "star")) + ".png");
        ring->setPosition(hs.width / 2, hs.height / 2);
        head->addChild(ring);
        return;
    }
    rim->setVisible(false);
    ReturnBaseData* record = ReturnBaseData::instance();
    // Drawing a hero in style 1 while squad 4 or 5 is current clears that squad's fresh flag;
    // style 0 returned above and leaves it alone.
    if (record->getCurrentSquad() == 4) record->squadCell4Fresh = false;
    if (record->getCurrentSquad() == 5) record->squadCell5Fresh = false;
    auto* ring = engine::Sprite::createWithName("squadRectNormal_1.png");
    ring->setPosition(hs.width / 2, hs.height / 2);
    head->addChild(ring);
    const engine::Size rs = ring->getContentSize();
    engine::LabelTTF* cardLevel =
        BoFont::createStroke(std::to_string(kt::json::intAt(card, "card_level")).c_str(), "FZYHJW.ttf", 10,
                             engine::Color3B::white(), 1, engine::Color3B::black());
    cardLevel->setName("cardLevel");
    cardLevel->setPosition(ring->getPositionX() + 0.31f * rs.width, ring->getPositionY() + 0.31f * rs.height);
    head->addChild(cardLevel, 1);
    // Index 0 stands for no hero, so stars and badge are skipped.
    if (index == 0) return;
    // The stars in a row centred under the head, the star step's badge above the last.
    const int stars = std::clamp(kt::json::intAt(hero, "star"), 0, 10);
    engine::Vec2 last = mid;
    for (int i = 0; i < stars; ++i) {
        auto* star = engine::Sprite::createWithName("squadHeadStar.png");
        const float sw = star->getContentSize().width;
        // The offsets are symmetric about the middle. For stars 20 wide, three stand at -20, 0 and
        // 20, and four at -30, -10, 10 and 30.
        last = engine::Vec2(mid.x + (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * sw,
                            mid.y - hs.height / 2);
        star->setPosition(last);
        star->setName("star");
        content_->addChild(star);
    }
    // With no stars drawn, last is still the cell's centre, so the badge appears 10 above that
    // point.
    const int step = kt::json::intAt(hero, "starStep");
    if (step >= 1) {
        auto* badge = engine::Sprite::createWithName("kp_" + std::to_string(step) + ".png");
        badge->setPosition(last.x, last.y + 10);
        content_->addChild(badge, 1);
    }
}

// ---- strip ------------------------------------------------------------------------------------

SquadHeadList::~SquadHeadList() = default;

// Call this once per strip: it appends to cells_ and adds its nodes without clearing earlier ones.
// The squad data is prepared first because the cells read it while they are being made.
void SquadHeadList::initSquadHeadList(int style, const engine::Vec2& position) {
    ReturnBaseData::instance()->initSquadJson();
    style_ = style;
    heroSlots_ = heroSlotCount();
    // One cell more than the open slots is made, to show the next locked slot and its level,
    // unless that would exceed kMaxCells. With 5 open slots and room left there are 6 cells, the
    // last one locked.
    const int count = heroSlots_ + 1 <= SquadHeadCell::kMaxCells ? heroSlots_ + 1 : heroSlots_;
    const float W = GameLayer::instance()->winSize.width;

    background_ = engine::Sprite::createWithName("squadBg_" + std::to_string(style) + ".png");
    background_->setPosition(position);
    addChild(background_);
    auto* left = engine::Sprite::createWithName("squadBgMark_" + std::to_string(style) + ".png");
    auto* right = engine::Sprite::createWithName("squadBgMark_" + std::to_string(style) + ".png");
    const engine::Size ps = left->getContentSize();
    left->setPosition(ps.width / 2, position.y + 0.03f * ps.height);
    right->setPosition(W - ps.width / 2, position.y + 0.03f * ps.height);
    addChild(left);
    addChild(right);
    // Style 0 leaves room for a mark on both sides; style 1 hides the right one and runs to the
    // window's edge. For a window 640 wide and marks 50 wide, the view spans 50 to 590 or 50 to
    // 640.
    float viewEnd = W - ps.width;
    if (style == 0) {
        left->addChild(engine::Sprite::createWithName("squadBgFont1.png"));
        right->addChild(engine::Sprite::createWithName("squadBgFont2.png"));
    } else {
        right->setVisible(false);
        auto* formation = engine::MenuItemImage::create("setFormationButt.png", "setFormationButt.png", this,
                                                        engine::selector(&SquadHeadList::setFormationButtDown));
        formation->setTutorialTag(200011);
        formation->setPosition(left->getPositionX() + ps.width / 2 + 0.55f * formation->getContentSize().width,
                               left->getPositionY());
        auto* menu = engine::Menu::createWithArray({formation});
        menu->setPosition(0, 0);
        menu->setTouchPriority(0);
        addChild(menu, 1);
        viewEnd = W;
    }

    cellWidth_ = engine::Sprite::sizeOfName("squadHeadBg_" + std::to_string(style) + ".png").width;
    const float viewX = ps.width;
    scroll_ = MyScrollView::create(engine::Size(std::max(0.f, viewEnd - viewX), ps.height), nullptr);
    scroll_->scrollAxis = MyScrollView::kAxisHorizontal;
    scroll_->setPosition(viewX, left->getPositionY() - ps.height / 2);
    scroll_->itemExtent = cellWidth_;
    scroll_->itemTotal = count;
    scroll_->dragOutside = true;
    scroll_->noSnap = true;
    // The sign depends on whether the cells overflow the view: seven cells of 90 make 630, which
    // is more than a view of 540 and gives -1, while five make 450 and give 1.
    scroll_->layoutSign = cellWidth_ * static_cast<float>(count) > scroll_->getViewSize().width ? -1 : 1;
    scroll_->setIsSwallowTouch(false);
    addChild(scroll_);

    const std::vector<int> unlock = unlockLevels(count);
    // Cells are appended in slot order, so the index in cells_ equals the slot number;
    // refreshCurrentSelectedCell relies on that.
    for (int slot = 0; slot < count; ++slot) {
        engine::RefPtr<SquadHeadCell> cell = engine::adopt(new SquadHeadCell());
        cell->initSquadHeadCell(style, slot, unlock[static_cast<size_t>(slot)]);
        cell->setPosition(static_cast<float>(slot) * cellWidth_, 5);
        scroll_->addChild(cell, 0, slot);
        cells_.push_back(cell);
    }
    // Only style 1 shows the selection from the start. It reads the slot that a tap on another
    // strip may have stored in GameLayer.
    if (style == 1) getCurrHeadRectEffect(GameLayer::instance()->get_currentSelectedKeltoSlot());
}

SquadHeadCell* SquadHeadList::cellAt(const engine::Vec2& world) const {
    for (const auto& cell : cells_) {
        if (hits(cell.get(), world)) return cell.get();
    }
    return nullptr;
}

// Shows the frame on the given slot and hides it on the others, so -1 hides them all. If the
// chosen cell lies outside the visible part, the strip is moved by whole cells to bring it closer.
void SquadHeadList::getCurrHeadRectEffect(int slot) {
    const float W = GameLayer::instance()->winSize.width;
    for (const auto& cell : cells_) {
        const bool shown = cell->getSlot() == slot;
        cell->getFrame()->setVisible(shown);
        // A cell width of 0 would make the division below fail, so the move is skipped then.
        if (!shown || cellWidth_ <= 0) continue;
        const engine::Sprite* frame = cell->getFrame();
        const float x = frame->getParent()->convertToWorldSpace(frame->getPosition()).x;
        int shift = 0;
        if (x > W) {
            // Moves left by as many cells as the centre is past the window's right edge, rounded
            // up to one more. With width 640 and cells of 90, x = 700 gives floor(60 / 90 + 1) = 1
            // and a shift of -90 to 610; x = 760 gives 2 cells and ends at 580.
            shift = -static_cast<int>(cellWidth_ * std::floor((x - W) / cellWidth_ + 1));
        } else if (x < W - scroll_->getViewSize().width) {
            // Past the left limit the strip moves by a single cell, however far out the cell is.
            shift = static_cast<int>(cellWidth_);
        }
        lastShift_ = shift;
        // Straight onto the container: the shift is not clamped to the scroll limits.
        engine::Node* box = scroll_->getContainer();
        box->setPosition(box->getPositionX() + static_cast<float>(shift), box->getPositionY());
    }
}

// Returns true just when a slot was selected. A touch beside the cells, or one answered with the
// unlock notice, returns false.
bool SquadHeadList::checkTouchSquadHead(const engine::Vec2& world) {
    SquadHeadCell* cell = cellAt(world);
    if (!cell) return false;
    const int slot = cell->getSlot();
    const int level = ReturnBaseData::instance()->getLevel();
    if (slot == heroSlots_ && level <= 149) {
        const Json::Value& steps = KTStatic::shared()->getConfigJson("slotlevel");
        const int n = kt::json::size(steps);
        for (int j = 1; j < n; ++j) {
            const int from = kt::json::toInt(kt::json::element(kt::json::element(steps, j - 1), 0));
            const int to = kt::json::toInt(kt::json::element(kt::json::element(steps, j), 0));
            // Finds the step range that holds the player's level and names its upper end. With
            // steps starting at 10, 20 and 30, level 15 falls in 10 to 20 and the notice says 20.
            // A level outside all ranges shows no notice.
            if (level >= from && level < to) {
                const std::string text = TMSafeFormat(KTStatic::shared()->getTipByID(51369), {to});
                MyMessageNotice::openMessageNotice(text.c_str(), 0);
            }
        }
        return false;
    }
    // The slot is stored before the hub is called below, so that the strip of the squad screen
    // finds it when it is built.
    GameLayer::instance()->set_currentSelectedKeltoSlot(slot);
    if (slot == 1) TutorialManager::shared()->currentStateDone();
    getCurrHeadRectEffect(slot);
    if (style_ == 0) {
        // The squad tab replaces the home screen and this strip with it.
        if (ScreenUI* hub = ScreenUI::existing()) hub->squadButtDown();
    }
    // No member may be read after the hub call above, since the strip can be gone by then.
    return true;
}

// Follows a drag: the frame moves to the open slot under the finger, and a non-zero released value
// hides it. The stored selection is not touched. Over a locked cell or a gap, the last frame
// stays.
void SquadHeadList::checkTouchCollideRect(const engine::Vec2& world, int released) {
    if (released != 0) {
        getCurrHeadRectEffect(-1);
        return;
    }
    for (const auto& cell : cells_) {
        if (cell->getSlot() < heroSlots_ && hits(cell.get(), world)) getCurrHeadRectEffect(cell->getSlot());
    }
}

// Runs on the cards-changed message and redraws just the selected cell, without comparing. The
// stored slot can lie outside this strip, hence the range check before indexing.
void SquadHeadList::refreshCurrentSelectedCell(engine::Object*) {
    ReturnBaseData::instance()->initSquadJson();
    const int slot = GameLayer::instance()->get_currentSelectedKeltoSlot();
    if (slot < 0 || slot >= static_cast<int>(cells_.size())) return;
    cells_[slot]->updateSquadHeadCell(style_, slot);
    // The rebuild above made a new, hidden frame.
    cells_[slot]->getFrame()->setVisible(true);
}

bool SquadHeadList::refreshCells() {
    ReturnBaseData::instance()->initSquadJson();
    // A changed slot count needs a different number of cells, which this method does not make. It
    // returns false before touching a cell, and the caller has to build a new strip.
    if (heroSlotCount() != heroSlots_) return false;
    for (const auto& cell : cells_) cell->refreshSquadHeadCell(style_, cell->getSlot());
    // Cells that were rebuilt have lost their visible frame, so style 1 sets the selection again.
    if (style_ == 1) getCurrHeadRectEffect(GameLayer::instance()->get_currentSelectedKeltoSlot());
    return true;
}

void SquadHeadList::setFormationButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(SetSquadLayer::create());
    TutorialManager::shared()->currentStateDone();
}

void SquadHeadList::onEnter() {
    engine::Layer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCardsChanged, this,
                                                 &SquadHeadList::refreshCurrentSelectedCell);
}

void SquadHeadList::onExit() {
    // Undoes the registration made in onEnter, so a strip that is off the screen gets no card
    // messages; refreshCells can bring it up to date later.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCardsChanged, this,
                                                   &SquadHeadList::refreshCurrentSelectedCell);
    engine::Layer::onExit();
}
