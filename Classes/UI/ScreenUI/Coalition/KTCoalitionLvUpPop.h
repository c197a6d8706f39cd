// The coalition level-up popup, opened by the "lu" reader with the level before the
// raise: the level reached, and the old and new limits of the level table side by side
// (captains, vice captains, members, defs). A tap anywhere closes it.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "engine/Sprite.h"

class KTCoalitionLvUpPop : public KTPopup {
public:
    static KTCoalitionLvUpPop* create();
    bool init() override;
    void initWithArg(int level);
    void makeDiffer(int oldValue, int newValue, int row);

    int oldLevel = 0;
    engine::Sprite* compareBoard = nullptr;
    float rowSpacing = 0;
    float valueX = 0;

    const char* typeName() const override { return "KTCoalitionLvUpPop"; }
};
