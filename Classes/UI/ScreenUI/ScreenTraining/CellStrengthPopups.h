// The cell-strengthening screen's popups: the help panel (five tips from the top, closed
// by a tap outside its panel) and the level-up display of a strengthening that raised the
// selected cell (the old and new level and effect), closed only by its button.
#pragma once

#include <string>

#include "Classes/widgets/KTPopup.h"

class CellStrengthDetailLayer : public KTPopup {
public:
    using KTPopup::init;
    static CellStrengthDetailLayer* create();
    bool init() override;
    const char* typeName() const override { return "CellStrengthDetailLayer"; }
};

class CellStrengthEffectLayer : public KTPopup {
public:
    using KTPopup::init;
    static CellStrengthEffectLayer* create();
    bool init() override;
    void initEffectLayer(int oldLevel, int newLevel, int cell);
    void sureDown(engine::Object* sender);
    // Only the button closes it.
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "CellStrengthEffectLayer"; }

    // An effect as the popup writes it: the skill cell above level 0 with one decimal and
    // a percent sign, every other as a whole number.
    static std::string effectText(int level, int cell);
};
