/*
 * Joins one group of the paged grid to the selection held by the open ScreenHone. Choosing or
 * clearing passes a thing's id and static index to the screen, with 0 as the first argument to add
 * and 1 to remove, and getNeedJson goes with these changes. The ticks belong to the cell, so marks
 * and selection have to be changed together. Ids and indexes for choose-all come from a cache tied
 * to the write count of the list behind the group.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/HoneCell.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"

namespace {
using kt::json::intAt;

const char* indexKeyOf(int kind) { return kind == 2 ? "card_index" : kind == 9 ? "gem_index" : "props_index"; }
const char* idKeyOf(int kind) { return kind == 2 ? "card_id" : kind == 9 ? "gem_id" : "props_id"; }
}  // namespace

PagedCardStyle HoneCell::styleFor(int kind) {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.kind = kind;
    s.indexKey = indexKeyOf(kind);
    s.starBoxRight = true;
    s.choiceMarks = true;
    s.chooseAll = true;
    s.firstBarDrop = 15;
    s.bottomMargin = 10;
    s.extentExtra = 20;
    // One-star things lead the tutorial through the first three faces.
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstThreeOfOneStar;
    s.tutorialTag = kFirstTutorialTag;
    return s;
}

HoneCell::~HoneCell() = default;

bool HoneCell::initHoneCell(int group, int thingKind) {
    ScreenHone* screen = ScreenHone::existing();
    if (!screen) return false;
    kind = thingKind;
    idKey = idKeyOf(kind);
    // An empty cache differs in size from a non-empty group, so the next followList refills it
    // even if the list's stamp has not moved.
    keys_.clear();
    const PagedCardCell* first = screen->cells.empty() ? nullptr : screen->cells.front().get();
    // The cell must not be in the screen's list yet, or it would be taken as its own predecessor.
    // For the first group both pointers are null.
    const PagedCardCell* previous = screen->cells.empty() ? nullptr : screen->cells.back().get();
    return initPagedCell(styleFor(kind), group, screen->group(group), screen->scrollView, first, previous);
}

engine::Sprite* HoneCell::tickOf(int k) const {
    return k >= 0 && k < static_cast<int>(marks.size()) ? marks[static_cast<size_t>(k)] : nullptr;
}

void HoneCell::closeCurrPageMark() {
    if (allMark) allMark->setVisible(false);
    if (ScreenHone* screen = ScreenHone::existing()) {
        // The whole group, on every page, leaves the selection.
        for (const Json::Value& thing : records) {
            screen->collectionId(1, intAt(thing, idKey));
            screen->collectionIndex(1, intAt(thing, style.indexKey));
        }
        screen->getNeedJson();
    }
    PagedCardCell::closeCurrPageMark();
}

void HoneCell::followList() {
    const char* list = kind == 2 ? "cardListJson" : kind == 9 ? "gemListJson" : "propsListJson";
    const uint64_t now = ReturnBaseData::instance()->baseDataJson.changeGeneration(list);
    // Both tests are needed: the stamp catches a rewritten list, the size a cell whose cache was
    // never filled. A refill only makes unread entries; keysAt reads each one when first asked.
    if (now == keysStamp_ && keys_.size() == records.size()) return;
    keys_.assign(records.size(), Keys{});
    keysStamp_ = now;
}

// The reference points into keys_ and holds until followList next refills it. An index out of
// range gives id 0 and index 0.
const HoneCell::Keys& HoneCell::keysAt(int i) {
    static const Keys kNone{};
    if (i < 0 || static_cast<size_t>(i) >= keys_.size()) return kNone;
    Keys& k = keys_[static_cast<size_t>(i)];
    if (!k.read) {
        const Json::Value& thing = records[i];
        k = Keys{intAt(thing, idKey), intAt(thing, style.indexKey), true};
    }
    return k;
}

void HoneCell::allChoiceDown(engine::Object*) {
    ScreenHone* screen = ScreenHone::existing();
    if (!screen || !allMark) return;
    // Nothing below writes the record: the keys stay good for the whole page.
    followList();
    const int from = firstOnPage();
    const int to = endOfPage();
    if (allMark->isVisible()) {
        allMark->setVisible(false);
        for (int i = from; i < to; ++i) {
            // Marks count from the start of the page, records from the start of the group: with
            // from at 12, thing 14 has mark 2.
            if (engine::Sprite* tick = tickOf(i - from)) tick->setVisible(false);
            const Keys& k = keysAt(i);
            screen->collectionId(1, k.id);
            screen->collectionIndex(1, k.index);
        }
        screen->getNeedJson();
        return;
    }
    if (screen->atMaximum) return screen->refuseMore();
    allMark->setVisible(true);
    for (int i = from; i < to; ++i) {
        // The flag is read again before each thing, so the one that reaches the maximum is still
        // taken. If that is the third of a page, marks 0 to 2 are ticked and the loop leaves the
        // others as they were.
        if (screen->atMaximum) break;
        if (engine::Sprite* tick = tickOf(i - from)) tick->setVisible(true);
        const Keys& k = keysAt(i);
        screen->collectionId(0, k.id);
        screen->getNeedJson();
        screen->collectionIndex(0, k.index);
    }
}
