// The summon-seat screen: one instance, filled for a seat and a squad.
//
// This build is the screen's entry only, an empty full-screen layer; its content comes
// with the screen's own work.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class PsychicsLayer : public KTLayer, public KTSharedScreen<PsychicsLayer> {
public:
    static PsychicsLayer* instance() { return shared(); }
    using KTSharedScreen<PsychicsLayer>::existing;
    bool init() override { return KTLayer::init(); }
    // Fills the screen for the seat and the squad (kept until the screen reads them).
    void initPsychicsLayer(int seat, int squadNumber) {
        this->seat = seat;
        squad = squadNumber;
    }
    int seat = -1;
    int squad = -1;

    const char* typeName() const override { return "PsychicsLayer"; }

private:
    friend class KTShared<PsychicsLayer, KTSharedKind::Screen>;
    PsychicsLayer() = default;
    ~PsychicsLayer() override = default;
};
