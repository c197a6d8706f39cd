/*
 * Builds the fixed frame of a star group once and redraws the faces of its current page on demand.
 * initBagCell lays out the bar, stars, six slots and, past six entries, the paging bars;
 * updateCell then fills a separate page layer that is thrown away at the next draw. Entries are
 * read through the bag's group table, so the bag must fill that table before it builds a cell.
 * Cells have to be built in group order, because a star bar is placed from the slots of the cell
 * before it in the bag's list.
 */
#include "Classes/UI/ScreenUI/ScreenShop/BagCell.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

namespace {

using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kGrey(110, 110, 110);
const engine::Color3B kWhite(255, 255, 255);

float winWidth() { return GameLayer::instance()->winSize.width; }

const char* indexKey(int kind) { return kind == 2 ? "card_index" : kind == 9 ? "gem_index" : "props_index"; }
const char* idKey(int kind) { return kind == 2 ? "card_id" : kind == 9 ? "gem_id" : "props_id"; }
// The kinds whose faces can carry the skill mark. Like items, they fall through to the props keys
// above.
bool isEquipment(int kind) { return kind == 0 || kind == 1 || kind == 33 || kind == 100; }

engine::Size pictureSize(const char* name) {
    // The sprite is made just to be measured and is dropped on return. A picture that gives no
    // sprite counts as size zero.
    engine::RefPtr<engine::Sprite> s(engine::Sprite::create(name));
    return s ? s->getContentSize() : engine::Size();
}

}  // namespace

BagCell::BagCell() = default;
BagCell::~BagCell() = default;

// The unit of the gaps between groups, taken from a picture the cell itself does not draw.
// getNextBarPos and getAllPageHigh both need it, or the scroll length would no longer match where
// the bars stand.
float BagCell::refHeight() { return pictureSize("squadRectNormal_0.png").height; }

GroupRecords BagCell::group() const {
    // A cell with no table or a negative index counts as an empty group. Any other index must be
    // below the number of groups.
    return groups && groupIndex >= 0 ? (*groups)[static_cast<size_t>(groupIndex)] : GroupRecords();
}

int BagCell::size() const { return static_cast<int>(group().size()); }

// Slots carry tags 0 to 5 and their name plates 100 to 105, so a slot lookup cannot hit a plate.
engine::Sprite* BagCell::slotTagged(int tag) const { return dynamic_cast<engine::Sprite*>(getChildByTag(tag)); }

bool BagCell::initBagCell(int index, BagLayer* owner, float width, int thingKind, int select, bool facesNow) {
    if (!engine::Layer::init() || !owner) return false;
    pageTurned = false;
    selectId = select;
    groupIndex = index;
    bag = owner;
    kind = thingKind;
    slotCounter = 0;
    // Set before the first call of group() or size(), which read through it. It is the address of
    // the bag's own table, so the bag can refill that table in place and cells already built see
    // the new groups.
    groups = &owner->groupsOf(kind);
    siblingCells = kind == 2 ? &owner->getkeltoCells() : kind == 9 ? &owner->getgemCells() : &owner->getequipCells();
    slots.clear();
    MyScrollView* view = owner->getscrollView();
    const float w = winWidth();

    starBar = engine::Sprite::create("publicStarBar.png");
    const engine::Size barSize = starBar->getContentSize();
    // The first bar touches the top of the view: in a view 300 high, a bar 40 high has its centre
    // at 280. A later bar needs the cell of the group before it to be in siblingCells already.
    starBar->setPosition(groupIndex == 0
                             ? engine::Vec2(0.5f * w, (view ? view->getViewSize().height : 0) - barSize.height / 2)
                             : getNextBarPos(groupIndex));
    addChild(starBar);
    const float barY = starBar->getPositionY();

    starBox = engine::Sprite::create("publicStarBox.png");
    const engine::Size box = starBox->getContentSize();
    starBox->setPosition(0.6f * box.width, barY - 0.05f * box.height);
    addChild(starBox);

    const GroupRecords records = group();
    // The stars and the step badge are read from the first entry alone, so the group must not be
    // empty.
    const Json::Value& first = records[0];
    // Held to 0 to 20, so that a negative or huge table value cannot drive the loop below.
    const int n = std::clamp(KTStatic::shared()->getCardJsonByInt(kind, intAt(first, indexKey(kind)), "star"), 0, 20);
    stars.clear();
    for (int i = 0; i < n; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const engine::Size s = star->getContentSize();
        // Centres the row on the box: five stars 20 wide stand at -40, -20, 0, 20 and 40 from its
        // middle.
        star->setPosition(starBox->getPositionX() - n * s.width / 2 + s.width / 2 + i * s.width,
                          starBox->getPositionY() + 0.1f * s.height);
        addChild(star);
        stars.push_back(star);
    }
    const int step = intAt(first, "starStep");
    // Gems (kind 9) get no badge. It hangs on the last star, so a group without stars has none
    // either.
    if ((kind == 100 || kind == 33 || (kind >= 0 && kind <= 2)) && step > 0 && !stars.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "kp_%i.png", step);
        starStepBadge = engine::Sprite::create(name);
        starStepBadge->setPosition(stars.back()->getPositionX() + 35, stars.back()->getPositionY());
        addChild(starStepBadge);
    }

    for (int row = 0; row < 2; ++row) {
        for (int j = 0; j < 3; ++j) {
            engine::RefPtr<engine::Sprite> slot(engine::Sprite::create("squadHeadBg_0.png"));
            const engine::Size s = slot->getContentSize();
            // Slots are numbered row by row. In a window 320 wide with slots 50 wide, the columns
            // stand at x 65, 140 and 215.
            slot->setPosition((w - 5 * s.width) / 2 + 0.6f * s.width + 1.5f * s.width * j,
                              barY - 1.2f * s.height - 1.8f * s.height * row);
            slot->setVisible(false);
            addChild(slot, 0, slotCounter);
            engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
            plate->setScale(0.9f);
            plate->setPosition(slot->getPositionX() + 4,
                               slot->getPositionY() - s.height / 2 - plate->getContentSize().height / 2 - 2);
            plate->setVisible(false);
            addChild(plate, 0, slotCounter + kPlateTagBase);
            slots.push_back(slot);
            ++slotCounter;
        }
    }
    // A short group drops its surplus slots from the vector, but the sprites stay hidden children
    // under their tags. slotTagged therefore still finds all six.
    if (size() < kPerPage) slots.resize(static_cast<size_t>(std::max(0, size())));

    if (view) {
        view->itemTotal = groupIndex + 1;
        if (groupIndex > 0) {
            // The height of all groups so far goes to the view as five equal parts: 1000 points
            // become an extent of 200 and a total of 5. The first group leaves the extent as the
            // bag set it.
            view->itemExtent = getAllPageHigh(groupIndex) / 5;
            view->itemTotal = 5;
        }
    }
    currentPage = 1;
    // Rounds up: 6 entries make one page, 7 make two.
    pageCount = (size() + kPerPage - 1) / kPerPage;

    if (size() > kPerPage) {
        // Slot 5 is the last of the second row, and the bars hang below that row. A cell with a
        // single page skips this block, so its bars, arrows and labels stay null.
        engine::Sprite* slot5 = slotTagged(5);
        nextBar = engine::Sprite::create("squadCellBg02.png");
        nextBar->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size bar = nextBar->getContentSize();
        nextBar->setPosition(width - bar.width, slot5->getPositionY() - 1.1f * slot5->getContentSize().height);
        addChild(nextBar);
        nextArrow = engine::Sprite::create("publicArrowIcon.png");
        nextArrow->setRotation(90);
        nextArrow->setPosition(bar.width * 0.85f, bar.height / 2);
        nextBar->addChild(nextArrow);
        prevBar = engine::Sprite::create("squadCellBg02.png");
        prevBar->setAnchorPoint(engine::Vec2(0, 0.5f));
        prevBar->setPosition(nextBar->getPositionX() - bar.width, nextBar->getPositionY());
        addChild(prevBar);
        prevArrow = engine::Sprite::create("publicArrowIcon.png");
        prevArrow->setRotation(-90);
        prevArrow->setPosition(bar.width * 0.15f, bar.height / 2);
        prevBar->addChild(prevArrow);
        nextLabel = engine::MenuItemLabel::create(engine::LabelTTF::create("Next", kFont, 18), this,
                                                  engine::selector(&BagCell::nextButtDown));
        nextLabel->setPosition(nextBar->getPositionX() + bar.width / 2, nextBar->getPositionY());
        prevLabel = engine::MenuItemLabel::create(engine::LabelTTF::create("Prev", kFont, 18), this,
                                                  engine::selector(&BagCell::upButtDown));
        prevLabel->setPosition(prevBar->getPositionX() + bar.width / 2, prevBar->getPositionY());
        pagingMenu = engine::Menu::create({prevLabel, nextLabel});
        pagingMenu->setPosition(0, 0);
        addChild(pagingMenu, 2);
        // Page 1 has nothing before it, so Prev starts grey. The colour does not disable anything:
        // a tap on a grey label still arrives and the handlers clamp the page.
        setButtEffect(kGrey, kWhite);
    }
    if (facesNow) {
        // This can call the bag's touch handler while the cell is in neither the view nor the
        // bag's list.
        updateCell();
    } else {
        facesOwed = true;
    }
    return true;
}

float BagCell::top() const {
    return starBar ? getPositionY() + starBar->getPositionY() + starBar->getContentSize().height / 2 : getPositionY();
}

void BagCell::updateCell() {
    facesOwed = false;
    // Faces, names and the page number all live in this layer, so removing it clears the old page
    // in one step. The faces vector holds plain pointers into it and must be emptied too.
    if (pageLayer) pageLayer->removeFromParentAndCleanup(true);
    pageLayer = engine::Layer::create();
    addChild(pageLayer, 1);
    faces.clear();
    pageLabel = nullptr;
    if (size() > kPerPage && nextBar && prevArrow) {
        char text[64];
        std::snprintf(text, sizeof text, "Page：%i / %i", currentPage, pageCount);
        pageLabel = BoFont::createStroke(text, kFont, 12, kWhite, 0, engine::Color3B::black());
        pageLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        pageLabel->setPosition(prevArrow->getContentSize().width / 2, nextBar->getPositionY());
        pageLayer->addChild(pageLabel);
    }
    const GroupRecords list = group();
    MyScrollView* view = bag ? bag->getscrollView() : nullptr;
    const engine::Rect viewRect = view ? view->worldBoundingBox() : engine::Rect();
    // Page 2 covers entries 6 to 11, and s brings them back to slots 0 to 5.
    for (int i = (currentPage - 1) * kPerPage; i < size() && i < currentPage * kPerPage; ++i) {
        const int s = i - (currentPage - 1) * kPerPage;
        const Json::Value& thing = list[i];
        engine::Sprite* slot = slotTagged(s);
        PageOfCard* face = PageOfCard::create(kind, 2, thing, false, 0, false, 0, -2, true, false, -1, 0);
        if (!face || !slot) continue;
        face->setPosition(slot->getPosition());
        pageLayer->addChild(face, 1);
        faces.push_back(face);
        if (isEquipment(kind) && intAt(thing, "props_skillIdx") != 0) {
            engine::Sprite* mark = engine::Sprite::create("skill_effect_icon.png");
            mark->setAnchorPoint(engine::Vec2(1, 1));
            mark->setScale(0.8f);
            const engine::Vec2 at = face->picture ? face->picture->getPosition() : engine::Vec2();
            const engine::Size ps = face->picture ? face->picture->getContentSize() : engine::Size();
            mark->setPosition(at.x + 0.44f * ps.width, at.y + 0.45f * ps.height);
            face->addChild(mark, 1);
        }
        // The handler takes the parent of the touch area as the face, so the area must be added to
        // the face before the handler is called below.
        engine::SelCallFuncO handler = kind == 2   ? engine::selector(&BagLayer::keltoTouched)
                                       : kind == 9 ? engine::selector(&BagLayer::gemTouched)
                                                   : engine::selector(&BagLayer::equipTouched);
        TMTouchableSpriteSimple* area =
            TMTouchableSpriteSimple::touchableLayerWithSize(face->getContentSize(), 0, bag, handler);
        area->setTag(intAt(thing, idKey(kind)));
        area->setConditionalTouchRect(viewRect);
        face->addChild(area, 5);
        slot->setVisible(true);
        engine::Node* plate = getChildByTag(s + kPlateTagBase);
        if (plate) plate->setVisible(true);
        const std::string name = KTStatic::shared()->getCardJsonByString(kind, intAt(thing, indexKey(kind)), "name");
        engine::LabelTTF* label = BoFont::createStroke(name.c_str(), kFont, 10, kWhite, 1, engine::Color3B::black());
        const float lw = label->getContentSize().width;
        // Squeezes a long name to 60 points: a label 90 wide gets a scale of about 0.67.
        if (lw > 60) label->setScale(60 / lw);
        if (plate) label->setPosition(plate->getPositionX() - 4, plate->getPositionY() + 1);
        pageLayer->addChild(label, 2);
        // An id of 0 means that nothing was selected before. selectId keeps the value given at
        // init; later touches do not change it.
        const bool wanted = selectId != 0 ? selectId == intAt(thing, idKey(kind)) : s == 0 && groupIndex == 0;
        if (wanted) {
            // After a page turn the wanted face uses up the flag instead of being selected. On a
            // page without that face the flag stays set until a page shows it.
            if (pageTurned) {
                pageTurned = false;
            } else if (bag) {
                (bag->*handler)(area);
            }
        }
    }
}

void BagCell::upButtDown(engine::Object*) {
    pageTurned = true;
    // The small button menu may hang on a face of this page, so it has to go back to the bag
    // before updateCell destroys the face.
    if (bag) bag->removeSmallButts();
    currentPage = std::max(1, currentPage - 1);
    // Next is white without a test: the bars exist from two pages up, so a step back leaves a page
    // ahead.
    setButtEffect(currentPage == 1 ? kGrey : kWhite, kWhite);
    closeCurrPageMark();
    updateCell();
}

void BagCell::nextButtDown(engine::Object*) {
    pageTurned = true;
    if (bag) bag->removeSmallButts();
    // On the last page the number stays the same and that page is simply drawn again.
    currentPage = std::min(pageCount, currentPage + 1);
    setButtEffect(kWhite, currentPage == pageCount ? kGrey : kWhite);
    // Hides the marks of the old page first. With 8 entries page 2 uses slots 0 and 1, and slots 2
    // to 5 would otherwise stay visible and empty.
    closeCurrPageMark();
    updateCell();
}

engine::Vec2 BagCell::getNextBarPos(int g) const {
    const float x = 0.5f * winWidth();
    // Without the cell of group g - 1 in the list there is nothing to measure from, and the bar
    // falls back to y 0.
    if (!siblingCells || g < 1 || g > static_cast<int>(siblingCells->size()) || !groups) return {x, 0};
    const BagCell* previous = (*siblingCells)[static_cast<size_t>(g - 1)];
    const int n = g - 1 < 0 ? 0 : static_cast<int>(groups->groupSize(static_cast<size_t>(g - 1)));
    const float ref = refHeight();
    if (n <= kPerPage) {
        // The last slot in use decides the row: 2 entries end in the first, 5 in the second. Its y
        // is used unchanged in another cell, so all cells must share one origin.
        const engine::Sprite* r = previous->slotTagged(std::max(0, n - 1));
        return {x, (r ? r->getPositionY() : 0) - ref - 10};
    }
    // Slot 4 lies in the second row; the extra half height leaves room for the paging bars.
    const engine::Sprite* r = previous->slotTagged(4);
    return {x, (r ? r->getPositionY() : 0) - 1.5f * ref - 10};
}

float BagCell::getAllPageHigh(int g) const {
    if (!siblingCells || siblingCells->empty() || !groups) return 0;
    // The cell of group g is this one while it is being built (not yet in the list).
    const BagCell* cell = g < static_cast<int>(siblingCells->size()) ? (*siblingCells)[static_cast<size_t>(g)] : this;
    const int n = g < 0 ? 0 : static_cast<int>(groups->groupSize(static_cast<size_t>(g)));
    const float ref = refHeight();
    // The same end-of-group rule as in getNextBarPos, less its gap of 10 points. The two must
    // change together.
    const engine::Sprite* r = cell->slotTagged(n <= kPerPage ? std::max(0, n - 1) : 4);
    const float bottom = (r ? r->getPositionY() : 0) - (n <= kPerPage ? ref : 1.5f * ref);
    const BagCell* top = (*siblingCells)[0];
    return std::abs((top->starBar ? top->starBar->getPositionY() : 0) - bottom);
}

void BagCell::setButtEffect(const engine::Color3B& prevSide, const engine::Color3B& nextSide) {
    if (prevLabel) prevLabel->setColor(prevSide);
    if (prevBar) prevBar->setColor(prevSide);
    if (prevArrow) prevArrow->setColor(prevSide);
    if (nextLabel) nextLabel->setColor(nextSide);
    if (nextBar) nextBar->setColor(nextSide);
    if (nextArrow) nextArrow->setColor(nextSide);
}

void BagCell::closeCurrPageMark() {
    for (const auto& slot : slots) {
        slot->setVisible(false);
        if (engine::Node* plate = getChildByTag(slot->getTag() + kPlateTagBase)) plate->setVisible(false);
    }
}
