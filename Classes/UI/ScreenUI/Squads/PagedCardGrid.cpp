// The grid cell's build, page drawing and turning; the members' grouping, tap rule and
// single-choice hit walk.
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTDisplayOrder.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Touch.h"

namespace {

using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";

engine::Size sizeOf(const char* picture) { return engine::Sprite::sizeOfImage(picture); }

// A picture a cell shows many times: one texture look-up for all of them while the cell is
// built under a PageOfCard::SharedPictures.
engine::Sprite* picture(const char* file) { return PageOfCard::SharedPictures::sprite(file); }

// The reference height the stacking of cells is measured in.
float referenceHeight() { return sizeOf("squadRectNormal_0.png").height; }

// The star comes from the static table, found through the index the record holds under indexKey.
// The record's own starStep is not in it, so callers that want a total add it themselves.
int staticStar(int kind, const Json::Value& record, const char* indexKey) {
    return KTStatic::shared()->getCardJsonByInt(kind, intAt(record, indexKey), "star");
}

// Display order of each group, then the empty groups left out (the order of the others
// kept).
Json::Value squeezeAndSort(std::vector<Json::Value>& byPlace, int kind) {
    // Groups are moved out of byPlace, so its entries must not be used after the call.
    Json::Value groups(Json::arrayValue);
    for (Json::Value& g : byPlace) {
        if (g.empty()) continue;
        groups.append(std::move(g));
        // Sorting right after the append lets the group be named by its final place, size - 1. Its
        // place in byPlace would no longer fit once an empty group has been skipped.
        ReturnBaseData::sortJsonByIndex(kind, groups, static_cast<int>(groups.size()) - 1);
    }
    return groups;
}

}  // namespace

// Pointing at the shared empty array, not at null, lets size() and the index operators work on an
// unset list without a test.
GroupRecords::GroupRecords() : json_(&kt::grid::noRecords()) {}

// Keeps the address of the group, not a copy, so the group has to outlive this object. Anything
// but an array counts as an empty list.
GroupRecords::GroupRecords(const Json::Value& group) : json_(group.isArray() ? &group : &kt::grid::noRecords()) {}

// Remembers which group to read, not its records. Each read goes through RecordGroups::at, which
// can renew its pointers first; groups itself must stay alive and in place.
GroupRecords::GroupRecords(const kt::grid::RecordGroups& groups, size_t group)
    : json_(nullptr), groups_(&groups), group_(group) {}

// A negative index is answered here, before it can reach jsoncpp, whose int operator asserts on
// it. Past the end both sources give a null value.
const Json::Value& GroupRecords::operator[](int i) const {
    if (i < 0) return kt::json::null();
    if (groups_) return groups_->at(group_, i);
    return (*json_)[i];
}

// An index too large for int would turn negative in the cast, so it is answered with null
// beforehand.
const Json::Value& GroupRecords::operator[](Json::ArrayIndex i) const {
    return i > static_cast<Json::ArrayIndex>(INT32_MAX) ? kt::json::null() : (*this)[static_cast<int>(i)];
}

Json::ArrayIndex GroupRecords::size() const { return groups_ ? groups_->groupSize(group_) : json_->size(); }

// Gives an independent copy of the records, for callers that need them beyond the life or the next
// change of the source.
Json::Value GroupRecords::list() const {
    if (!groups_) return *json_;
    Json::Value out(Json::arrayValue);
    for (const Json::Value& r : *this) out.append(r);
    return out;
}

const engine::Color3B PagedCardCell::kGrey(110, 110, 110);
const engine::Color3B PagedCardCell::kWhite(255, 255, 255);

PagedCardCell::~PagedCardCell() = default;

// The wrapper made here holds only the address of list, so list must live as long as the cell
// reads its records.
bool PagedCardCell::initPagedCell(const PagedCardStyle& s, int group, const Json::Value& list, MyScrollView* view,
                                  const PagedCardCell* first, const PagedCardCell* previous) {
    return initPagedCell(s, group, GroupRecords(list), view, first, previous);
}

// Cells are built from top to bottom: first is the view's first cell (null for that cell itself)
// and previous the one just above, whose bottom decides where this one starts. Frames, plates and
// page controls must exist before the closing updateCell, which looks them up.
bool PagedCardCell::initPagedCell(const PagedCardStyle& s, int group, GroupRecords list, MyScrollView* view,
                                  const PagedCardCell* first, const PagedCardCell* previous) {
    if (!engine::Layer::init()) return false;
    const PageOfCard::SharedPictures pictures;
    style = s;
    // At least one full row. With fewer places, perPage - kPerRow in bottomY would be a negative
    // tag.
    style.facesPerPage = style.facesPerPage > kPerRow ? style.facesPerPage : kPerRow;
    groupIndex = group;
    records = list;
    scrollView = view;
    faceFrames.clear();
    marks.clear();
    tagCounter = 0;
    const float w = GameLayer::instance()->winSize.width;
    const int n = size();
    const int perPage = style.facesPerPage;

    starBar = picture("publicStarBar.png");
    const float viewH = view ? view->getViewSize().height : 0;
    const float y =
        previous ? previous->getNextBarPos().y : viewH - starBar->getContentSize().height * 0.5f - style.firstBarDrop;
    starBar->setPosition(w * 0.5f, y);
    addChild(starBar);
    // Each cell carries the first bar's height, so the last cell built can measure the whole stack
    // alone.
    firstBarY_ = first ? first->barY() : y;

    // The header shows the first card's make-up; cards of one group may differ in it.
    const Json::Value& head = records[0];
    starBox = picture("publicStarBox.png");
    const engine::Size box = starBox->getContentSize();
    starBox->setPosition(style.starBoxRight ? w - box.width * 0.7f : box.width * 0.6f, y - box.height * 0.05f);
    addChild(starBox);
    const bool rebirths = style.header == PagedCardStyle::Header::Rebirths;
    // The rebirths are read off the player record, not the group's copy.
    const int counted = rebirths
                            ? intAt(ReturnBaseData::instance()->getCardJson(2, intAt(head, "card_id")), "renewal_times")
                            : staticStar(style.kind, head, style.indexKey);
    // The clamp bounds the number of sprites made from data and turns a negative count into no
    // stars.
    const int stars = std::clamp(counted, 0, PageOfCard::kMostIcons);
    if (rebirths && stars == 0) starBox->setVisible(false);
    // Stays null when the header has no stars; the step badge and the choose-all item then take
    // their place from starBox.
    lastStar = nullptr;
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = picture(rebirths ? "renewalIcon.png" : "squadHeadStar.png");
        const engine::Size ss = star->getContentSize();
        // Centres the row on the box. With three stars 20 wide the offsets are -30 + 10 + 0, 20 or
        // 40, that is -20, 0 and 20.
        star->setPosition(starBox->getPositionX() - stars * ss.width * 0.5f + ss.width * 0.5f + i * ss.width,
                          starBox->getPositionY() + ss.height * 0.1f);
        addChild(star);
        lastStar = star;
    }
    const int step = intAt(head, "starStep");
    if (style.stepBadge && step > 0 && !rebirths) {
        char name[32];
        std::snprintf(name, sizeof name, "kp_%d.png", step);
        engine::Sprite* badge = picture(name);
        const engine::Vec2 at = lastStar ? lastStar->getPosition() : starBox->getPosition();
        badge->setPosition(at.x + 35, at.y);
        badge->setName("stepBadge");
        addChild(badge);
    }
    if (style.magicStars) {
        const int level = std::clamp(ReturnBaseData::instance()->getCardMagicLevel(head), 0, PageOfCard::kMostIcons);
        for (int i = 0; i < level; ++i) {
            engine::Sprite* m = picture("magic_star.png");
            m->setScale(0.8f);
            const float mw = m->getContentSize().width * 0.8f;
            // This row grows to the right from the middle of the bar: at a scaled width of 20 the
            // centres lie 10.4, 31.2 and 52 from it.
            m->setPosition(w * 0.5f + (i + 0.5f) * mw * 1.04f, y);
            m->setName("magicStar");
            addChild(m);
        }
    }

    const engine::Size frame = sizeOf("squadHeadBg_0.png");
    // All places of a page are built even for a smaller group, since positions further down are
    // read from them by tag.
    for (int k = 0; k < perPage; ++k) {
        const int row = k / kPerRow, column = k % kPerRow;
        engine::Sprite* f = picture("squadHeadBg_0.png");
        // In a window 640 wide with frames 80 wide, the first centre is at 120 + 32 = 152 and each
        // further column 112 to the right. Rows are one and a half frame heights apart.
        f->setPosition((w - 5 * frame.width) * 0.5f + frame.width * 0.4f + column * frame.width * 1.4f,
                       y - frame.height * 0.9f - row * frame.height * 1.5f);
        // The tag equals the place on the page, from 0. updateCell and bottomY find the frame by
        // it, and its plate at the same number plus kPlateTagBase, so other direct children must
        // keep clear of both ranges.
        f->setTag(tagCounter);
        f->setVisible(false);
        addChild(f);
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
        plate->setScaleX(0.9f);
        plate->setPosition(
            f->getPositionX() + style.plateOffset.x,
            f->getPositionY() - frame.height * 0.5f - plate->getContentSize().height * 0.5f + style.plateOffset.y);
        plate->setTag(tagCounter + kPlateTagBase);
        plate->setVisible(false);
        addChild(plate);
        // Marks are made for every place and are not cut down with faceFrames later, so for a
        // small group marks is the longer of the two.
        if (style.choiceMarks) {
            engine::Sprite* mark = picture("publicMark.png");
            const engine::Size ms = mark->getContentSize();
            mark->setPosition(f->getPositionX() + frame.width * 0.5f - ms.width * 0.5f,
                              f->getPositionY() - frame.height * 0.5f + ms.height * 0.5f);
            mark->setVisible(false);
            addChild(mark, 1);
            marks.push_back(mark);
        }
        ++tagCounter;
        faceFrames.push_back(f);
    }
    if (style.chooseAll) {
        allItem = engine::MenuItemImage::create("publicAllMark.png", "publicAllMark.png", this,
                                                engine::selector(&PagedCardCell::allChoiceDown));
        const float itemW = allItem->getContentSize().width;
        allItem->setPosition(itemW * 0.8f, lastStar ? lastStar->getPositionY() : starBox->getPositionY());
        allItem->setName("chooseAll");
        allMark = picture("publicMark.png");
        allMark->setPosition(allItem->getPositionX() - itemW * 0.5f + allMark->getContentSize().width * 0.5f,
                             allItem->getPositionY());
        allMark->setVisible(false);
        addChild(allMark, 1);
        allMenu = engine::Menu::create({allItem});
        // With the menu at the origin, its items share the cell's coordinates and can be lined up
        // with the stars and plates.
        allMenu->setPosition(0, 0);
        allMenu->setTouchPriority(0);
        addChild(allMenu);
    }
    // Looked up anew because the count in the header may have been rebirths, while the tutorial
    // rules go by the static star.
    const int headStar = staticStar(style.kind, head, style.indexKey);
    // Tags are set while faceFrames still has a full page, so place 0 exists even when the group
    // is empty.
    switch (style.tutorialRule) {
    case PagedCardStyle::TutorialRule::FirstCellOnly:
        // No first cell was passed, so this is the first one.
        if (!first) faceFrames[0]->setTutorialTag(style.tutorialTag);
        break;
    case PagedCardStyle::TutorialRule::FirstCardOfFiveStars:
        if (headStar == 5) faceFrames[0]->setTutorialTag(style.tutorialTag);
        break;
    case PagedCardStyle::TutorialRule::FirstThreeOfOneStar:
        if (headStar == 1)
            for (int k = 0; k < 3; ++k) faceFrames[static_cast<size_t>(k)]->setTutorialTag(style.tutorialTag + k);
        break;
    case PagedCardStyle::TutorialRule::None: break;
    }
    // The places beyond the group stay in the cell, hidden, and are never hit.
    if (n < perPage) faceFrames.resize(static_cast<size_t>(std::max(n, 0)));

    // The extent is the height from the first bar to this cell's bottom, so each later cell
    // overwrites it with a larger stack and the last one leaves the full height. A height of 1200
    // in 4 steps gives an itemExtent of 300 and an itemTotal of 4.
    if (view && (style.everyCellSetsExtent || first)) {
        const int steps = std::max(1, style.extentSteps);
        view->itemExtent = getAllPageHigh() / static_cast<float>(steps);
        view->itemTotal = steps;
    } else if (view) {
        // The first cell has no stack to measure unless the style asks for it, so it sets the
        // count alone.
        view->itemTotal = 1;
    }

    currentPage = 1;
    // Rounds up: 21 cards at 10 a page give 30 / 10 = 3 pages. An empty group gives 0 and is
    // raised to 1.
    pageCount = std::max(1, (n + perPage - 1) / perPage);
    // The page controls exist only for a group that overflows one page; bottomY, updateCell and
    // setButtEffect test for them.
    if (n > perPage) {
        const float controlsY = getChildByTag(perPage - 1)->getPositionY() - frame.height * 1.1f;
        nextPlate = picture("squadCellBg02.png");
        // Anchored at the left edge, so x is where the plate begins: the next plate ends at the
        // window's right edge and the previous one touches it on the left.
        nextPlate->setAnchorPoint(engine::Vec2(0, 0.5f));
        const float plateW = nextPlate->getContentSize().width;
        nextPlate->setPosition(w - plateW, controlsY);
        addChild(nextPlate);
        prevPlate = picture("squadCellBg02.png");
        prevPlate->setAnchorPoint(engine::Vec2(0, 0.5f));
        prevPlate->setPosition(w - 2 * plateW, controlsY);
        addChild(prevPlate);
        nextArrow = picture("publicArrowIcon.png");
        const float arrowW = nextArrow->getContentSize().width;
        nextArrow->setPosition(nextPlate->getPositionX() + arrowW * 0.5f, controlsY);
        nextArrow->setRotation(90);
        addChild(nextArrow);
        prevArrow = picture("publicArrowIcon.png");
        prevArrow->setPosition(prevPlate->getPositionX() + arrowW * 0.5f, controlsY);
        prevArrow->setRotation(-90);
        addChild(prevArrow);
        nextItem = engine::MenuItemLabel::create(engine::LabelTTF::create("Next", kFont, 18), this,
                                                 engine::selector(&PagedCardCell::nextButtDown));
        nextItem->setPosition(nextPlate->getPositionX() + plateW * 0.5f, controlsY);
        prevItem = engine::MenuItemLabel::create(engine::LabelTTF::create("Prev", kFont, 18), this,
                                                 engine::selector(&PagedCardCell::upButtDown));
        prevItem->setPosition(prevPlate->getPositionX() + plateW * 0.5f, controlsY);
        pageMenu = engine::Menu::create({prevItem, nextItem});
        pageMenu->setPosition(0, 0);
        pageMenu->setTouchPriority(0);
        addChild(pageMenu, 1);
        // Page 1 has nothing before it and, as the group overflows, at least one page after it.
        setButtEffect(kGrey, kWhite);
    }
    updateCell();
    return true;
}

float PagedCardCell::barY() const { return starBar ? starBar->getPositionY() : 0; }

// The result depends on the group's size and the layout, not on currentPage. Turning a page
// therefore leaves the cells below where they are.
float PagedCardCell::bottomY() const {
    const int n = size();
    const int perPage = style.facesPerPage;
    const float h = referenceHeight();
    if (n <= perPage) {
        // The last filled place: 7 cards end at tag 6. An empty group is measured as if place 0
        // were filled.
        const engine::Node* last = getChildByTag(std::max(n, 1) - 1);
        return (last ? last->getPositionY() : barY()) - h;
    }
    // Below the last row, with room for the page controls; where frames stand tall against
    // the reference height, still below the controls, so that they can be scrolled to.
    const engine::Node* lastRow = getChildByTag(perPage - kPerRow);
    const float below = (lastRow ? lastRow->getPositionY() : barY()) - h * 1.5f;
    // Without controls the last row alone decides.
    if (!nextPlate) return below;
    return std::min(below, nextPlate->getPositionY() - nextPlate->getContentSize().height * 1.5f);
}

engine::Vec2 PagedCardCell::getNextBarPos() const {
    return engine::Vec2(GameLayer::instance()->winSize.width * 0.5f, bottomY() - style.bottomMargin);
}

// Heights fall as cells stack downwards, so the bottom can be negative: a first bar at 900 and a
// bottom at -300 give 1200, plus the style's extra.
float PagedCardCell::getAllPageHigh() const { return std::fabs(firstBarY_ - bottomY()) + style.extentExtra; }

// One past the last index shown: page 2 of 14 cards at 10 a page gives min(20, 14) = 14.
int PagedCardCell::endOfPage() const { return std::min(currentPage * style.facesPerPage, size()); }

// Adds nothing by itself. updateCell calls it for each face it creates, after the face has its
// position and tag and is in pageLayer.
void PagedCardCell::decorateFace(PageOfCard*, const Json::Value&) {}

void PagedCardCell::allChoiceDown(engine::Object*) {}

// The index counts through the whole group, not the page. Only the current page has faces, so an
// index from another page gives null, and callers must test for it.
PageOfCard* PagedCardCell::faceOf(int index) const {
    return pageLayer ? dynamic_cast<PageOfCard*>(pageLayer->getChildByTag(kFaceTagBase + index)) : nullptr;
}

// Redraws the current page. What changes with the page (faces, names, page label) lives in
// pageLayer and is replaced whole, while frames and plates stay in the cell. It only shows frames,
// never hides them, so a page turn must call closeCurrPageMark first.
void PagedCardCell::updateCell() {
    // Needed here as well, because page turns come in without going through initPagedCell.
    const PageOfCard::SharedPictures pictures;
    if (pageLayer) pageLayer->removeFromParentAndCleanup(true);
    pageLayer = engine::Layer::create();
    addChild(pageLayer);
    // The pointers belonged to the layer just removed, so they are dropped with it. The same holds
    // for pageLabel below.
    faces.clear();
    const int n = size();
    const int perPage = style.facesPerPage;
    pageLabel = nullptr;
    if (n > perPage && nextPlate) {
        char text[64];
        std::snprintf(text, sizeof text, "Page：%i / %i", currentPage, pageCount);
        pageLabel = BoFont::create(text, kFont, 12, engine::Color3B(0, 0, 0));
        pageLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        pageLabel->setPosition(prevArrow->getContentSize().width * 0.5f, nextPlate->getPositionY());
        pageLabel->setName("pageLabel");
        pageLayer->addChild(pageLabel);
    }
    // On page 2 of 14 cards at 10 a page, i runs from 10 to 13 and the place k from 0 to 3.
    for (int i = (currentPage - 1) * perPage; i < n && i < currentPage * perPage; ++i) {
        const int k = i - (currentPage - 1) * perPage;
        const Json::Value& record = records[i];
        engine::Node* frame = getChildByTag(k);
        engine::Node* plate = getChildByTag(k + kPlateTagBase);
        PageOfCard* face =
            PageOfCard::create(style.kind, 2, record, false, 0, false, 0, -2, true, style.faceCurrentSquadOnly, -1, 0);
        // A record without a face still gets its frame, plate and name; faceOf then returns null
        // for it.
        if (face) {
            face->setPosition(frame->getPosition());
            face->setTag(kFaceTagBase + i);
            pageLayer->addChild(face);
            faces.push_back(face);
            decorateFace(face, record);
        }
        frame->setVisible(true);
        plate->setVisible(true);
        const int index = intAt(record, style.indexKey);
        // The check comes after the face and frame are shown, so the nameless card itself appears
        // without a name, and the rest of the page stays hidden.
        if (style.namelessEndsPage && KTStatic::shared()->getCardJsonByJson(style.kind, index, "name").isNull()) break;
        const std::string name = KTStatic::shared()->getCardJsonByString(style.kind, index, "name");
        engine::LabelTTF* label =
            BoFont::createStroke(name.c_str(), kFont, 12, engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
        const float room = plate->getContentSize().width * 0.9f;
        const float width = label->getContentSize().width;
        // Narrows only names that are too wide: 120 in a room of 90 gives 0.75. Shorter names keep
        // scale 1 and are not stretched.
        label->setScaleX(style.squeezeNames && width > room && width > 0 ? room / width : 1.f);
        label->setPosition(plate->getPositionX() + style.nameOffset.x, plate->getPositionY() + style.nameOffset.y);
        label->setName("name");
        pageLayer->addChild(label, 1);
    }
}

// Tells whether a press on a page control should act. With controlsInsideView set, the touch must
// lie both in the scroll view's window and on the item, so a control scrolled out of the window
// does not react.
bool PagedCardCell::pressCounts(engine::Object* sender) const {
    if (!style.controlsInsideView || !scrollView) return true;
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    engine::Touch* touch = item ? item->getActivatingTouch() : nullptr;
    if (!touch) return true;  // pressed by code
    const engine::Vec2 at = touch->getLocation();
    // getRect is in the coordinates of the view's parent, while the touch is in world coordinates;
    // without a parent the two are taken as the same.
    const engine::Rect view =
        scrollView->getParent()
            ? engine::Rect(scrollView->getParent()->convertToWorldSpace(scrollView->getRect().origin),
                           scrollView->getRect().size)
            : scrollView->getRect();
    return view.containsPoint(at) && item->worldBoundingBox().containsPoint(at);
}

// On page 1 the number stays and the page is simply drawn again. Next can be white without a test,
// since controls exist only with two pages or more.
void PagedCardCell::upButtDown(engine::Object* sender) {
    if (!pressCounts(sender)) return;
    if (currentPage > 1) --currentPage;
    setButtEffect(currentPage == 1 ? kGrey : kWhite, kWhite);
    closeCurrPageMark();
    updateCell();
}

void PagedCardCell::nextButtDown(engine::Object* sender) {
    if (!pressCounts(sender)) return;
    if (currentPage < pageCount) ++currentPage;
    setButtEffect(kWhite, currentPage == pageCount ? kGrey : kWhite);
    // Must come before updateCell: going from a full page to one with 4 cards would otherwise
    // leave the frames of the other places visible.
    closeCurrPageMark();
    updateCell();
}

// Clears the page for the next drawing. updateCell shows frames and plates again but not the
// choice marks, which stay hidden until other code sets them.
void PagedCardCell::closeCurrPageMark() {
    for (size_t k = 0; k < faceFrames.size(); ++k) {
        faceFrames[k]->setVisible(false);
        if (engine::Node* plate = getChildByTag(static_cast<int>(k) + kPlateTagBase)) plate->setVisible(false);
    }
    for (engine::Sprite* mark : marks) mark->setVisible(false);
}

// Colours each control's label, plate and arrow together. All are null in a cell of one page,
// hence the tests.
void PagedCardCell::setButtEffect(const engine::Color3B& prev, const engine::Color3B& next) {
    for (engine::Node* n : {static_cast<engine::Node*>(prevItem), static_cast<engine::Node*>(prevPlate),
                            static_cast<engine::Node*>(prevArrow)})
        if (n) n->setColor(prev);
    for (engine::Node* n : {static_cast<engine::Node*>(nextItem), static_cast<engine::Node*>(nextPlate),
                            static_cast<engine::Node*>(nextArrow)})
        if (n) n->setColor(next);
}

// ---- shared by the members -------------------------------------------------------------------

namespace kt::grid {

// One array for the whole run, so its address can be kept by any GroupRecords.
const Json::Value& noRecords() {
    static const Json::Value none(Json::arrayValue);
    return none;
}

// The kind chooses the list of the player record whose changes make the stored pointers stale: 2
// for cards, 9 for gems, otherwise props.
RecordGroups::RecordGroups(int kind, const char* idKey) : kind_(kind), idKey_(idKey) {
    list_ = kind == 2 ? "cardListJson" : kind == 9 ? "gemListJson" : "propsListJson";
}

// For records in a list the caller holds itself. The stamp is then a constant 0, so findAgain
// never runs, and the caller must keep that list alive and unchanged while the groups are read.
RecordGroups RecordGroups::inOwnedList(const char* idKey) {
    RecordGroups groups(2, idKey);
    groups.followsRecord_ = false;
    return groups;
}

uint64_t RecordGroups::stampNow() const {
    return followsRecord_ ? ReturnBaseData::instance()->baseDataJson.changeGeneration(list_) : 0;
}

// Ids are read now, while the pointers are good; after a change of the record they are the only
// way back to an entry. ids_ and groups_ run in parallel. One stamp covers all groups, so all of
// them must be added from the same state of the record.
void RecordGroups::add(std::vector<const Json::Value*> group) {
    std::vector<int> ids;
    ids.reserve(group.size());
    for (const Json::Value* r : group) ids.push_back(intAt(*r, idKey_.c_str()));
    ids_.push_back(std::move(ids));
    groups_.push_back(std::move(group));
    // The pointers are the record's as of now.
    stamp_ = stampNow();
}

Json::ArrayIndex RecordGroups::groupSize(size_t g) const {
    return g < groups_.size() ? static_cast<Json::ArrayIndex>(groups_[g].size()) : 0;
}

// Bounds are checked first, then the stamp, and only then is a pointer followed, as a change of
// the list may have moved its entries. The reference returned is good until the next change.
const Json::Value& RecordGroups::at(size_t g, int i) const {
    if (g >= groups_.size() || i < 0 || static_cast<size_t>(i) >= groups_[g].size()) return kt::json::null();
    if (stampNow() != stamp_) findAgain();
    const Json::Value* r = groups_[g][static_cast<size_t>(i)];
    return r ? *r : kt::json::null();
}

// Renews every group at once, so one change of the record costs one pass however many cells read
// afterwards. Being const, it works on a cache behind at().
void RecordGroups::findAgain() const {
    const ReturnBaseData* record = ReturnBaseData::instance();
    for (size_t g = 0; g < groups_.size(); ++g) {
        for (size_t i = 0; i < groups_[g].size(); ++i) {
            const Json::Value& now = record->getCardJson(kind_, ids_[g][i]);
            // A record that is gone leaves a null pointer in its place. Removing it would shift
            // the later entries against ids_ and against the indices the cells use.
            groups_[g][i] = now.isObject() ? &now : nullptr;
        }
    }
    stamp_ = stampNow();
}

RecordGroups starTotalGroups(const std::vector<const Json::Value*>& entries, int kind, const char* indexKey,
                             const char* idKey) {
    std::vector<Totalled> totalled;
    totalled.reserve(entries.size());
    // Many entries share a static index: each index's star is looked up once.
    std::unordered_map<int, int> starOf;
    for (const Json::Value* r : entries) {
        const int index = intAt(*r, indexKey);
        auto star = starOf.find(index);
        if (star == starOf.end())
            star = starOf.emplace(index, KTStatic::shared()->getCardJsonByInt(kind, index, "star")).first;
        // The total is the static star plus the record's starStep: star 5 with step 2 is grouped
        // under 7.
        totalled.push_back({kt::clamped::add(star->second, intAt(*r, "starStep")), r});
    }
    return starTotalGroups(totalled, kind, idKey);
}

RecordGroups starTotalGroups(const std::vector<Totalled>& entries, int kind, const char* idKey) {
    // One sort over keys read once a piece, where a sort a group read them again.
    std::vector<kt::display::Classed> classed;
    classed.reserve(entries.size());
    for (const Totalled& t : entries) classed.push_back({t.total, t.entry});
    // Every kind but 2 is followed as kind 0, so those records are found again by id in the props.
    RecordGroups groups(kind == 2 ? 2 : 0, idKey);
    for (std::vector<const Json::Value*>& g : kt::display::groupInDisplayOrder(kind, classed, true))
        groups.add(std::move(g));
    return groups;
}

// Takes an array's elements or an object's member values; any other value gives no groups. The
// result holds copies and does not follow later changes.
Json::Value groupByStarTotal(const Json::Value& records, int kind, const char* indexKey) {
    std::vector<const Json::Value*> all;
    if (records.isArray() || records.isObject()) {
        all.reserve(records.size());
        for (const Json::Value& r : records) all.push_back(&r);
    }
    return groupByStarTotal(all, kind, indexKey);
}

Json::Value groupByStarTotal(const std::vector<const Json::Value*>& records, int kind, const char* indexKey) {
    // Keyed by the total, highest first; a total above 10 (a place before group 0) too. The
    // groups are put in display order as pointers, so that each record is copied once, in
    // its place.
    std::map<int, std::vector<const Json::Value*>, std::greater<int>> byTotal;
    for (const Json::Value* r : records) {
        // Only totals that occur get an entry, so no empty groups arise. With std::greater as the
        // order, totals 3, 7 and 5 come out as 7, 5, 3.
        byTotal[kt::clamped::add(staticStar(kind, *r, indexKey), intAt(*r, "starStep"))].push_back(r);
    }
    Json::Value groups(Json::arrayValue);
    for (auto& [total, g] : byTotal) {
        ReturnBaseData::sortByIndex(kind, g);
        // The reference points into groups and is good only until the next append, so it is filled
        // within this turn of the loop.
        Json::Value& group = groups.append(Json::Value(Json::arrayValue));
        for (const Json::Value* r : g) group.append(*r);
    }
    return groups;
}

// One group per magic level, the highest first.
Json::Value groupByMagicLevel(const Json::Value& records) {
    std::vector<Json::Value> places(4, Json::Value(Json::arrayValue));
    if (records.isArray() || records.isObject()) {
        for (const Json::Value& r : records) {
            const int level = ReturnBaseData::instance()->getCardMagicLevel(r);
            // Level 3 goes to place 0 and level 0 to place 3. A record with a level outside 0 to 3
            // is left out of the result.
            if (level >= 0 && level < 4) places[static_cast<size_t>(3 - level)].append(r);
        }
    }
    return squeezeAndSort(places, 2);
}

// Must be called at the start of each touch, as moved is cleared nowhere else here.
void TapTracker::began(engine::Touch* touch) {
    start = touch->getLocation();
    moved = false;
}

// Compares with the previous touch event, not with start. A step of 3 on either axis sets moved,
// one of exactly 2 does not, and once set it stays until the next began.
void TapTracker::movedBy(engine::Touch* touch) {
    const engine::Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    if (std::fabs(d.x) > 2 || std::fabs(d.y) > 2) moved = true;
}

// Finds the card under a world point and moves the selection frame to it. The walk goes on after a
// hit, because the faces still to come must have their selection frames hidden.
GridHit walkSingleChoice(const std::vector<PagedCardCell*>& cells, const engine::Vec2& point) {
    GridHit hit;
    for (PagedCardCell* cell : cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            engine::Sprite* frame = cell->faceFrames[j];
            // Frames are direct children of the cell, so the cell converts their positions; the
            // box is then built around that centre, taking the cell as unscaled.
            const engine::Vec2 centre = cell->convertToWorldSpace(frame->getPosition());
            const engine::Size s = frame->getContentSize();
            const engine::Rect box(centre.x - s.width * 0.5f, centre.y - s.height * 0.5f, s.width, s.height);
            // From the place on the page to the index in the whole group, which faceOf and records
            // expect.
            const int index = cell->indexOfFrame(static_cast<int>(j));
            PageOfCard* face = cell->faceOf(index);
            if (!box.containsPoint(point)) {
                if (face && face->selectionFrame) face->selectionFrame->setVisible(false);
                continue;
            }
            // An empty place of a partly filled last page: the walk ends here.
            if (index >= cell->size()) return hit;
            hit.cell = cell;
            hit.index = index;
            // An address, not a copy: it must be used before the records behind the cell change.
            hit.record = &cell->records[index];
            if (face && face->selectionFrame) face->selectionFrame->setVisible(true);
        }
    }
    return hit;
}

}  // namespace kt::grid
