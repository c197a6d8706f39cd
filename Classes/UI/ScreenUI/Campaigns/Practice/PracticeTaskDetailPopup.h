// The practice maps' rules: four texts on a yellow panel; a tap on the background
// closes it.
#pragma once

#include "Classes/widgets/KTPopup.h"

class PracticeTaskDetailPopup : public KTPopup {
public:
    static PracticeTaskDetailPopup* create();
    bool init() override;
    void onClickBg() override;

    const char* typeName() const override { return "PracticeTaskDetailPopup"; }
};
