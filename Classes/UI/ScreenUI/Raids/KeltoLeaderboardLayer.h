// The player ranking screen, a new one per opening (the notice board opens it).
//
// This build is the screen's entry only, an empty full-screen layer; its content comes
// with the screen's own work.
#pragma once

#include "Classes/widgets/KTLayer.h"

class KeltoLeaderboardLayer : public KTLayer {
public:
    static KeltoLeaderboardLayer* create() { return engine::createAutoreleased<KeltoLeaderboardLayer>(); }
    bool init() override { return KTLayer::init(); }

    const char* typeName() const override { return "KeltoLeaderboardLayer"; }
};
