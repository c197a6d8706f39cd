/*
 * Turns the viewed squad's card list into strip faces and large pages, with the member index as
 * the common key: it picks the card, sets the cell's position and tags the page. The pager takes
 * its geometry from the open view's panel, and the large cells take theirs from both panel and
 * pager, so view, pager and cells have to be made in that order. In the other direction, scrolling
 * the pager reports a page, which is passed to the view as the new shown member.
 */
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadCells.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/platform/TMResource.h"

namespace {

const Json::Value& members() {
    return kt::json::member(ReturnChoiceSquadData::shared()->getChoiceSquadJson(), "cardListJson");
}

// The hero table's picture id: its "pid" when that is present and not 0.
int pictureIdOf(int heroIndex) {
    const int pid = kt::json::textToInt(kt::json::member(KTStatic::shared()->getHeroJson(heroIndex), "pid"));
    return pid != 0 ? pid : heroIndex;
}

// Settles ownership for both create() methods: a cell that failed is deleted at once and null is
// returned, while a good one is autoreleased, so the caller must add it to a parent or retain it.
template <class Cell>
Cell* made(Cell* cell, bool ok) {
    if (!ok) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

}  // namespace

// ---- ChoiceSquadCell -----------------------------------------------------------------------

ChoiceSquadCell* ChoiceSquadCell::create(int member) {
    auto* cell = new ChoiceSquadCell();
    return made(cell, cell->initChoiceSquadCell(member));
}

bool ChoiceSquadCell::initChoiceSquadCell(int i) {
    if (!engine::Layer::init()) return false;
    member = i;
    face = PageOfCard::create(2, 2, kt::json::element(members(), i), true, 0, false, 0, -2, true, false, -1, 0);
    // The cell still counts as made without a face, so users of face have to check for null.
    if (!face) return true;
    ChoiceSquadLayer* view = ChoiceSquadLayer::existing();
    const float viewH = view && view->strip ? view->strip->getViewSize().height : 0;
    const float pw = face->picture ? face->picture->getContentSize().width : face->getContentSize().width;
    // Faces stand 0.9 of a width apart, matching the 0.9 scale below, so they touch without
    // overlapping. With a width of 100 the centres are at 50, 140 and 230.
    face->setPosition(pw * 0.5f + static_cast<float>(i) * pw * 0.9f, viewH * 0.55f);
    // Any of the three marks may be absent; the casts give the list one common type.
    for (engine::Node* n : {static_cast<engine::Node*>(face->inUseMark), static_cast<engine::Node*>(face->groupBadge),
                            static_cast<engine::Node*>(face->groupBackdrop)})
        if (n) n->setVisible(false);
    face->setScale(0.9f);
    addChild(face, 0, 0);
    return true;
}

// ---- ChoiceSquadBigCell --------------------------------------------------------------------

ChoiceSquadBigCell* ChoiceSquadBigCell::create(int member) {
    auto* cell = new ChoiceSquadBigCell();
    return made(cell, cell->initChoiceSquadBigCell(member));
}

ChoiceSquadBigCell::~ChoiceSquadBigCell() {
    // Balances the useResource() call. An empty name means that init stopped before the sheet was
    // taken, so there is nothing to give back.
    if (!sheet.empty()) TMResource::shared()->unuseResource(sheet);
}

bool ChoiceSquadBigCell::initChoiceSquadBigCell(int i) {
    if (!engine::Layer::init()) return false;
    member = i;
    const Json::Value& card = kt::json::element(members(), i);
    // Card index 120 with picture id 87 gives the frame "87_big.png" and the sheet
    // "TP/87_big.png.plist"; the sheet's name keeps the ".png".
    const std::string frame = std::to_string(pictureIdOf(kt::json::intAt(card, "card_index"))) + "_big.png";
    sheet = "TP/" + frame + ".plist";
    TMResource::shared()->useResource(sheet);
    picture = engine::Sprite::createWithSpriteFrameName(frame);
    picture->setName("bigPicture");
    ChoiceSquadLayer* view = ChoiceSquadLayer::existing();
    const float pageW = view && view->panel ? view->panel->getContentSize().width * 0.8f : 0;
    ChoiceSquadBigLayer* pages = ChoiceSquadBigLayer::existing();
    const engine::Size shown = pages && pages->pager ? pages->pager->getViewSize() : engine::Size(0, 0);
    // The page width must equal the pager's itemExtent, or the pictures drift from their pages.
    // With a panel 400 wide, a page and the view are 320, so member 2 is centred at 2 * 320 + 160
    // = 800.
    picture->setPosition(static_cast<float>(i) * pageW + shown.width * 0.5f, shown.height * 0.6f);
    addChild(picture);
    return true;
}

// ---- ChoiceSquadBigLayer -------------------------------------------------------------------

bool ChoiceSquadBigLayer::initChoiceSquadBigLayer(int) {
    if (pager) pager->removeFromParentAndCleanup(true);
    // The cells were children of the old pager, so their plain pointers are dropped with it.
    cells.clear();
    ChoiceSquadLayer* view = ChoiceSquadLayer::existing();
    if (!view || !view->panel) return false;
    const engine::Vec2 pp = view->panel->getPosition();
    const engine::Size ps = view->panel->getContentSize();
    const int count = kt::json::size(members());
    pager = MyScrollView::create();
    pager->setName("pager");
    // Starting 0.4 of the panel's width left of its position and spanning 0.8 centres the pager
    // across that point.
    pager->setPosition(pp.x - ps.width * 0.4f, pp.y - ps.height * 0.4f);
    pager->setContentOffset(engine::Vec2(0, 0), false);
    pager->setContentOffSize(engine::Size(ps.width * 0.8f, ps.height * 0.7f));
    pager->scrollAxis = MyScrollView::kAxisHorizontal;
    pager->itemExtent = ps.width * 0.8f;
    pager->itemTotal = count;
    pager->layoutSign = -1;
    pager->setIsSwallowTouch(false);
    pager->delegate = this;
    addChild(pager);
    // The pager is already stored and sized here, because each large cell reads its view size
    // through existing().
    for (int i = 0; i < count; ++i) {
        ChoiceSquadBigCell* cell = ChoiceSquadBigCell::create(i);
        // A skipped cell leaves its page blank, since the others are placed by member index.
        // Positions in cells then no longer match members, so go by the cell's own member or its
        // tag.
        if (!cell) continue;
        pager->addChild(cell, 0, i);
        cells.push_back(cell);
    }
    return true;
}

void ChoiceSquadBigLayer::scrollViewDidScroll(MyScrollView* view) {
    ChoiceSquadLayer* squad = ChoiceSquadLayer::existing();
    // The empty squad has to be ruled out before the clamp, whose upper bound would otherwise be
    // -1, below the lower one.
    if (view != pager || !squad || squad->memberCount() == 0) return;
    // Dragging past the ends can give a page outside the list: with 5 members, -1 becomes 0 and 7
    // becomes 4.
    const int i = std::clamp(pager->currentPage, 0, squad->memberCount() - 1);
    // Repeated scroll reports on the same page do not refresh the view again.
    if (i != squad->shownMember) squad->updateCardLayer(i);
}
