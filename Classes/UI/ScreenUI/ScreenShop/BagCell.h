// One star group of the bag's hero-card, equipment or gem tab: a star bar with the
// group's stars, then its entries as faces in two rows of three, six to a page, with
// "Prev" and "Next" bars when it holds more. A cell places itself below the cell of the
// group before it. Drawing a page hands each face's touch to the bag and selects again
// the entry the bag had selected (or, with none, the first entry of the first group),
// except right after the player turned a page.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class BagLayer;

class BagCell : public engine::Layer {
public:
    static constexpr int kPerPage = 6;
    static constexpr int kPlateTagBase = 100;

    BagCell();
    ~BagCell() override;

    // With facesNow false the page's faces wait for updateCell (the cell is below the view).
    bool initBagCell(int groupIndex, BagLayer* bag, float width, int kind, int selectId, bool facesNow = true);
    void updateCell();
    void upButtDown(engine::Object* sender = nullptr);
    void nextButtDown(engine::Object* sender = nullptr);
    engine::Vec2 getNextBarPos(int groupIndex) const;
    float getAllPageHigh(int groupIndex) const;
    void setButtEffect(const engine::Color3B& prevSide, const engine::Color3B& nextSide);
    void closeCurrPageMark();

    const char* typeName() const override { return "BagCell"; }

    int groupIndex = 0;
    int kind = 0;
    // The bag's groups of this kind, read in place in the record.
    const kt::grid::RecordGroups* groups = nullptr;
    std::vector<BagCell*>* siblingCells = nullptr;
    engine::Sprite* starBar = nullptr;
    engine::Layer* pageLayer = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> slots;
    engine::Sprite* nextBar = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevBar = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::MenuItemLabel* nextLabel = nullptr;
    engine::MenuItemLabel* prevLabel = nullptr;
    engine::Menu* pagingMenu = nullptr;
    engine::Sprite* starBox = nullptr;
    int slotCounter = 0;
    int currentPage = 1;
    int pageCount = 1;
    BagLayer* bag = nullptr;
    int selectId = 0;
    bool pageTurned = false;
    // The faces of the page shown, slot order; the star icons and the star-step badge.
    std::vector<engine::Node*> faces;
    // The page's faces are not built yet.
    bool facesOwed = false;
    // The cell's top, in its parent's space.
    float top() const;
    std::vector<engine::Sprite*> stars;
    engine::Sprite* starStepBadge = nullptr;
    engine::LabelTTF* pageLabel = nullptr;

private:
    GroupRecords group() const;
    int size() const;
    engine::Sprite* slotTagged(int tag) const;
    static float refHeight();
};
