// What the single-choice card pickers share: a full-screen layer over its opener with a
// panel between a top and a bottom bar, a title, back, choose and view buttons, a tip when
// nothing is listed, and one paged grid cell per group in a vertical scroll view. A tap
// between the bars marks one face; choose hands the card over (each picker says where)
// and closes; view opens the card's detail, view-only, over the picker; back closes with
// nothing handed over. Every button plays the click sound first.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/CardPickerFrame.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "framework/TMLayer.h"

class CardPickerLayer : public TMLayer {
public:
    static constexpr const char* kClickSound = "sound/otherSound/os_1.mp3";

    ~CardPickerLayer() override;

    // The picker's cells in group order.
    virtual std::vector<PagedCardCell*> pagedCells() const = 0;
    // Called by choose with the chosen card's id (not 0).
    virtual void handOver(int cardId) = 0;
    // The picker lists no card (its tip shows).
    virtual bool listsNothing() const = 0;
    // The records of group `group`, read where the picker keeps them.
    virtual GroupRecords groupAt(int group) const = 0;

    void checkCollideByCellRect();
    void publicEquipButtDown(engine::Object* sender = nullptr);
    void publicThingButtDown(engine::Object* sender = nullptr);
    void backDown(engine::Object* sender = nullptr);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Builds a cell of group `group` below the cells built so far.
    bool initCellOf(PagedCardCell* cell, const PagedCardStyle& style, int group) const;

    int cardKind = 2;
    int groupCount = 0;
    Json::Value chosenCard;
    int chosenCardId = 0;
    kt::grid::TapTracker touch;
    kt::grid::PickerFrame frame;
    engine::MenuItem* topBar = nullptr;
    engine::MenuItem* bottomBar = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* chooseItem = nullptr;
    engine::MenuItem* viewItem = nullptr;
    engine::LabelTTF* emptyTip = nullptr;
    MyScrollView* scrollView = nullptr;

protected:
    // Touch on, no choice, no groups.
    void startScreen();
    // The frame around the cells: panel, bars, title, buttons, the tip `emptyTipId` when
    // the picker lists nothing, and the scroll view; `addCells` fills the view before the
    // menus go on top.
    template <class F>
    void buildFrame(const char* title, int emptyTipId, F addCells) {
        buildFrameBelowMenus(title, emptyTipId);
        addCells();
        addMenus();
    }
    // Everything built goes, for a rebuild from the record.
    void clearScreen();

private:
    void buildFrameBelowMenus(const char* title, int emptyTipId);
    void addMenus();
};

// A picker with its own cell type: `Self` derives from it, `Cell` has
// initCell(int group, Self* picker).
template <class Self, class Cell>
class CardPickerOf : public CardPickerLayer {
public:
    std::vector<PagedCardCell*> pagedCells() const override {
        std::vector<PagedCardCell*> out;
        for (const auto& c : cells) out.push_back(c.get());
        return out;
    }

    std::vector<engine::RefPtr<Cell>> cells;

protected:
    // One cell per non-empty group, group 0 first.
    void addCells();
};

template <class Self, class Cell>
void CardPickerOf<Self, Cell>::addCells() {
    for (int i = 0; i < groupCount; ++i) {
        engine::RefPtr<Cell> cell = engine::adopt(new Cell());
        cell->initCell(i, static_cast<Self*>(this));
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
}
