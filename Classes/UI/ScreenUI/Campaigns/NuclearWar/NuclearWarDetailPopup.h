// The nuclear-war campaign's rules: seven texts running down a scrolling list on a
// yellow panel; a touch on the background closes it.
#pragma once

#include "Classes/widgets/KTPopup.h"

class NuclearWarDetailPopup : public KTPopup {
public:
    static constexpr int kFirstTip = 50994;
    static constexpr int kRuleCount = 7;
    static constexpr float kGap = 21.6f;

    static NuclearWarDetailPopup* create();
    bool init() override;
    void onClickBg() override;

    const char* typeName() const override { return "NuclearWarDetailPopup"; }
};
