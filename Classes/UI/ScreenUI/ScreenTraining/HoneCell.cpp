#include "Classes/UI/ScreenUI/ScreenTraining/HoneCell.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/data/KTJson.h"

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
    const PagedCardCell* first = screen->cells.empty() ? nullptr : screen->cells.front().get();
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

void HoneCell::allChoiceDown(engine::Object*) {
    ScreenHone* screen = ScreenHone::existing();
    if (!screen || !allMark) return;
    const int from = firstOnPage();
    const int to = endOfPage();
    if (allMark->isVisible()) {
        allMark->setVisible(false);
        for (int i = from; i < to; ++i) {
            if (engine::Sprite* tick = tickOf(i - from)) tick->setVisible(false);
            const Json::Value& thing = records[i];
            screen->collectionId(1, intAt(thing, idKey));
            screen->collectionIndex(1, intAt(thing, style.indexKey));
        }
        screen->getNeedJson();
        return;
    }
    if (screen->atMaximum) return screen->refuseMore();
    allMark->setVisible(true);
    for (int i = from; i < to; ++i) {
        if (screen->atMaximum) break;
        if (engine::Sprite* tick = tickOf(i - from)) tick->setVisible(true);
        // Both keys read before the sums: nothing between writes the record.
        const Json::Value& thing = records[i];
        const int index = intAt(thing, style.indexKey);
        screen->collectionId(0, intAt(thing, idKey));
        screen->getNeedJson();
        screen->collectionIndex(0, index);
    }
}
