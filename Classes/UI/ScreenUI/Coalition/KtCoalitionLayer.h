// The coalition list: coalitions to join or create, pushed by the union tab for a player
// without a coalition.
//
// This build shows it as a stand-in that notes each time it is shown; its lists come with
// the coalition screens.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

class KtCoalitionLayer : public KTStandInScreen {
public:
    KtCoalitionLayer() : KTStandInScreen("KtCoalitionLayer") {}
    static KtCoalitionLayer* create(int mode) {
        auto* s = new KtCoalitionLayer();
        s->mode = mode;
        s->init();
        s->autorelease();
        return s;
    }
    int mode = 0;
};
