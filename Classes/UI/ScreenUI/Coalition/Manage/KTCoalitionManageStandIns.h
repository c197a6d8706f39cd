// The screens the management screens lead to that come later: the resource allocation and
// the appointment of duties.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(KTCoalitionAllocateResLayer);

class KTCoalitionAppointLayer : public KTStandInScreen {
public:
    KTCoalitionAppointLayer() : KTStandInScreen("KTCoalitionAppointLayer") {}
    static KTCoalitionAppointLayer* create() {
        auto* s = new KTCoalitionAppointLayer();
        s->init();
        s->autorelease();
        return s;
    }
    void initWithArg(int member) { memberId = member; }
    int memberId = 0;
};
