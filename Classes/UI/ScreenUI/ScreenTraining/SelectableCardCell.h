// A star group of a growth screen's card list whose faces can be picked one at a time:
// the face the screen picked carries a selection frame (named "selection"); the others
// show none.
#pragma once

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"

class SelectableCardCell : public GrowthCardCell {
public:
    static constexpr int kPerPage = 8;
    bool initSelectableCardCell(int group, const Json::Value& records);
    // Shows the frame of record `index` of this cell (-1: none) and hides the others.
    void showSelection(int index);
    // The record under a world point on the page shown: its index, -1 off every face,
    // or size() on a face past the group's end.
    int recordAt(const engine::Vec2& world) const;
    const char* typeName() const override { return "SelectableCardCell"; }
};
