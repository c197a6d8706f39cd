// The equipment-skill screen's piece picker: owned weapons, armour and accessories (worn
// ones too) of at least "itemtrain" "openstar" static stars, grouped by 10 - (star +
// star step), 12 faces a page, a badge on the pieces that carry a skill already. A tap
// marks one face; choose hands the piece to the skill model ("currentItemId", message
// 247) and closes; view opens the piece's detail over the picker; back closes with
// nothing handed over.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Squads/CardPickerFrame.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "framework/TMLayer.h"

class EquipSkillSelect;

class EquipSkillSelectCell : public PagedCardCell {
public:
    static constexpr int kTutorialTag = 100011;
    static PagedCardStyle style();
    virtual bool initCell(int groupIndex, EquipSkillSelect* picker);
    // The page, and the skill badge on each piece that carries a skill.
    void updateCell() override;
    const char* typeName() const override { return "EquipSkillSelectCell"; }

    EquipSkillSelect* picker = nullptr;  // not retained: it owns the cell
};

class EquipSkillSelect : public TMLayer {
public:
    static constexpr int kKind = 100;

    static EquipSkillSelect* create();
    ~EquipSkillSelect() override;
    bool init() override;
    void initScreen();
    // The owned pieces the picker lists, in the record's order.
    static Json::Value eligible();

    void checkCollideByCellRect();
    void publicEquipButtDown(engine::Object* sender = nullptr);
    void publicThingButtDown(engine::Object* sender = nullptr);
    void backDown(engine::Object* sender = nullptr);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "EquipSkillSelect"; }

    int cardKind = kKind;
    Json::Value groups{Json::arrayValue};
    int groupCount = 0;
    std::vector<engine::RefPtr<EquipSkillSelectCell>> cells;
    Json::Value chosenItem;
    int chosenItemId = 0;
    kt::grid::TapTracker touch;
    kt::grid::PickerFrame frame;
};
