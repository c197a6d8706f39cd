// The bag's frame: building, tabs, gathering and grouping, item rows, selection and the
// small buttons, the descriptions, the count field with the keyboard, the messages.
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagCell.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
// The tip shown when the selected gem already has the highest level the gem config allows.
constexpr int kTipGemAtTop = 50431;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

KTStatic* statics() { return KTStatic::shared(); }
const Json::Value& baseJson() {
    // The cast makes this a call on a const object, so the read-only form of the getter is the one
    // used.
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson();
}

// Equipment and hero cards are grouped by static star plus their star step, gems by star.
int groupKey(int kind, const Json::Value& entry) {
    // The step adds to the star, so a card of star 4 with step 1 shares group 5 with a card of
    // star 5 with step 0. Equipment is looked up under kind 4, the same table number the item rows
    // use.
    switch (kind) {
    case 2: return statics()->getCardJsonByInt(2, intAt(entry, "card_index"), "star") + intAt(entry, "starStep");
    case 9: return statics()->getCardJsonByInt(9, intAt(entry, "gem_index"), "star");
    default: return statics()->getCardJsonByInt(4, intAt(entry, "props_index"), "star") + intAt(entry, "starStep");
    }
}

using Group = std::vector<const Json::Value*>;

// The non-empty star groups, highest first; key 0 and below is in no group. Each group is
// in the record's display order, as pointers into the record.
std::vector<Group> groupsOfRecord(int kind, const std::vector<const Json::Value*>& entries) {
    // The reversed order of the map gives highest first without a sort of its own. The pointers
    // stay good only as long as the record's lists are not altered, so the result is for use at
    // once, not for keeping.
    std::map<int, Group, std::greater<int>> buckets;
    for (const Json::Value* e : entries) {
        const int key = groupKey(kind, *e);
        if (key >= 1) buckets[key].push_back(e);
    }
    std::vector<Group> groups;
    groups.reserve(buckets.size());
    for (auto& [key, list] : buckets) {
        // Equipment goes to the sort as kind 1. The order matters beyond looks: sameEntries
        // compares by position, so both draws must sort alike.
        ReturnBaseData::sortByIndex(kind == 0 ? 1 : kind, list);
        groups.push_back(std::move(list));
    }
    return groups;
}

// FNV-1a over a value's type and content, members in order: equal values print alike.
void printInto(uint64_t& h, const void* bytes, size_t n) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    // The product is meant to wrap modulo 2 to the 64th; unsigned arithmetic guarantees that.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

void printInto(uint64_t& h, const Json::Value& v) {
    // The type goes in first, so the number 1 and the text "1" start from different states. A null
    // value is told apart by this byte alone.
    const unsigned char type = static_cast<unsigned char>(v.type());
    printInto(h, &type, 1);
    switch (v.type()) {
    case Json::intValue: {
        const Json::Int64 i = v.isInt64() ? v.asInt64() : 0;
        printInto(h, &i, sizeof i);
        break;
    }
    case Json::uintValue: {
        const Json::UInt64 u = v.isUInt64() ? v.asUInt64() : 0;
        printInto(h, &u, sizeof u);
        break;
    }
    case Json::realValue: {
        const double d = v.isDouble() ? v.asDouble() : 0;
        printInto(h, &d, sizeof d);
        break;
    }
    case Json::booleanValue: {
        const unsigned char b = v.isBool() && v.asBool() ? 1 : 0;
        printInto(h, &b, 1);
        break;
    }
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (v.getString(&begin, &end)) printInto(h, begin, static_cast<size_t>(end - begin));
        // Ends the text, so that "ab" followed by "c" does not print like "a" followed by "bc".
        // The byte 0xff does not occur in valid UTF-8.
        const unsigned char stop = 0xff;
        printInto(h, &stop, 1);
        break;
    }
    case Json::arrayValue:
    case Json::objectValue: {
        // The count marks how far a container reaches, so an empty array inside another still
        // leaves a trace.
        const Json::ArrayIndex n = v.size();
        printInto(h, &n, sizeof n);
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (v.type() == Json::objectValue) {
                const char* end = nullptr;
                // Names are printed as well as values: the same number moved to another member
                // counts as a change.
                const char* name = it.memberName(&end);
                printInto(h, name, static_cast<size_t>(end - name));
                const unsigned char stop = 0xff;
                printInto(h, &stop, 1);
            }
            printInto(h, *it);
        }
        break;
    }
    default: break;
    }
}

uint64_t printOf(const Json::Value& entry) {
    uint64_t h = 14695981039346656037ull;
    printInto(h, entry);
    return h;
}

// What the bag keeps of a drawn group: one number per entry in display order, far smaller than
// copies of the entries.
std::vector<uint64_t> printsOfGroup(const Group& group) {
    std::vector<uint64_t> out;
    out.reserve(group.size());
    for (const Json::Value* e : group) out.push_back(printOf(*e));
    return out;
}

bool sameEntries(const Group& now, const std::vector<uint64_t>& shown) {
    // The sizes are compared first, which also keeps the index below in range for both lists.
    // Entries that merely changed places count as a change, since their faces would stand in other
    // slots.
    if (now.size() != shown.size()) return false;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (printOf(*now[i]) != shown[i]) return false;
    }
    return true;
}

// A face of the player's own entry reads it in the record: one that has just gone still
// names the entry it showed.
int selectedIdOf(const PageOfCard* face, const char* idKey) {
    // 0 stands for no selection. A cell that is given 0 selects the first entry of the first
    // group.
    if (!face) return 0;
    if (face->fromOwnEntry) return face->shownUniqueId;
    return intAt(face->get_cardValue(), idKey);
}

uint64_t listStamp(int kind) {
    // A stamp for the list behind a tab. While it is unchanged, redrawChangedCells can skip
    // reading and comparing the entries altogether.
    return record()->baseDataJson.changeGeneration(kind == 2   ? "cardListJson"
                                                   : kind == 9 ? "gemListJson"
                                                               : "propsListJson");
}

std::vector<const Json::Value*> entriesOf(const char* list) {
    std::vector<const Json::Value*> out;
    const Json::Value& l = kt::json::member(baseJson(), list);
    // A list may be an array or an object; for an object its member values are taken. Any other
    // type gives an empty result, and elements that are not objects are left out.
    if (l.isObject() || l.isArray()) {
        for (const Json::Value& e : l) {
            if (e.isObject()) out.push_back(&e);
        }
    }
    return out;
}

engine::MenuItem* smallButton(const char* picture, BagLayer* bag, engine::SelMenuHandler handler) {
    engine::MenuItem* item = engine::MenuItemImage::create(picture, picture, bag, handler);
    // Hidden from the start: addSmallButts shows the ones that fit the tab.
    item->setVisible(false);
    return item;
}

// Where each small button slides to, by its size.
engine::Vec2 slideTo(engine::MenuItem* item, float x, float y) {
    // The factors count in sizes of the button: 1.4 up for a button 40 high is 56 points.
    const engine::Size s = item->getContentSize();
    return {x * s.width, y * s.height};
}

}  // namespace

BagLayer::BagLayer() = default;

BagLayer::~BagLayer() {
    // A field that outlives the bag would otherwise go on calling a delegate that is gone.
    if (countField) countField->setDelegate(nullptr);
}

BagLayer* BagLayer::open() {
    BagLayer* bag = shared();
    ScreenUI::instance()->addScreenUiChild(bag);
    return bag;
}

const kt::grid::RecordGroups& BagLayer::groupsOf(int kind) const {
    // Any kind other than 2 and 9 means equipment. BagCell chooses its sibling list by the same
    // rule, and the two must agree.
    return kind == 2 ? keltoGroups : kind == 9 ? gemGroups : equipGroups;
}

bool BagLayer::init() {
    if (!KTLayer::init()) return false;
    // Set before any button is made, because the buttons below are built with the value of
    // getTouchPriority.
    setTouchPriority(0);
    isShopOpen = false;
    multipleSellButton = nullptr;
    use("TP/Bag.plist");
    use("TP/CZ.plist");
    use("TP/KaPaiChuShou.plist");
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    _drawCurtain(false);
    _drawDownDescBg();
    skipSmallButtons = false;
    const Frame f = frame();

    engine::Sprite* strip = engine::Sprite::create("MW_leftbg.png");
    strip->setAnchorPoint(engine::Vec2(0, 0));
    strip->setPosition(0, 40);
    addChild(strip);

    const float top = f.notice.y - f.noticeH / 2;
    const struct {
        int attr;
        float x, y;
        engine::Color3B colour;
    } attrs[] = {{3, 0.25f, 20, engine::Color3B::white()},
                 {4, 0.25f, 40, engine::Color3B::white()},
                 {0, 0.5f, 20, engine::Color3B(47, 17, 3)},
                 {1, 0.5f, 40, engine::Color3B(47, 17, 3)}};
    for (const auto& a : attrs) {
        if (KTAttributeControl* c = KTAttributeControl::createWithAttr(a.attr, a.colour)) {
            c->setPosition(a.x * f.w, top - a.y);
            addChild(c, 3);
        }
    }

    shopButton = TMButton::buttonWithSpriteFrameName("bg_shangcheng.png", getTouchPriority(), this,
                                                     engine::selector(&BagLayer::shopBtnClicked), 0.9f);
    shopButton->setPosition(f.w / 7.2f, top - 25);
    addChild(shopButton, 3);
    shopButton->runAction(UIFactory::createHeartBeatAnimationAction());

    scrollView = nullptr;
    // No item has been selected yet. drawItemRows finds no entry with this id and falls back to
    // the first item.
    lastItemId = -1;
    lastEquipId = -1;

    const struct {
        const char* picture;
        int tag;
        TMButton** into;
    } tabs[] = {{"tab_item.png", kTabItems, &itemTabButton},
                {"tab_kelto.png", kTabHeroes, &keltoTabButton},
                {"tab_equip.png", kTabEquipment, &equipTabButton},
                {"bs_baoshianniu.png", kTabGems, &gemTabButton}};
    float y = 0;
    for (const auto& t : tabs) {
        TMButton* b = TMButton::buttonWithSpriteName(t.picture, getTouchPriority(), this,
                                                     engine::selector(&BagLayer::onTabClick), 0.9f);
        b->setScale(0.9f);
        b->setAnchorPoint(engine::Vec2(1, 0.5f));
        b->setTag(t.tag);
        const float bh = b->getContentSize().height;
        // The first button hangs 0.8 of its height below the curtain, the others 0.9 below the one
        // before. With the curtain at 400 and buttons 50 high they stand at 360, 315, 270 and 225.
        y = tabButtons.empty() ? (curtain ? curtain->getPositionY() : f.h) - 0.8f * bh : y - 0.9f * bh;
        b->setPosition(45, y);
        addChild(b, 3);
        tabButtons.push_back(b);
        *t.into = b;
    }
    equipTabButton->setTutorialTag(kEquipTabTutorialTag);

    buildSmallButtons();
    // The bag is usually not on the stage yet, and then this just chooses the tab; the drawing
    // waits for visit.
    onTabClick(itemTabButton);
    return true;
}

void BagLayer::buildSmallButtons() {
    introduceButton = smallButton("equip_introduceButt.png", this, engine::selector(&BagLayer::makeIntroduce));
    sellButton = smallButton("sell_small.png", this, engine::selector(&BagLayer::sellCard));
    decomposeButton = smallButton("spsj_fenjietubiao.png", this, engine::selector(&BagLayer::decomposeCard));
    compositeButton = smallButton("bs_hecheng.png", this, engine::selector(&BagLayer::composite));
    inlayButton = smallButton("bs_xiangqian.png", this, engine::selector(&BagLayer::inset));
    equipDecomposeButton = smallButton("equip_fenjie.png", this, engine::selector(&BagLayer::equipDecompostion));
    // Held by a reference of its own, because the menu moves between the bag and the faces and is
    // without a parent for a moment each time.
    smallButtonMenu = engine::RefPtr<engine::Menu>(engine::Menu::create(
        {introduceButton, sellButton, decomposeButton, compositeButton, inlayButton, equipDecomposeButton}));
    smallButtonMenu->setTouchPriority(0);
    // Touches stay off while the menu rests on the bag; addSmallButts turns them on once it hangs
    // on a face.
    smallButtonMenu->setTouchEnabled(false);
    addChild(smallButtonMenu, 2);
}

void BagLayer::onEnter() {
    // Entering marks the tab as owed again and drops the selection. The bag hears no messages
    // while it is off the stage, so the list it drew earlier cannot be taken as current.
    KTLayer::onEnter();
    registerMessages();
    // Drawn on the bag's first frame shown: an opener that picks a tab right after the push
    // draws that tab alone.
    chooseTab(currentTab);
}

void BagLayer::onExit() {
    unregisterMessages();
    // The keyboard must not stay attached to a field of a screen that has left the stage.
    // Detaching also runs the count check of onTextFieldDetachWithIME.
    if (countField && isInputting) countField->detachWithIME();
    KTLayer::onExit();
}

// ---- tabs ---------------------------------------------------------------------------------

void BagLayer::showKtTab() { onTabClick(keltoTabButton); }
void BagLayer::showGemTab() { onTabClick(gemTabButton); }
void BagLayer::showEquipTab() { onTabClick(equipTabButton); }

void BagLayer::onTabClick(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    // A tap on the open tab does nothing, except on the item tab, which is drawn again. Before the
    // first draw there is no list, so a choice always goes through.
    if (tag == currentTab && tag != kTabItems && scrollView) return;
    removeSmallButts();
    _openTab(tag);
}

void BagLayer::refreshUI(engine::Object*) {
    // Several changes in one frame lead to a single redraw: the first sets the flag and schedules
    // it, the rest return here.
    if (redrawAsked_) return;
    redrawAsked_ = true;
    scheduleOnce(engine::selector(&BagLayer::redrawPending), 0);
}

void BagLayer::redrawPending(float) {
    // A full draw in the meantime has cleared the flag, and an owed tab will be drawn whole by
    // visit. In both cases nothing is left to do here.
    if (!redrawAsked_ || tabOwed_) return;
    const bool inPlace = currentTab == kTabItems ? redrawChangedRows()
                                                 : redrawChangedCells(currentTab == kTabHeroes ? 2
                                                                      : currentTab == kTabGems ? 9
                                                                                               : 0);
    if (!inPlace) {
        // The full way: it drops the selection and builds the list anew. _drawTab clears the flag,
        // so it is not cleared here.
        _openTab(currentTab);
        return;
    }
    redrawAsked_ = false;
    ++drawCount;
}

// The item rows whose entries changed are made again where they stand; false when items
// came or went.
bool BagLayer::redrawChangedRows() {
    if (!scrollView) return false;
    const std::vector<const Json::Value*> items = shownItemsOfRecord();
    // Rows can be replaced one by one only while every item keeps its place. The row count rounds
    // up: 7 items need 3 rows.
    if (items.size() != shownItems_.size() || itemRows.size() != (items.size() + 2) / 3) return false;
    // Read before any row is touched, because dropSelection below forgets the face.
    const int selectedId = selectedCard ? intAt(selectedCard->get_cardValue(), "props_id") : 0;
    const engine::Rect viewRect = scrollView->worldBoundingBox();
    TMTouchableSpriteSimple* toTouch = nullptr;
    // A face shows the count owned of its index: every face of an index that changed is
    // made again.
    std::vector<int> changedIndices;
    for (size_t i = 0; i < items.size(); ++i) {
        if (*items[i] == shownItems_[i]) continue;
        // Both the old and the new index count: if a place changes from item A to item B, other
        // faces of A and of B may show a different number as well.
        changedIndices.push_back(intAt(*items[i], "props_index"));
        changedIndices.push_back(intAt(shownItems_[i], "props_index"));
    }
    auto touched = [&](const Json::Value& item) {
        return std::find(changedIndices.begin(), changedIndices.end(), intAt(item, "props_index")) !=
               changedIndices.end();
    };
    for (size_t r = 0; r < itemRows.size(); ++r) {
        bool changed = false;
        // A row is made again when an item in it changed or shares its index with a changed one.
        for (size_t i = 3 * r; i < 3 * r + 3 && i < items.size(); ++i)
            changed = changed || *items[i] != shownItems_[i] || touched(*items[i]);
        if (!changed) continue;
        bool holdsSelected = false;
        for (size_t i = 3 * r; i < 3 * r + 3 && i < items.size(); ++i)
            holdsSelected = holdsSelected || intAt(shownItems_[i], "props_id") == selectedId;
        // The selected face goes away with its row, so the selection is let go first and made
        // again at the end.
        if (holdsSelected) dropSelection();
        // The remembered copies must match what is on screen, or the next comparison would be made
        // against an older state.
        for (size_t i = 3 * r; i < 3 * r + 3 && i < items.size(); ++i) shownItems_[i] = *items[i];
        TMTouchableSpriteSimple* touch = nullptr;
        // With holdsSelected false, row 0 still offers its first face as the one to touch. That is
        // why the area is taken over below only for a row that held the selection.
        engine::Node* row = makeItemRow(items, static_cast<int>(r), itemViewHeight_, viewRect, holdsSelected, touch);
        itemRows[r]->removeFromParentAndCleanup(true);
        scrollView->addChild(row, 0, 0);
        itemRows[r] = row;
        // makeItemRow has filled the row, so buildOwedFaces must not build it a second time.
        if (r < rowsOwed_.size()) rowsOwed_[r] = false;
        if (holdsSelected) toTouch = touch;
    }
    // Touched after the loop, when all rows are in place. This also rebuilds the description with
    // the new count.
    if (toTouch) itemTouched(toTouch);
    return true;
}

// The star-group cells whose entries changed are made again where they stand; false when
// groups came or went or a changed group's cell would stand taller or shorter.
bool BagLayer::redrawChangedCells(int kind) {
    std::vector<BagCell*>& cells = kind == 2 ? keltoCells : kind == 9 ? gemCells : equipCells;
    kt::grid::RecordGroups& drawn = kind == 2 ? keltoGroups : kind == 9 ? gemGroups : equipGroups;
    Prints& shown = printsOf(kind);
    if (!scrollView) return false;
    const uint64_t stamp = listStamp(kind);
    // The list has not changed since it was drawn, so there is nothing to compare and the cells
    // can stay.
    if (stamp == stampOf(kind) && cells.size() == shown.size() && drawn.size() == shown.size()) return true;
    // Compared where they stand in the record; only a changed group is copied.
    const std::vector<Group> fresh = groupsOfRecord(kind, kind == 2   ? entriesOf("cardListJson")
                                                          : kind == 9 ? entriesOf("gemListJson")
                                                                      : record()->getEquipCardData());
    // With a group more or less, every cell after it would have to move. Nothing has been altered
    // up to here, so the caller can still draw the whole tab.
    if (fresh.size() != shown.size() || cells.size() != shown.size() || drawn.size() != shown.size()) return false;
    // A cell's height: one row, two rows, or two rows and the page bars.
    auto height = [](size_t n) { return n > BagCell::kPerPage ? 2 : n > 3 ? 1 : 0; };
    std::vector<size_t> changed;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (sameEntries(fresh[i], shown[i])) continue;
        // Going from 3 to 4 entries adds a row and from 6 to 7 the page bars; the cells below
        // would then stand in the wrong place. Going from 4 to 5 keeps the height.
        if (height(fresh[i].size()) != height(shown[i].size())) return false;
        changed.push_back(i);
    }
    const char* idKey = kind == 2 ? "card_id" : kind == 9 ? "gem_id" : "props_id";
    const float width = frame().w - 50;
    // The last cell built sets the view's extent; the heights are those of before.
    const float extent = scrollView->itemExtent;
    const int total = scrollView->itemTotal;
    // The entry selected before is selected again in whichever new cell holds it.
    const int selectId = selectedIdOf(selectedCard.get(), idKey);
    // Done before any cell is built, because initBagCell reads its group from this table. The
    // table is assigned in place, so the pointers held by unchanged cells stay valid.
    if (!changed.empty()) {
        // The groups are made anew from the record as it is now: the unchanged ones hold
        // the same entries as before.
        kt::grid::RecordGroups now(kind, idKey);
        for (const Group& g : fresh) now.add(g);
        drawn = std::move(now);
    }
    for (size_t i : changed) {
        BagCell* old = cells[i];
        bool holdsSelected = false;
        for (engine::Node* f : old->faces) holdsSelected = holdsSelected || f == selectedCard.get();
        if (holdsSelected) {
            // The menu may hang on a face of this cell and must come back to the bag before the
            // cell is removed. With the selection dropped as well, selecting the entry again does
            // not slide the buttons out.
            removeSmallButts();
            dropSelection();
        }
        shown[i] = printsOfGroup(fresh[i]);
        engine::RefPtr<BagCell> cell = engine::adopt(new BagCell());
        // Faces are built at once here, wherever the cell stands. During this call the list still
        // holds the old cell at place i, so that one must stay alive until the new cell is ready.
        if (!cell->initBagCell(static_cast<int>(i), this, width, kind, selectId)) return false;
        old->removeFromParentAndCleanup(true);
        scrollView->addChild(cell, 0, 0);
        cells[i] = cell.get();
        // cells holds plain pointers; this list owns. Replacing the reference lets go of the old
        // cell and keeps the new one.
        for (auto& owned : ownedCells_) {
            if (owned.get() == old) owned = cell;
        }
    }
    // Each cell built above wrote the height down to its own group into the view, which is too
    // short for any group but the last.
    scrollView->itemExtent = extent;
    scrollView->itemTotal = total;
    // Stored last: a return of false on the way leaves the old stamp, and the full draw that
    // follows sets its own.
    stampOf(kind) = stamp;
    return true;
}

std::vector<const Json::Value*> BagLayer::shownItemsOfRecord() const {
    // Before that tutorial step the item tab is drawn empty, whatever the record holds.
    if (TutorialManager::shared()->getTutState() < kTutorialStepItemsShown) return {};
    return record()->getItemCardData();
}

void BagLayer::_openTab(int tag) {
    chooseTab(tag);
    // Off the stage nothing of it is seen yet: the bag draws it once shown.
    if (isRunning()) _drawTab(tag);
}

void BagLayer::chooseTab(int tag) {
    currentTab = tag;
    // A tab that has been chosen starts without a selection, unlike a redraw through _drawTab
    // alone, which selects the same entry again.
    selectedCard = nullptr;
    useButton = nullptr;
    tabOwed_ = true;
    updateTabStatus();
    // Choosing the equipment tab counts for the tutorial even when the tab is drawn later.
    if (tag == kTabEquipment) TutorialManager::shared()->currentStateDone();
}

void BagLayer::updateTabStatus() {
    for (TMButton* b : tabButtons) {
        b->setColor(b->getTag() == currentTab ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    }
}

void BagLayer::_drawTab(int tag) {
    // A tab's faces ask for the same few picture files over and over.
    const PageOfCard::SharedPictures pictures;
    // This draw answers all requests that were waiting, so the flags are cleared together. One
    // left set would cause a second draw.
    redrawAsked_ = false;
    drawOwed_ = false;
    saleOwed_ = false;
    tabOwed_ = false;
    ++drawCount;
    // The faces go: the small buttons on one come back to the bag first.
    removeSmallButts();
    // The old list leaves the stage now.
    if (scrollView) {
        // The list gets a reference of its own before it is taken off the stage. selectedCard is
        // left alone: the grouped tabs still need the id of the old face to select its entry
        // again.
        retire(engine::RefPtr<MyScrollView>(scrollView));
        scrollView->removeFromParentAndCleanup(true);
    }
    scrollView = nullptr;
    // The labels, the count field and the use and batch decompose buttons are children of this
    // panel. The pointers below are reset because their nodes are gone now.
    if (downDescBg) downDescBg->removeAllChildrenWithCleanup(true);
    countField = nullptr;
    countBox = nullptr;
    descName = nullptr;
    descText = nullptr;
    useButton = nullptr;
    batchDecomposeButton = nullptr;
    // This button is a child of the bag itself, so clearing the panel does not remove it.
    if (multipleSellButton) multipleSellButton->removeFromParentAndCleanup(true);
    multipleSellButton = nullptr;
    // These lists point into the view just removed. They are emptied before the new draw, since
    // cells place themselves by the list of their kind.
    itemRows.clear();
    rowsOwed_.clear();
    keltoCells.clear();
    equipCells.clear();
    gemCells.clear();
    ownedCells_.clear();

    const Frame f = frame();
    const float viewHeight = f.h - 186;
    scrollView = MyScrollView::create();
    scrollView->setContentOffSize(engine::Size(f.w - 50, viewHeight));
    const float panelTop = downDescBg ? downDescBg->getPositionY() + downDescBg->getContentSize().height / 2 : 0;
    // The list begins at the upper edge of the description panel.
    scrollView->setPosition(45, panelTop);
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->setIsSwallowTouch(false);
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    // The starting value. The item rows keep it; in a grouped tab the cells after the first
    // replace it with a share of the total height.
    scrollView->itemExtent = kRowHeight;
    scrollView->itemTotal = 0;
    addChild(scrollView, 1);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);

    switch (tag) {
    case kTabEquipment: drawGroupedTab(0, f.w - 50); break;
    case kTabGems: drawGroupedTab(9, f.w - 50); break;
    case kTabHeroes: drawGroupedTab(2, f.w - 50); break;
    default: drawItemRows(viewHeight); break;
    }
    addBatchButtons(tag);
}

void BagLayer::drawGroupedTab(int kind, float viewWidth) {
    // The names and tables are picked by kind here, so the rest of the method is the same for
    // heroes, gems and equipment.
    const char* idKey = kind == 2 ? "card_id" : kind == 9 ? "gem_id" : "props_id";
    kt::grid::RecordGroups* groups = nullptr;
    std::vector<BagCell*>* cells = nullptr;
    int* count = nullptr;
    std::vector<Group> found;
    if (kind == 2) {
        found = groupsOfRecord(2, entriesOf("cardListJson"));
        groups = &keltoGroups, cells = &keltoCells, count = &keltoGroupCount;
    } else if (kind == 9) {
        found = groupsOfRecord(9, entriesOf("gemListJson"));
        groups = &gemGroups, cells = &gemCells, count = &gemGroupCount;
    } else {
        found = groupsOfRecord(0, record()->getEquipCardData());
        groups = &equipGroups, cells = &equipCells, count = &equipGroupCount;
    }
    Prints& prints = printsOf(kind);
    prints.clear();
    // Taken together with the prints, so that stamp and prints describe the same state of the
    // list.
    stampOf(kind) = listStamp(kind);
    kt::grid::RecordGroups now(kind, idKey);
    for (Group& g : found) {
        // The print has to come first: the next line moves the group away.
        prints.push_back(printsOfGroup(g));
        now.add(std::move(g));
    }
    *groups = std::move(now);
    *count = static_cast<int>(groups->size());
    const int selectId = selectedIdOf(selectedCard.get(), idKey);
    // The cells select the entry again through the touch handlers, which still see the old
    // face as the selection; when none does, nothing stays selected.
    const engine::RefPtr<PageOfCard> before = selectedCard;
    // Built from the top down, each cell added to the list before the next one is made, as the
    // next measures its place from it. Faces are held back, so a long list costs little here.
    for (int i = 0; i < *count; ++i) {
        engine::RefPtr<BagCell> cell = engine::adopt(new BagCell());
        if (!cell->initBagCell(i, this, viewWidth, kind, selectId, false)) continue;
        scrollView->addChild(cell, 0, 0);
        cells->push_back(cell.get());
        ownedCells_.push_back(cell);
    }
    // Faces for the cells the view shows and the one to select again; those below it are
    // built over the next frames, or as soon as the list brings them up.
    for (size_t i = 0; i < cells->size(); ++i) {
        // The first cell is always filled, since its first entry is the choice when nothing was
        // selected. The group is looked up by the cell's own groupIndex, not by its place in the
        // list.
        BagCell* cell = (*cells)[i];
        if (i == 0 || cellInView(*cells, i) ||
            pageHolds((*groups)[static_cast<size_t>(cell->groupIndex)], idKey, selectId))
            cell->updateCell();
    }
    // Still the old face means that no cell selected the entry again, for instance because it is
    // gone or on a later page. That face is off the stage and must not stay the selection.
    if (before && selectedCard == before) selectedCard = nullptr;
    // buildOwedFaces compares with this frame number and leaves the frame of the draw alone.
    facesFrom_ = engine::Director::shared()->getTotalFrames();
    if (facesOwed() && !isScheduled(engine::selector(&BagLayer::buildOwedFaces)))
        schedule(engine::selector(&BagLayer::buildOwedFaces), 0);
}

bool BagLayer::pageHolds(const GroupRecords& group, const char* idKey, int id) {
    // Without an earlier selection no cell has to be filled for its sake.
    if (id == 0) return false;
    // Looks at the first page alone, because a new cell opens on page 1.
    for (Json::ArrayIndex i = 0; i < group.size() && i < BagCell::kPerPage; ++i) {
        if (intAt(group[i], idKey) == id) return true;
    }
    return false;
}

// A cell reaches down to the top of the cell after it.
bool BagLayer::cellInView(const std::vector<BagCell*>& cells, size_t i) const {
    const BagCell* cell = cells[i];
    if (!scrollView || !cell->getParent()) return false;
    // Both edges are taken in world space, so the result follows the scroll position of the list.
    const float low = scrollView->convertToWorldSpace(engine::Vec2(0, 0)).y;
    const float high = low + scrollView->getViewSize().height;
    const float top = cell->getParent()->convertToWorldSpace(engine::Vec2(0, cell->top())).y;
    const float bottom = i + 1 < cells.size()
                             ? cell->getParent()->convertToWorldSpace(engine::Vec2(0, cells[i + 1]->top())).y
                             : top - high + low;
    // True as soon as the two ranges overlap. The last cell has none after it and is given the
    // height of the view: in a view from 200 to 500, a top of 450 gives a bottom of 150.
    return top > low && bottom < high;
}

std::vector<BagCell*>* BagLayer::cellsShown() {
    switch (currentTab) {
    case kTabHeroes: return &keltoCells;
    case kTabEquipment: return &equipCells;
    case kTabGems: return &gemCells;
    // The item tab has rows instead of cells; callers take null as the sign to look at rowsOwed_.
    default: return nullptr;
    }
}

bool BagLayer::facesOwed() {
    std::vector<BagCell*>* cells = cellsShown();
    if (!cells)
        return currentTab == kTabItems && std::find(rowsOwed_.begin(), rowsOwed_.end(), true) != rowsOwed_.end();
    return std::any_of(cells->begin(), cells->end(), [](const BagCell* c) { return c->facesOwed; });
}

// Each frame: the waiting cells the list has brought into view, or else the first of them.
void BagLayer::buildOwedFaces(float) {
    // Not in the frame that drew the tab.
    if (engine::Director::shared()->getTotalFrames() == facesFrom_) return;
    // Shared for this frame's faces, as in _drawTab.
    const PageOfCard::SharedPictures pictures;
    std::vector<BagCell*>* cells = cellsShown();
    BagCell* first = nullptr;
    bool built = false;
    if (cells) {
        for (size_t i = 0; i < cells->size(); ++i) {
            BagCell* cell = (*cells)[i];
            if (!cell->facesOwed) continue;
            // Cells in view are all built in this frame, as the player would see them empty. The
            // others wait their turn.
            if (cellInView(*cells, i)) {
                cell->updateCell();
                built = true;
            } else if (!first) {
                first = cell;
            }
        }
    }
    // With nothing to build in view, one waiting cell is filled per frame, so the work is spread
    // and the list is complete after a while.
    if (!built && first) first->updateCell();
    // The flags and the rows belong together by index, so they are used only when both lists have
    // the same length.
    if (!cells && currentTab == kTabItems && scrollView && rowsOwed_.size() == itemRows.size()) {
        // The size serves as "none found"; it cannot be a row number.
        size_t next = rowsOwed_.size();
        for (size_t r = 0; r < rowsOwed_.size(); ++r) {
            if (!rowsOwed_[r]) continue;
            if (rowInView(r)) {
                fillRow(r);
                built = true;
            } else if (next == rowsOwed_.size()) {
                next = r;
            }
        }
        if (!built && next < rowsOwed_.size()) fillRow(next);
    }
    // The callback stops itself when nothing is owed; the next draw schedules it again if needed.
    if (!facesOwed()) unschedule(engine::selector(&BagLayer::buildOwedFaces));
}

void BagLayer::addBatchButtons(int tag) {
    if (tag == kTabItems) return;
    // Heroes and equipment have the sell button moved 50 to the left; gems keep it in place and
    // get no batch decompose button.
    makeMultipleSellButton(tag == kTabGems ? 0 : 50);
    if (tag == kTabGems || !downDescBg) return;
    engine::SelCallFuncO handler = tag == kTabHeroes ? engine::selector(&BagLayer::batchDecomButtDown)
                                                     : engine::selector(&BagLayer::equipDecomButtDown);
    batchDecomposeButton =
        TMButton::buttonWithSpriteFrameName("bb_pilillangfenjie.png", getTouchPriority(), this, handler, 0.9f);
    batchDecomposeButton->setScale(0.85f);
    batchDecomposeButton->setPosition(90, 77);
    // In the panel this button survives as long as the panel is not cleared. Touching a hero or a
    // piece of equipment does not clear it.
    downDescBg->addChild(batchDecomposeButton);
}

void BagLayer::makeMultipleSellButton(float shiftLeft) {
    const Frame f = frame();
    multipleSellButton = TMButton::buttonWithSpriteFrameName("multiple_sell.png", getTouchPriority(), this,
                                                             engine::selector(&BagLayer::multipleSell), 0.9f);
    const engine::Size s = multipleSellButton->getContentSize();
    const float panelH = downDescBg ? downDescBg->getContentSize().height : 0;
    multipleSellButton->setPosition(f.notice.x + s.width - shiftLeft, 0.7f * panelH);
    multipleSellButton->setScale(0.85f);
    addChild(multipleSellButton, 3);
    if (engine::Node* counts = statics()->makeCardNums()) {
        // Cancels the scale of the parent, so the counts appear in their normal size: 0.85 times 1
        // / 0.85 is 1.
        counts->setScale(1 / 0.85f);
        counts->setPosition(s.width / 2, -0.2f * s.height);
        multipleSellButton->addChild(counts);
    }
}

void BagLayer::drawItemRows(float viewHeight) {
    const std::vector<const Json::Value*> items = shownItemsOfRecord();
    itemViewHeight_ = viewHeight;
    retire(std::move(shownItems_));
    // A vector that has been moved from has no defined content, so it is emptied before it is
    // filled again.
    shownItems_.clear();
    // Copies, not pointers: redrawChangedRows needs the items as they were drawn, after the record
    // has moved on.
    for (const Json::Value* item : items) shownItems_.push_back(*item);
    const int rows = (static_cast<int>(items.size()) + 2) / 3;
    scrollView->itemTotal = rows;
    bool found = false;
    // The item selected last may have been used up since. In that case the first item is selected
    // instead.
    for (const Json::Value* item : items) found = found || intAt(*item, "props_id") == lastItemId;
    TMTouchableSpriteSimple* toTouch = nullptr;
    const engine::Rect viewRect = scrollView->worldBoundingBox();
    // Rows below the view stand empty until the next frames fill them (see buildOwedFaces),
    // except the one with the item to select.
    const float low = scrollView->convertToWorldSpace(engine::Vec2(0, 0)).y;
    rowsOwed_.assign(static_cast<size_t>(rows), false);
    for (int r = 0; r < rows; ++r) {
        // The row with the item to select must be filled now, because that selection needs a real
        // face to touch.
        bool holds = !found && r == 0;
        for (int i = 3 * r; i < 3 * r + 3 && i < static_cast<int>(items.size()) && found; ++i)
            holds = holds || intAt(*items[static_cast<size_t>(i)], "props_id") == lastItemId;
        engine::Node* row = nullptr;
        // The upper edge of row r lies r row heights below the top of the view. A row whose upper
        // edge is above the lower border of the view is at least partly seen and is filled at
        // once.
        if (holds || scrollView->convertToWorldSpace(engine::Vec2(0, viewHeight - kRowHeight * r)).y > low) {
            row = makeItemRow(items, r, viewHeight, viewRect, found, toTouch);
        } else {
            row = engine::Node::create();
            // The same place as in makeItemRow, so rowInView can judge the empty row and the
            // filled one later takes exactly its spot.
            row->setPosition(0, viewHeight - kRowHeight * (r + 1) + 6);
            rowsOwed_[static_cast<size_t>(r)] = true;
        }
        scrollView->addChild(row, 0, 0);
        itemRows.push_back(row);
    }
    // After the loop, so the rows all stand in the view before the selection builds the
    // description.
    if (toTouch) itemTouched(toTouch);
    facesFrom_ = engine::Director::shared()->getTotalFrames();
    if (facesOwed() && !isScheduled(engine::selector(&BagLayer::buildOwedFaces)))
        schedule(engine::selector(&BagLayer::buildOwedFaces), 0);
}

bool BagLayer::rowInView(size_t r) const {
    const engine::Node* row = itemRows[r];
    if (!scrollView || !row->getParent()) return false;
    const float low = scrollView->convertToWorldSpace(engine::Vec2(0, 0)).y;
    const float high = low + scrollView->getViewSize().height;
    // The row's own position is its lower edge in this reckoning, and one row height above it is
    // the upper.
    const float bottom = row->getParent()->convertToWorldSpace(row->getPosition()).y;
    return bottom + kRowHeight > low && bottom < high;
}

// An empty row below the view gets its faces, from the items as drawn.
void BagLayer::fillRow(size_t r) {
    // Cleared before the work, so the row is not asked for again.
    rowsOwed_[r] = false;
    std::vector<const Json::Value*> items;
    items.reserve(shownItems_.size());
    // Uses the copies from the draw, not the record, which may have changed since. A change is
    // then found against these same copies by redrawChangedRows.
    for (const Json::Value& item : shownItems_) items.push_back(&item);
    // The proposed selection is thrown away: the row that holds the item to select was filled when
    // the tab was drawn.
    TMTouchableSpriteSimple* none = nullptr;
    engine::Node* row =
        makeItemRow(items, static_cast<int>(r), itemViewHeight_, scrollView->worldBoundingBox(), false, none);
    itemRows[r]->removeFromParentAndCleanup(true);
    scrollView->addChild(row, 0, 0);
    itemRows[r] = row;
}

// Row r of the item tab; toTouch becomes the area of the item to select (the last item
// used when it is listed, else the first).
engine::Node* BagLayer::makeItemRow(const std::vector<const Json::Value*>& items, int r, float viewHeight,
                                    const engine::Rect& viewRect, bool lastFound, TMTouchableSpriteSimple*& toTouch) {
    engine::Node* row = engine::Node::create();
    row->setPosition(0, viewHeight - kRowHeight * (r + 1) + 6);
    // Three faces to a row, fewer in the last: row 1 takes items 3, 4 and 5 at x 43, 133 and 223.
    for (int k = 0; k < 3 && 3 * r + k < static_cast<int>(items.size()); ++k) {
        const Json::Value& item = *items[static_cast<size_t>(3 * r + k)];
        PageOfCard* face = PageOfCard::create(4, 2, item, true, -1, true, 0, -2, true, false, -1, 0);
        if (!face) continue;
        face->setScale(1 / 0.7f);
        face->setPosition(90 * k + 43, 49);
        row->addChild(face);
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            face->getContentSize(), 0, this, engine::selector(&BagLayer::itemTouched));
        // itemTouched finds the face as the parent of this area, so the area must be a direct
        // child of the face.
        area->setTag(intAt(item, "props_id"));
        area->setConditionalTouchRect(viewRect);
        face->addChild(area, 5);
        engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
        const float faceH = face->getContentSize().height;
        plate->setPosition(face->getPositionX(), face->getPositionY() - faceH / 2 - plate->getContentSize().height - 5);
        row->addChild(plate);
        const std::string name = statics()->getCardJsonByString(4, intAt(item, "props_index"), "name");
        engine::LabelTTF* label =
            BoFont::createStroke(name.c_str(), kFont, 12, engine::Color3B::white(), 1, engine::Color3B::black());
        const float pw = plate->getContentSize().width, lw = label->getContentSize().width;
        // Long names are shrunk to the width of the plate; shorter ones keep their size.
        if (lw > pw && lw > 0) label->setScale(pw / lw);
        label->setPosition(pw / 2, plate->getContentSize().height / 2);
        plate->addChild(label);
        const bool wanted = lastFound ? intAt(item, "props_id") == lastItemId : r == 0 && k == 0;
        if (wanted) toTouch = area;
    }
    return row;
}

// ---- selection ---------------------------------------------------------------------------------

void BagLayer::select(PageOfCard* face) {
    selectedCard = face;
    // The frame is the visible sign of the selection. Passing null just clears the selection and
    // does not hide the frame of the face before; dropSelection does that.
    if (face && face->selectionFrame) face->selectionFrame->setVisible(true);
}

void BagLayer::dropSelection() {
    if (selectedCard && selectedCard->selectionFrame) selectedCard->selectionFrame->setVisible(false);
    selectedCard = nullptr;
}

void BagLayer::faceTouched(engine::Object* sender, bool equipment, bool gem) {
    auto* area = dynamic_cast<engine::Node*>(sender);
    auto* face = area ? dynamic_cast<PageOfCard*>(area->getParent()) : nullptr;
    if (!face) return;
    // The buttons come out only when something was selected already. The first selection after a
    // tab opens is made by the bag itself and stays without them.
    if (selectedCard) {
        dropSelection();
        if (skipSmallButtons) {
            // Good for one touch: a redraw sets the flag so that its own reselection does not
            // bring out the buttons, and the player's next touch does.
            skipSmallButtons = false;
        } else {
            addSmallButts(face);
        }
    }
    select(face);
    // Remembers the equipment entry by its id, as the face itself does not outlast a redraw.
    if (equipment) lastEquipId = intAt(face->get_cardValue(), "props_id");
    if (gem) updateGemDesc(face->get_cardValue());
}

void BagLayer::keltoTouched(engine::Object* sender) { faceTouched(sender, false, false); }
void BagLayer::gemTouched(engine::Object* sender) { faceTouched(sender, false, true); }
void BagLayer::equipTouched(engine::Object* sender) { faceTouched(sender, true, false); }

void BagLayer::itemTouched(engine::Object* sender) {
    auto* area = dynamic_cast<engine::Node*>(sender);
    auto* face = area ? dynamic_cast<PageOfCard*>(area->getParent()) : nullptr;
    if (!face) return;
    // Items have no small buttons. The old frame is hidden first, which also works when the same
    // face is touched again.
    dropSelection();
    select(face);
    // drawItemRows uses this id to come back to the same item after a redraw.
    lastItemId = intAt(face->get_cardValue(), "props_id");
    updateItemDesc(face->get_cardValue());
}

void BagLayer::addSmallButts(PageOfCard* face) {
    if (!face || !smallButtonMenu) return;
    if (smallButtonMenu->getParent()) {
        // Moved without cleanup, since the same menu and its buttons are used again on the next
        // face.
        smallButtonMenu->removeFromParentAndCleanup(false);
        face->addChild(smallButtonMenu, 10);
        smallButtonMenu->setTouchEnabled(true);
    }
    smallButtonMenu->setPosition(0, 0);
    engine::MenuItem* all[] = {introduceButton, sellButton,  decomposeButton,
                               compositeButton, inlayButton, equipDecomposeButton};
    for (engine::MenuItem* b : all) {
        // A slide from the face before may still be running and would pull the button away from
        // its new start.
        b->stopAllActions();
        b->setPosition(0, 0);
        b->setVisible(false);
    }
    auto slide = [](engine::MenuItem* b, engine::Vec2 to) {
        // Shown first and then moved from the middle of the face to its place in 0.2 seconds.
        b->runAction(engine::Sequence::create({engine::Show::create(), engine::MoveTo::create(0.2f, to)}));
    };
    slide(introduceButton, slideTo(introduceButton, 0, 1.4f));
    slide(sellButton, slideTo(sellButton, -0.6f, 0));
    // Introduce and sell appear on each of these tabs; the rest depend on the tab. Buttons not
    // started here stay hidden from the loop above.
    if (currentTab == kTabHeroes) slide(decomposeButton, slideTo(decomposeButton, 0.6f, 0));
    if (currentTab == kTabGems) slide(compositeButton, slideTo(compositeButton, 0.6f, 0));
    if (currentTab == kTabEquipment) {
        slide(inlayButton, slideTo(inlayButton, 0.6f, 0));
        slide(equipDecomposeButton, slideTo(equipDecomposeButton, 0, -1.1f));
    }
}

void BagLayer::removeSmallButts() {
    if (!smallButtonMenu || !smallButtonMenu->getParent()) return;
    engine::MenuItem* all[] = {introduceButton, sellButton,  decomposeButton,
                               compositeButton, inlayButton, equipDecomposeButton};
    for (engine::MenuItem* b : all) {
        b->stopAllActions();
        b->setVisible(false);
    }
    // The menu goes back to the bag before its face can be destroyed. Callers that remove faces
    // rely on this and call it first.
    if (smallButtonMenu->getParent() != this) {
        smallButtonMenu->removeFromParentAndCleanup(false);
        addChild(smallButtonMenu, 2);
    }
    smallButtonMenu->setTouchEnabled(false);
}

void BagLayer::makeIntroduce(engine::Object*) {
    removeSmallButts();
    if (!selectedCard) return;
    const Json::Value thing = selectedCard->get_cardValue();
    // On the hero and gem tabs the tab number is itself passed on as the kind; otherwise the entry
    // names its own type.
    const int kind = currentTab == kTabHeroes || currentTab == kTabGems ? currentTab : intAt(thing, "props_type");
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(1, kind, thing, false, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(detail);
}

void BagLayer::composite(engine::Object*) {
    removeSmallButts();
    if (!selectedCard) return;
    const Json::Value gem = selectedCard->get_cardValue();
    // Compares with the limit from the gem config: a gem at that level gets the tip instead of the
    // composite view.
    if (intAt(gem, "gem_level") < intAt(statics()->getConfigJson("gem"), "gemLevelMax")) {
        KTGemController::shared()->openCompositeView(intAt(gem, "gem_id"));
    } else {
        ReturnCommandData::toastTip(kTipGemAtTop);
    }
}

void BagLayer::inset(engine::Object*) {
    if (selectedCard) KTGemController::shared()->openInlayView(intAt(selectedCard->get_cardValue(), "props_id"));
}

void BagLayer::shopBtnClicked(engine::Object*) { KTServerProtocol::sendProtocol_getShopData(); }

// ---- descriptions ------------------------------------------------------------------------------

void BagLayer::updateGemDesc(const Json::Value& gem) {
    if (!downDescBg) return;
    // Everything in the panel goes, so the pointers into it are reset right after and no other
    // method uses a removed node.
    downDescBg->removeAllChildrenWithCleanup(true);
    countField = nullptr;
    useButton = nullptr;
    batchDecomposeButton = nullptr;
    const engine::Size p = downDescBg->getContentSize();
    const int index = intAt(gem, "gem_index");
    descName = engine::LabelTTF::create(statics()->getCardJsonByString(9, index, "name"), kFont, 12);
    descName->setColor(engine::Color3B(0, 0, 0));
    descName->setPosition(p.width / 6, p.height * 5 / 6);
    downDescBg->addChild(descName);
    descText = engine::LabelTTF::create(statics()->getCardJsonByString(9, index, "desc"), kFont, 9,
                                        engine::Size(216, 72), engine::TextHAlignment::Left);
    descText->setPosition(p.width / 2.8f, p.height * 1.8f / 4.5f);
    downDescBg->addChild(descText);
}

void BagLayer::updateItemDesc(const Json::Value& item) {
    if (!downDescBg) return;
    downDescBg->removeAllChildrenWithCleanup(true);
    countField = nullptr;
    useButton = nullptr;
    countBox = nullptr;
    // The upper limit for the count field. typedCount and validateCount both measure against it,
    // so it must be set for each newly selected item.
    selectedItemCount = intAt(item, "props_count");
    const engine::Size p = downDescBg->getContentSize();
    const int index = intAt(item, "props_index");
    char text[256];
    std::snprintf(text, sizeof text, "%s x %d", statics()->getCardJsonByString(4, index, "name").c_str(),
                  selectedItemCount);
    descName = engine::LabelTTF::create(text, kFont, 12);
    descName->setAnchorPoint(engine::Vec2(0, 0.5f));
    descName->setPosition(6, p.height * 4.8f / 6);
    downDescBg->addChild(descName);
    descText = engine::LabelTTF::create(statics()->getCardJsonByString(4, index, "description"), kFont, 9,
                                        engine::Size(216, 72), engine::TextHAlignment::Left);
    descText->setPosition(p.width / 2.8f, p.height * 1.6f / 4.5f);
    downDescBg->addChild(descText);
    const int type = statics()->getCardJsonByInt(4, index, "type");
    engine::log("====%d", type);
    // These three types get the text alone. countField stays null then, and typedCount answers 1.
    if (type == 21 || type == 23 || type == 24) return;

    useButton = TMButton::buttonWithSpriteFrameName("bg_shiyong.png", getTouchPriority(), this,
                                                    engine::selector(&BagLayer::useItem), 0.9f);
    // The button carries the id of its item, so the item can be told from the sender.
    useButton->setTag(intAt(item, "props_id"));
    useButton->setPosition(p.width - 0.55f * useButton->getContentSize().width, p.height * 0.65f);
    downDescBg->addChild(useButton);
    TMTouchableSpriteSimple* box = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "bg_shurushuliang.png", 0, this, engine::selector(&BagLayer::onItemCountInput));
    box->setPosition(useButton->getPositionX() - 90, descName->getPositionY());
    downDescBg->addChild(box);
    countField = engine::TextFieldTTF::textFieldWithPlaceHolder("", engine::Size(40, 25),
                                                                engine::TextHAlignment::Center, kFont, 12);
    // Starts at a valid count, so using the item without typing uses one.
    countField->setString("1");
    countField->setPosition(box->getPositionX(), box->getPositionY() - 5);
    countField->setColor(engine::Color3B(110, 110, 110));
    countField->setDelegate(this);
    downDescBg->addChild(countField);
    isInputting = false;
}

// ---- the count field and the keyboard -------------------------------------------------------------

void BagLayer::onItemCountInput(engine::Object*) {
    if (isInputting || !countField) return;
    // The flag is set after attaching. keyboardWillShow returns at once when it is set, so the
    // other order would keep the panel from being lifted.
    countField->attachWithIME();
    isInputting = true;
}

int BagLayer::typedCount() const {
    if (!countField) return 1;
    // Read in 64 bits: eleven digits must not wrap into a count the player does not own.
    long long v = 0;
    for (char c : countField->getString()) {
        if (c < '0' || c > '9') break;
        // Capped at every digit, so a long row of digits can never overflow the 64 bits.
        v = std::min<long long>(v * 10 + (c - '0'), 1LL << 40);
    }
    // Kept between 1 and the number owned: "250" with 99 owned gives 99, an empty field gives 1.
    if (v > selectedItemCount) v = selectedItemCount;
    return static_cast<int>(std::max<long long>(v, 1));
}

void BagLayer::validateCount(const std::string& typed, bool& accept) {
    long long v = 0;
    bool digits = false;
    // Checks the text as it would be after typing, not the new digit alone.
    for (char c : countField->getString() + typed) {
        if (c < '0' || c > '9') break;
        digits = true;
        v = std::min<long long>(v * 10 + (c - '0'), 1LL << 40);
    }
    if (!digits) v = 0;
    accept = false;
    // With 30 owned, "1" and a typed "2" make 12 and pass. "12" and "5" make 125, so the field is
    // set to 30 and the digit refused.
    if (v > 0 && v <= selectedItemCount) {
        accept = true;
    } else if (v > selectedItemCount) {
        countField->setString(std::to_string(std::max(1, selectedItemCount)));
    } else {
        // Zero or no digits at all: the field goes back to the smallest valid count.
        countField->setString("1");
    }
}

bool BagLayer::onTextFieldAttachWithIME(engine::TextFieldTTF*) { return false; }

bool BagLayer::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    if (sender == countField && countField) {
        bool accept = false;
        // Run for its effect on the field, not for the answer: a field left empty gets its "1"
        // back.
        validateCount("", accept);
    }
    return false;
}

bool BagLayer::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) {
    if (sender != countField || !text || len <= 0) return true;
    const std::string typed(text, static_cast<size_t>(len));
    if (typed == "\n") {
        // Enter ends the input. The flag is cleared before detaching, so a second newline does not
        // detach again.
        if (isInputting) {
            isInputting = false;
            countField->detachWithIME();
        }
        return false;
    }
    for (char c : typed) {
        // One character that is no digit refuses the whole piece: a pasted "12a" adds nothing.
        if (c < '0' || c > '9') return true;
    }
    bool accept = false;
    validateCount(typed, accept);
    // The result says whether to refuse the text, hence the negation. When it is refused,
    // validateCount has already put a valid number in the field.
    return !accept;
}

// Deleting is not refused, even down to an empty field; typedCount and the check on detaching deal
// with that.
bool BagLayer::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, int) { return false; }

void BagLayer::keyboardWillShow(engine::KeyboardNotificationInfo& info) {
    if (isInputting || !downDescBg) return;
    const float keyboardTop = info.end.origin.y + info.end.size.height;
    // The lower edge of the panel in world space, to be compared with the keyboard's upper edge.
    const engine::Vec2 world =
        convertToWorldSpace(downDescBg->getPosition() - engine::Vec2(0, downDescBg->getContentSize().height / 2));
    engine::log("== %i", currentTab);
    // The panel already stands clear of the keyboard, so it is not moved.
    if (world.y >= keyboardTop) return;
    panelRestY_ = downDescBg->getPositionY();
    // Lifted by just the covered part: with the keyboard up to 250 and the panel's edge at 40, it
    // rises by 210 in the keyboard's own time.
    downDescBg->runAction(engine::MoveTo::create(
        info.duration, engine::Vec2(downDescBg->getPositionX(), downDescBg->getPositionY() + keyboardTop - world.y)));
    if (useButton) useButton->setVisible(false);
}

void BagLayer::keyboardWillHide(engine::KeyboardNotificationInfo& info) {
    isInputting = false;
    if (!downDescBg) return;
    const float keyboardTop = info.end.origin.y + info.end.size.height;
    const engine::Vec2 world =
        convertToWorldSpace(downDescBg->getPosition() - engine::Vec2(0, downDescBg->getContentSize().height / 2));
    if (world.y <= keyboardTop) return;
    // A lift that is still running would overwrite the position set on the next line.
    downDescBg->stopAllActions();
    downDescBg->setPositionY(downDescBg->getPositionY() - (world.y - keyboardTop));
    if (useButton) useButton->setVisible(true);
}

// ---- messages -------------------------------------------------------------------------------------

void BagLayer::listenToBagChanges(bool on) {
    TMMessageManager* bus = TMMessageManager::shared();
    // These two messages are kept apart from the rest because the open shop switches them off and
    // on by themselves.
    for (int id : {kt::msg::kBagChanged, kt::msg::kItemsChanged}) {
        if (on) {
            bus->registerObserver(id, this, &BagLayer::refreshUI);
        } else {
            bus->unregisterObserver(id, this, &BagLayer::refreshUI);
        }
    }
}

void BagLayer::registerMessages() {
    TMMessageManager* bus = TMMessageManager::shared();
    // With the shop open the changes stay unheard, and onShopLayerClosed subscribes to them.
    // Subscribing here too would register the bag twice.
    if (!isShopOpen) listenToBagChanges(true);
    bus->registerObserver(kt::msg::kItemUseGotHeroes, this, &BagLayer::useItemGotHeroCallbackFromServer);
    bus->registerObserver(kt::msg::kItemUseGotPetPieces, this, &BagLayer::useItemGotSplitsCallbackFromServer);
    bus->registerObserver(kt::msg::kItemUseGotGems, this, &BagLayer::useItemGotGemsCallbackFromServer);
    bus->registerObserver(kt::msg::kItemUseGotItems, this, &BagLayer::useItemGotItemCallbackFromServer);
    bus->registerObserver(kt::msg::kShopLeft, this, &BagLayer::onShopLayerClosed);
    bus->registerObserver(kt::msg::kShopEntered, this, &BagLayer::onShopLayerOpen);
    bus->registerObserver(kt::msg::kCardsChanged, this, &BagLayer::keltoChanged);
    bus->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &BagLayer::keltoChanged);
    bus->registerObserver(kt::msg::kEquipmentChanged, this, &BagLayer::equipChanged);
    bus->registerObserver(kt::msg::kEquipmentDecomposed, this, &BagLayer::equipChanged);
    bus->registerObserver(kt::msg::kCardsSold, this, &BagLayer::keltoSelled);
    bus->registerObserver(kt::msg::kItemsSold, this, &BagLayer::equipSelled);
    bus->registerObserver(kt::msg::kGemsSold, this, &BagLayer::gemSelled);
}

void BagLayer::unregisterMessages() {
    // The mirror image of registerMessages. An observer added there has to be removed here too, or
    // the bus would go on calling a bag that has left the stage.
    TMMessageManager* bus = TMMessageManager::shared();
    listenToBagChanges(false);
    bus->unregisterObserver(kt::msg::kItemUseGotHeroes, this, &BagLayer::useItemGotHeroCallbackFromServer);
    bus->unregisterObserver(kt::msg::kItemUseGotPetPieces, this, &BagLayer::useItemGotSplitsCallbackFromServer);
    bus->unregisterObserver(kt::msg::kItemUseGotGems, this, &BagLayer::useItemGotGemsCallbackFromServer);
    bus->unregisterObserver(kt::msg::kItemUseGotItems, this, &BagLayer::useItemGotItemCallbackFromServer);
    bus->unregisterObserver(kt::msg::kShopLeft, this, &BagLayer::onShopLayerClosed);
    bus->unregisterObserver(kt::msg::kShopEntered, this, &BagLayer::onShopLayerOpen);
    bus->unregisterObserver(kt::msg::kCardsChanged, this, &BagLayer::keltoChanged);
    bus->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &BagLayer::keltoChanged);
    bus->unregisterObserver(kt::msg::kEquipmentChanged, this, &BagLayer::equipChanged);
    bus->unregisterObserver(kt::msg::kEquipmentDecomposed, this, &BagLayer::equipChanged);
    bus->unregisterObserver(kt::msg::kCardsSold, this, &BagLayer::keltoSelled);
    bus->unregisterObserver(kt::msg::kItemsSold, this, &BagLayer::equipSelled);
    bus->unregisterObserver(kt::msg::kGemsSold, this, &BagLayer::gemSelled);
}

void BagLayer::onShopLayerOpen(engine::Object*) {
    if (isShopOpen) return;
    removeSmallButts();
    isShopOpen = true;
    listenToBagChanges(false);
    // Drops a redraw that is already scheduled: redrawPending finds the flag cleared and returns.
    // Nothing is lost, since closing the shop draws the tab again.
    redrawAsked_ = false;
}

void BagLayer::onShopLayerClosed(engine::Object*) {
    // Messages may repeat; without this test the bag would subscribe twice.
    if (!isShopOpen) return;
    listenToBagChanges(true);
    isShopOpen = false;
    // Catches up on all changes missed while the shop was open.
    _openTab(currentTab);
}

void BagLayer::keltoChanged(engine::Object*) {
    // The other tabs need no word of this: they read the record afresh when they are opened.
    if (currentTab != kTabHeroes) return;
    drawTabOrOwe();
}

void BagLayer::equipChanged(engine::Object*) {
    if (currentTab != kTabEquipment) return;
    drawTabOrOwe();
}

// Under another screen nothing of the tab is seen: the draw waits until the bag shows
// again (a screen that closes and opens a fresh one over it costs no draw at all).
void BagLayer::drawTabOrOwe() {
    // The coming draw of a chosen tab reads the newest record anyway.
    if (tabOwed_) return;
    if (!isVisibleInTree()) {
        drawOwed_ = true;
        return;
    }
    // The redraw selects the old entry again through faceTouched, which would take that for a
    // second touch and bring out the buttons.
    skipSmallButtons = true;
    _drawTab(currentTab);
}

// A sale clears the selection; sold from the strengthen screen over the bag, the tab is
// drawn when the bag shows again.
void BagLayer::redrawAfterSale() {
    // The sold entry may be the one selected. With no id to look for, the new cells select the
    // first entry of the first group.
    selectedCard = nullptr;
    if (tabOwed_) return;
    if (!isVisibleInTree()) {
        drawOwed_ = true;
        // Tells visit not to set skipSmallButtons. With no selection, faceTouched would not use
        // the flag up, and the player's next touch would show no buttons.
        saleOwed_ = true;
        return;
    }
    _drawTab(currentTab);
}

void BagLayer::visit() {
    // Drawn before its first frame on screen, so the tab shown is never the old one. A tab
    // just chosen selects afresh; a redraw keeps the selection without its buttons.
    if ((tabOwed_ || drawOwed_) && isVisible()) {
        // Nothing stays selected after a sale: no selection keeps its buttons hidden.
        if (!tabOwed_ && !saleOwed_) skipSmallButtons = true;
        // Clears the owed flags, so the following frames go straight to the normal visit. A hidden
        // bag does not come here and goes on owing its draw.
        _drawTab(currentTab);
    }
    KTLayer::visit();
}

void BagLayer::keltoSelled(engine::Object*) {
    // On another tab the sale needs no redraw and the selection there stays.
    if (currentTab != kTabHeroes) return;
    redrawAfterSale();
}

void BagLayer::equipSelled(engine::Object*) {
    if (currentTab != kTabEquipment) return;
    redrawAfterSale();
}

void BagLayer::gemSelled(engine::Object*) {
    if (currentTab != kTabGems) return;
    redrawAfterSale();
}
