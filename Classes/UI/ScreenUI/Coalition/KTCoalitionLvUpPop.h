// The coalition level-up popup, opened by the "lu" reader with the level before the
// raise.
//
// This build shows it as a stand-in that notes each time it is shown and keeps the old
// level; its comparison of the two levels comes with the coalition screens.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

class KTCoalitionLvUpPop : public KTStandInScreen {
public:
    KTCoalitionLvUpPop() : KTStandInScreen("KTCoalitionLvUpPop") {}
    static KTCoalitionLvUpPop* create() {
        auto* s = new KTCoalitionLvUpPop();
        s->init();
        s->autorelease();
        return s;
    }
    void initWithArg(int level) { oldLevel = level; }
    int oldLevel = 0;
};
