// The pickers' frame, tap, hit test and buttons.
#include "Classes/UI/ScreenUI/ScreenTraining/CardPickerLayer.h"

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/KTJson.h"
#include "framework/TMSound.h"

// A tap becomes a choice, and the choice waits for a button. The touch methods feed the tracker,
// and a finger lifted without moving between the bars marks a face, whose record is kept in
// chosenCard. The choose and view buttons act on that record and do nothing while it is null. A
// subclass calls startScreen first and then builds the frame, with its cells going in before the
// menus.
CardPickerLayer::~CardPickerLayer() = default;

void CardPickerLayer::startScreen() {
    setTouchEnabled(true);
    setSwallowsTouches(true);
    chosenCardId = 0;
    cardKind = 2;
    groupCount = 0;
}

// Reads the cells built so far, so it has to run before the new cell joins the picker's list, as
// addCells does. Group 0 gets null for both neighbours; group 2 gets the cells of groups 0 and 1.
bool CardPickerLayer::initCellOf(PagedCardCell* cell, const PagedCardStyle& style, int group) const {
    const std::vector<PagedCardCell*> built = pagedCells();
    const PagedCardCell* first = built.empty() ? nullptr : built.front();
    const PagedCardCell* previous = built.empty() ? nullptr : built.back();
    return cell->initPagedCell(style, group, groupAt(group), scrollView, first, previous);
}

void CardPickerLayer::buildFrameBelowMenus(const char* title, int emptyTipId) {
    kt::grid::PickerFrame::Spec spec;
    spec.title = title;
    spec.emptyTip = emptyTipId;
    // Asked while the frame is being built, so the subclass must have its list ready by then.
    spec.empty = listsNothing();
    spec.target = this;
    spec.back = engine::selector(&CardPickerLayer::backDown);
    spec.choose = engine::selector(&CardPickerLayer::publicEquipButtDown);
    spec.view = engine::selector(&CardPickerLayer::publicThingButtDown);
    frame = kt::grid::PickerFrame();
    frame.build(this, spec);
    topBar = frame.topBar;
    bottomBar = frame.bottomBar;
    backItem = frame.backItem;
    chooseItem = frame.chooseItem;
    viewItem = frame.viewItem;
    emptyTip = frame.emptyTip;
    scrollView = frame.scrollView;
}

void CardPickerLayer::addMenus() { frame.addMenus(this); }

// The child pointers are cleared with the children they pointed to. A null topBar also makes
// ccTouchEnded skip the old frame until a new one is built.
void CardPickerLayer::clearScreen() {
    chosenCard = Json::Value();
    removeAllChildrenWithCleanup(true);
    topBar = bottomBar = backItem = chooseItem = viewItem = nullptr;
    emptyTip = nullptr;
    scrollView = nullptr;
}

// ---- touches -----------------------------------------------------------------------------------

bool CardPickerLayer::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch.began(t);
    return true;
}

void CardPickerLayer::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

void CardPickerLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (!touch.moved && topBar && frame.between(touch.start)) checkCollideByCellRect();
}

void CardPickerLayer::checkCollideByCellRect() {
    const kt::grid::GridHit hit = kt::grid::walkSingleChoice(pagedCells(), touch.start);
    // A tap that hits no face leaves the earlier choice standing.
    if (!hit.record) return;
    chosenCard = *hit.record;
    chosenCardId = kt::json::intAt(chosenCard, "card_id");
}

// ---- buttons -----------------------------------------------------------------------------------

void CardPickerLayer::publicEquipButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClickSound);
    if (chosenCard.isNull()) return;
    // Holds the layer until the method returns, since handing over and closing may drop other
    // references to it.
    engine::RefPtr<CardPickerLayer> keep(this);
    if (chosenCardId != 0) handOver(chosenCardId);
    kt::grid::closePicker(this);
}

void CardPickerLayer::publicThingButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClickSound);
    if (chosenCard.isNull()) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(3, cardKind, chosenCard, false, 0, false, 0);
    addChild(detail, 5);
}

void CardPickerLayer::backDown(engine::Object*) {
    TMSound::shared()->playEffect(kClickSound);
    kt::grid::closePicker(this);
}
