// The trial tower's rules: six texts stacked in a scrolling list on a yellow panel; a tap
// on the background closes it.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMComplexLabel.h"

class ScreenHardTrainingReadMe : public KTPopup {
public:
    static constexpr int kRuleCount = 6;
    static ScreenHardTrainingReadMe* create();
    bool init() override;
    void onClickBg() override;
    // The text of rule index (0-5).
    TMComplexLabel* cellTTF(int index);

    const char* typeName() const override { return "ScreenHardTrainingReadMe"; }

    engine::Sprite* panelImage = nullptr;
    MyScrollView* list = nullptr;
};
