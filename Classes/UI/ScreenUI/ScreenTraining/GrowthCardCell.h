// One star group of the growth screens' card lists, a cell of the paged card grid with
// its list's values: the decomposition list (12 a page, the star box at the right, a
// choice mark on every frame and a choose-all in the header, a page change dropping the
// whole group's choice) and the evolution list (8 a page, Prev and Next only for a press
// inside the list); SelectableCardCell adds the body-art and rebirth lists. The owner
// hit-tests the frames itself.
#pragma once

#include <json/json.h>

#include <functional>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyScrollView.h"

class GrowthCardCell : public PagedCardCell {
public:
    static constexpr int kFirstCellTutorialTag = 100059;
    static constexpr int kOneStarTutorialTag = 100023;

    static PagedCardStyle decompositionStyle();
    static PagedCardStyle evolutionStyle();

    // Tells the owner first (the decomposition list drops the group's choice), then hides
    // the frames, plates and marks.
    void closeCurrPageMark() override;
    void allChoiceDown(engine::Object* sender = nullptr) override;

    const char* typeName() const override { return "GrowthCardCell"; }

    // Called as a page change starts, and by the choose-all item.
    std::function<void(GrowthCardCell*)> beforePageChange;
    std::function<void(GrowthCardCell*)> onChooseAll;
};

// Builds one cell per group into the view, in group order, each stacked under the ones
// built before it.
template <class Cell>
void buildGrowthCells(const PagedCardStyle& style, const Json::Value& groups, MyScrollView* view,
                      std::vector<engine::RefPtr<Cell>>& cells) {
    if (!groups.isArray()) return;
    for (Json::ArrayIndex g = 0; g < groups.size(); ++g) {
        engine::RefPtr<Cell> cell = engine::adopt(new Cell());
        const PagedCardCell* first = cells.empty() ? nullptr : cells.front().get();
        const PagedCardCell* previous = cells.empty() ? nullptr : cells.back().get();
        cell->initPagedCell(style, static_cast<int>(g), groups[g], view, first, previous);
        view->addChild(cell.get(), 0, 0);
        cells.push_back(cell);
    }
}
template <class Cell>
void buildGrowthCells(const PagedCardStyle& style, const kt::grid::RecordGroups& groups, MyScrollView* view,
                      std::vector<engine::RefPtr<Cell>>& cells) {
    for (size_t g = 0; g < groups.size(); ++g) {
        engine::RefPtr<Cell> cell = engine::adopt(new Cell());
        const PagedCardCell* first = cells.empty() ? nullptr : cells.front().get();
        const PagedCardCell* previous = cells.empty() ? nullptr : cells.back().get();
        cell->initPagedCell(style, static_cast<int>(g), groups[g], view, first, previous);
        view->addChild(cell.get(), 0, 0);
        cells.push_back(cell);
    }
}
// The cells keep references into `groups`: a temporary would be gone before them.
template <class Cell>
void buildGrowthCells(const PagedCardStyle&, const Json::Value&&, MyScrollView*,
                      std::vector<engine::RefPtr<Cell>>&) = delete;
