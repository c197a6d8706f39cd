// A star group of a growth screen's card list whose faces are picked one at a time (the
// body-art and rebirth lists): the face the screen picked carries a selection frame
// (named "selection"); the others show none.
#pragma once

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"

class SelectableCardCell : public GrowthCardCell {
public:
    static constexpr int kPerPage = 8;
    // 8 a page, every cell setting the extent; a record whose hero has no name ends its page.
    static PagedCardStyle bodyArtStyle();
    // 8 a page, the header counting the first card's rebirths, the plates a little right
    // and lower, Prev and Next only for a press inside the list.
    static PagedCardStyle rebirthStyle();
    // Shows the frame of record `index` of this cell (-1: none) and hides the others.
    void showSelection(int index);
    // The record under a world point on the page shown: its index, -1 off every frame,
    // or size() on a frame past the group's end or not drawn.
    int recordAt(const engine::Vec2& world) const;
    const char* typeName() const override { return "SelectableCardCell"; }
};
