// One star group of the gem picker and of the inlay screen's equipment list: a star header
// and a paged grid of twelve faces (three rows of four), with a Prev / Next bar for groups
// of more than twelve. Cells stand in their owner's scroll view one under the other; each
// places its header under the grid of the cell before it and sets the scroll length down
// to its own bottom, so the last cell's length stands.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MyScrollView;

class KTGemCell : public engine::Layer {
public:
    static constexpr int kPerPage = 12;
    static constexpr int kFaceTagBase = 1000;
    static constexpr int kPlateTagBase = 100;
    static constexpr int kGemTutorialTag = 100071;
    static constexpr int kEquipTutorialTag = 100069;

    // The owner has already put this cell at cells[groupIndex]; the group's records and the
    // cells stay the owner's and outlive the cell's use of them.
    virtual bool init(int groupIndex, int kind, MyScrollView* scrollView, const std::vector<KTGemCell*>* cells,
                      GroupRecords group);
    const char* typeName() const override { return "KTGemCell"; }

    void updateCell();
    // The header's y for cell i, from the grid of cell i - 1.
    float getNextBarPos(int i) const;
    // The scroll length from the first header down to the bottom of cell i.
    float getAllPageHigh(int i) const;
    void setButtEffect(const engine::Color3B& prevSide, const engine::Color3B& nextSide);
    void closeCurrPageMark();
    void upButtDown(engine::Object* sender);
    void nextButtDown(engine::Object* sender);

    int entryCount() const;
    // The frame by grid tag 0..11, or null.
    engine::Sprite* frameAt(int tag) const;

    engine::Layer* contentLayer = nullptr;
    int page = 1;
    int pageCount = 0;
    engine::Sprite* starBar = nullptr;
    // The frames that hold entries: the first min(12, entries) of the grid.
    std::vector<engine::RefPtr<engine::Sprite>> frames;
    engine::Sprite* nextBackground = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevBackground = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::MenuItem* nextItem = nullptr;
    engine::MenuItem* prevItem = nullptr;
    int groupIndex = 0;
    int kind = 0;

private:
    float bottomOfGrid() const;

    GroupRecords group_;                              // read where the owner keeps it
    const std::vector<KTGemCell*>* cells_ = nullptr;  // the owner's
    MyScrollView* scrollView_ = nullptr;              // the owner's
    std::vector<engine::Sprite*> grid_;               // all twelve frames, children of the cell
    std::vector<engine::Sprite*> plates_;             // their name plates
    float rectHeight_ = 0;                            // the height of "squadRectNormal_0.png"
};
