// The cell-strengthening material cell: its values in the grid family, the select-all
// control and choice marks, and the page turns that drop the page left's choices.
#include "Classes/UI/ScreenUI/ScreenTraining/StrengthCell.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/data/KTJson.h"

namespace {

using kt::json::intAt;

}  // namespace

StrengthCell* StrengthCell::create() { return engine::createAutoreleased<StrengthCell>(); }

// The kind decides which field holds a material's index; initStrengthCell takes its indexKey from
// here, so the grid and the choice lists read the same field.
PagedCardStyle StrengthCell::styleFor(int kind) {
    PagedCardStyle s;
    s.facesPerPage = kFaces;
    s.kind = kind;
    s.indexKey = kind == 2 ? "card_index" : kind == 9 ? "gem_index" : "props_index";
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstThreeOfOneStar;
    s.tutorialTag = kTutorialTag;
    s.firstBarDrop = 15;
    s.bottomMargin = 10;
    s.extentExtra = 20;
    s.starBoxRight = true;
    s.stepBadge = kind != 9;  // gems have no star steps to show
    s.plateOffset = engine::Vec2(4, -2);
    s.choiceMarks = true;
    s.chooseAll = true;
    return s;
}

bool StrengthCell::initStrengthCell(int group, int kind, CellStrengthLayer* screen) {
    owner = screen;
    cardKind = kind;
    idKey = kind == 2 ? "card_id" : kind == 9 ? "gem_id" : "props_id";
    indexKey = styleFor(kind).indexKey;
    const PagedCardCell* first = nullptr;
    const PagedCardCell* previous = nullptr;
    // The group is read where the screen keeps it.
    GroupRecords list;
    MyScrollView* view = nullptr;
    if (screen) {
        // The new cell must not be in the screen's list yet: the last entry is taken as the cell
        // before it. With an empty list both stay null, which marks this as the first cell.
        first = screen->cells.empty() ? nullptr : screen->cells.front().get();
        previous = screen->cells.empty() ? nullptr : screen->cells.back().get();
        // A negative group leaves the list empty and must not reach the cast to an unsigned index.
        // The upper end isn't checked, so the caller has to pass a group that exists.
        if (group >= 0) list = screen->groups[static_cast<size_t>(group)];
        view = screen->scrollView;
    }
    // The marks and the choose-all item are copied below only after this succeeds, since the
    // family's set-up is what creates them.
    if (!initPagedCell(styleFor(kind), group, list, view, first, previous)) return false;

    // The family's choice marks and choose-all item, under this cell's names.
    faceMarks = marks;
    selectAllItem = allItem;
    selectAllMark = allMark;
    return true;
}

void StrengthCell::closeCurrPageMark() {
    if (selectAllMark) selectAllMark->setVisible(false);
    if (owner) {
        // A first argument of 1 takes a material out of the choice; 0, in allChoiceDown, puts it
        // in. The loop covers the page by currentPage, so this must run before the page number
        // changes. The needs are worked out once, after the last removal.
        for (int i = firstOnPage(); i < endOfPage(); ++i) {
            owner->collectionId(1, intAt(records[i], idKey.c_str()));
            owner->collectionIndex(1, intAt(records[i], indexKey.c_str()));
        }
        owner->getNeedJson();
    }
    PagedCardCell::closeCurrPageMark();
}

void StrengthCell::upButtDown(engine::Object*) {
    closeCurrPageMark();  // the page left loses its choices
    // On page 1 the number stays put, yet the page's choices are already gone.
    if (currentPage > 1) --currentPage;
    setButtEffect(currentPage == 1 ? kGrey : kWhite, kWhite);
    updateCell();
}

void StrengthCell::nextButtDown(engine::Object*) {
    closeCurrPageMark();
    if (currentPage < pageCount) ++currentPage;
    // Next turns grey on reaching the last page: with three pages, going from 2 to 3 greys it,
    // while Prev turns white.
    setButtEffect(kWhite, currentPage == pageCount ? kGrey : kWhite);
    updateCell();
}

const std::vector<StrengthCell::Keys>& StrengthCell::pageKeys() {
    const int first = firstOnPage(), end = endOfPage();
    // The keys are read again only when the page's range changes. The stored range starts at -1
    // and -1, which no page has, so the first call fills the list.
    if (first != pageKeysFirst_ || end != pageKeysEnd_) {
        pageKeys_.clear();
        for (int i = first; i < end; ++i)
            pageKeys_.push_back({intAt(records[i], idKey.c_str()), intAt(records[i], indexKey.c_str())});
        pageKeysFirst_ = first;
        pageKeysEnd_ = end;
    }
    return pageKeys_;
}

// Needs a chosen card and a selected cell before anything else; without them a tip appears and the
// choice stays unchanged.
void StrengthCell::allChoiceDown(engine::Object*) {
    if (!owner) return;
    if (owner->chosenCardId <= 0) return kt::cardgrowth::toastTip(50952);
    if (owner->selectedCell == 0) return kt::cardgrowth::toastTip(50953);
    const std::vector<Keys>& keys = pageKeys();
    const size_t n = keys.size();
    // A visible mark means the press switches off: every material on the page is dropped,
    // including those that select-all had left unmarked, and the needs are worked out once at the
    // end.
    if (selectAllMark->isVisible()) {
        selectAllMark->setVisible(false);
        for (size_t i = 0; i < n; ++i) {
            faceMarks[i]->setVisible(false);
            owner->collectionId(1, keys[i].id);
            owner->collectionIndex(1, keys[i].index);
        }
        owner->getNeedJson();
    } else if (owner->topLevelReached) {
        return kt::cardgrowth::toastTip(50954);
    } else {
        selectAllMark->setVisible(true);
        // The needs are worked out after each id because topLevelReached is tested before the next
        // one. If the fifth of twelve materials reaches the top level, five are marked and taken
        // and the other seven stay out.
        for (size_t i = 0; i < n && !owner->topLevelReached; ++i) {
            faceMarks[i]->setVisible(true);
            owner->collectionId(0, keys[i].id);
            owner->getNeedJson();
            owner->collectionIndex(0, keys[i].index);
        }
    }
}
